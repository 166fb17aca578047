// The explore bar: the folder tree on the left, and on the right the photos, audio files and subfolders
// of the folder selected in it, with thumbnails that the image loader makes on its thread. The loader's
// results reach the list by queued calls only.
#pragma once

#include "korrin/image_load_manager.h"
#include "organizer/explore_drag.h"
#include "organizer/file_tree_ctrl.h"
#include "organizercore/explore_files.h"
#include "organizercore/explore_sort.h"

#include <QListWidget>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CDVDAlbumImage;
class CDVDAlbumMovie;
class CProgressPopupEx;
class CSkinMiscBitmaps;
class QHeaderView;
class QMenu;
class QSplitter;
class QStyleOptionViewItem;

class CExploreBarDlg : public QWidget, private CImageLoadList {
public:
    static constexpr int kTemplateId = 151;
    static constexpr int kTreeId = 1020;
    static constexpr int kListId = 1073;
    // The commands of the file list's popup menu.
    enum Command {
        ID_VIEW_LARGE_ICONS = 32927,
        ID_VIEW_SMALL_ICONS = 32928,
        ID_VIEW_LIST = 32817,
        ID_VIEW_DETAILS = 32818,
        ID_VIEW_THUMBNAILS = 32819,
        ID_SORT_BY_NAME = 32930,
        ID_SORT_BY_SIZE = 32932,
        ID_SORT_BY_TYPE = 32931,
        ID_SORT_BY_DATE = 32933,
        ID_SORT_BY_PHOTO_DATE = 33920,
        ID_SORT_BY_PHOTO_SIZE = 33921,
        ID_ADD_TO_ALBUM = 32923,
        ID_ADD_ALL = 32924,
        ID_SELECT_ALL = 32934,
    };
    // The album editor, which takes the commands that add the list's files.
    static constexpr int kAlbumEditorId = 152;
    // To the album editor: (entry index, 0), a double-clicked photo, audio or video entry to add.
    static constexpr unsigned kAddEntryMessage = 0x8431;

    explicit CExploreBarDlg(QWidget* parent = nullptr,
                            std::shared_ptr<const IShellNamespace> pNamespace = LocalShellNamespace());
    ~CExploreBarDlg() override;

    // Fills the list with the folder's entries and starts the thumbnails.
    void ShowFolder(const std::string& strFolder);
    const std::string& GetCurrentFolder() const { return m_strCurrentFolder; }
    // Selects the folder in the tree (which shows it in the list).
    void SelectFolder(const std::string& strFolder);
    // A double-click on an entry: a folder entry (the parent entry too) is opened in the list and
    // selected in the tree. False for the other kinds, which the album editor adds.
    bool OpenEntry(int nRow);
    // A double-click on the list, with the album editor in this window: the first selected entry is
    // opened (a folder) or goes to the editor to be added.
    void OnListDoubleClick();

    // Sorts the list on a column (0 name, 1 size, 2 type, 3 modified, 4 photo date, 5 dimensions): the
    // same column again turns the direction round. The choice is kept as "FileListSortType".
    void SortFileList(int nColumn);
    // A command of the popup menu; false for one the bar does not handle. Add to Album and Add All go
    // on to the album editor.
    bool OnCommand(int nCommand);
    // Checks the current view and sort items of the popup and unchecks every other item.
    void OnInitFileMenu(QMenu& menu) const;
    bool IsThumbnailView() const { return m_bThumbnails; }
    bool IsDetailsView() const { return m_nView == ID_VIEW_DETAILS; }
    // The column titles over the details view.
    QHeaderView& DetailsHeader() { return *m_pHeader; }
    // The skin's bitmaps, whose thumbnail frames (normal, selected, selected without the focus) the
    // thumbnail view draws its entries in; without them it draws plain frames.
    void SetMiscBitmaps(const CSkinMiscBitmaps* pBitmaps);
    const ExploreColumnTexts* ColumnsAt(int nRow) const;

    ExploreCounts CountSelectedFiles() const;
    ExploreCounts CountAllFiles() const;
    const ExploreItem* ItemAt(int nRow) const;

    // The folder's photos (its subfolders' too with bSubfolders, each where the walk meets it) before
    // pBefore (null: at the end) of the photo album. Without an album the first photo makes one, named
    // strAlbumName or, without one, after the folder, and every later photo joins it; the album comes
    // back through pPhotoAlbum. A folder add takes no clips: the video album comes back as it went in.
    // Past 500 ms a progress popup "Add Files" names each photo and can cancel. False when cancelled;
    // the photos added stay.
    bool AddFolderToAlbum(const std::string& strFolder, CDVDAlbumImage*& pPhotoAlbum, CDVDAlbumMovie*& pVideoAlbum,
                          bool bSubfolders, CDVDImage* pBefore, const std::string& strAlbumName = {});
    // Each folder's own photos (no subfolders) into a new album named after the folder, made by its first
    // photo, so a folder without photos makes none; pLastAlbum takes the album of the last photo added.
    // The same popup as above; after a cancel the remaining folders add nothing. False when cancelled.
    bool BatchCollect(const std::vector<std::string>& folders, CDVDAlbumImage*& pLastAlbum);
    // One photo to the album editor beside the bar, before pBefore; without an album the editor makes one
    // named GetNewAlbumName() and hands it back. Nothing without an editor.
    void AddPhotoFile(const std::string& strPath, CDVDAlbumImage*& pPhotoAlbum, CDVDImage* pBefore);
    // The name add operations give to an album they have to make.
    const std::string& GetNewAlbumName() const { return m_strNewAlbumName; }

    CFileTreeCtrl& FolderTree() { return *m_pFolderTree; }
    QListWidget& FileList() { return *m_listFiles; }
    const QListWidget& FileList() const { return *m_listFiles; }

    // Drags onto the album editor beside the bar (its CExploreDropSite): the file list's selection from
    // a point of the list's client area, or a folder of the tree from a point of the tree's. The mouse
    // then belongs to the bar until the button is let go.
    void BeginListDrag(QPoint point);
    void BeginTreeDrag(QPoint point, QTreeWidgetItem* pItem);
    // An entry as the thumbnail view draws it selected in the focused list, on the window colour; null
    // for an index outside the list.
    QPixmap CreateItemDragImage(int nIndex) const;
    // Until the running thumbnail pass has ended by itself, its results delivered.
    void WaitForThumbnails();

    QSize sizeHint() const override { return {760, 240}; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The splitter gives the folder tree the width it asks for, at least 270 pixels, and the list the
    // rest: "ShellTreeWidth" until the tree has once had that width, from then on the width the user
    // left it (which the main window stores back as "ShellTreeWidth").
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class CDetailsDelegate;
    void CreateDetailsHeader(QWidget* pListPane);
    // The columns' texts of the row into its list item, where the details view reads them.
    void ShowColumns(int nRow);
    // The file icon of each entry at the view's size; the thumbnail view shows thumbnails once made.
    void ApplyEntryIcons();
    // In the details view, the sorted column's header shows the direction.
    void ShowSortMark();
    // One entry of the thumbnail view drawn at a corner in its skin frame (a plain one without the skin):
    // the photo's thumbnail, or the file's large icon, over its name.
    void DrawThumbnailItem(QPainter& painter, QPoint corner, const QFontMetrics& metrics, int nRow, int nFrame) const;
    CExploreDropSite* DropSite() const;
    // The walk of AddFolderToAlbum, with the popup once made; false when cancelled.
    bool AddFolderFiles(const std::string& strFolder, CDVDAlbumImage*& pPhotoAlbum, CDVDAlbumMovie*& pVideoAlbum,
                        std::unique_ptr<CProgressPopupEx>& pPopup, bool bSubfolders, CDVDImage* pBefore);
    // The end of a file-list drag on a target: the site adds the selection.
    void DropSelection(CExploreDropSite& site, QWidget* pTarget, QPoint screenPoint);
    int GetItemCount() const override;
    CDVDImage* GetItemPhoto(int nItem) const override;
    // GUI thread: the thumbnail and texts of one photo entry.
    void ApplyLoadResult(const CImageLoadResult& result);
    void FreeItems();
    void StartThumbnails();
    void SetView(int nCommand);

    struct Row {
        std::unique_ptr<ExploreItem> pItem;
        ExploreColumnTexts columns;
        int nIconIndex = -1; // in the system image lists
        QImage picture;      // the thumbnail, at most 64 x 64
    };

    QSplitter* m_pSplitter = nullptr;
    CFileTreeCtrl* m_pFolderTree = nullptr;
    QListWidget* m_listFiles = nullptr;
    QHeaderView* m_pHeader = nullptr;
    CImageLoadManager m_imageLoader{false, 4, 5, 0, 0, 0};
    std::vector<Row> m_rows;
    bool m_bThumbnails = true;
    int m_nView = ID_VIEW_THUMBNAILS;
    int m_nSortColumn = -1; // none yet
    bool m_bSortAscending = false;
    int m_nSortType = 0; // the column chosen last, which the menu checks
    std::string m_strCurrentFolder;
    std::string m_strNewAlbumName;
    int m_nTreeWidth = -1;       // -1 until the tree has had the stored width
    bool m_bSyncingTree = false; // while the bar itself moves the tree's selection
    const CSkinMiscBitmaps* m_pMiscBitmaps = nullptr;
    std::unique_ptr<CListCtrlDragSource> m_pListDragSource;
    std::unique_ptr<CTreeDragSource> m_pTreeDragSource;
    QPersistentModelIndex m_hDraggedFolder; // the tree item a tree drag carries
};
