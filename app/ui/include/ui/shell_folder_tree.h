// A tree of the folder namespace (ui/shell_namespace.h): the desktop at the root, "Computer" with its
// volumes, and every folder below, filled as the user expands it. The base of the check-box folder tree.
#pragma once

#include "core/messages.h"
#include "ui/shell_namespace.h"

#include <QTreeWidget>

#include <memory>
#include <string>

// What a derived tree keeps for each item; deleted with the item.
class CShellItemExtension {
public:
    virtual ~CShellItemExtension() = default;
};

class CShellFolderTree : public QTreeWidget {
public:
    // Message 1239, wParam = the item (as from ItemParam): its children are filled again.
    static constexpr unsigned kRefreshMessage = 1239;

    enum Kind { Folder = 0, Computer = 3, DesktopRoot = 4 };
    // Attributes of an item.
    static constexpr uint32_t HasSubFolder = 0x80000000;
    static constexpr uint32_t FileSystem = 0x40000000;
    static constexpr uint32_t Shared = 0x00020000;
    static constexpr uint32_t Shortcut = 0x00010000;

    struct ItemRecord {
        std::string strPath; // the parsing name; the desktop folder's path for the root
        bool bHasParent = false;
        int32_t nVolumeSerial = 1; // of a removable volume; 1 on other volumes; -1 when unreadable
        uint32_t dwAttributes = 0;
        int nKind = Folder;
        std::unique_ptr<CShellItemExtension> pExtension;
    };

    explicit CShellFolderTree(QWidget* pParent = nullptr,
                              std::shared_ptr<const IShellNamespace> pNamespace = LocalShellNamespace());

    // Fills the root and selects the root folder.
    void Initialize();
    // Expands down to the path and selects it; false when the path names nothing (the selection stays)
    // or a step of it is not in the tree (the deepest item found is selected).
    bool SelectPath(const std::string& strPath);
    // Empty without a selection.
    std::string GetSelectedPath() const;
    // Of the item, or of the selected item for null.
    std::string GetItemPath(QTreeWidgetItem* pItem) const;
    // Enumerates the item's folders into the tree, replacing nothing: call on an item without children.
    void FillChildren(QTreeWidgetItem* pItem);
    // Deletes the item's children and fills them again, keeping it expanded or collapsed.
    void RefreshItem(QTreeWidgetItem* pItem);

    static ItemRecord* GetRecord(QTreeWidgetItem* pItem);
    static const ItemRecord* GetRecord(const QTreeWidgetItem* pItem);
    static WPARAM ItemParam(QTreeWidgetItem* pItem) { return reinterpret_cast<WPARAM>(pItem); }

protected:
    // Called after an item's children were filled.
    virtual void OnChildrenFilled(QTreeWidgetItem* pItem);
    bool event(QEvent* event) override;
    // A new item for the namespace item, last under the parent (a root for null); null for the network
    // and the recycle bin, which the tree never shows.
    QTreeWidgetItem* InsertItem(QTreeWidgetItem* pParent, const ShellItem& item);

private:
    bool Contains(const QTreeWidgetItem* pItem) const;

    std::shared_ptr<const IShellNamespace> m_pNamespace;
};
