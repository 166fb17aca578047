// Renders a timeline into a filter graph: each audio group becomes a source that mixes its tracks,
// connected to the renderer the caller names or to the default audio device; each video group a
// source of composed frames, connected to the caller's video renderer.
#pragma once

#include "media/filter_graph.h"
#include "media/timeline.h"

#include <memory>

class CRenderEngine {
public:
    CRenderEngine();
    ~CRenderEngine();
    CRenderEngine(const CRenderEngine&) = delete;
    CRenderEngine& operator=(const CRenderEngine&) = delete;

    void SetFilterGraph(CFilterGraph* pGraph) { m_pGraph = pGraph; }
    void SetTimelineObject(CTimeline* pTimeline) { m_pTimeline = pTimeline; }
    // Connects every audio group to pAudio (which must be in the graph), or, when it is null, to a
    // default audio renderer that the engine adds to the graph and owns; every video group to pVideo
    // (VFW_E_CANNOT_RENDER without one).
    HRESULT RenderOutputPins(IMediaRenderer* pAudio, IMediaRenderer* pVideo = nullptr);
    // Takes the default renderer out of the graph (stop the graph first).
    void ScrapIt();

private:
    CFilterGraph* m_pGraph = nullptr;
    CTimeline* m_pTimeline = nullptr;
    std::unique_ptr<IMediaRenderer> m_pDefaultRenderer;
};
