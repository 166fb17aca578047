// The album's (or the disc menu's) music for the preview: the album audio player, which posts its end (0xA30) to the
// preview's window.
#pragma once

#include "korrin/dstl_audio.h"
#include "previewcore/preview_ports.h"

class CAlbumMusic : public IPreviewAudio {
public:
    explicit CAlbumMusic(HWND hNotifyWnd) : m_hNotifyWnd(hNotifyWnd) {}
    bool StartAlbum(CDVDAlbumImage* pAlbum, uint32_t dwStartMs, CEvent* pStopEvent, CEvent* pDoneEvent) override;
    bool StartFiles(const std::vector<std::string>& files, CEvent* pStopEvent, CEvent* pDoneEvent) override;

private:
    HWND m_hNotifyWnd;
    CDSTLAudio m_player;
};
