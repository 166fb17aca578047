// A folder tree with a check box before every folder. Checking a folder checks its whole subtree;
// folders that are checked or have a checked folder below them are bold, so that a checked folder is
// found again under collapsed parents. A shell folder tree: expanding a folder fills it from the namespace.
#pragma once

#include "ui/shell_folder_tree.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

// Appends every folder below `folder` on disk, depth first, names in order. Links are never followed
// and a folder that cannot be read adds nothing below itself. `pump` runs before each entry; the walk
// stops when *pbCancel has become non-zero. Returns false when cancelled.
bool AppendFoldersOnDisk(const std::string& folder, std::vector<std::string>& folders, const int* pbCancel,
                         const std::function<void()>& pump);

} // namespace ui

class CCheckFolderTreeCtrl : public CShellFolderTree {
public:
    explicit CCheckFolderTreeCtrl(QWidget* parent = nullptr,
                                  std::shared_ptr<const IShellNamespace> pNamespace = LocalShellNamespace());

    // A file-system folder item under parent (a root with null); it starts unchecked and fills from the
    // namespace when first expanded.
    QTreeWidgetItem* AddFolder(QTreeWidgetItem* parent, const QString& name, const std::string& path);
    static std::string GetItemPath(const QTreeWidgetItem* item);
    static bool IsChecked(const QTreeWidgetItem* item);
    static bool IsBold(const QTreeWidgetItem* item);

    // The commands of the batch-collect dialog; they leave the ancestors as they are.
    void CheckSelected() { MarkSelected(true, false); }
    void UncheckSelected() { MarkSelected(false, false); }
    void CheckSelectedTree() { MarkSelected(true, true); }
    void UncheckSelectedTree() { MarkSelected(false, true); }
    void UncheckAll();

    // The tree filled a folder's children (on expanding): they take the folder's state.
    void OnChildrenFilled(QTreeWidgetItem* item) override;

    // The checked folders and, for a checked folder never expanded, all folders below it on disk.
    // Waiting events are handled as it goes, so the owner can set *pbCancel; it then stops with what it
    // found so far.
    void GetCheckedFiles(std::vector<std::string>& folders, const int* pbCancel);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    static void PrepareCheckBox(QTreeWidgetItem* item);
    void MarkSelected(bool bChecked, bool bSubtree);
    static void SetChecked(QTreeWidgetItem* item, bool bChecked);
    static void SetSubtreeChecked(QTreeWidgetItem* item, bool bChecked);
    // Whether the check box of the item lies under the point (viewport coordinates).
    bool IsOnCheckBox(QTreeWidgetItem* item, QPoint point) const;
    bool Collect(QTreeWidgetItem* item, std::vector<std::string>& folders, const int* pbCancel);
};
