/*
 * Starts music beside the preview, either an album's own soundtrack from a given position or a
 * plain list of files. When the player refuses to start, the done event is set at once, so
 * anything waiting on it does not hang.
 */
#include "previewcore/album_music.h"

bool CAlbumMusic::StartAlbum(CDVDAlbumImage* pAlbum, uint32_t dwStartMs, CEvent* pStopEvent, CEvent* pDoneEvent)
{
    _DSTLAUDIO_PLAY_IMAGEALBUM_PARAM param;
    param.pAlbum = pAlbum;
    param.hNotifyWnd = m_hNotifyWnd;
    param.hStopEvent = pStopEvent;
    param.hDoneEvent = pDoneEvent;
    param.dwStartPos = dwStartMs;
    if (m_player.StartPlay(param))
        return true;
    pDoneEvent->Set();
    return false;
}

bool CAlbumMusic::StartFiles(const std::vector<std::string>& files, CEvent* pStopEvent, CEvent* pDoneEvent)
{
    _DSTLAUDIO_PLAY_FILES_PARAM param;
    param.pFiles = &files;
    param.hNotifyWnd = m_hNotifyWnd;
    param.hStopEvent = pStopEvent;
    param.hDoneEvent = pDoneEvent;
    if (m_player.StartPlay(param))
        return true;
    pDoneEvent->Set();
    return false;
}
