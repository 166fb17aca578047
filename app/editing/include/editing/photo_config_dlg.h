// The photo editor ("Photo Configuration"): the photos of one photo album in a list, the edit canvas,
// and the six edit pages under a tab bar (durations and transition, pan and zoom, captions, clip-art,
// subtitle, image processing). Every change goes straight into the album's photos; both ways of
// closing keep them.
#pragma once

#include "editing/skin_bar_lease.h"
#include "korrin/image_text_font.h"

#include <QDialog>

#include <string>
#include <vector>

class CAlbumPreviewContainer2Page;
class CCoolButtonBar;
class CDVDAlbumImage;
class CDVDImage;
class CDVDProject;
class CPhotoEditCanvas;
class CPhotoEditOperClipArtPage;
class CPhotoEditOperCustomPanZoomPage;
class CPhotoEditOperDurationPage;
class CPhotoEditOperPanZoomPage;
class CPhotoEditOperProcessPage;
class CPhotoEditOperSubtitlePage;
class CPhotoEditOperTextPage;
class CSkinToolBar;
class QListWidget;
class QStackedWidget;

class CPhotoConfigDlg : public QDialog {
public:
    static constexpr int IDD = 299;
    enum Tab { kDurationTab, kPanZoomTab, kTextTab, kClipArtTab, kSubtitleTab, kProcessTab, kTabCount };
    // Navigation buttons: first, previous, next, last, rotate right, rotate left, reload the previews.
    enum NavButton { kFirst, kPrevious, kNext, kLast, kRotateRight, kRotateLeft, kReload, kNavCount };

    // With bStartOnFirstPage the dialog opens on the durations page, else on the page shown when it
    // last closed.
    CPhotoConfigDlg(int bStartOnFirstPage, CDVDAlbumImage* pAlbum, QWidget* parent = nullptr);
    ~CPhotoConfigDlg() override;

    void SetCurrentImage(CDVDImage* pImage) { m_pImage = pImage; }
    CDVDImage* GetCurrentImage() const { return m_pImage; }
    CDVDAlbumImage* GetAlbum() const { return m_pAlbum; }
    // Album indexes of the photos to show; with fewer than two the whole album is shown.
    std::vector<int32_t> m_subset;

    // Builds the list, gives the photo to the canvas and the pages and shows the start page.
    void OnInitDialog();
    void FillPhotoList();
    void SelectPhoto(CDVDImage* pImage, bool bForce);
    void ShowTab(int nTab);
    int GetCurrentTab() const;
    void Navigate(int nButton);
    void RotatePhoto(bool bRight);
    // Menu and accelerator commands of the dialog; true when handled.
    bool OnCommand(int nCommandId);
    void UpdateNavButtons();
    // Stores every page into the current photo and saves the caption font and the page shown.
    void StoreAndSave();
    // Plays the album from the current photo in the canvas' place; the editing windows are disabled
    // meanwhile.
    void StartPreview();
    // The canvas' edit committed, the canvas and the four photo pages loaded again from the current photo.
    void RefreshEditors();
    // Stops it and selects the photo it stopped on.
    void StopPreview();
    void SetPreviewState(bool bPlaying);

    CPhotoEditCanvas* GetCanvas() const { return m_pCanvas; }
    QListWidget* GetPhotoList() const { return m_pList; }
    CPhotoEditOperTextPage* GetTextPage() const { return m_pTextPage; }
    CPhotoEditOperDurationPage* GetDurationPage() const { return m_pDurationPage; }
    CPhotoEditOperPanZoomPage* GetPanZoomPage() const { return m_pPanZoomPage; }
    CPhotoEditOperCustomPanZoomPage* GetCustomPanZoomPage() const { return m_pCustomPage; }
    CPhotoEditOperProcessPage* GetProcessPage() const { return m_pProcessPage; }
    CPhotoEditOperSubtitlePage* GetSubtitlePage() const { return m_pSubtitlePage; }
    CPhotoEditOperClipArtPage* GetClipArtPage() const { return m_pClipArtPage; }
    CAlbumPreviewContainer2Page* GetPreviewPage() const { return m_pPreviewPage; }
    CSkinToolBar* GetTabBar() const { return m_pTabs; }
    CCoolButtonBar* GetNavBar() const { return m_pNavBar; }
    CCoolButtonBar* GetPreviewBar() const { return m_pPreviewBar; }
    CCoolButtonBar* GetStopBar() const { return m_pStopBar; }
    const _DVDImageTextFont& GetCaptionFont() const { return m_font; }

    void done(int nResult) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The photos the list shows, in order.
    std::vector<CDVDImage*> ListedPhotos() const;
    int FirstSelectedRow() const;
    void OnIdleUpdate();
    void RedrawSelectedItems();
    void GivePhotoToPages(CDVDImage* pImage);

    int m_bStartOnFirstPage;
    CDVDAlbumImage* m_pAlbum;
    CDVDImage* m_pImage = nullptr;
    float m_fFactor = 1.0f;
    _DVDImageTextFont m_font;
    std::vector<int> m_pendingSelection; // newest first
    int m_nSpriteCount = 0;
    // The skin's bars: navigation (1320), Preview (1479), Stop (1480) and the photo tab bar (1304).
    CSkinBarLease m_skinBars{this};
    CCoolButtonBar* m_pNavBar;
    CCoolButtonBar* m_pPreviewBar;
    CCoolButtonBar* m_pStopBar;
    CSkinToolBar* m_pTabs;
    CPhotoEditCanvas* m_pCanvas;
    QListWidget* m_pList;
    QStackedWidget* m_pPages;
    QStackedWidget* m_pCanvasPlace;
    CPhotoEditOperTextPage* m_pTextPage;
    CPhotoEditOperClipArtPage* m_pClipArtPage;
    CPhotoEditOperDurationPage* m_pDurationPage;
    CPhotoEditOperPanZoomPage* m_pPanZoomPage;
    CPhotoEditOperSubtitlePage* m_pSubtitlePage;
    CPhotoEditOperProcessPage* m_pProcessPage;
    CPhotoEditOperCustomPanZoomPage* m_pCustomPage;
    CAlbumPreviewContainer2Page* m_pPreviewPage;
};

// Opens the photo editor modally on photo nPhoto of album nAlbum of the project (both 0-based) and, when
// it closes, makes the photo that was current the album's active photo with its transition active.
// `subset` lists the album indexes to show (empty or one: the whole album). Returns the dialog's
// result (QDialog::Accepted for "Done"), or -1 when the album is not a photo album or the photo is not
// in it.
int RunPhotoEditor(CDVDProject& project, int nAlbum, int nPhoto, bool bStartOnFirstPage,
                   const std::vector<int32_t>& subset, QWidget* parent);
