/*
 * Keeps an album's background songs in playing order on its music track. ShiftMusicAfter moves the
 * offset of every song behind a given one; RemoveMusic uses it to close the removed song's gap
 * before freeing the song; ExchangeMusic swaps two neighbours and restarts them back to back from
 * the first one's old offset.
 */
#include "organizercore/album_music_rules.h"

#include "korrin/album_image.h"
#include "korrin/album_records.h"

#include <algorithm>
#include <iterator>

void ShiftMusicAfter(CDVDAlbumImage& album, const _AUDIO_SOURCE* pMusic, int64_t nShift)
{
    const auto& music = album.Get_listBkMusic();
    auto it = std::find(music.begin(), music.end(), pMusic);
    if (it == music.end())
        return;
    for (++it; it != music.end(); ++it)
        (*it)->dwOffsetInTrack = uint32_t(std::max<int64_t>(int64_t((*it)->dwOffsetInTrack) + nShift, 0));
}

bool RemoveMusic(CDVDAlbumImage& album, const _AUDIO_SOURCE* pMusic)
{
    const auto& music = album.Get_listBkMusic();
    if (std::find(music.begin(), music.end(), pMusic) == music.end())
        return false;
    // The shift must come before the removal, while pMusic can still be found in the list.
    ShiftMusicAfter(album, pMusic, -int64_t(pMusic->GetRealDuration()));
    return album.RemoveBackgroundMusic(pMusic) != 0;
}

bool ExchangeMusic(CDVDAlbumImage& album, int nIndex)
{
    const auto& music = album.Get_listBkMusic();
    if (nIndex < 0 || size_t(nIndex) + 1 >= music.size())
        return false;
    _AUDIO_SOURCE* pFirst = *std::next(music.begin(), nIndex);
    const uint32_t dwStart = pFirst->dwOffsetInTrack;
    album.BackgroundMusicMoveDown(pFirst);
    // music is a reference to the album's list, so the same index now yields the song that moved
    // up.
    _AUDIO_SOURCE* pNowFirst = *std::next(music.begin(), nIndex);
    pNowFirst->dwOffsetInTrack = dwStart;
    pFirst->dwOffsetInTrack = dwStart + pNowFirst->GetRealDuration();
    album.Put_bDirty(1);
    return true;
}
