// The clip information file (CLIPINF/NNNNN.clpi) of a clip: its sequence of one ATC and one STC, its
// program (the streams with their formats) and its EP map, the random-access pictures of the video
// with the source packets they begin at, by which players find a time in the stream.
#pragma once

#include "bdmux/clip_streams.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> MakeClipInfoFile(const ClipStreams& clip);

// The EP map's two levels for one stream: coarse entries hold the high part of the time and the whole
// packet number, fine entries the low parts. A coarse entry starts wherever the fine entries' high parts
// change.
struct EpCoarse {
    uint32_t nFirstFine;
    uint32_t nPtsCoarse; // PTS bits 19..32
    uint32_t nSpn;
};
struct EpFine {
    uint32_t nPtsFine; // PTS bits 9..19 (bit 19 is in both levels)
    uint32_t nSpnFine; // SPN bits 0..16
};
void SplitEpMap(const std::vector<EpEntry>& entries, std::vector<EpCoarse>& coarse, std::vector<EpFine>& fine);
