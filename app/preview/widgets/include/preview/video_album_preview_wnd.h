// The video album preview: the album's clips, transitions and music put on a timeline of the media
// layer and played into a video window. The window reports to its parent: 9322 (1 playing, 2 idle),
// 9321 (stopped: repaint), 9320 (the album played to its end).
#pragma once

#include "core/messages.h"
#include "media/media_types.h"
#include "ui/video_window.h"

#include <atomic>
#include <cstdint>
#include <memory>

class CDVDAlbumBase;
class CDVDAlbumMovie;
class CTimelinePreview;
class CTimelineProject;

constexpr UINT WM_VIDEO_PREVIEW_ENDED = 0x2468;
constexpr UINT WM_VIDEO_PREVIEW_STOPPED = 0x2469;
constexpr UINT WM_VIDEO_PREVIEW_STATE = 0x246A;
constexpr WPARAM kVideoPreviewPlaying = 1;
constexpr WPARAM kVideoPreviewIdle = 2;

class CVideoAlbumPreviewWnd : public CVideoWindow {
public:
    static constexpr int IDD = 381;

    // bMenu: the disc menu view's window, which shows no hint while idle.
    explicit CVideoAlbumPreviewWnd(int bMenu, QWidget* parent = nullptr);
    ~CVideoAlbumPreviewWnd() override;

    // Plays a video album with clips from its start; anything else is no album. A running preview
    // goes on as it is.
    void PlayMovieAlbum(CDVDAlbumBase* pAlbum);
    void Stop();
    bool IsPlaying() const { return m_bRunning; }
    CDVDAlbumMovie* GetAlbum() const { return m_pAlbum; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Makes the album's timeline anew and renders it into the window.
    HRESULT RebuildTimeline();
    HRESULT RenderAlbum(CTimelineProject& timeline);
    // The running graph of the last timeline; null before the first play.
    CTimelinePreview* GetGraph() const;
    void OnGraphEvent(long nCode);
    void OnPlaybackComplete();
    void PostToParent(UINT nMessage, WPARAM wParam, LPARAM lParam) const;

    const int m_bMenu;
    HWND m_hSelf = 0;
    HWND m_hParent = 0;
    CDVDAlbumMovie* m_pAlbum = nullptr;
    // A timeline of its own for every play; the samples' clock starts with the first frame.
    std::unique_ptr<CTimelineProject> m_pTimeline;
    bool m_bRunning = false;
    std::atomic<bool> m_bStopping = false;
    int64_t m_nRunStartMs = -1;
};
