/*
 * Frames one hand-over as an 8-byte little-endian header (the value, then the path's UTF-8 byte
 * length) followed by the path bytes, and parses such a frame back, telling a short read apart
 * from a bad one.
 */
#include "shell/handover_message.h"

#include <QByteArrayView>
#include <QtEndian>

namespace {

constexpr qsizetype kHeaderBytes = 8;

} // namespace

QByteArray EncodeHandOver(const HandOver& handOver)
{
    const QByteArray path = handOver.strPath.toUtf8();
    QByteArray message(kHeaderBytes, Qt::Uninitialized);
    qToLittleEndian<quint32>(handOver.nValue, message.data());
    qToLittleEndian<quint32>(static_cast<quint32>(path.size()), message.data() + 4);
    return message + path;
}

EHandOverParse ParseHandOver(const QByteArray& received, HandOver& handOver)
{
    if (received.size() < kHeaderBytes)
        return EHandOverParse::NeedMore;
    const quint32 nLength = qFromLittleEndian<quint32>(received.constData() + 4);
    // The length is checked before waiting for the body, so a header that claims a huge path fails
    // at once instead of waiting forever.
    if (nLength > kMaxHandOverPathBytes)
        return EHandOverParse::Invalid;
    // For example, a 5-byte path makes a 13-byte frame: with 12 bytes received the result is
    // NeedMore, and with 14 it is Invalid.
    if (received.size() < kHeaderBytes + static_cast<qsizetype>(nLength))
        return EHandOverParse::NeedMore;
    if (received.size() > kHeaderBytes + static_cast<qsizetype>(nLength))
        return EHandOverParse::Invalid; // one hand-over per connection
    const QByteArrayView path(received.constData() + kHeaderBytes, nLength);
    // A non-empty path must start with '/', contain no NUL and be valid UTF-8; an empty path
    // passes and means the sender only asked for the window to be shown.
    if (nLength > 0 && (path.front() != '/' || path.contains('\0') || !path.isValidUtf8()))
        return EHandOverParse::Invalid;
    handOver.nValue = qFromLittleEndian<quint32>(received.constData());
    handOver.strPath = QString::fromUtf8(path);
    return EHandOverParse::Complete;
}
