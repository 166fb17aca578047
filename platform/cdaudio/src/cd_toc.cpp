/*
 * Packs and unpacks the 804-byte table of contents. BuildCDToc writes the header and one
 * descriptor per track plus the lead-out; ParseCDToc reads the tracks back, taking each end from
 * the following descriptor; and ComputeCDDiscId sums the starts of the audio tracks it parses.
 */
#include "cdaudio/cd_toc.h"

namespace {

void PutBigEndian32(uint8_t* p, uint32_t dwValue)
{
    p[0] = uint8_t(dwValue >> 24);
    p[1] = uint8_t(dwValue >> 16);
    p[2] = uint8_t(dwValue >> 8);
    p[3] = uint8_t(dwValue);
}

uint32_t GetBigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void PutEntry(uint8_t* p, const CDTocEntry& entry)
{
    p[1] = entry.byControlAdr;
    p[2] = entry.byNumber;
    PutBigEndian32(p + 4, entry.dwAddress);
}

// (804 - 4) / 8 = 100 descriptors: at most 99 tracks and the lead-out.
constexpr size_t kMaxDescriptors = (kCDTocSize - kCDTocHeaderSize) / kCDTocDescriptorSize;

} // namespace

CDToc BuildCDToc(int nFirstTrack, const std::vector<CDTocEntry>& tracks, const CDTocEntry& leadOut)
{
    CDToc toc{};
    // Track numbers must stay within 1 to 99: a first track of 98 with three tracks would end at
    // 100 and is refused.
    if (tracks.empty() || tracks.size() + 1 > kMaxDescriptors || nFirstTrack < 1 ||
        nFirstTrack + int(tracks.size()) - 1 > 99)
        return toc;
    // The data length counts the bytes after its own two.
    const size_t nLength = 2 + (tracks.size() + 1) * kCDTocDescriptorSize;
    toc[0] = uint8_t(nLength >> 8);
    toc[1] = uint8_t(nLength);
    toc[2] = uint8_t(nFirstTrack);
    toc[3] = uint8_t(nFirstTrack + int(tracks.size()) - 1);
    uint8_t* p = toc.data() + kCDTocHeaderSize;
    for (const CDTocEntry& entry : tracks) {
        PutEntry(p, entry);
        p += kCDTocDescriptorSize;
    }
    PutEntry(p, leadOut);
    return toc;
}

std::vector<CDTocTrack> ParseCDToc(const CDToc& toc)
{
    const size_t nLength = size_t(toc[0]) << 8 | toc[1];
    const int nFirst = toc[2];
    const int nLast = toc[3];
    if (nFirst < 1 || nLast < nFirst)
        return {};
    const size_t nTracks = size_t(nLast - nFirst + 1);
    // Each track needs the descriptor after it for its end.
    if (nTracks + 1 > kMaxDescriptors || nLength < 2 + (nTracks + 1) * kCDTocDescriptorSize)
        return {};
    std::vector<CDTocTrack> tracks;
    tracks.reserve(nTracks);
    for (size_t i = 0; i < nTracks; ++i) {
        const uint8_t* p = toc.data() + kCDTocHeaderSize + i * kCDTocDescriptorSize;
        // The last track ends at the lead-out's start; addresses come back as stored, block
        // numbers or packed CD times.
        tracks.push_back({nFirst + int(i), p[1], GetBigEndian32(p + 4), GetBigEndian32(p + 4 + kCDTocDescriptorSize)});
    }
    return tracks;
}

uint32_t ComputeCDDiscId(const CDToc& toc)
{
    uint32_t dwId = 0;
    // From a table of CD times this adds packed fields, e.g. 0x00000200 for a track at block 0.
    for (const CDTocTrack& track : ParseCDToc(toc))
        if ((track.byControlAdr & kCDTocDataTrack) == 0)
            dwId += track.dwStart;
    return dwId;
}

uint32_t CDMsfAddress(uint32_t dwBlock)
{
    const uint32_t dwTime = dwBlock + kCDMsfOffset;
    // Block 150 becomes time 300: minute 0, second 4, frame 0, so 0x00000400.
    return (dwTime / (60 * 75)) << 16 | (dwTime / 75 % 60) << 8 | dwTime % 75;
}
