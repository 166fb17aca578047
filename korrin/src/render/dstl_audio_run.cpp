// The four operations of the album audio engine: lay out the timeline, render it into the sink or the
// audio device, run it to its end or to the stop event.
#include "korrin/dstl_audio.h"

#include "audio_layout.h"
#include "core/log.h"
#include "korrin/album_image.h"
#include "korrin/des_error_log.h"
#include "korrin/graph_builder_cb.h"
#include "korrin/sample_renderer.h"
#include "media/filter_graph.h"
#include "media/render_engine.h"

#include <cstring>

namespace {

constexpr uint32_t kPollMs = 100;
constexpr REFERENCE_TIME kAlbumDecodeLimit = 7200 * kUnitsPerSecond;
constexpr REFERENCE_TIME kFilesDecodeLimit = 600 * kUnitsPerSecond;

REFERENCE_TIME Units(uint32_t dwMs)
{
    return REFERENCE_TIME(dwMs) * kUnitsPerMs;
}

// The album's music, or silence when it has none to play.
CAudioSourceList AlbumMusic(const CDVDAlbumImage& album, bool& bSilence)
{
    CAudioSourceList clips;
    uint32_t dwTotal = 0;
    for (const _AUDIO_SOURCE* pClip : album.Get_listBkMusic()) {
        clips.push_back(*pClip);
        dwTotal += pClip->GetRealDuration();
    }
    bSilence = dwTotal == 0;
    return bSilence ? CreateSilenceAudios() : clips;
}

// A file list's clips and total length T: silence when the files add up to nothing, as long as asked
// or as long as the silence file.
CAudioSourceList FileListMusic(const CAudioSourceList& list, uint32_t dwDuration, REFERENCE_TIME& T)
{
    T = Units(dwDuration ? dwDuration : CDSTLAudio::GetAudiosTotalDuration(&list));
    if (CDSTLAudio::GetAudiosTotalDuration(&list) != 0)
        return list;
    CAudioSourceList silence = CreateSilenceAudios();
    if (!dwDuration)
        T = Units(CDSTLAudio::GetAudiosTotalDuration(&silence));
    return silence;
}

} // namespace

CTimelineGroup& CDSTLAudio::NewAudioGroup(bool bDecode)
{
    m_pTimeline->RemoveAllGroups();
    CTimelineGroup& group = m_pTimeline->AddGroup();
    // Decoding always yields 16-bit stereo at the asked rate; mono is made when writing.
    if (bDecode)
        group.SetMediaType(MakePcmMediaType(static_cast<uint32_t>(m_nSampleRate), 2));
    return group;
}

int CDSTLAudio::PlayAlbum(CDVDAlbumImage* pAlbum)
{
    if (!pAlbum)
        return kNoAlbumOrList;
    CTimelineGroup& group = NewAudioGroup(false);
    const REFERENCE_TIME T = Units(m_dwDuration ? m_dwDuration : GetAlbumSlideDuration(pAlbum));
    bool bSilence = false;
    const CAudioSourceList music = AlbumMusic(*pAlbum, bSilence);
    LayOutMusic(group, music, T, {pAlbum->Get_bMusicFadeInOut() != 0, pAlbum->Get_bLoopAudio() != 0});
    LayOutAnnotations(group, *pAlbum, T, false);
    return RenderAndRun(false, "PlayAlbum");
}

int CDSTLAudio::PlayAudios(CAudioSourceList* pList)
{
    if (!pList)
        return kNoAlbumOrList;
    CTimelineGroup& group = NewAudioGroup(false);
    REFERENCE_TIME T = 0;
    const CAudioSourceList clips = FileListMusic(*pList, m_dwDuration, T);
    LayOutMusic(group, clips, T, {});
    return RenderAndRun(false, "PlayAudios");
}

int CDSTLAudio::DecodeAlbum(CDVDAlbumImage* pAlbum)
{
    if (!pAlbum)
        return kNoAlbumOrList;
    TheLog().WriteFormat("DES:DecodeAlbum start...");
    CTimelineGroup& group = NewAudioGroup(true);
    const REFERENCE_TIME T = Units(m_dwDuration ? m_dwDuration : GetAlbumSlideDuration(pAlbum));
    bool bSilence = false;
    const CAudioSourceList music = AlbumMusic(*pAlbum, bSilence);
    MusicLayoutOptions options;
    options.bFade = pAlbum->Get_bMusicFadeInOut() != 0;
    options.bLoop = !bSilence && pAlbum->Get_bLoopAudio() != 0;
    options.limit = kAlbumDecodeLimit;
    options.pszLimitError = "Duration of audio is great than 2 hours in DecodeAlbum()";
    // The stream must be exactly T long: silence fills what the music leaves at the end.
    if (LayOutMusic(group, music, T, options) < T)
        CloseGapWithSilence(group, T);
    LayOutAnnotations(group, *pAlbum, T, true);
    const int nResult = RenderAndRun(true, "DecodeAlbum");
    TheLog().WriteFormat("DES:DecodeAlbum finish");
    return nResult;
}

int CDSTLAudio::DecodeAudios(CAudioSourceList* pList)
{
    if (!pList)
        return kNoAlbumOrList;
    TheLog().WriteFormat("DES:DecodeAudios start...");
    CTimelineGroup& group = NewAudioGroup(true);
    REFERENCE_TIME T = 0;
    const CAudioSourceList clips = FileListMusic(*pList, m_dwDuration, T);
    MusicLayoutOptions options;
    options.limit = kFilesDecodeLimit;
    options.pszLimitError = "Duration of audio is great than 10 minutes in DecodeAudios()";
    options.bLogClips = true;
    LayOutMusic(group, clips, T, options);
    const int nResult = RenderAndRun(true, "DecodeAudios");
    TheLog().WriteFormat("DES:DecodeAudios finished");
    return nResult;
}

int CDSTLAudio::RenderAndRun(bool bDecode, const char* pszOperation)
{
    m_pTimeline->SetErrorLog(std::make_unique<CDESErrorLog>());
    // Missing files are logged and stay silent; nobody is asked for a replacement.
    m_pTimeline->ValidateSourceNames();

    // The graph calls its site and the sink up to its own end (it disconnects its renderers when it
    // goes), so both are made before it and outlive it.
    CGraphBuilderCB site(0);
    CAudioSampleRenderer sink;
    CFilterGraph graph;
    graph.SetSite(&site);
    CRenderEngine engine;
    engine.SetFilterGraph(&graph);
    engine.SetTimelineObject(m_pTimeline.get());
    HRESULT hr = S_OK;
    if (bDecode) {
        sink.SetCallback([this](CMediaSample& sample) { return CallbackAudio(sample); });
        graph.AddFilter(&sink, CAudioSampleRenderer::kFilterName);
        hr = engine.RenderOutputPins(&sink);
        if (FAILED(hr))
            TheLog().WriteError("DES:Add Brevanta Audio Render Filter Error 0x%x in %s", unsigned(hr), pszOperation);
    } else {
        hr = engine.RenderOutputPins(nullptr);
        if (FAILED(hr))
            TheLog().WriteError("DES: pRenderEngine->RenderOutputPins() failed 0x%x in %s", unsigned(hr), pszOperation);
    }
    if (FAILED(hr)) {
        engine.ScrapIt();
        return kNoRenderer;
    }
    graph.SetPositions(Units(m_dwStartPos));
    graph.Run();
    bool bStopped = false;
    long nCode = 0;
    while (nCode == 0) {
        nCode = graph.WaitForCompletion(kPollMs);
        if (nCode == 0 && m_hStopEvent && m_hStopEvent->IsSet()) {
            bStopped = true;
            TheLog().WriteFormat("DES: User Cancel in %s", pszOperation);
            break;
        }
    }
    graph.Stop();
    engine.ScrapIt();
    if (nCode != 0)
        TheLog().WriteFormat("DES: Run Finished(%ld) in %s", nCode, pszOperation);
    if (nCode == EC_COMPLETE && !m_writeError)
        return kOk;
    // A stop also cancels a write that waits for room, which may end the run first.
    if (bStopped || (m_hStopEvent && m_hStopEvent->IsSet()))
        return kStopped;
    return m_writeError ? kOutputFailed : kRunFailed;
}

HRESULT CDSTLAudio::CallbackAudio(CMediaSample& sample)
{
    if (!m_pOutput)
        return S_OK;
    uint32_t cbData = sample.cbData;
    if (m_nChannelMode == 1) {
        // Keep the left sample of every stereo frame, packed to the front in place.
        const uint32_t nFrames = cbData / 4;
        for (uint32_t i = 0; i < nFrames; ++i)
            std::memmove(sample.pData + i * 2, sample.pData + i * 4, 2);
        cbData = nFrames * 2;
    }
    if (!m_bLoggedFirstWrite) {
        TheLog().WriteFormat("Decode Audio Start(%u)...", sample.cbData);
        m_bLoggedFirstWrite = true;
    }
    if (std::error_code ec = m_pOutput->Write(sample.pData, cbData, m_hStopEvent)) {
        // The reader has gone (or we are stopping): decoding on would only burn time.
        m_writeError = ec;
        return E_FAIL;
    }
    return S_OK;
}
