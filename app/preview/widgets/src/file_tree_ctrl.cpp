/*
 * Adapts the shell folder tree for the explore pane. It reports each new current folder through
 * fnSelectionChanged and keeps back and forward history. It also drops the items of folders that
 * no longer exist, handles navigation keys, and colours compressed and encrypted children.
 * Navigate and Refresh select with m_bNavigating set, so they change the current path without
 * recording history.
 */
#include "preview/file_tree_ctrl.h"

#include "previewcore/folder_attributes.h"

#include <QKeyEvent>

#include <sys/stat.h>

#include <filesystem>

CFileTreeCtrl::CFileTreeCtrl(QWidget* pParent, std::shared_ptr<const IShellNamespace> pNamespace)
    : CShellFolderTree(pParent, std::move(pNamespace))
{
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* pItem, QTreeWidgetItem*) { OnCurrentItemChanged(pItem); });
}

void CFileTreeCtrl::OnCurrentItemChanged(QTreeWidgetItem* pItem)
{
    if (!pItem)
        return;
    const std::string strPath = GetItemPath(pItem);
    // A folder deleted behind the tree's back loses its item; virtual items and roots always stay.
    const CShellFolderTree::ItemRecord* pRecord = GetRecord(pItem);
    const bool bFileSystemFolder = pRecord && pRecord->nKind == Folder && pItem->parent();
    // Drive roots are exempt from the existence check, as are paths that still exist.
    if (bFileSystemFolder && !IsDrive(strPath) && !IsFolder(strPath)) {
        // Deleted once the view has finished handing the selection over, unless a rebuild took it first.
        const QPersistentModelIndex index(indexFromItem(pItem));
        QMetaObject::invokeMethod(
            this,
            [this, index] {
                if (!index.isValid())
                    return;
                QTreeWidgetItem* pStale = itemFromIndex(index);
                QTreeWidgetItem* pParent = pStale->parent();
                delete pStale;
                // Once its last child is gone, the parent loses its expand indicator; the parent
                // is then expanded and scrolled into view.
                if (pParent->childCount() == 0)
                    pParent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
                pParent->setExpanded(true);
                scrollToItem(pParent);
            },
            Qt::QueuedConnection);
        // A vanished folder is neither recorded in history nor reported through
        // fnSelectionChanged.
        return;
    }
    // The previous path is recorded only when there is one, it differs from the new path, and the
    // change was not made by Back, Forward or Refresh. For example, moving from A to B records A.
    if (!m_strSelected.empty() && !m_bNavigating && strPath != m_strSelected)
        m_history.Record(m_strSelected);
    m_strSelected = strPath;
    if (fnSelectionChanged)
        fnSelectionChanged(strPath);
}

bool CFileTreeCtrl::IsFolder(const std::string& strPath)
{
    std::error_code error;
    // Filesystem errors are reported through error instead of thrown, and count as not a folder.
    return !strPath.empty() && std::filesystem::is_directory(strPath, error);
}

bool CFileTreeCtrl::IsDrive(const std::string& strPath)
{
    if (strPath.empty())
        return false;
    const std::filesystem::path path(strPath);
    // A path equal to its own root, such as "/", is a drive.
    if (path == path.root_path())
        return true;
    struct stat self {
    }, parent{};
    const std::filesystem::path up = path.lexically_normal().parent_path();
    // Any other path counts as a drive when it lies on a different device than its parent folder;
    // if either stat fails, the path is not a drive.
    return ::stat(strPath.c_str(), &self) == 0 && ::stat(up.c_str(), &parent) == 0 && self.st_dev != parent.st_dev;
}

bool CFileTreeCtrl::IsCompressed(const std::string& strPath)
{
    // Drives are never reported as compressed or encrypted.
    return !IsDrive(strPath) && IsCompressedFolder(strPath);
}

bool CFileTreeCtrl::IsEncrypted(const std::string& strPath)
{
    return !IsDrive(strPath) && IsEncryptedFolder(strPath);
}

bool CFileTreeCtrl::SetSelectedPath(const std::string& strPath, bool bExpand)
{
    // An empty path returns false without touching the tree.
    if (strPath.empty())
        return false;
    const bool bFound = SelectPath(strPath);
    if (bFound && bExpand && currentItem())
        currentItem()->setExpanded(true);
    return bFound;
}

void CFileTreeCtrl::UpOneLevel()
{
    QTreeWidgetItem* pItem = currentItem();
    // Top-level items have no parent, so Backspace does nothing on them.
    if (pItem && pItem->parent())
        setCurrentItem(pItem->parent());
}

void CFileTreeCtrl::Navigate(const std::optional<std::string>& target)
{
    // An empty target leaves the selection as it is.
    if (!target)
        return;
    m_bNavigating = true;
    SelectPath(*target);
    m_bNavigating = false;
    if (currentItem())
        scrollToItem(currentItem());
}

void CFileTreeCtrl::Back()
{
    Navigate(m_history.Back(m_strSelected));
}

void CFileTreeCtrl::Forward()
{
    Navigate(m_history.Forward(m_strSelected));
}

void CFileTreeCtrl::Refresh()
{
    // The path is copied before clear() and Initialize(), so it is kept whatever those calls do to
    // m_strSelected.
    const std::string strSelected = m_strSelected;
    m_bNavigating = true;
    clear();
    Initialize();
    if (!strSelected.empty())
        SelectPath(strSelected);
    m_bNavigating = false;
}

void CFileTreeCtrl::keyPressEvent(QKeyEvent* event)
{
    const bool bAlt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_F5: Refresh(); return;
    case Qt::Key_Backspace: UpOneLevel(); return;
    case Qt::Key_Left:
        // Only Alt+Left and Alt+Right navigate history; the plain arrows reach the base tree.
        if (bAlt) {
            Back();
            return;
        }
        break;
    case Qt::Key_Right:
        if (bAlt) {
            Forward();
            return;
        }
        break;
    case Qt::Key_F2:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter: return; // nothing is renamed, deleted or opened here
    default: break;
    }
    CShellFolderTree::keyPressEvent(event);
}

void CFileTreeCtrl::OnChildrenFilled(QTreeWidgetItem* pItem)
{
    CShellFolderTree::OnChildrenFilled(pItem);
    for (int i = 0; i < pItem->childCount(); ++i) {
        QTreeWidgetItem* pChild = pItem->child(i);
        // Compressed children are drawn blue and encrypted children red; a child that is both
        // shows blue.
        if (IsCompressedItem(pChild))
            pChild->setForeground(0, QColor(0, 0, 255));
        else if (IsEncryptedItem(pChild))
            pChild->setForeground(0, QColor(255, 0, 0));
    }
}
