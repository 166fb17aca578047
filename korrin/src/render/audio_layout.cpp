#include "audio_layout.h"

#include "core/log.h"
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "korrin/music_duration.h"

#include <algorithm>

namespace {

constexpr REFERENCE_TIME kSecond = kUnitsPerSecond;
constexpr REFERENCE_TIME kFade = 3 * kSecond;
constexpr REFERENCE_TIME kNoFadeCut = 6 * kSecond; // a clip cut to this or less does not fade

REFERENCE_TIME Units(uint32_t dwMs)
{
    return REFERENCE_TIME(dwMs) * kUnitsPerMs;
}

// The timeline span starts at tStart and lasts the clip's real duration. The media span runs from
// dwStart to dwEnd in the source.
CTimelineClip MakeClip(const _AUDIO_SOURCE& source, REFERENCE_TIME tStart)
{
    CTimelineClip clip;
    clip.strMediaName = source.strPath;
    clip.tStart = tStart;
    clip.tStop = tStart + Units(source.GetRealDuration());
    clip.mStart = Units(source.dwStart);
    clip.mStop = Units(source.dwEnd);
    return clip;
}

} // namespace

// The silence file's duration is scaled by 1000 to milliseconds.
CAudioSourceList CreateSilenceAudios()
{
    const std::string strPath = CDVDProject::GetExeFilePath() + "/music/silence.mp3";
    const uint32_t dwMs = GetMusicDuration(strPath) * 1000;
    return {_AUDIO_SOURCE(strPath, dwMs)};
}

// The fade lasts 3 s unless half the clip less 1 s is no more than that. An 8 s clip gives F=3 s,
// a 6 s clip gives F=2 s, and a clip of 2 s or less gives F≤0 and no effect.
void SetFadeInOut(CTimelineTrack& track, REFERENCE_TIME tStart, REFERENCE_TIME tStop)
{
    const REFERENCE_TIME L = tStop - tStart;
    REFERENCE_TIME F = kFade;
    if (L / 2 - kSecond <= kFade)
        F = L / 2 - kSecond;
    if (F <= 0)
        return;
    CTimelineEffect effect;
    effect.tStart = tStart;
    effect.tStop = tStop;
    // The volume points are counted from the clip's start: up from 0 to full by F, held until L-F,
    // and down to 0 at L.
    effect.volume.AddPoint({0, 0.0, false});
    effect.volume.AddPoint({F, 1.0, true});
    effect.volume.AddPoint({L - F, 1.0, false});
    effect.volume.AddPoint({L, 0.0, true});
    track.AddEffect(effect);
}

REFERENCE_TIME LayOutMusic(CTimelineGroup& group, const CAudioSourceList& clips, REFERENCE_TIME T,
                           const MusicLayoutOptions& options)
{
    // P is the start of the current pass. Each clip starts at P plus its own offset in the track.
    REFERENCE_TIME P = 0;
    REFERENCE_TIME lastStop = 0;
    int nLogged = 0;
    for (;;) {
        bool bRepeat = options.bLoop;
        bool bPlacedAny = false;
        for (size_t i = 0; i < clips.size(); ++i) {
            const _AUDIO_SOURCE& source = clips[i];
            // An empty clip is skipped. When it is the last clip, the list is not repeated.
            if (source.dwEnd <= source.dwStart) {
                if (i + 1 == clips.size())
                    bRepeat = false;
                continue;
            }
            CTimelineClip clip = MakeClip(source, P + Units(source.dwOffsetInTrack));
            if (clip.tStart >= T)
                return lastStop; // nothing of it would be heard
            bool bFade = options.bFade;
            // A clip that runs past T is cut there, and its media stop is pulled back by the same
            // amount so that both spans stay equal in length.
            if (clip.tStop > T) {
                clip.mStop = clip.mStart + (T - clip.tStart);
                clip.tStop = T;
                // A clip cut to 6 s or less gets no fade.
                if (T - clip.tStart <= kNoFadeCut)
                    bFade = false;
            }
            CTimelineTrack& track = group.AddTrack();
            track.AddClip(clip);
            if (bFade)
                SetFadeInOut(track, clip.tStart, clip.tStop);
            if (options.bLogClips)
                TheLog().WriteFormat("DES Decode Audios file %d : %s", nLogged++, source.strPath.c_str());
            lastStop = clip.tStop;
            bPlacedAny = true;
            if (clip.tStop >= T)
                return lastStop;
            // A limit of 0 never ends the layout.
            if (options.limit > 0 && clip.tStop >= options.limit) {
                TheLog().WriteError("%s", options.pszLimitError);
                return lastStop;
            }
        }
        // Stopping when a pass placed nothing keeps a list whose clips are all empty from looping
        // without end.
        if (!bRepeat || !bPlacedAny)
            return lastStop;
        // The next pass starts where the last placed clip stopped.
        P = lastStop;
    }
}

void CloseGapWithSilence(CTimelineGroup& group, REFERENCE_TIME T)
{
    const CAudioSourceList silence = CreateSilenceAudios();
    const REFERENCE_TIME length = Units(silence.front().GetRealDuration());
    // A silence file with no length adds nothing.
    if (length <= 0)
        return;
    // The clip's start is T less the silence length, held at 0 or later, so the clip's end lands
    // on T.
    CTimelineClip clip = MakeClip(silence.front(), std::max<REFERENCE_TIME>(T - length, 0));
    clip.tStop = T;
    // The media span is made as long as the timeline span, so the silence plays at its own rate.
    clip.mStop = clip.mStart + (clip.tStop - clip.tStart);
    group.AddTrack().AddClip(clip);
}

void LayOutAnnotations(CTimelineGroup& group, const CDVDAlbumImage& album, REFERENCE_TIME T, bool bLog)
{
    CTimelineTrack& track = group.AddTrack();
    // Annotations start after the title, whose duration is given in seconds.
    REFERENCE_TIME position = REFERENCE_TIME(album.Get_nTitleDuration()) * kSecond;
    const CDVDImageArray& photos = album.GetDVDImageArray();
    // The photos after the point where the position reaches T get no annotation.
    for (int i = 0; i < photos.GetCount() && position < T; ++i) {
        const CDVDImage* pPhoto = photos[i];
        // A null photo is skipped without moving the position.
        if (!pPhoto)
            continue;
        // Each photo's slot is its two durations, in seconds.
        const REFERENCE_TIME slot = REFERENCE_TIME(pPhoto->Get_nOneDuration() + pPhoto->Get_nTwoDuration()) * kSecond;
        if (const _AUDIO_SOURCE* pAnnotation = pPhoto->Get_pAnnotation();
            pAnnotation && pAnnotation->dwEnd > pAnnotation->dwStart) {
            CTimelineClip clip = MakeClip(*pAnnotation, position);
            // The sound of a late photo stops where the album's sound ends.
            if (clip.tStop > T) {
                // The media stop is pulled back by as much as the clip overruns T.
                clip.mStop -= clip.tStop - T;
                clip.tStop = T;
            }
            track.AddClip(clip);
            if (bLog)
                TheLog().WriteFormat("DES Decode Annonation file: %s", pAnnotation->strPath.c_str());
        }
        position += slot;
    }
}
