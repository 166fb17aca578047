// What a preview player is given to run: a clock, a ticker that paces its frames, a sink that shows
// them and the album's music. The program passes the real ones; tests pass fakes and step them.
#pragma once

#include "core/event.h"
#include "core/messages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CxImage;
class CDVDAlbumImage;

class IPreviewClock {
public:
    virtual ~IPreviewClock() = default;
    virtual int64_t NowMs() const = 0;
};

// One tick every 50 ms on absolute deadlines; ticks missed while the caller was busy come as one.
class IPreviewTicker {
public:
    virtual ~IPreviewTicker() = default;
    // The next deadlines count from now.
    virtual void Start() = 0;
    // Waits for the next tick or the stop event: true on a tick, false when stopped.
    virtual bool WaitTick(CEvent& stopEvent) = 0;
};

// Shows a frame (24 bits); called on the render thread, which owns the image. Each run of the
// slideshow's render thread opens the sink's view at the frame size before its first frame and releases
// it after its last; frames outside a run (the disc menu's) are shown without the view.
class IPreviewFrameSink {
public:
    virtual ~IPreviewFrameSink() = default;
    virtual void OpenView(int nWidth, int nHeight) = 0;
    virtual void ReleaseView() = 0;
    virtual void ShowFrame(const CxImage& frame) = 0;
};

// The album's music from a position; the player sets the done event when the music ends or the stop
// event is set, and posts the music's end to the notify window.
class IPreviewAudio {
public:
    virtual ~IPreviewAudio() = default;
    // False when the music could not start; the done event is then set.
    virtual bool StartAlbum(CDVDAlbumImage* pAlbum, uint32_t dwStartMs, CEvent* pStopEvent, CEvent* pDoneEvent) = 0;
    // The files one after the other from their start (the disc menu's music).
    virtual bool StartFiles(const std::vector<std::string>& files, CEvent* pStopEvent, CEvent* pDoneEvent) = 0;
};

// Posts a numbered message; the owner delivers it on its GUI thread.
using PreviewPost = std::function<void(UINT nMessage, WPARAM wParam, LPARAM lParam)>;
// Delivers pending events other than input, while the GUI thread waits for workers.
using PreviewPump = std::function<void()>;

class CSteadyPreviewClock : public IPreviewClock {
public:
    int64_t NowMs() const override;
};

class CDeadlineTicker : public IPreviewTicker {
public:
    explicit CDeadlineTicker(const IPreviewClock& clock) : m_clock(clock) {}
    void Start() override;
    bool WaitTick(CEvent& stopEvent) override;

private:
    const IPreviewClock& m_clock;
    int64_t m_nNextMs = 0;
};
