/*
 * Connects each group of the timeline to a renderer: a video group through a video group source to
 * the given video renderer, a sound group through a mix source to the given audio renderer or,
 * when none is given, to a device renderer the engine adds to the graph itself. ScrapIt takes that
 * renderer back out.
 */
#include "media/render_engine.h"

#include "device_renderer.h"
#include "group_mixer.h"
#include "video_group_source.h"

CRenderEngine::CRenderEngine() = default;

CRenderEngine::~CRenderEngine()
{
    ScrapIt();
}

HRESULT CRenderEngine::RenderOutputPins(IMediaRenderer* pAudio, IMediaRenderer* pVideo)
{
    // Both the graph and the timeline must be set first.
    if (!m_pGraph || !m_pTimeline)
        return E_UNEXPECTED;
    for (std::unique_ptr<CTimelineGroup>& pGroup : m_pTimeline->Groups()) {
        if (pGroup->IsVideo()) {
            if (!pVideo)
                return VFW_E_CANNOT_RENDER;
            // The first failing connection is returned; groups connected before it stay connected.
            if (const HRESULT hr =
                    m_pGraph->Connect(MakeVideoGroupSource(*m_pTimeline, *pGroup, m_pGraph->GetSite()), pVideo);
                FAILED(hr))
                return hr;
            continue;
        }
        IMediaRenderer* pTarget = pAudio;
        // A second sound group, or a second call without ScrapIt between, finds the default
        // renderer taken and fails.
        if (!pTarget) {
            // One default renderer: a timeline plays one sound group.
            if (m_pDefaultRenderer)
                return VFW_E_CANNOT_RENDER;
            m_pDefaultRenderer = MakeAudioDeviceRenderer();
            m_pGraph->AddFilter(m_pDefaultRenderer.get(), "Audio Renderer");
            pTarget = m_pDefaultRenderer.get();
        }
        if (const HRESULT hr =
                m_pGraph->Connect(MakeGroupMixSource(*m_pTimeline, *pGroup, m_pGraph->GetSite()), pTarget);
            FAILED(hr))
            return hr;
    }
    return S_OK;
}

void CRenderEngine::ScrapIt()
{
    // Without a graph it is only released.
    if (m_pDefaultRenderer && m_pGraph)
        m_pGraph->RemoveFilter(m_pDefaultRenderer.get());
    m_pDefaultRenderer.reset();
}
