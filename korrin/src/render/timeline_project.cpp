// Sources, the video and audio groups, and the timeline built from them.
#include "korrin/timeline_project.h"

#include "korrin/album_movie.h"
#include "korrin/media_probe.h"
#include "korrin/timeline_preview.h"
#include "media/timeline.h"

#include "core/log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

constexpr REFERENCE_TIME kSecond = kUnitsPerSecond;

// A track of its own for the source, above the group's other tracks, holding the source as its clip.
CTimelineTrack& AddSourceTrack(CTimelineGroup& group, const _MEDIA_SOURCE_STRUCT& source, int nStretchMode)
{
    CTimelineTrack& track = group.AddTrack();
    CTimelineClip clip;
    clip.strMediaName = source.strFile;
    clip.tStart = source.tStart;
    clip.tStop = source.tStop;
    clip.mStart = source.mStart;
    clip.mStop = source.mStop;
    clip.nStretchMode = nStretchMode;
    track.AddClip(clip);
    return track;
}

} // namespace

long CTimelineProject::AddVideoFileWithDuration(const std::string& strFile, uint32_t dwMediaStart, uint32_t dwMediaStop,
                                                int bTransition, int bAddClipSound, const _DV_LIST_ITEM_DATA* pClip)
{
    if (!pClip)
        return E_FAIL;
    const uint32_t dwLength = dwMediaStop > dwMediaStart ? dwMediaStop - dwMediaStart : 0;
    // Only a transition overlaps the clip before, and by at most half of either clip: each clip then
    // keeps a moment of its own between the transitions at its two ends, however short it is, and no
    // transition outlasts the clips it joins (which would blend from black). The album's first clip has
    // nothing before it: its transition fades it in from black, over at most half of it.
    const bool bFirst = m_videoSources.empty();
    const uint32_t dwBefore =
        bFirst ? 0 : uint32_t((m_videoSources.back().tStop - m_videoSources.back().tStart) / kUnitsPerMs);
    const uint32_t dwOverlap = bTransition ? std::min({pClip->dwTransDuration, dwBefore / 2, dwLength / 2}) : 0;
    const uint32_t dwFadeIn = bTransition && bFirst ? std::min(pClip->dwTransDuration, dwLength / 2) : 0;
    const uint32_t dwStart = m_dwPosition - dwOverlap;
    _MEDIA_SOURCE_STRUCT source;
    source.mStart = GetRefTime(dwMediaStart);
    source.mStop = GetRefTime(dwMediaStop);
    source.tStart = GetRefTime(dwStart);
    source.tStop = GetRefTime(dwStart + dwLength);
    source.strFile = strFile;
    source.bTransition = bTransition;
    source.nTransitionIndex = pClip->nTransEffect;
    source.dwTransitionLength = bFirst ? dwFadeIn : dwOverlap; // the transition spans the overlap, no more
    m_videoSources.push_back(source);
    if (pClip->bHasAudio && bAddClipSound && pClip->nAudioVolume > 0) {
        source.bAudio = 1;
        source.bFade = pClip->bAudioFadeInOut;
        source.nVolume = pClip->nAudioVolume;
        m_audioSources.push_back(source);
    }
    m_dwPosition = dwStart + dwLength;
    return 0;
}

int CTimelineProject::AddAudioFile(const std::string& strFile, uint32_t dwStart, uint32_t dwEnd, int bFade, int nVolume)
{
    uint32_t dwDuration = 0;
    WAVEFORMATEX format{};
    int bHasVideo = 0, bHasAudio = 0;
    if (const HRESULT hr = GetAudioFileInfo(strFile, &dwDuration, &format, bHasVideo, bHasAudio); FAILED(hr))
        return hr;
    if (!bHasAudio)
        return E_FAIL;
    const uint32_t dwSpan = dwEnd > dwStart ? dwEnd - dwStart : 0;
    const uint32_t dwUsed = dwDuration < dwSpan ? dwDuration : dwSpan;
    _MEDIA_SOURCE_STRUCT source;
    source.mStart = 0;
    source.mStop = GetRefTime(dwUsed);
    source.tStart = GetRefTime(dwStart);
    source.tStop = GetRefTime(dwStart + dwUsed);
    source.strFile = strFile;
    source.bAudio = 1;
    source.bFade = bFade;
    source.nVolume = nVolume;
    m_audioSources.push_back(source);
    return 0;
}

long CTimelineProject::ResetAllStaff()
{
    // The sources go even when nothing was built yet: filling an album in twice would otherwise
    // play every clip twice.
    m_videoSources.clear();
    m_audioSources.clear();
    m_dwPosition = 0;
    if (m_pTimeline) {
        m_pPreview.reset();
        m_pTimeline->RemoveAllGroups();
    }
    return 0;
}

long CTimelineProject::GetCurrentTimelinePosition(uint32_t& dwPosition) const
{
    dwPosition = m_dwPosition;
    return 0;
}

int CTimelineProject::GetGroupFrameWidth() const
{
    const int nWidth = static_cast<int>(m_nGroupWidth * (100 - m_dShrink) / 100);
    return (nWidth + 3) / 4 * 4;
}

int CTimelineProject::GetGroupFrameHeight() const
{
    return static_cast<int>(m_nGroupHeight * (100 - m_dShrink) / 100);
}

HRESULT CTimelineProject::ValidateSources()
{
    for (std::list<_MEDIA_SOURCE_STRUCT>* pList : {&m_videoSources, &m_audioSources}) {
        for (_MEDIA_SOURCE_STRUCT& source : *pList) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(source.strFile, ec))
                continue;
            const std::string strMissing = source.strFile;
            const std::string strNew = m_pPrompter ? m_pPrompter->AskForMissingFile(strMissing) : std::string();
            if (strNew.empty() || !std::filesystem::is_regular_file(strNew, ec)) {
                TheLog().WriteError("The video album's file %s is missing.", strMissing.c_str());
                return E_FAIL;
            }
            // Every source of that file takes the new one, as the user is asked once per file.
            for (std::list<_MEDIA_SOURCE_STRUCT>* pOther : {&m_videoSources, &m_audioSources})
                for (_MEDIA_SOURCE_STRUCT& other : *pOther)
                    if (other.strFile == strMissing)
                        other.strFile = strNew;
        }
    }
    return S_OK;
}

HRESULT CTimelineProject::AddSourceStaff(CTimelineGroup& group, const _MEDIA_SOURCE_STRUCT& source)
{
    if (source.bAudio)
        return AddSourceStaff_Audio(group, source);
    CTimelineTrack& track = AddSourceTrack(group, source, RESIZEF_PRESERVEASPECTRATIO);
    // A transition of no length (after a clip without length, or on a clip without length) is a cut.
    if (source.bTransition && source.dwTransitionLength > 0) {
        const REFERENCE_TIME tLength = GetRefTime(source.dwTransitionLength);
        track.AddTransition(
            {source.tStart, source.tStart + tLength, GetTransitionCode(source.nTransitionIndex), kBorderSoftness});
    }
    return S_OK;
}

HRESULT CTimelineProject::AddSourceStaff_Audio(CTimelineGroup& group, const _MEDIA_SOURCE_STRUCT& source)
{
    CTimelineTrack& track = AddSourceTrack(group, source, RESIZEF_STRETCH);
    if (source.nVolume < 0 || source.nVolume > 100)
        return S_OK;
    CTimelineEffect effect;
    effect.tStart = source.tStart;
    effect.tStop = source.tStop;
    const double dVolume = source.nVolume / 100.0;
    const REFERENCE_TIME duration = source.tStop - source.tStart;
    if (!source.bFade || duration <= 4 * kSecond) {
        effect.volume.AddPoint({0, dVolume, false});
    } else {
        const REFERENCE_TIME fade = duration <= 6 * kSecond ? 2 * kSecond : 3 * kSecond;
        effect.volume.AddPoint({0, 0.0, false});
        effect.volume.AddPoint({fade, dVolume, true});
        effect.volume.AddPoint({duration - fade, dVolume, true});
        effect.volume.AddPoint({duration, 0.0, true});
    }
    track.AddEffect(effect);
    return S_OK;
}

HRESULT CTimelineProject::BuildTimeline()
{
    ReleaseInterface();
    if (const HRESULT hr = ValidateSources(); FAILED(hr))
        return hr;
    m_pTimeline = std::make_unique<CTimeline>();
    CTimelineGroup& video = m_pTimeline->AddGroup();
    video.SetMediaType(
        MakeRgb24MediaType(GetGroupFrameWidth(), GetGroupFrameHeight(), std::llround(kUnitsPerSecond / m_dFps)));
    video.SetOutputFPS(m_dFps);
    for (const _MEDIA_SOURCE_STRUCT& source : m_videoSources)
        if (const HRESULT hr = AddSourceStaff(video, source); FAILED(hr))
            return hr;
    CTimelineGroup& audio = m_pTimeline->AddGroup();
    audio.SetMediaType(MakePcmMediaType(uint32_t(m_nAudioSampleRate), 2));
    for (const _MEDIA_SOURCE_STRUCT& source : m_audioSources)
        if (const HRESULT hr = AddSourceStaff(audio, source); FAILED(hr))
            return hr;
    return S_OK;
}

void CTimelineProject::ReleaseInterface()
{
    m_pPreview.reset();
    m_pTimeline.reset();
}

HRESULT CTimelineProject::GetTimelineDuration(REFERENCE_TIME& duration) const
{
    duration = 0;
    if (!m_pTimeline)
        return S_FALSE;
    for (const std::unique_ptr<CTimelineGroup>& pGroup : m_pTimeline->Groups())
        duration = std::max(duration, pGroup->GetDuration());
    return S_OK;
}

long CTimelineProject::GetTotalDuration(uint32_t& dwMs) const
{
    REFERENCE_TIME duration = 0;
    GetTimelineDuration(duration);
    dwMs = static_cast<uint32_t>(duration / kUnitsPerMs);
    return 0;
}

long CTimelineProject::GetFPS(double& dFps) const
{
    dFps = m_dFps;
    return 0;
}

HRESULT CTimelineProject::RenderIt(SampleCallback onFrame, HWND hNotifyWnd)
{
    m_dShrink = 0;
    m_pPreview.reset();
    if (!m_pTimeline)
        return E_UNEXPECTED;
    auto pPreview = std::make_unique<CTimelinePreview>(*m_pTimeline, hNotifyWnd);
    if (const HRESULT hr = pPreview->Connect(std::move(onFrame)); FAILED(hr))
        return hr;
    m_pPreview = std::move(pPreview);
    return S_OK;
}
