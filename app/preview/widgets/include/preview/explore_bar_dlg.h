// The explore bar: the folder tree on the left, and on the right the photos, audio files and subfolders
// of the folder selected in it, with thumbnails that the image loader makes on its thread. The loader's
// results reach the list by queued calls only.
#pragma once

#include "korrin/image_load_manager.h"
#include "preview/file_tree_ctrl.h"
#include "previewcore/explore_files.h"

#include <QListWidget>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QSplitter;

class CExploreBarDlg : public QWidget, private CImageLoadList {
public:
    static constexpr int kTemplateId = 151;
    static constexpr int kTreeId = 1020;
    static constexpr int kListId = 1073;

    explicit CExploreBarDlg(QWidget* parent = nullptr,
                            std::shared_ptr<const IShellNamespace> pNamespace = LocalShellNamespace());
    ~CExploreBarDlg() override;

    // Fills the list with the folder's entries and starts the thumbnails.
    void ShowFolder(const std::string& strFolder);
    const std::string& GetCurrentFolder() const { return m_strCurrentFolder; }
    // Selects the folder in the tree (which shows it in the list).
    void SelectFolder(const std::string& strFolder);

    ExploreCounts CountSelectedFiles() const;
    ExploreCounts CountAllFiles() const;
    const ExploreItem* ItemAt(int nRow) const;

    CFileTreeCtrl& FolderTree() { return *m_pFolderTree; }
    QListWidget& FileList() { return *m_pListFiles; }
    // Until the running thumbnail pass has ended by itself, its results delivered.
    void WaitForThumbnails();

    QSize sizeHint() const override { return {760, 240}; }

private:
    int GetItemCount() const override;
    CDVDImage* GetItemPhoto(int nItem) const override;
    // GUI thread: the thumbnail and texts of one photo entry.
    void ApplyLoadResult(const CImageLoadResult& result);
    void FreeItems();

    QSplitter* m_pSplitter = nullptr;
    CFileTreeCtrl* m_pFolderTree = nullptr;
    QListWidget* m_pListFiles = nullptr;
    CImageLoadManager m_imageLoader{false, 4, 5, 0, 0, 0};
    std::vector<std::unique_ptr<ExploreItem>> m_items;
    std::string m_strCurrentFolder;
};
