/*
 * Shows a shell namespace as a folder tree in a QTreeWidget and fills each level only when it is
 * first needed. Every item is a ShellTreeItem holding an ItemRecord with path, kind, attribute
 * flags and volume serial, and GetRecord gets it back by dynamic_cast. Initialize builds the
 * desktop root, fills and expands it, and selects the C: drive. Expanding a childless item calls
 * FillChildren, which enumerates through IShellNamespace, orders the children and adds them via
 * InsertItem. Refresh requests arrive as posted MessageEvents carrying an item pointer and rebuild
 * that item's children. SelectPath walks the namespace's parsed chain and fills levels on the way.
 */
#include "ui/shell_folder_tree.h"

#include "ui/message_event.h"
#include "ui/system_image_list.h"

#include <QApplication>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// An item and the record it owns.
class ShellTreeItem : public QTreeWidgetItem {
public:
    // The record lives inside its item, so a pointer from GetRecord is valid only as long as the
    // item exists.
    CShellFolderTree::ItemRecord record;
};

// Orders by parsing name, case-insensitively, through QString comparison.
bool LessByPathIgnoringCase(const ShellItem& a, const ShellItem& b)
{
    return QString::fromStdString(a.strParsingName)
               .compare(QString::fromStdString(b.strParsingName), Qt::CaseInsensitive) < 0;
}

} // namespace

CShellFolderTree::CShellFolderTree(QWidget* pParent, std::shared_ptr<const IShellNamespace> pNamespace)
    : QTreeWidget(pParent), m_pNamespace(std::move(pNamespace))
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    // Expanding an item fills it first; expansion is always allowed.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* pItem) {
        // A child count of zero is taken as "not yet filled", so an item whose enumeration gave
        // nothing is enumerated again on each expansion.
        if (pItem->childCount() == 0)
            FillChildren(pItem);
    });
}

CShellFolderTree::ItemRecord* CShellFolderTree::GetRecord(QTreeWidgetItem* pItem)
{
    // Null for any item not created by InsertItem.
    auto* pShellItem = dynamic_cast<ShellTreeItem*>(pItem);
    return pShellItem != nullptr ? &pShellItem->record : nullptr;
}

const CShellFolderTree::ItemRecord* CShellFolderTree::GetRecord(const QTreeWidgetItem* pItem)
{
    const auto* pShellItem = dynamic_cast<const ShellTreeItem*>(pItem);
    return pShellItem != nullptr ? &pShellItem->record : nullptr;
}

void CShellFolderTree::Initialize()
{
    clear();
    const ShellItem desktop = m_pNamespace->Desktop();
    // With no parent the root gets no attribute flags; its kind, set by InsertItem to Computer or
    // Folder, is replaced by DesktopRoot right after.
    QTreeWidgetItem* pRoot = InsertItem(nullptr, desktop);
    ItemRecord* pRecord = GetRecord(pRoot);
    pRecord->nKind = DesktopRoot;
    FillChildren(pRoot);
    pRoot->setExpanded(true);
    // Tried only after the root is filled; whether the drive was found is ignored.
    SelectPath("C:\\");
}

QTreeWidgetItem* CShellFolderTree::InsertItem(QTreeWidgetItem* pParent, const ShellItem& item)
{
    // Network and Recycle Bin entries are left out, and the caller gets null for them.
    if (item.strParsingName == kNetworkParsingName || item.strParsingName == kRecycleBinParsingName)
        return nullptr;
    auto* pItem = new ShellTreeItem;
    ItemRecord& record = pItem->record;
    record.strPath = item.strParsingName;
    record.bHasParent = pParent != nullptr;
    if (pParent != nullptr) {
        record.dwAttributes = (item.bHasSubFolders ? HasSubFolder : 0u) | (item.bFileSystem ? FileSystem : 0u) |
                              (item.bShared ? Shared : 0u) | (item.bShortcut ? Shortcut : 0u);
    }
    record.nKind = item.strParsingName == kComputerParsingName ? Computer : Folder;
    pItem->setText(0, QString::fromStdString(item.strDisplayName));
    // A shared item gets the shared emblem even when it is also a shortcut.
    QIcon icon = ui::SystemImage(m_pNamespace->IconIndex(item, false));
    if (item.bShared)
        icon = ui::WithOverlay(icon, "emblem-shared");
    else if (item.bShortcut)
        icon = ui::WithOverlay(icon, "emblem-symbolic-link");
    pItem->setIcon(0, icon);
    // Set from the namespace's flag before any filling, so an unfilled folder can still be
    // expanded to trigger FillChildren.
    pItem->setChildIndicatorPolicy(item.bHasSubFolders ? QTreeWidgetItem::ShowIndicator
                                                       : QTreeWidgetItem::DontShowIndicator);
    if (pParent != nullptr)
        pParent->addChild(pItem);
    else
        addTopLevelItem(pItem);
    return pItem;
}

void CShellFolderTree::FillChildren(QTreeWidgetItem* pItem)
{
    ItemRecord* pRecord = GetRecord(pItem);
    if (pRecord == nullptr)
        return;
    // The wait cursor and the paused updates are undone at the end on every path past the record
    // check.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setUpdatesEnabled(false);

    // An empty optional means the enumeration failed; nothing is inserted and the indicator stays,
    // but OnChildrenFilled still runs.
    std::optional<std::vector<ShellItem>> children;
    if (pRecord->nKind == DesktopRoot)
        children = m_pNamespace->EnumDesktop();
    else
        children = m_pNamespace->EnumFolders(pRecord->strPath);
    if (pRecord->nKind == Computer)
        pRecord->nVolumeSerial = -1; // the computer itself lies on no volume
    if (children) {
        if (pRecord->nKind != Computer) {
            // Virtual folders first in the namespace's order, then file-system folders by path. At the
            // desktop the user's own folders, which lie outside the desktop folder, keep their place too.
            const fs::path desktop = pRecord->nKind == DesktopRoot ? fs::path(pRecord->strPath) : fs::path();
            // Stable partition keeps the first group in the namespace's order. At the desktop, a
            // file-system folder whose parent is not the desktop folder also counts as first
            // group. Only the remaining file-system folders are sorted by path.
            auto sorted = std::stable_partition(children->begin(), children->end(), [&desktop](const ShellItem& item) {
                return !item.bFileSystem ||
                       (!desktop.empty() && fs::path(item.strParsingName).parent_path() != desktop);
            });
            std::stable_sort(sorted, children->end(), LessByPathIgnoringCase);
        }
        int nInserted = 0;
        for (const ShellItem& child : *children) {
            QTreeWidgetItem* pChild = InsertItem(pItem, child);
            if (pChild == nullptr)
                continue;
            ++nInserted;
            // A volume has its own serial; everything else lies on its parent's volume.
            GetRecord(pChild)->nVolumeSerial =
                pRecord->nKind == Computer ? m_pNamespace->VolumeSerial(child.strParsingName) : pRecord->nVolumeSerial;
        }
        // Counts only inserted children, so a folder whose children were all skipped loses its
        // indicator.
        pItem->setChildIndicatorPolicy(nInserted > 0 ? QTreeWidgetItem::ShowIndicator
                                                     : QTreeWidgetItem::DontShowIndicator);
    }
    // Overridable hook, called while updates are still off.
    OnChildrenFilled(pItem);
    setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void CShellFolderTree::OnChildrenFilled(QTreeWidgetItem*) {}

void CShellFolderTree::RefreshItem(QTreeWidgetItem* pItem)
{
    const bool bExpanded = pItem->isExpanded();
    // takeChildren detaches the children and qDeleteAll frees them; the item then has no children,
    // so FillChildren repopulates it.
    qDeleteAll(pItem->takeChildren());
    FillChildren(pItem);
    pItem->setExpanded(bExpanded);
}

bool CShellFolderTree::Contains(const QTreeWidgetItem* pItem) const
{
    // A linear walk over the whole tree; the const_cast is needed because the iterator takes a
    // non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<CShellFolderTree*>(this)); *it != nullptr; ++it)
        if (*it == pItem)
            return true;
    return false;
}

bool CShellFolderTree::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QTreeWidget::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    if (message.nMessage == kRefreshMessage) {
        // A posted refresh may arrive after its item went: only an item still in the tree is refreshed.
        auto* pItem = reinterpret_cast<QTreeWidgetItem*>(message.wParam);
        if (Contains(pItem))
            RefreshItem(pItem);
    }
    // Every message event is reported handled, including ones with other message numbers.
    return true;
}

bool CShellFolderTree::SelectPath(const std::string& strPath)
{
    // Each element is compared with the children's strPath, so the chain must hold one parsing
    // name per level.
    const std::vector<std::string> chain = m_pNamespace->ParsePath(strPath);
    QTreeWidgetItem* pCurrent = topLevelItem(0);
    if (chain.empty() || pCurrent == nullptr)
        return false;
    bool bFound = true;
    for (const std::string& name : chain) {
        if (pCurrent->childCount() == 0)
            FillChildren(pCurrent);
        pCurrent->setExpanded(true);
        QTreeWidgetItem* pNext = nullptr;
        for (int i = 0; i < pCurrent->childCount() && pNext == nullptr; ++i)
            if (GetRecord(pCurrent->child(i))->strPath == name)
                pNext = pCurrent->child(i);
        // On a miss the walk stops; the deepest item matched so far is still selected and scrolled
        // to, and false is returned.
        if (pNext == nullptr) {
            bFound = false;
            break;
        }
        pCurrent = pNext;
    }
    setCurrentItem(pCurrent);
    scrollToItem(pCurrent);
    return bFound;
}

std::string CShellFolderTree::GetSelectedPath() const
{
    const ItemRecord* pRecord = GetRecord(currentItem());
    return pRecord != nullptr ? pRecord->strPath : std::string();
}

std::string CShellFolderTree::GetItemPath(QTreeWidgetItem* pItem) const
{
    // A null item means the current item.
    const ItemRecord* pRecord = GetRecord(pItem != nullptr ? pItem : currentItem());
    return pRecord != nullptr ? pRecord->strPath : std::string();
}
