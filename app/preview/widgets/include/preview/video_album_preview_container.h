// The video album's preview page: the video window with a play bar and a stop bar beside it, sized by
// the project's TV aspect. It plays the album the sheet holds in its current-album variable.
#pragma once

#include "core/messages.h"

#include <QWidget>

class CCoolButtonBar;
class CDVDAlbumMovie;
class CVideoAlbumPreviewWnd;
class QPushButton;

class CVideoAlbumPreviewContainer : public QWidget {
public:
    static constexpr int IDD = 382;
    enum { IDC_PLAY_BAR = 1445, IDC_STOP_BAR = 1447, IDC_PLAY = 1127, IDC_STOP = 1287 };

    // ppAlbum: the sheet's current album, read at each play. The bars are the skin's (may be null).
    CVideoAlbumPreviewContainer(CDVDAlbumMovie* const* ppAlbum, CCoolButtonBar* pPlayBar, CCoolButtonBar* pStopBar,
                                QWidget* parent = nullptr);
    ~CVideoAlbumPreviewContainer() override;

    void Play();
    void StopPreview();
    void LayoutPreview();
    CVideoAlbumPreviewWnd* GetVideoWindow() const { return m_pVideo; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetPlayingState(bool bPlaying);

    CDVDAlbumMovie* const* m_ppAlbum;
    CCoolButtonBar* m_pPlayBar;
    CCoolButtonBar* m_pStopBar;
    CVideoAlbumPreviewWnd* m_pVideo;
};
