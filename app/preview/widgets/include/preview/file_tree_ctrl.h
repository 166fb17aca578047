// The explore bar's folder tree: the shell folder tree with a back and forward list of selections and
// the navigation keys (Backspace up one level, Alt+Left back, Alt+Right forward, F5 rebuild).
#pragma once

#include "previewcore/tree_history.h"
#include "ui/shell_folder_tree.h"

#include <functional>

class CFileTreeCtrl : public CShellFolderTree {
public:
    explicit CFileTreeCtrl(QWidget* pParent = nullptr,
                           std::shared_ptr<const IShellNamespace> pNamespace = LocalShellNamespace());

    // Selects the folder (expanding the way); with bExpand it is expanded too. False when a step of the
    // path is missing: the deepest folder found stays selected.
    bool SetSelectedPath(const std::string& strPath, bool bExpand);
    std::string GetSelectedPath() const { return CShellFolderTree::GetSelectedPath(); }
    void UpOneLevel();
    void Back();
    void Forward();
    // Deletes every item and fills the tree again; the selection returns to the folder it showed.
    void Refresh();

    // The path is an existing folder.
    static bool IsFolder(const std::string& strPath);
    // The path is the root of a file system: "/" or a mount point.
    static bool IsDrive(const std::string& strPath);
    // Not a drive, and the file system reports the folder compressed (or encrypted).
    static bool IsCompressed(const std::string& strPath);
    static bool IsEncrypted(const std::string& strPath);
    bool IsCompressedItem(QTreeWidgetItem* pItem) const { return IsCompressed(GetItemPath(pItem)); }
    bool IsEncryptedItem(QTreeWidgetItem* pItem) const { return IsEncrypted(GetItemPath(pItem)); }
    const CTreeHistory& History() const { return m_history; }

    // Called after the selection moved, with the new folder's path.
    std::function<void(const std::string& strPath)> fnSelectionChanged;
    // Not called for a folder that no longer exists: its item goes and its parent is shown expanded.

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Compressed folders are drawn in blue, encrypted ones in red.
    void OnChildrenFilled(QTreeWidgetItem* pItem) override;

private:
    // Selects a folder from the history without recording the move.
    void Navigate(const std::optional<std::string>& target);
    void OnCurrentItemChanged(QTreeWidgetItem* pItem);

    CTreeHistory m_history;
    std::string m_strSelected;
    bool m_bNavigating = false;
};
