/*
 * Plays a built timeline through a filter graph, handing video frames to a callback and sound to
 * an audio renderer, or to a silent sink when that fails. Connect must come first, because Run,
 * Stop and Seek use the graph it creates. Run starts a watcher thread that posts the graph's end
 * code to the notify window. Stop ends the streams and joins that watcher.
 */
#include "korrin/timeline_preview.h"

#include "korrin/timeline_project.h"

#include "core/log.h"

CTimelinePreview::CTimelinePreview(CTimeline& timeline, HWND hNotifyWnd)
    : m_timeline(timeline), m_hNotifyWnd(hNotifyWnd)
{}

CTimelinePreview::~CTimelinePreview()
{
    Stop();
    m_engine.ScrapIt();
    m_pGraph.reset(); // before the sinks it disconnects
}

HRESULT CTimelinePreview::Connect(SampleCallback onFrame)
{
    m_videoSink.SetCallback(std::move(onFrame));
    if (SUCCEEDED(ConnectGroups(nullptr)))
        return S_OK;
    // Most likely no sound device: a preview in silence is still a preview.
    TheLog().WriteLine("The video album preview plays without sound: no audio device could be opened.");
    return ConnectGroups(&m_silentSink);
}

HRESULT CTimelinePreview::ConnectGroups(IMediaRenderer* pSound)
{
    // Each attempt gets a fresh graph, so the silent retry does not build on the half-connected
    // graph of the failed one.
    m_engine.ScrapIt();
    m_pGraph = std::make_unique<CFilterGraph>();
    m_pGraph->AddFilter(&m_videoSink, CVideoSampleRenderer::kFilterName);
    if (pSound)
        m_pGraph->AddFilter(pSound, CAudioSampleRenderer::kFilterName);
    m_engine.SetFilterGraph(m_pGraph.get());
    m_engine.SetTimelineObject(&m_timeline);
    return m_engine.RenderOutputPins(pSound, &m_videoSink);
}

HRESULT CTimelinePreview::Run()
{
    // Joining the previous watcher first means m_watcher is never assigned while still joinable,
    // which would call std::terminate.
    Stop();
    if (const HRESULT hr = m_pGraph->Run(); FAILED(hr))
        return hr;
    m_watcher = std::thread(&CTimelinePreview::Watch, this);
    return S_OK;
}

HRESULT CTimelinePreview::Stop()
{
    m_pGraph->Stop(); // the streams end, so the watcher sees the run complete
    if (m_watcher.joinable())
        m_watcher.join();
    return S_OK;
}

HRESULT CTimelinePreview::Seek(uint32_t dwMs)
{
    Stop();
    return m_pGraph->SetPositions(CTimelineProject::GetRefTime(dwMs));
}

void CTimelinePreview::Watch()
{
    long nCode = 0;
    // Waits in one-second slices until the graph reports a nonzero event code, which is then
    // posted as the WPARAM.
    while ((nCode = m_pGraph->WaitForCompletion(1000)) == 0) {}
    if (m_hNotifyWnd)
        PostMessage(m_hNotifyWnd, WM_TIMELINE_GRAPH_NOTIFY, WPARAM(nCode), 0);
}
