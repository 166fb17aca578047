// The table of contents of an audio CD as the import reads it: 804 bytes, a 4-byte header (data
// length, first track, last track) and then one 8-byte descriptor for each track and for the lead-out:
// byte 1 holds the track's control bits in its high nibble and the ADR in its low one, byte 2 the track
// number, bytes 4 to 7 the big-endian start address (a block number, or 0, minute, second, frame).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t kCDTocSize = 804;
constexpr size_t kCDTocHeaderSize = 4;
constexpr size_t kCDTocDescriptorSize = 8;
// The control bit of a data track, as byte 1 of a descriptor holds it.
constexpr uint8_t kCDTocDataTrack = 0x40;
constexpr uint8_t kCDLeadOutTrack = 0xAA;
// CD times count 150 blocks of lead-in before block 0.
constexpr uint32_t kCDMsfOffset = 150;

using CDToc = std::array<uint8_t, kCDTocSize>;

// One descriptor as the table stores it.
struct CDTocEntry {
    uint8_t byNumber = 0;
    uint8_t byControlAdr = 0;
    uint32_t dwAddress = 0;
};

// One track read from a table: its start and the next track's (or the lead-out's) start.
struct CDTocTrack {
    int nNumber = 0;
    uint8_t byControlAdr = 0;
    uint32_t dwStart = 0;
    uint32_t dwEnd = 0;
};

// A table of the given tracks followed by the lead-out; an empty table (all zero) when there are no
// tracks or more than fit.
CDToc BuildCDToc(int nFirstTrack, const std::vector<CDTocEntry>& tracks, const CDTocEntry& leadOut);
// The tracks from the first to the last, each with the start of the descriptor after it. Empty when
// the header names no tracks, more than the table holds or than its length covers.
std::vector<CDTocTrack> ParseCDToc(const CDToc& toc);
// The sum of the addresses of the tracks that are not data tracks (read from a table of CD times).
uint32_t ComputeCDDiscId(const CDToc& toc);
// The 4-byte address field of a block as a CD time: 0, minute, second, frame.
uint32_t CDMsfAddress(uint32_t dwBlock);
