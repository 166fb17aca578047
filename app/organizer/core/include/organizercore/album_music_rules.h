// What the options page's music commands do to an album's songs, apart from the lists that show them.
// The songs play in list order, each from its offset in the album's music track; every rule here keeps
// the list in playing order and moves only the songs a change displaces: a gap the user left on the
// timeline stays where it is, but for one between two songs that change places, which then follows them.
#pragma once

#include <cstdint>

class CDVDAlbumImage;
struct _AUDIO_SOURCE;

// Every song after `pMusic` in the album's list moves by nShift milliseconds, never before the track's
// start. Nothing moves when `pMusic` is not the album's.
void ShiftMusicAfter(CDVDAlbumImage& album, const _AUDIO_SOURCE* pMusic, int64_t nShift);

// Removes the song and frees it; the songs after it move back by its length. False when it is not the
// album's.
bool RemoveMusic(CDVDAlbumImage& album, const _AUDIO_SOURCE* pMusic);

// The songs at nIndex and nIndex + 1 change places: the one now first starts where the first did, the
// other right after it, and the songs after both stay, so that a gap the user left between the two now
// lies behind them. The album is marked changed. False when either song is missing.
bool ExchangeMusic(CDVDAlbumImage& album, int nIndex);
