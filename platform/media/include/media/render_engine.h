// Renders a timeline into a filter graph: each audio group becomes a source that mixes its tracks,
// connected to the renderer the caller names or to the default audio device.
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
    // Connects every group to pRenderer (which must be in the graph), or, when it is null, to a
    // default audio renderer that the engine adds to the graph and owns.
    HRESULT RenderOutputPins(IMediaRenderer* pRenderer);
    // Takes the default renderer out of the graph (stop the graph first).
    void ScrapIt();

private:
    CFilterGraph* m_pGraph = nullptr;
    CTimeline* m_pTimeline = nullptr;
    std::unique_ptr<IMediaRenderer> m_pDefaultRenderer;
};
