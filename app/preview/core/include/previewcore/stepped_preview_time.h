// Preview time that runs as fast as frames are drawn: every tick is 50 ms of its own clock, and after
// a given number of ticks it holds until the stop event, so that a picture of frame N can be taken.
#pragma once

#include "previewcore/preview_ports.h"

#include <atomic>
#include <functional>

class CSteppedPreviewTime : public IPreviewClock, public IPreviewTicker {
public:
    explicit CSteppedPreviewTime(int nTicks) : m_nTicks(nTicks) {}
    // Called on the render thread before each tick; the preview's owner lets the loader catch up
    // there (CSlideshowPlayer::WaitForLoader), since stepped time runs faster than any decoder.
    void SetBeforeTick(std::function<void()> fnBeforeTick) { m_fnBeforeTick = std::move(fnBeforeTick); }

    int64_t NowMs() const override { return m_nNowMs; }
    void Start() override {}
    bool WaitTick(CEvent& stopEvent) override;
    // Set once the ticks are used up.
    CEvent& Held() { return m_held; }

private:
    const int m_nTicks;
    std::atomic<int> m_nDone = 0;
    std::atomic<int64_t> m_nNowMs = 0;
    CEvent m_held;
    std::function<void()> m_fnBeforeTick;
};
