// Laying album music, silence and annotations on an audio timeline group.
#pragma once

#include "korrin/dstl_audio.h"
#include "media/timeline.h"

struct MusicLayoutOptions {
    bool bFade = true;
    bool bLoop = true;
    REFERENCE_TIME limit = 0;            // layout ends once a clip reaches it; 0 for none
    const char* pszLimitError = nullptr; // logged when the limit ends the layout
    bool bLogClips = false;              // "DES Decode Audios file %d : %s" for every clip placed
};

// The one-clip list of the program's "music/silence.mp3".
CAudioSourceList CreateSilenceAudios();

// Places the clips one track each, pass after pass while looping, cutting at T (100-ns units).
// Returns the stop of the last clip placed (0 when none).
REFERENCE_TIME LayOutMusic(CTimelineGroup& group, const CAudioSourceList& clips, REFERENCE_TIME T,
                           const MusicLayoutOptions& options);

// The 3-second (shorter for short clips) fade in and out of a clip on its track.
void SetFadeInOut(CTimelineTrack& track, REFERENCE_TIME tStart, REFERENCE_TIME tStop);

// One silence clip on a track of its own ending exactly at T, closing a gap after the music.
void CloseGapWithSilence(CTimelineGroup& group, REFERENCE_TIME T);

// The photos' sound annotations on one more track, each at its photo's place, none past T.
void LayOutAnnotations(CTimelineGroup& group, const CDVDAlbumImage& album, REFERENCE_TIME T, bool bLog);
