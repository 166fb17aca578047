// The preview of a built video-album timeline, without a window: its frames go to the caller's
// callback (which a preview widget draws from), its sound to the audio device (without one, the
// pictures play in silence). Run, stop and seek
// from one thread; when a run ends, WM_TIMELINE_GRAPH_NOTIFY carries its completion code to the
// notify window.
#pragma once

#include "core/messages.h"
#include "korrin/sample_renderer.h"
#include "media/filter_graph.h"
#include "media/render_engine.h"

#include <memory>
#include <thread>

class CTimeline;

class CTimelinePreview {
public:
    // The timeline must outlive the preview.
    CTimelinePreview(CTimeline& timeline, HWND hNotifyWnd);
    ~CTimelinePreview();
    CTimelinePreview(const CTimelinePreview&) = delete;
    CTimelinePreview& operator=(const CTimelinePreview&) = delete;

    // Connects the timeline's groups: frames to onFrame, sound to the audio device, or to nowhere when
    // no device can be opened.
    HRESULT Connect(SampleCallback onFrame);
    // Plays from the current position; an earlier run is stopped first.
    HRESULT Run();
    // Stops a run (its end is still posted); safe to repeat.
    HRESULT Stop();
    // Stops and moves to the position (ms); the next Run plays from there.
    HRESULT Seek(uint32_t dwMs);

private:
    // A new graph of the groups, the sound to pSound (null: the audio device).
    HRESULT ConnectGroups(IMediaRenderer* pSound);
    void Watch();

    CTimeline& m_timeline;
    const HWND m_hNotifyWnd;
    CVideoSampleRenderer m_videoSink;
    CAudioSampleRenderer m_silentSink; // no callback: it drops the sound
    std::unique_ptr<CFilterGraph> m_pGraph = std::make_unique<CFilterGraph>();
    CRenderEngine m_engine;
    std::thread m_watcher;
};
