/*
 * Shows the shell namespace as a tree that is read lazily: an optional desktop item on top, then
 * special items for home, documents, the computer and the network, with drives and folders read
 * from disk when an item expands and dropped again when it collapses. Each item is a FileTreeItem
 * that owns a FileTreeItemInfo (path, name, kind), which GetItemInfo reads back. A change of the
 * current item records the previous path in m_history unless m_bNavigating is set, which Refresh
 * and Navigate raise around their own moves. SetSelectedPath walks a path down from a special item
 * or the deepest drive, and folders found missing are removed by a queued DeleteStaleItem.
 */
#include "organizer/file_tree_ctrl.h"

#include "organizercore/folder_attributes.h"
#include "organizercore/share_enumerator.h"
#include "ui/system_image_list.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

#include <sys/stat.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// The item owns its info; items made any other way give null from GetItemInfo.
class FileTreeItem : public QTreeWidgetItem {
public:
    std::unique_ptr<FileTreeItemInfo> pInfo;
};

// Sibling order: profile, documents, computer, network, then everything else (desktop, drives,
// folders) tied at 4 and ordered by name.
int Rank(FileTreeItemKind kind)
{
    switch (kind) {
    case kFileTreeUserProfile: return 0;
    case kFileTreeMyDocuments: return 1;
    case kFileTreeMyComputer: return 2;
    case kFileTreeNetwork: return 3;
    default: return 4;
    }
}

// The path with a trailing "/" dropped, "/" itself kept.
std::string WithoutTrailingSlash(std::string strPath)
{
    // Example: "/a/b//" becomes "/a/b", while "/" stays "/".
    while (strPath.size() > 1 && strPath.back() == '/')
        strPath.pop_back();
    return strPath;
}

// Whether strPath is strFolder or lies below it; strRest gets what follows, without its leading "/".
bool IsAtOrBelow(const std::string& strPath, const std::string& strFolder, std::string& strRest)
{
    // The prefix must end at a separator: "/home/ab" is not below "/home/a", whereas for folder
    // "/" the path "/x" gives rest "x". An empty folder never matches.
    if (strFolder.empty() || strPath.compare(0, strFolder.size(), strFolder) != 0)
        return false;
    if (strPath.size() == strFolder.size()) {
        strRest.clear();
        return true;
    }
    if (strFolder.back() != '/' && strPath[strFolder.size()] != '/')
        return false;
    strRest = strPath.substr(strFolder.back() == '/' ? strFolder.size() : strFolder.size() + 1);
    return true;
}

} // namespace

// Negative, zero or positive like a comparison function: rank decides first, then the names
// compared without regard to case.
int CompareTreeItems(const FileTreeItemInfo& a, const FileTreeItemInfo& b)
{
    const int nRankA = Rank(a.kind);
    const int nRankB = Rank(b.kind);
    if (nRankA != nRankB)
        return nRankA - nRankB;
    return QString::fromStdString(a.name).compare(QString::fromStdString(b.name), Qt::CaseInsensitive);
}

// Dragging is enabled, but startDrag hands drags to fnBeginDrag. Expansion reads an item only
// while it has no children, and collapsing empties it, so each new expansion reads the disk again.
CFileTreeCtrl::CFileTreeCtrl(QWidget* pParent, std::shared_ptr<const IShellNamespace> pNamespace)
    : QTreeWidget(pParent), m_pNamespace(std::move(pNamespace))
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    // A folder's drag is the owner's own (the organizer's drag family), not the platform's.
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* pItem, QTreeWidgetItem*) { OnCurrentItemChanged(pItem); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* pItem) {
        if (pItem->childCount() == 0)
            PopulateItem(pItem);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* pItem) { OnItemCollapsed(pItem); });
}

// A null item or a plain QTreeWidgetItem gives null, because dynamic_cast yields null for both.
const FileTreeItemInfo* CFileTreeCtrl::GetItemInfo(const QTreeWidgetItem* pItem)
{
    const auto* pFileItem = dynamic_cast<const FileTreeItem*>(pItem);
    return pFileItem != nullptr ? pFileItem->pInfo.get() : nullptr;
}

// Empty for items without info and for special items outside the file system, whose path
// InsertSpecialItem leaves empty.
std::string CFileTreeCtrl::GetItemPath(QTreeWidgetItem* pItem) const
{
    const FileTreeItemInfo* pInfo = GetItemInfo(pItem);
    return pInfo != nullptr ? pInfo->path : std::string();
}

// The desktop item when it is shown, otherwise the invisible root; special items hang below it.
QTreeWidgetItem* CFileTreeCtrl::TopItem() const
{
    return m_pTopItem != nullptr ? m_pTopItem : invisibleRootItem();
}

void CFileTreeCtrl::Initialize()
{
    // The icon size must be set before the first build so the items' icons match the small system
    // list.
    setIconSize(CSystemImageList::Small().GetImageSize());
    Refresh();
}

// Like the two setters below, rebuilds the whole tree through Refresh; the selection survives by
// its path.
void CFileTreeCtrl::SetShowDesktop(bool bShow)
{
    m_bShowDesktop = bShow;
    Refresh();
}

void CFileTreeCtrl::SetShowMyDocuments(bool bShow)
{
    m_bShowMyDocuments = bShow;
    Refresh();
}

void CFileTreeCtrl::SetShowNetwork(bool bShow)
{
    m_bShowNetwork = bShow;
    Refresh();
}

// Keeps the selected path and its expansion, rebuilds, then selects that path again with
// m_bNavigating raised so the reselection is not added to the history. m_strSelected is then
// reread, since a path that no longer exists may leave a different item selected.
void CFileTreeCtrl::Refresh()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setUpdatesEnabled(false);
    const std::string strSelected = GetSelectedPath();
    const bool bExpanded = currentItem() != nullptr && currentItem()->isExpanded();
    CShareEnumerator::Local().Refresh();
    // The history holds paths, so a rebuild leaves it valid; the rebuild itself records nothing.
    m_bNavigating = true;
    clear();
    // clear() deleted every item, so every cached item pointer is reset with it.
    m_pTopItem = m_pNetworkItem = m_pDesktopItem = m_pMyDocumentsItem = m_pMyComputerItem = m_pProfileItem = nullptr;
    m_strDesktopPath.clear();
    if (m_bShowDesktop) {
        const ShellItem desktop = m_pNamespace->Desktop();
        auto pInfo = std::make_unique<FileTreeItemInfo>();
        pInfo->path = desktop.strParsingName;
        pInfo->name = desktop.strDisplayName;
        pInfo->kind = kFileTreeDesktop;
        // No child lookup for the desktop item, so it always shows an expander.
        m_pDesktopItem = m_pTopItem = InsertFileItem(invisibleRootItem(), std::move(pInfo), false,
                                                     GetPidlIconIndex(desktop), GetPidlSelIconIndex(desktop), false);
        m_strDesktopPath = desktop.strParsingName;
    }
    DisplaySpecialFolders();
    // The desktop's folders are read now; DisplayPath sorts all of the top item's children, which
    // puts the special items, ranked 0 to 3, ahead of the folders.
    if (!m_strDesktopPath.empty())
        DisplayPath(m_strDesktopPath, m_pTopItem, false, false);
    if (!strSelected.empty())
        SetSelectedPath(strSelected, bExpanded);
    m_bNavigating = false;
    m_strSelected = GetSelectedPath();
    setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

QTreeWidgetItem* CFileTreeCtrl::InsertSpecialItem(FileTreeItemKind kind, const ShellItem& item)
{
    auto pInfo = std::make_unique<FileTreeItemInfo>();
    // A special item outside the file system gets an empty path, so PopulateItem handles it by
    // kind alone.
    pInfo->path = item.bFileSystem ? item.strParsingName : std::string();
    pInfo->name = item.strDisplayName;
    pInfo->kind = kind;
    return InsertFileItem(TopItem(), std::move(pInfo), false, GetPidlIconIndex(item), GetPidlSelIconIndex(item), false);
}

void CFileTreeCtrl::DisplaySpecialFolders()
{
    // Called by Refresh and again when a collapsed top item expands; the profile and documents
    // paths are kept for SetSelectedPath. The computer item is always added.
    const UserFolders user = GetUserFolders();
    if (m_bShowProfile) {
        m_strProfilePath = user.home.strParsingName;
        m_pProfileItem = InsertSpecialItem(kFileTreeUserProfile, user.home);
    }
    if (m_bShowMyDocuments) {
        m_strMyDocumentsPath = user.documents.strParsingName;
        m_pMyDocumentsItem = InsertSpecialItem(kFileTreeMyDocuments, user.documents);
    }
    ShellItem computer;
    computer.strParsingName = kComputerParsingName;
    computer.strDisplayName = "Computer";
    m_pMyComputerItem = InsertSpecialItem(kFileTreeMyComputer, computer);
    if (m_bShowNetwork) {
        ShellItem network;
        network.strParsingName = kNetworkParsingName;
        network.strDisplayName = "Network";
        m_pNetworkItem = InsertSpecialItem(kFileTreeNetwork, network);
    }
}

void CFileTreeCtrl::DisplayDrives(QTreeWidgetItem* pParent, bool bToggleRedraw)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (bToggleRedraw)
        setUpdatesEnabled(false);
    // A failed enumeration yields an empty list, leaving the computer item with no drives.
    for (const ShellItem& volume : m_pNamespace->EnumFolders(kComputerParsingName).value_or(std::vector<ShellItem>{})) {
        const std::string& strPath = volume.strParsingName;
        if (!IsDriveShown(strPath))
            continue;
        auto pInfo = std::make_unique<FileTreeItemInfo>();
        // The path doubles as the name; InsertFileItem shows GetDriveLabel's text instead.
        pInfo->path = pInfo->name = strPath;
        pInfo->kind = kFileTreeDrive;
        InsertFileItem(pParent, std::move(pInfo), m_bShowSharedOverlay && IsShared(strPath), GetIconIndex(strPath),
                       GetSelIconIndex(strPath), true);
    }
    if (bToggleRedraw)
        setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Lists the visible subfolders; the first iteration error ends the loop quietly, and what was
// added stays.
void CFileTreeCtrl::DisplayPath(const std::string& strFolder, QTreeWidgetItem* pParent, bool bToggleRedraw,
                                bool bDeleteChildren)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (bToggleRedraw)
        setUpdatesEnabled(false);
    if (bDeleteChildren)
        qDeleteAll(pParent->takeChildren());
    int nAdded = 0;
    std::error_code error;
    for (fs::directory_iterator it(strFolder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        if (!IsFolderShown(*it))
            continue;
        const std::string strPath = it->path().string();
        auto pInfo = std::make_unique<FileTreeItemInfo>();
        pInfo->path = strPath;
        pInfo->name = it->path().filename().string();
        pInfo->kind = kFileTreeFolder;
        InsertFileItem(pParent, std::move(pInfo), m_bShowSharedOverlay && IsShared(strPath), GetIconIndex(strPath),
                       GetSelIconIndex(strPath), true);
        ++nAdded;
    }
    // Taken out, stably sorted and put back, which orders every child of pParent and leaves items
    // that compare equal in their insertion order.
    QList<QTreeWidgetItem*> children = pParent->takeChildren();
    std::stable_sort(children.begin(), children.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return CompareTreeItems(*GetItemInfo(a), *GetItemInfo(b)) < 0;
    });
    pParent->addChildren(children);
    // A folder with no subfolders loses its expander; the top item keeps its own, as its special
    // items are its children too.
    if (nAdded == 0 && pParent != TopItem())
        pParent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    if (bToggleRedraw)
        setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

QTreeWidgetItem* CFileTreeCtrl::InsertFileItem(QTreeWidgetItem* pParent, std::unique_ptr<FileTreeItemInfo> pInfo,
                                               bool bShared, int nIcon, int nOpenIcon, bool bLookForChildren)
{
    auto* pItem = new FileTreeItem;
    // The path is copied out before pInfo is moved into the item.
    const std::string strPath = pInfo->path;
    pItem->setText(0, QString::fromStdString(pInfo->kind == kFileTreeDrive ? GetDriveLabel(strPath) : pInfo->name));
    pItem->pInfo = std::move(pInfo);
    QIcon icon = ui::SystemImage(nIcon);
    if (bShared)
        icon = ui::WithOverlay(icon, "emblem-shared");
    // The open icon shows while the item is expanded.
    const QIcon openIcon = ui::SystemImage(nOpenIcon);
    // Each size of the open icon becomes the On state, which the tree shows while the item is
    // expanded.
    for (const QSize& size : openIcon.availableSizes())
        icon.addPixmap(openIcon.pixmap(size), QIcon::Normal, QIcon::On);
    pItem->setIcon(0, icon);
    // With bLookForChildren false the expander always shows; otherwise the disk is checked now, so
    // empty folders show none.
    const bool bHasChildren = !bLookForChildren || HasSubEntries(strPath);
    pItem->setChildIndicatorPolicy(bHasChildren ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
    // Selected items keep the selection's colours.
    if (m_bShowCompressed && IsCompressed(strPath))
        pItem->setForeground(0, m_compressedColor);
    else if (m_bShowEncrypted && IsEncrypted(strPath))
        pItem->setForeground(0, m_encryptedColor);
    pParent->addChild(pItem);
    return pItem;
}

// Returns the first child whose name matches exactly, case included, or null.
QTreeWidgetItem* CFileTreeCtrl::FindChildByName(QTreeWidgetItem* pItem, const std::string& strName) const
{
    for (int i = 0; i < pItem->childCount(); ++i) {
        const FileTreeItemInfo* pInfo = GetItemInfo(pItem->child(i));
        if (pInfo != nullptr && pInfo->name == strName)
            return pItem->child(i);
    }
    return nullptr;
}

bool CFileTreeCtrl::EnumNetwork(QTreeWidgetItem*)
{
    // Adds nothing, so the network item stays empty unless its path is a folder.
    return false;
}

void CFileTreeCtrl::PopulateItem(QTreeWidgetItem* pItem)
{
    const FileTreeItemInfo* pInfo = GetItemInfo(pItem);
    if (pInfo == nullptr)
        return;
    // The top item refills its special items and desktop folders; the computer lists drives; other
    // items with a path are checked before they are read.
    if (pItem == m_pTopItem) {
        DisplaySpecialFolders();
        if (!m_strDesktopPath.empty())
            DisplayPath(m_strDesktopPath, pItem, true, false);
    } else if (pInfo->kind == kFileTreeMyComputer) {
        DisplayDrives(pItem, true);
    } else if (pInfo->kind == kFileTreeNetwork && !IsFolder(pInfo->path)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        EnumNetwork(pItem);
        QApplication::restoreOverrideCursor();
    } else if (!pInfo->path.empty()) {
        if (!IsMediaValid(pInfo->path)) {
            // A removable drive without a readable medium.
            pItem->setExpanded(false);
            qDeleteAll(pItem->takeChildren());
            pItem->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        } else if (!IsFolder(pInfo->path)) {
            // A path that is no longer a folder has its item removed later.
            DeleteStaleItem(pItem);
        } else if (pItem->childCount() == 0) {
            DisplayPath(pInfo->path, pItem, true, true);
        }
    }
}

void CFileTreeCtrl::Reveal(QTreeWidgetItem* pItem)
{
    // Only an unread item that still shows an expander is populated, so items known to be empty
    // are not read.
    if (pItem->childCount() == 0 && pItem->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
        PopulateItem(pItem);
    pItem->setExpanded(true);
}

// Queued, so the item is deleted after the current handler returns rather than while it is still
// in use. The persistent index turns invalid if a rebuild removed the item first; a parent left
// without children loses its expander.
void CFileTreeCtrl::DeleteStaleItem(QTreeWidgetItem* pItem)
{
    const QPersistentModelIndex index(indexFromItem(pItem));
    QMetaObject::invokeMethod(
        this,
        [this, index] {
            if (!index.isValid())
                return; // a rebuild took it first
            QTreeWidgetItem* pStale = itemFromIndex(index);
            QTreeWidgetItem* pParent = pStale->parent() != nullptr ? pStale->parent() : invisibleRootItem();
            delete pStale;
            if (pParent->childCount() == 0)
                pParent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        },
        Qt::QueuedConnection);
}

void CFileTreeCtrl::OnItemCollapsed(QTreeWidgetItem* pItem)
{
    const FileTreeItemInfo* pInfo = GetItemInfo(pItem);
    if (pInfo == nullptr || pItem->childCount() == 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A selection inside goes to the collapsed item, not to whichever row the removal leaves current.
    for (QTreeWidgetItem* pUp = currentItem(); pUp != nullptr; pUp = pUp->parent())
        if (pUp->parent() == pItem) {
            setCurrentItem(pItem);
            break;
        }
    // The next expansion reads the disk again; the item keeps its expand button.
    qDeleteAll(pItem->takeChildren());
    if (pItem == m_pTopItem)
        m_pNetworkItem = m_pMyDocumentsItem = m_pMyComputerItem = m_pProfileItem = nullptr;
    QApplication::restoreOverrideCursor();
}

// Returns the item when the whole path is found; otherwise returns null, though the deepest item
// reached is still made current. Updates stay off during the walk.
QTreeWidgetItem* CFileTreeCtrl::SetSelectedPath(const std::string& strPathIn, bool bExpand)
{
    if (strPathIn.empty())
        return nullptr;
    const std::string strPath = WithoutTrailingSlash(strPathIn);
    setUpdatesEnabled(false);
    // The top item's children (the special items among them) are there from here on.
    if (m_pTopItem != nullptr)
        Reveal(m_pTopItem);
    QTreeWidgetItem* pCurrent = nullptr;
    std::string strRest;
    // Below a special folder the way goes through its item, the desktop first; else through the computer.
    for (auto [pItem, strFolder] :
         {std::pair{m_pDesktopItem, m_strDesktopPath}, std::pair{m_pProfileItem, m_strProfilePath},
          std::pair{m_pMyDocumentsItem, m_strMyDocumentsPath}}) {
        // The desktop is tried first, so a path under both the desktop and home goes through the
        // desktop; an empty special path never matches.
        if (pItem != nullptr && IsAtOrBelow(strPath, strFolder, strRest)) {
            Reveal(pItem);
            // A path that is the special folder itself leaves that item collapsed; bExpand decides
            // afterwards.
            if (strRest.empty())
                pItem->setExpanded(false);
            pCurrent = pItem;
            break;
        }
    }
    if (pCurrent == nullptr && m_pMyComputerItem != nullptr) {
        Reveal(m_pMyComputerItem);
        // The drive is the deepest file system that holds the path.
        QTreeWidgetItem* pDrive = nullptr;
        size_t nLongest = 0;
        for (int i = 0; i < m_pMyComputerItem->childCount(); ++i) {
            const FileTreeItemInfo* pInfo = GetItemInfo(m_pMyComputerItem->child(i));
            std::string strBelow;
            // The longest matching drive path wins: for "/media/usb/DCIM", "/media/usb" beats "/"
            // and leaves rest "DCIM". With >=, a later drive of equal length replaces an earlier
            // one.
            if (pInfo->path.size() >= nLongest && IsAtOrBelow(strPath, pInfo->path, strBelow)) {
                pDrive = m_pMyComputerItem->child(i);
                nLongest = pInfo->path.size();
                strRest = strBelow;
            }
        }
        pCurrent = pDrive;
    }
    if (pCurrent == nullptr) {
        setUpdatesEnabled(true);
        return nullptr;
    }
    // The folders on the way are revealed, not selected: each selection would be listed and recorded.
    bool bFound = true;
    // Each pass takes one name: rest "DCIM/trip" yields "DCIM" then "trip"; a missing name stops
    // the walk and clears bFound.
    while (!strRest.empty()) {
        const size_t nSlash = strRest.find('/');
        const std::string strName = strRest.substr(0, nSlash);
        strRest = nSlash == std::string::npos ? std::string() : strRest.substr(nSlash + 1);
        Reveal(pCurrent);
        QTreeWidgetItem* pChild = FindChildByName(pCurrent, strName);
        if (pChild == nullptr) {
            bFound = false;
            break;
        }
        pCurrent = pChild;
    }
    // Fires OnCurrentItemChanged, which records the history unless m_bNavigating is raised.
    setCurrentItem(pCurrent);
    if (bFound && bExpand)
        Reveal(pCurrent);
    scrollToItem(pCurrent);
    setUpdatesEnabled(true);
    return bFound ? pCurrent : nullptr;
}

void CFileTreeCtrl::OnCurrentItemChanged(QTreeWidgetItem* pItem)
{
    const FileTreeItemInfo* pInfo = GetItemInfo(pItem);
    if (pInfo == nullptr)
        return;
    // A folder deleted behind the tree's back loses its item; special items and drives always stay.
    if (pInfo->kind == kFileTreeFolder && !IsDrive(pInfo->path) && !IsFolder(pInfo->path)) {
        DeleteStaleItem(pItem);
        return;
    }
    // The previous path is recorded only when it is not empty, differs from the new one and the
    // move is not a navigation.
    if (!m_strSelected.empty() && !m_bNavigating && pInfo->path != m_strSelected)
        m_history.Record(m_strSelected);
    m_strSelected = pInfo->path;
    OnSelectionChanged(pItem, pInfo->path);
    if (fnSelectionChanged)
        fnSelectionChanged(pInfo->path);
}

void CFileTreeCtrl::OnSelectionChanged(QTreeWidgetItem*, const std::string&) {}

// Top-level items have no parent, so they stay selected.
void CFileTreeCtrl::UpOneLevel()
{
    QTreeWidgetItem* pItem = currentItem();
    if (pItem && pItem->parent())
        setCurrentItem(pItem->parent());
}

// An empty result ends here; m_bNavigating keeps the history's own move from being recorded again.
void CFileTreeCtrl::Navigate(const std::optional<std::string>& target)
{
    if (!target)
        return;
    m_bNavigating = true;
    SetSelectedPath(*target, false);
    m_bNavigating = false;
}

void CFileTreeCtrl::Back()
{
    // The current path is handed to the history, which gives back the path to go to or none.
    Navigate(m_history.Back(m_strSelected));
}

void CFileTreeCtrl::Forward()
{
    Navigate(m_history.Forward(m_strSelected));
}

bool CFileTreeCtrl::IsFolder(const std::string& strPath)
{
    std::error_code error;
    // Empty paths and failed checks both give false.
    return !strPath.empty() && fs::is_directory(strPath, error);
}

bool CFileTreeCtrl::IsDrive(const std::string& strPath)
{
    if (strPath.empty())
        return false;
    const fs::path path(strPath);
    // A root is a drive; otherwise a path counts as one when its device differs from its parent's,
    // as at a mount point. A failed stat gives false.
    if (path == path.root_path())
        return true;
    struct stat self {
    }, parent{};
    const fs::path up = path.lexically_normal().parent_path();
    return ::stat(strPath.c_str(), &self) == 0 && ::stat(up.c_str(), &parent) == 0 && self.st_dev != parent.st_dev;
}

bool CFileTreeCtrl::IsCompressed(const std::string& strPath)
{
    // Drives are never marked compressed, nor encrypted below.
    return !IsDrive(strPath) && IsCompressedFolder(strPath);
}

bool CFileTreeCtrl::IsEncrypted(const std::string& strPath)
{
    return !IsDrive(strPath) && IsEncryptedFolder(strPath);
}

bool CFileTreeCtrl::IsShared(const std::string& strPath)
{
    return CShareEnumerator::Local().IsShared(strPath);
}

bool CFileTreeCtrl::IsRemovableDrive(const std::string& strPath) const
{
    return IsDrive(strPath) && m_pNamespace->VolumeSerial(strPath) != 1;
}

bool CFileTreeCtrl::IsMediaValid(const std::string& strPath) const
{
    return !IsRemovableDrive(strPath) || m_pNamespace->VolumeSerial(strPath) != -1;
}

bool CFileTreeCtrl::HasSubEntries(const std::string& strPath) const
{
    // A removable drive is given an expander without being read; otherwise the first visible
    // subfolder decides, and an unreadable folder gives false.
    if (IsRemovableDrive(strPath))
        return true;
    std::error_code error;
    for (fs::directory_iterator it(strPath, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error))
        if (IsFolderShown(*it))
            return true;
    return false;
}

bool CFileTreeCtrl::IsFolderShown(const fs::directory_entry& entry)
{
    std::error_code error;
    const std::string strName = entry.path().filename().string();
    // Names beginning with "." are hidden, and only directories count.
    return !strName.empty() && strName.front() != '.' && entry.is_directory(error);
}

std::string CFileTreeCtrl::GetDriveLabel(const std::string& strDrivePath) const
{
    // Enumerates the volumes on each call and falls back to the path itself when none matches.
    for (const ShellItem& volume : m_pNamespace->EnumFolders(kComputerParsingName).value_or(std::vector<ShellItem>{}))
        if (volume.strParsingName == strDrivePath)
            return volume.strDisplayName;
    return strDrivePath;
}

int CFileTreeCtrl::GetIconIndex(const std::string& strPath) const
{
    // Wraps the path as a file-system ShellItem to look up its icon.
    ShellItem item;
    item.strParsingName = strPath;
    item.bFileSystem = true;
    return GetPidlIconIndex(item);
}

int CFileTreeCtrl::GetSelIconIndex(const std::string& strPath) const
{
    ShellItem item;
    item.strParsingName = strPath;
    item.bFileSystem = true;
    return GetPidlSelIconIndex(item);
}

void CFileTreeCtrl::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    switch (event->key()) {
    // F5 rebuilds, Backspace goes up a level, Alt with Left or Right moves through the history.
    case Qt::Key_F5: Refresh(); return;
    case Qt::Key_Backspace: UpOneLevel(); return;
    case Qt::Key_Left:
        if (modifiers & Qt::AltModifier) {
            Back();
            return;
        }
        break;
    case Qt::Key_Right:
        if (modifiers & Qt::AltModifier) {
            Forward();
            return;
        }
        break;
    case Qt::Key_F10:
        if (modifiers & Qt::ShiftModifier)
            return; // no context menu
        break;
    case Qt::Key_F2:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter: return; // nothing is renamed, deleted or opened here
    default: break;
    }
    QTreeWidget::keyPressEvent(event);
}

void CFileTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    // The press point is kept for startDrag; a right click also makes the item under the pointer
    // current.
    m_pressPoint = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        if (QTreeWidgetItem* pItem = itemAt(event->position().toPoint()))
            setCurrentItem(pItem);
    }
    QTreeWidget::mousePressEvent(event);
}

// Qt's drop actions are ignored; the item under the press point goes to fnBeginDrag with the
// cursor in viewport coordinates.
void CFileTreeCtrl::startDrag(Qt::DropActions)
{
    // The item pressed, which the drag carries even when the selection stayed elsewhere.
    if (QTreeWidgetItem* pItem = itemAt(m_pressPoint); pItem && fnBeginDrag)
        fnBeginDrag(viewport()->mapFromGlobal(QCursor::pos()), pItem);
}
