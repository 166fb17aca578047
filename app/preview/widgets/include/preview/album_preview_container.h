// The pages that host a slideshow preview: the photo album's preview page, with bars to play from the
// beginning, play from the current item and stop; and the photo editor's preview group, which starts
// the preview at the photo being edited. Both size the preview by the project's TV aspect.
#pragma once

#include "preview/album_preview_dlg.h"

#include <QWidget>

class CCoolButtonBar;
class CDVDAlbumBase;
class CDVDImage;
class QGroupBox;

// The bar notifications of the preview pages (wParam: the button pressed).
constexpr UINT WM_PREVIEW_BAR_PLAY_BEGIN = 0x1F05;
constexpr UINT WM_PREVIEW_BAR_PLAY_CURRENT = 0x1F06;
constexpr UINT WM_PREVIEW_BAR_STOP = 0x1F07;

class CAlbumPreviewContainer : public QWidget {
public:
    static constexpr int IDD = 178;
    enum { IDC_PLAY_BEGIN = 1445, IDC_PLAY_CURRENT = 1446, IDC_STOP = 1447 };

    // The bars are the skin's (may be null) and are shown inside the page; the clock and ticker as
    // for the preview dialog.
    CAlbumPreviewContainer(CCoolButtonBar* pPlayBegin, CCoolButtonBar* pPlayCurrent, CCoolButtonBar* pStop,
                           QWidget* parent = nullptr, IPreviewClock* pClock = nullptr,
                           IPreviewTicker* pTicker = nullptr);
    ~CAlbumPreviewContainer() override;

    // Plays the album selected in the album editor's list (bFromStart: from its title).
    void Play(bool bFromStart);
    void StopPreview();
    // Playing: both play bars off, the stop bar on; idle the reverse.
    void SetPlayingState(bool bPlaying);
    void LayoutPreview();
    CAlbumPreviewDlg* GetPreview() const { return m_pPreview; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CCoolButtonBar* m_pBars[3]; // play from the beginning, play from the current item, stop
    CAlbumPreviewDlg* m_pPreview;
};

class CAlbumPreviewContainer2Page : public QWidget {
public:
    static constexpr int IDD = 375;

    explicit CAlbumPreviewContainer2Page(QWidget* parent = nullptr, IPreviewClock* pClock = nullptr,
                                         IPreviewTicker* pTicker = nullptr);

    // Makes the photo the album's active one and plays the album from it; 0 without either.
    int PlayFromImage(CDVDAlbumBase* pAlbum, CDVDImage* pImage);
    int StopPreview();
    // The slide that was playing when the preview stopped.
    int GetCurrentSlideIndex() const { return m_pPreview->GetLastSlideIndex(); }
    void LayoutPreview();
    CAlbumPreviewDlg* GetPreview() const { return m_pPreview; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QGroupBox* m_pGroup;
    CAlbumPreviewDlg* m_pPreview;
};
