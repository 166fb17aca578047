// The explore bar: the folder tree on the left, and on the right the photos, audio files and subfolders
// of the folder selected in it, with thumbnails that the image loader makes on its thread. The loader's
// results reach the list by queued calls only.
#pragma once

#include "korrin/image_load_manager.h"
#include "preview/file_tree_ctrl.h"
#include "previewcore/explore_files.h"
#include "previewcore/explore_sort.h"

#include <QListWidget>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QMenu;
class QSplitter;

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
        ID_SELECT_ALL = 32934,
    };

    explicit CExploreBarDlg(QWidget* parent = nullptr,
                            std::shared_ptr<const IShellNamespace> pNamespace = LocalShellNamespace());
    ~CExploreBarDlg() override;

    // Fills the list with the folder's entries and starts the thumbnails.
    void ShowFolder(const std::string& strFolder);
    const std::string& GetCurrentFolder() const { return m_strCurrentFolder; }
    // Selects the folder in the tree (which shows it in the list).
    void SelectFolder(const std::string& strFolder);

    // Sorts the list on a column (0 name, 1 size, 2 type, 3 modified, 4 photo date, 5 dimensions): the
    // same column again turns the direction round. The choice is kept as "FileListSortType".
    void SortFileList(int nColumn);
    // A command of the popup menu; false for one the bar does not handle.
    bool OnCommand(int nCommand);
    // The popup menu's items, checked as the list stands.
    QMenu* MakeFileMenu(QWidget* parent);
    bool IsThumbnailView() const { return m_bThumbnails; }
    const ExploreColumnTexts* ColumnsAt(int nRow) const;

    ExploreCounts CountSelectedFiles() const;
    ExploreCounts CountAllFiles() const;
    const ExploreItem* ItemAt(int nRow) const;

    CFileTreeCtrl& FolderTree() { return *m_pFolderTree; }
    QListWidget& FileList() { return *m_pListFiles; }
    // Until the running thumbnail pass has ended by itself, its results delivered.
    void WaitForThumbnails();

    QSize sizeHint() const override { return {760, 240}; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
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
        QIcon kindIcon; // the file's icon; the thumbnail view shows the thumbnail once it is made
        QIcon thumbnail;
    };

    QSplitter* m_pSplitter = nullptr;
    CFileTreeCtrl* m_pFolderTree = nullptr;
    QListWidget* m_pListFiles = nullptr;
    CImageLoadManager m_imageLoader{false, 4, 5, 0, 0, 0};
    std::vector<Row> m_rows;
    bool m_bThumbnails = true;
    int m_nView = ID_VIEW_THUMBNAILS;
    ExploreSortState m_sort;
    std::string m_strCurrentFolder;
};
