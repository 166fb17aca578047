// What the structure files say of the one clip: its streams as they lie in the BDAV stream, the
// pictures a player may start at, and the time it plays.
#pragma once

#include <cstdint>
#include <vector>

// A picture a player may start decoding at: its presentation time (90 kHz) and the source packet that
// begins it.
struct EpEntry {
    uint64_t nPts = 0;
    uint32_t nSpn = 0;
};

struct ClipStreams {
    uint16_t nPmtPid = 0;
    uint16_t nPcrPid = 0;
    uint16_t nVideoPid = 0;
    uint16_t nAudioPid = 0;
    int nWidth = 0, nHeight = 0;
    double dFrameRate = 0;
    bool bWide = false;       // shown at 16:9 rather than 4:3
    bool bInterlaced = false; // the stream may hold fields (its pictures may all be frames)
    int nSampleRate = 0;
    int nChannels = 0;
    uint64_t nStartPts = 0; // the first picture or sound presented (90 kHz)
    uint64_t nEndPts = 0;   // the end of the last picture shown
    uint32_t nSourcePackets = 0;
    std::vector<EpEntry> epMap; // in stream order
};

// Stream coding types of the program map, as the structure files repeat them.
constexpr uint8_t kCodingTypeH264 = 0x1B;
constexpr uint8_t kCodingTypeAc3 = 0x81;
