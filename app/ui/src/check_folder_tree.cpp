/*
 * A shell folder tree with a check box on each folder. Checking a folder checks its whole loaded
 * subtree, and bold fonts trace the way from the root to every checked folder. mousePressEvent
 * toggles the box itself, and PrepareCheckBox turns off Qt's own toggling on each item it is
 * called for. GetCheckedFiles walks the tree depth-first and gathers the paths of checked items; a
 * checked item with no loaded children is expanded by scanning the disk with
 * ui::AppendFoldersOnDisk. Both walks pump events between steps and stop once *pbCancel turns
 * nonzero, keeping the partial list.
 */
#include "ui/check_folder_tree.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

void PumpEvents()
{
    // Lets the window repaint and take input during a long walk, which is how *pbCancel can change
    // while it runs.
    QApplication::processEvents();
}

bool Cancelled(const int* pbCancel)
{
    // A null pointer means the walk cannot be cancelled.
    return pbCancel != nullptr && *pbCancel != 0;
}

// The folder's subfolders, names in order; empty when it cannot be read. Links are left out.
std::vector<std::string> SubfolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // An error while advancing also ends the scan, keeping the names found so far.
    for (fs::directory_iterator entries(folder, error), end; !error && entries != end; entries.increment(error)) {
        std::error_code statusError;
        // An entry whose status cannot be read is skipped like a link.
        if (entries->symlink_status(statusError).type() == fs::file_type::directory)
            names.push_back(entries->path().filename().string());
    }
    // The sort compares bytes, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

namespace ui {

bool AppendFoldersOnDisk(const std::string& folder, std::vector<std::string>& folders, const int* pbCancel,
                         const std::function<void()>& pump)
{
    // The slash is added only when missing, so "/data" and "/data/" both give "/data/x"; an empty
    // folder gives the prefix "/".
    const std::string prefix = !folder.empty() && folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : SubfolderNames(folder)) {
        pump();
        if (Cancelled(pbCancel))
            return false;
        // Each folder is followed by all of its descendants before its next sibling: depth-first,
        // in sorted order.
        folders.push_back(prefix + name);
        if (!AppendFoldersOnDisk(folders.back(), folders, pbCancel, pump))
            return false;
    }
    return true;
}

} // namespace ui

CCheckFolderTreeCtrl::CCheckFolderTreeCtrl(QWidget* parent, std::shared_ptr<const IShellNamespace> pNamespace)
    : CShellFolderTree(parent, std::move(pNamespace))
{}

QTreeWidgetItem* CCheckFolderTreeCtrl::AddFolder(QTreeWidgetItem* parent, const QString& name, const std::string& path)
{
    ShellItem folder;
    folder.strParsingName = path;
    folder.strDisplayName = name.toStdString();
    folder.bHasSubFolders = true; // known when it is filled
    folder.bFileSystem = true;
    // Each new folder starts unchecked and no longer user-checkable, whatever the state of its
    // parent.
    QTreeWidgetItem* item = InsertItem(parent, folder);
    if (item != nullptr) {
        PrepareCheckBox(item);
        item->setCheckState(0, Qt::Unchecked);
    }
    return item;
}

std::string CCheckFolderTreeCtrl::GetItemPath(const QTreeWidgetItem* item)
{
    const ItemRecord* pRecord = GetRecord(item);
    // An item without a record gives an empty path.
    return pRecord != nullptr ? pRecord->strPath : std::string();
}

bool CCheckFolderTreeCtrl::IsChecked(const QTreeWidgetItem* item)
{
    // A partially checked item counts as checked.
    return item->checkState(0) != Qt::Unchecked;
}

bool CCheckFolderTreeCtrl::IsBold(const QTreeWidgetItem* item)
{
    return item->font(0).bold();
}

// The item's own bold follows its check; its ancestors' bold is refreshed only in mousePressEvent.
void CCheckFolderTreeCtrl::SetChecked(QTreeWidgetItem* item, bool bChecked)
{
    item->setCheckState(0, bChecked ? Qt::Checked : Qt::Unchecked);
    QFont font = item->font(0);
    font.setBold(bChecked);
    item->setFont(0, font);
}

void CCheckFolderTreeCtrl::SetSubtreeChecked(QTreeWidgetItem* item, bool bChecked)
{
    SetChecked(item, bChecked);
    for (int i = 0; i < item->childCount(); ++i)
        SetSubtreeChecked(item->child(i), bChecked);
}

void CCheckFolderTreeCtrl::MarkSelected(bool bChecked, bool bSubtree)
{
    QTreeWidgetItem* item = currentItem();
    if (item == nullptr)
        return;
    if (bSubtree)
        SetSubtreeChecked(item, bChecked);
    else
        SetChecked(item, bChecked);
}

void CCheckFolderTreeCtrl::UncheckAll()
{
    if (QTreeWidgetItem* root = topLevelItem(0))
        SetSubtreeChecked(root, false);
}

void CCheckFolderTreeCtrl::PrepareCheckBox(QTreeWidgetItem* item)
{
    // The press on the box toggles it (mousePressEvent); were the item user-checkable, the view would
    // toggle it back on the release that ends the same click.
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
}

void CCheckFolderTreeCtrl::OnChildrenFilled(QTreeWidgetItem* item)
{
    PrepareCheckBox(item);
    for (int i = 0; i < item->childCount(); ++i)
        PrepareCheckBox(item->child(i));
    // Newly loaded children take their parent's check state, so a checked folder stays checked all
    // the way down after it is expanded.
    SetSubtreeChecked(item, IsChecked(item));
}

bool CCheckFolderTreeCtrl::IsOnCheckBox(QTreeWidgetItem* item, QPoint point) const
{
    QStyleOptionViewItem option;
    // The option takes the view's font and style, then is narrowed to this item's row with a check
    // indicator forced on, so the style reports where the box is drawn.
    initViewItemOption(&option);
    option.rect = visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this).contains(point);
}

void CCheckFolderTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(point);
    // A press below the last row is swallowed, so the base view never sees it.
    if (item == nullptr)
        return;
    if (event->button() != Qt::LeftButton || !IsOnCheckBox(item, point)) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    // The current item and the focus move as they would for an ordinary click.
    setCurrentItem(item);
    setFocus();
    SetSubtreeChecked(item, !IsChecked(item));
    // Bold marks the way down to every checked folder.
    for (QTreeWidgetItem* ancestor = item->parent(); ancestor; ancestor = ancestor->parent()) {
        // An ancestor stays bold when it is checked or any direct child is bold. The walk goes
        // upward, so each level reads its children's new fonts. Unchecking the only checked leaf
        // clears bold up to the first checked ancestor.
        bool bBold = IsChecked(ancestor);
        for (int i = 0; i < ancestor->childCount() && !bBold; ++i)
            bBold = IsBold(ancestor->child(i));
        QFont font = ancestor->font(0);
        font.setBold(bBold);
        ancestor->setFont(0, font);
    }
}

// Pre-order: a checked item's path comes before those of its descendants. Loaded children are
// added only when checked themselves, while a checked item without children gets every folder
// under it on disk.
bool CCheckFolderTreeCtrl::Collect(QTreeWidgetItem* item, std::vector<std::string>& folders, const int* pbCancel)
{
    const bool bChecked = IsChecked(item);
    if (bChecked)
        folders.push_back(GetItemPath(item));
    for (int i = 0; i < item->childCount(); ++i) {
        PumpEvents();
        if (Cancelled(pbCancel))
            return false;
        if (!Collect(item->child(i), folders, pbCancel))
            return false;
    }
    if (bChecked && item->childCount() == 0)
        return ui::AppendFoldersOnDisk(GetItemPath(item), folders, pbCancel, PumpEvents);
    return true;
}

void CCheckFolderTreeCtrl::GetCheckedFiles(std::vector<std::string>& folders, const int* pbCancel)
{
    // The list is cleared first; after a cancel it holds whatever was gathered, and *pbCancel is
    // the only sign.
    folders.clear();
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (!Collect(topLevelItem(i), folders, pbCancel))
            return;
}
