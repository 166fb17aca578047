// The photo page of a photo album's sheet: the album's slides in a list (thumbnails or details), the
// edit bar above it. The album editor does what changes the album and calls back to refill the list;
// the page owns the display, sorting, reordering by drag and drop, and opening the photo editor.
#pragma once

#include "korrin/image_load_manager.h"
#include "organizer/photo_list_views.h"

#include <QBasicTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAlbumEditorDlg;
class CDragSource;
class CDVDAlbumImage;
class CDVDImage;
class CDVDProject;
class CMainSkin;
class CSkinMiscBitmaps;
class QAbstractItemView;
class QMenu;
class QTreeWidgetItem;
struct DragSourceInfo;

class CAlbumPhotoDlg : public QWidget {
public:
    enum Column { kNumber, kName, kSize, kDate, kDimensions, kPath, kColumnCount };
    static constexpr int kAutoScrollTimer = 7203;
    static constexpr int kAutoScrollMs = 100;
    static constexpr unsigned kCmdDetailsView = 33923;
    static constexpr unsigned kCmdThumbnailsView = 33924;
    static constexpr unsigned kCmdEditPhotos = 32834;
    static constexpr unsigned kCmdCustomTransition = 33926;
    static constexpr unsigned kCmdToggleAutoAdjust = 32808;
    static constexpr unsigned kCmdBlankSlideColour = 32832;
    // "Add Blank Image": sixteen colours, another colour, a picture.
    static constexpr unsigned kCmdBlankColourFirst = 32861;
    static constexpr unsigned kCmdBlankMoreColours = 32877;
    static constexpr unsigned kCmdBlankPicture = 32878;

    // Opens the photo editor on a photo of an album (indexes in the project); its result.
    using PhotoEditorRunner = std::function<int(CDVDProject& project, int nAlbum, int nPhoto, bool bStartOnFirstPage,
                                                const std::vector<int32_t>& subset, QWidget* parent)>;

    explicit CAlbumPhotoDlg(CMainSkin* pSkin = nullptr, QWidget* parent = nullptr);
    ~CAlbumPhotoDlg() override;

    // The main skin's edit bar goes above the list (once).
    void AttachEditBar(CMainSkin* pSkin);
    // The skin's photo frames, placeholder and status icons; without them the cells are drawn plainly.
    void SetMiscBitmaps(const CSkinMiscBitmaps* pBitmaps);
    // The program's photo editor unless set (tests answer instead).
    void SetPhotoEditorRunner(PhotoEditorRunner runner) { m_runEditor = std::move(runner); }

    void SetAlbum(CDVDAlbumImage* pAlbum);
    CDVDAlbumImage* GetAlbum() const { return m_pAlbum; }
    void FillPhotoList(CDVDAlbumImage* pAlbum, int bFlag);
    void FillPhotoListOfAlbum(int nIndex, int bFlag);
    void ClearSelection();
    void UpdateEditBar();
    void RestartThumbnailLoader();
    void StopThumbnailLoader(int bAllowInput);
    bool IsThumbnailLoaderRunning() const { return m_loader.IsThreadStarted(); }
    void OnInsertBlankImage();

    // The rows (the details view, whatever view is shown) and the view the user sees.
    CPhotoListCtrl* GetPhotoList() const { return m_pList; }
    CPhotoThumbView* GetThumbnailView() const { return m_pThumbs; }
    QAbstractItemView* GetVisibleView() const;
    bool IsThumbnailView() const { return m_bThumbnailView; }
    void SetThumbnailView(bool bThumbnails);

    // The row's slide; null for a row outside the list.
    CDVDImage* PhotoOfRow(int nRow) const;
    int RowOfPhoto(const CDVDImage* pPhoto) const;
    std::vector<int> SelectedRows() const;
    bool IsEmptyHintShown() const { return m_bEmptyHint; }
    // Whether a command of the page's popups is available now, and whether it carries a check mark.
    bool IsCommandEnabled(unsigned nCommand) const;
    bool IsCommandChecked(unsigned nCommand) const;
    // Enables and checks the items of a popup about to open (their command ids in QAction::data).
    void OnInitMenuPopup(QMenu* pMenu) const;

    // Sorting by a column's text (details view); a second click on the column reverses the order.
    void OnColumnClick(int nColumn);
    int GetSortColumn() const { return m_nSortColumn; }
    bool IsSortAscending() const { return m_bSortAscending; }

    // Reordering: the selected slides go before the slide of the target row (-1: to the album's end).
    void MoveSelectedPhotos(int nTargetRow);
    void CopySelectedPhotos(int nTargetRow);
    // The slide of the row under a screen point; null when no row is there.
    CDVDImage* PhotoFromPoint(QPoint screenPoint) const;
    // Scrolling while a drag is above (1) or below (2) the list, one line every 100 ms.
    void StartAutoScroll(int nDirection);
    void StopAutoScroll();
    int GetAutoScrollDirection() const { return m_nAutoScrollDirection; }
    bool IsAutoScrolling() const { return m_autoScroll.isActive(); }
    void OnAutoScrollTick();
    CDragSource* GetDragSource() const { return m_pDragSource.get(); }
    // The image of a drag from the thumbnail view: the selected rows in view, this page's drawn by
    // CreateItemDragImage and another list's as it shows them, on the drag image's keyed green.
    // topLeft takes its top-left corner in the list's client coordinates; null when no row is in view.
    QPixmap CreateSelectionDragImage(const DragSourceInfo& info, QPoint& topLeft) const;
    // A row as the thumbnail view draws it selected in the focused list (without status icons), on the
    // window colour; its pixels of RGB(10, 2, 12) are left out. Null for a row outside the list.
    QPixmap CreateItemDragImage(int nRow) const;

    // Opens the photo editor: mode 0 on the last page shown, 1 on the durations page.
    void EditPhotos(int nMode);

    // A row as the page writes it: number, then name, size, date, dimensions and folder; with
    // bKnownOnly those only when the slide's width is known.
    static std::vector<std::string> RowTexts(CDVDImage& photo, int nNumber, const char* pszNumberFormat,
                                             bool bKnownOnly);
    static void SetRowTexts(QTreeWidgetItem& row, const std::vector<std::string>& texts);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Over the list: the organize page's photo popup.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void OnCommand(unsigned nCommand);
    void OnEditBar(int nButton);
    // One of the organize page's popups at a screen point, its items as the page's state has them; the
    // command chosen is the page's.
    void RunPopup(int nPopup, QPoint screenPoint);
    void OnRowSelectionChanged();
    void ApplyLoadResult(const CImageLoadResult& result);
    void OnBeginDrag(QPoint viewportPoint);
    void DropSelection(QWidget* pTarget, QPoint ownerPoint, bool bCopy);
    // Selects the rows of the slides and shows the first; the timeline and the bar follow.
    void AfterReorder(const std::vector<CDVDImage*>& slides);
    std::vector<CDVDImage*> SelectedPhotos() const;
    void ToggleAutoAdjustExposure();
    // The colour dialog for the selected blank slides; the colour is remembered as the last blank one.
    void ChooseBlankSlideColour();
    // A blank slide of a listed colour, of a colour chosen in the colour dialog, or of a picture chosen
    // in the program's "blank_images" folder, inserted before the selection.
    void InsertBlankSlide(unsigned nCommand);
    CAlbumEditorDlg* Editor() const;

    // The list as the loader walks it; rows are read on the GUI thread's behalf through a snapshot of
    // the slides, so the worker never touches the widget.
    class LoadList : public CImageLoadList {
    public:
        int GetItemCount() const override;
        CDVDImage* GetItemPhoto(int nItem) const override;
        std::vector<CDVDImage*> m_photos;
    };

    CMainSkin* m_pSkin;
    CPhotoListCtrl* m_pList;
    CPhotoThumbView* m_pThumbs;
    QWidget* m_pEditBar = nullptr;
    photolist::ThumbnailLook m_look;
    std::unique_ptr<CDragSource> m_pDragSource;
    PhotoEditorRunner m_runEditor;
    CDVDAlbumImage* m_pAlbum = nullptr;
    LoadList m_loadList;
    CImageLoadManager m_loader;     // after the list it walks: destroyed, and joined, before it
    unsigned m_nLoadGeneration = 0; // results of an earlier walk are dropped
    bool m_bFilling = false;
    bool m_bThumbnailView = true;
    bool m_bEmptyHint = false;
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
    int m_nAutoScrollDirection = 0;
    QBasicTimer m_autoScroll;
};
