/*
 * Turns how far the preview has fallen behind, in milliseconds, into frames to skip, so the
 * slideshow keeps to wall-clock time.
 */
#include "previewcore/slide_clock.h"

#include <cmath>

namespace {

int LagFrames(int64_t nLagMs)
{
    // A factor of 0.02 means one frame per 50 ms, rounded to the nearest frame.
    return static_cast<int>(std::lround(static_cast<double>(nLagMs) * 0.02));
}

} // namespace

int FramesToAdvance(int64_t nLagMs)
{
    // A lag of 120 ms, past one tick, advances lround(2.4) + 1 = 3 frames.
    return nLagMs >= kPreviewTickMs ? LagFrames(nLagMs) + 1 : 1;
}

SlideFrames SlideFramesAfterChange(int nOne, int nTwo, int64_t nLagMs)
{
    SlideFrames frames{nOne * kPreviewFps, (nTwo + nOne) * kPreviewFps};
    if (nLagMs >= kPreviewTickMs) {
        const int n = LagFrames(nLagMs);
        // The lag trims only the end frame. If it covers the whole slide, both counts drop to
        // zero, and the end becomes 1 so the slide still shows a frame.
        if (n < frames.nEndFrame)
            frames.nEndFrame -= n;
        else
            frames = {0, 0};
    }
    if (frames.nTransFrames == 0 && frames.nEndFrame == 0)
        frames.nEndFrame = 1;
    return frames;
}
