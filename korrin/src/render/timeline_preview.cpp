#include "korrin/timeline_preview.h"

#include "korrin/timeline_project.h"

CTimelinePreview::CTimelinePreview(CTimeline& timeline, HWND hNotifyWnd)
    : m_timeline(timeline), m_hNotifyWnd(hNotifyWnd)
{}

CTimelinePreview::~CTimelinePreview()
{
    Stop();
    m_engine.ScrapIt();
    m_graph.RemoveFilter(&m_videoSink);
}

HRESULT CTimelinePreview::Connect(SampleCallback onFrame)
{
    m_graph.AddFilter(&m_videoSink, CVideoSampleRenderer::kFilterName);
    m_videoSink.SetCallback(std::move(onFrame));
    m_engine.SetFilterGraph(&m_graph);
    m_engine.SetTimelineObject(&m_timeline);
    return m_engine.RenderOutputPins(nullptr, &m_videoSink);
}

HRESULT CTimelinePreview::Run()
{
    Stop();
    if (const HRESULT hr = m_graph.Run(); FAILED(hr))
        return hr;
    m_watcher = std::thread(&CTimelinePreview::Watch, this);
    return S_OK;
}

HRESULT CTimelinePreview::Stop()
{
    m_graph.Stop(); // the streams end, so the watcher sees the run complete
    if (m_watcher.joinable())
        m_watcher.join();
    return S_OK;
}

HRESULT CTimelinePreview::Seek(uint32_t dwMs)
{
    Stop();
    return m_graph.SetPositions(CTimelineProject::GetRefTime(dwMs));
}

void CTimelinePreview::Watch()
{
    long nCode = 0;
    while ((nCode = m_graph.WaitForCompletion(1000)) == 0) {}
    if (m_hNotifyWnd)
        PostMessage(m_hNotifyWnd, WM_TIMELINE_GRAPH_NOTIFY, WPARAM(nCode), 0);
}
