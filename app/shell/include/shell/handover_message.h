// What a second start of the program hands to the running one over the instance socket: a 32-bit value
// and a project path, each length-prefixed in little-endian order, answered by one acknowledgement byte.
// The receiver takes only what can be a path the sender made absolute: at most kMaxPathBytes bytes of
// valid UTF-8, without NUL, beginning with "/" (or nothing at all: the sender only asks to be shown).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

struct HandOver {
    uint32_t nValue = 0;
    QString strPath; // empty: nothing to open
};

constexpr qsizetype kMaxHandOverPathBytes = 4096;
constexpr char kHandOverAcknowledged = 1;

QByteArray EncodeHandOver(const HandOver& handOver);

enum class EHandOverParse { NeedMore, Complete, Invalid };

// Reads one hand-over from the start of what has arrived so far. Invalid as soon as the bytes cannot
// become an acceptable hand-over, so a sender cannot make the receiver buffer without limit.
EHandOverParse ParseHandOver(const QByteArray& received, HandOver& handOver);
