// The explore bar's folder tree: the desktop holding the user's own folders, the computer's file systems
// and the network, then the desktop folder's folders; every branch is filled when first expanded, and
// emptied again when collapsed so that the next expansion reads the disk anew. Keeps a back and forward
// list of selections and handles the navigation keys (Backspace up one level, Alt+Left back, Alt+Right
// forward, F5 rebuild).
#pragma once

#include "organizercore/tree_history.h"
#include "ui/shell_namespace.h"

#include <QColor>
#include <QTreeWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

enum FileTreeItemKind : uint8_t {
    kFileTreeDesktop = 0,
    kFileTreeNetwork = 1,
    kFileTreeMyDocuments = 2,
    kFileTreeMyComputer = 3,
    kFileTreeUserProfile = 4,
    kFileTreeFolder = 6,
    kFileTreeDrive = 7,
    kFileTreeNone = 8,
};

// What the tree keeps for each item; deleted with the item.
struct FileTreeItemInfo {
    virtual ~FileTreeItemInfo() = default;
    std::string path; // empty for the computer and the network
    std::string name; // what a path's component is matched against: the folder's name, a drive's path
    FileTreeItemKind kind = kFileTreeNone;
};

// The order of a parent's children: the profile, the documents, the computer, the network, then everything
// else, each rank by name without case. Negative, zero or positive as a comes before, with or after b.
int CompareTreeItems(const FileTreeItemInfo& a, const FileTreeItemInfo& b);

class CFileTreeCtrl : public QTreeWidget {
public:
    explicit CFileTreeCtrl(QWidget* pParent = nullptr,
                           std::shared_ptr<const IShellNamespace> pNamespace = LocalShellNamespace());

    // Takes the system's small icons and builds the tree.
    void Initialize();
    // Deletes every item and builds the tree again; the selection returns to the folder it showed.
    void Refresh();
    void SetShowDesktop(bool bShow);
    void SetShowMyDocuments(bool bShow);
    void SetShowNetwork(bool bShow);

    // Selects the folder's item, revealing the way to it; with bExpand it is expanded too. Null when a
    // step of the path is missing: the deepest folder found stays selected.
    QTreeWidgetItem* SetSelectedPath(const std::string& strPath, bool bExpand);
    // Empty when nothing is selected.
    std::string GetSelectedPath() const { return GetItemPath(currentItem()); }
    // Empty for no item and for items without a path.
    std::string GetItemPath(QTreeWidgetItem* pItem) const;
    void UpOneLevel();
    void Back();
    void Forward();
    const CTreeHistory& History() const { return m_history; }

    // Lists the folder's shown subfolders under the parent, sorted; a parent other than the top item
    // that gets none loses its expand button.
    void DisplayPath(const std::string& strFolder, QTreeWidgetItem* pParent, bool bToggleRedraw, bool bDeleteChildren);
    // Lists the computer's file systems ("/" and the mounts) under the parent.
    void DisplayDrives(QTreeWidgetItem* pParent, bool bToggleRedraw);
    // The profile, documents, computer and network items below the top item, each when shown.
    void DisplaySpecialFolders();
    // Fills an item on its first expansion.
    void PopulateItem(QTreeWidgetItem* pItem);
    // Lists the network below the item: nothing here, as this system offers the program no network
    // browsing; false, and the item keeps its expand button.
    bool EnumNetwork(QTreeWidgetItem* pItem);
    // A new item last under the parent, owning the info.
    QTreeWidgetItem* InsertFileItem(QTreeWidgetItem* pParent, std::unique_ptr<FileTreeItemInfo> pInfo, bool bShared,
                                    int nIcon, int nOpenIcon, bool bLookForChildren);
    // The first child whose name is exactly the text; null when none.
    QTreeWidgetItem* FindChildByName(QTreeWidgetItem* pItem, const std::string& strName) const;
    static const FileTreeItemInfo* GetItemInfo(const QTreeWidgetItem* pItem);

    static bool IsFolder(const std::string& strPath);
    // The path is the root of a file system: "/" or a mount point.
    static bool IsDrive(const std::string& strPath);
    // Not a drive, and the file system reports the folder compressed (or encrypted).
    static bool IsCompressed(const std::string& strPath);
    static bool IsEncrypted(const std::string& strPath);
    bool IsCompressedItem(QTreeWidgetItem* pItem) const { return IsCompressed(GetItemPath(pItem)); }
    bool IsEncryptedItem(QTreeWidgetItem* pItem) const { return IsEncrypted(GetItemPath(pItem)); }
    static bool IsShared(const std::string& strPath);
    // A drive on a removable disk.
    bool IsRemovableDrive(const std::string& strPath) const;
    // False only for a removable drive whose medium cannot be read.
    bool IsMediaValid(const std::string& strPath) const;
    // A removable drive always (its medium is not touched); else whether the folder holds a shown folder.
    bool HasSubEntries(const std::string& strPath) const;
    // A folder not hidden: dot names are hidden here; no other attribute hides one on this system.
    static bool IsFolderShown(const std::filesystem::directory_entry& entry);
    virtual bool IsDriveShown(const std::string&) const { return true; }
    // The file system's name as the namespace shows it, or the path itself when it names none.
    std::string GetDriveLabel(const std::string& strDrivePath) const;
    // The small icon of a namespace item, and of its open state.
    int GetPidlIconIndex(const ShellItem& item) const { return m_pNamespace->IconIndex(item, false); }
    int GetPidlSelIconIndex(const ShellItem& item) const { return m_pNamespace->IconIndex(item, true); }
    int GetIconIndex(const std::string& strPath) const;
    int GetSelIconIndex(const std::string& strPath) const;

    // Called after every selection change, once the history holds the move, with the new item and its
    // path; nothing here, for a tree made from this one. fnSelectionChanged hears of the change after it.
    virtual void OnSelectionChanged(QTreeWidgetItem* pItem, const std::string& strPath);
    // Called after the selection moved, with the new folder's path.
    std::function<void(const std::string& strPath)> fnSelectionChanged;
    // Called when the user starts dragging an item, with the point (viewport coordinates) and the item.
    std::function<void(QPoint point, QTreeWidgetItem* pItem)> fnBeginDrag;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A right click selects the item under the cursor first.
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QTreeWidgetItem* TopItem() const;
    // Populates an item with an expand button and no children yet, else expands it.
    void Reveal(QTreeWidgetItem* pItem);
    // Deletes an item whose folder went, once the view has finished with it; its parent loses its button
    // when left without children.
    void DeleteStaleItem(QTreeWidgetItem* pItem);
    void OnCurrentItemChanged(QTreeWidgetItem* pItem);
    void OnItemCollapsed(QTreeWidgetItem* pItem);
    // Selects a folder from the history without recording the move.
    void Navigate(const std::optional<std::string>& target);
    // A special folder's item below the top item.
    QTreeWidgetItem* InsertSpecialItem(FileTreeItemKind kind, const ShellItem& item);

    std::shared_ptr<const IShellNamespace> m_pNamespace;
    std::string m_strMyDocumentsPath;
    std::string m_strProfilePath;
    std::string m_strDesktopPath;
    QTreeWidgetItem* m_pTopItem = nullptr; // null: the tree's root
    QTreeWidgetItem* m_pNetworkItem = nullptr;
    QTreeWidgetItem* m_pDesktopItem = nullptr;
    QTreeWidgetItem* m_pMyDocumentsItem = nullptr;
    QTreeWidgetItem* m_pMyComputerItem = nullptr;
    QTreeWidgetItem* m_pProfileItem = nullptr;
    bool m_bShowDesktop = true;
    // This system keeps the documents inside the profile, which is shown as well.
    bool m_bShowMyDocuments = true;
    bool m_bShowProfile = true;
    QColor m_compressedColor{0, 0, 255};
    bool m_bShowCompressed = true;
    QColor m_encryptedColor{255, 0, 0};
    bool m_bShowEncrypted = true;
    CTreeHistory m_history;
    bool m_bNavigating = false;
    bool m_bShowNetwork = true;
    bool m_bShowSharedOverlay = true;
    std::string m_strSelected;
    QPoint m_pressPoint; // where the last button press was, in viewport coordinates
};
