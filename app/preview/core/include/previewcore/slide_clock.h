// The slideshow preview's clock: 20 frames a second, one frame a 50 ms tick, and frames dropped
// rather than time lost when ticks or slide changes come late.
#pragma once

#include <cstdint>

constexpr int kPreviewFps = 20;
constexpr int kPreviewTickMs = 50;

// How far the frame counter moves after a frame drawn `nLagMs` behind the clock: 1 on time, else
// round(lag / 50 ms) + 1.
int FramesToAdvance(int64_t nLagMs);

// The frame counts of a slide just set up: its transition lasts nOne seconds and it ends after nOne +
// nTwo; a change that came `nLagMs` late shortens it by as many frames, and a slide left with
// nothing keeps one frame so that the next change still comes.
struct SlideFrames {
    int nTransFrames = 0;
    int nEndFrame = 0;
    bool operator==(const SlideFrames&) const = default;
};
SlideFrames SlideFramesAfterChange(int nOne, int nTwo, int64_t nLagMs);
