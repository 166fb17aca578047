/*
 * An explorer pane that puts a folder tree beside a file list. The list shows the current folder's
 * entries as thumbnails, icons, a list or details, with a header for the details columns. Picking
 * a folder calls ShowFolder, which rebuilds m_rows, one row per list item in the same order, and
 * starts a background loader whose results are queued back to ApplyLoadResult. Every step that
 * drops or reorders rows first waits for the loader to end. The bar registers itself and its
 * widgets in the shared UI context so other pages can read the selection, and the destructor
 * clears those slots.
 */
#include "organizer/explore_bar_dlg.h"

#include "core/log.h"
#include "korrin/dvd_image.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_format.h"
#include "shellcore/shell_globals.h"
#include "ui/accelerators.h"
#include "ui/command_routing.h"
#include "ui/ctrl_id.h"
#include "ui/cximage_qimage.h"
#include "ui/dialog_font.h"
#include "ui/editor_menus.h"
#include "ui/explore_bar_state.h"
#include "ui/file_item_path.h"
#include "ui/message_event.h"
#include "ui/system_image_list.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFileIconProvider>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// In pixels: the thumbnail view's icon side, the narrowest the tree may be, and the box a loaded
// thumbnail is scaled into.
constexpr int kCell = 78;
constexpr int kMinTreeWidth = 270;
constexpr int kPicture = 64;

// The entry's icon in the system image lists; the parent entry shows a plain folder.
int EntryIconIndex(const ExploreEntry& entry)
{
    if (entry.bParent)
        return ui::SystemImageIndex(QStringLiteral("folder"), QFileIconProvider().icon(QFileIconProvider::Folder));
    return CFileItemPath(entry.strPath).GetSysIconIndex();
}

// Name, size, type and last change of an entry; the photo columns come from the thumbnail loader.
ExploreColumnTexts EntryColumns(const ExploreEntry& entry)
{
    ExploreColumnTexts columns;
    columns[0] = entry.strName;
    if (entry.bParent)
        return columns;
    const QFileInfo info(QString::fromStdString(entry.strPath));
    columns[2] = CFileItemPath(entry.strPath).GetTypeName();
    // Size and date are filled only for photos and audio; folders and other files show just a name
    // and a type. A size above INT32_MAX is clamped before formatting, and a failed size read
    // leaves the column empty.
    if (entry.kind == ExplorePhoto || entry.kind == ExploreAudio) {
        std::error_code error;
        const auto nBytes = entry.entry.file_size(error);
        if (!error)
            columns[1] = FormatSizeKB(static_cast<int32_t>(std::min<uintmax_t>(nBytes, INT32_MAX)));
        columns[3] = info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    }
    return columns;
}

// The file list: a drag of its selection is the bar's own (the organizer's drag family), not the
// platform's.
class CExploreFileList : public QListWidget {
public:
    CExploreFileList(QWidget* pParent, std::function<void(QPoint)> fnBeginDrag)
        : QListWidget(pParent), m_fnBeginDrag(std::move(fnBeginDrag))
    {
        setDragDropMode(QAbstractItemView::DragOnly);
    }

protected:
    // Replaces the platform drag: the bar's callback gets the cursor's position in viewport
    // coordinates.
    void startDrag(Qt::DropActions) override { m_fnBeginDrag(viewport()->mapFromGlobal(QCursor::pos())); }

private:
    std::function<void(QPoint)> m_fnBeginDrag;
};

// The sort commands in column order.
constexpr int kSortCommands[kExploreColumns] = {
    CExploreBarDlg::ID_SORT_BY_NAME, CExploreBarDlg::ID_SORT_BY_SIZE,       CExploreBarDlg::ID_SORT_BY_TYPE,
    CExploreBarDlg::ID_SORT_BY_DATE, CExploreBarDlg::ID_SORT_BY_PHOTO_DATE, CExploreBarDlg::ID_SORT_BY_PHOTO_SIZE};

} // namespace

// Builds a splitter holding the tree and a pane with the details header over the file list. It
// then creates both drag sources and records the bar in the UI context. The tree's selection
// callback is wired before the last folder is selected, and SetView comes last to set the list's
// layout and the icons of any rows already listed.
CExploreBarDlg::CExploreBarDlg(QWidget* parent, std::shared_ptr<const IShellNamespace> pNamespace) : QWidget(parent)
{
    TheLog().WriteFormat("ExploreBarDlg begin to initalize ...");
    ui::SetCtrlId(this, kTemplateId);
    LoadAccelerators(this, SelectAllAccelerators(), [this](int nCommand) { OnCommand(nCommand); });
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pSplitter->setHandleWidth(6);
    pLayout->addWidget(m_pSplitter);
    TheLog().WriteFormat("ExploreBarDlg begin to initalize (1)...");

    m_pFolderTree = new CFileTreeCtrl(m_pSplitter, std::move(pNamespace));
    ui::SetCtrlId(m_pFolderTree, kTreeId);
    m_pFolderTree->setMinimumWidth(kMinTreeWidth);
    auto* pListPane = new QWidget(m_pSplitter);
    auto* pListLayout = new QVBoxLayout(pListPane);
    pListLayout->setContentsMargins(0, 0, 0, 0);
    pListLayout->setSpacing(0);
    m_listFiles = new CExploreFileList(pListPane, [this](QPoint point) { BeginListDrag(point); });
    ui::SetCtrlId(m_listFiles, kListId);
    // The template's font, in which the columns' widths hold their texts.
    m_listFiles->setFont(ui::DialogFont());
    m_listFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listFiles->setMovement(QListView::Static);
    m_listFiles->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    CreateDetailsHeader(pListPane);
    m_pHeader->setFont(m_listFiles->font());
    pListLayout->addWidget(m_pHeader);
    pListLayout->addWidget(m_listFiles, 1);
    m_pSplitter->setStretchFactor(1, 1);
    m_pListDragSource = std::make_unique<CListCtrlDragSource>(this, true);
    m_pTreeDragSource = std::make_unique<CTreeDragSource>(this, true);
    m_pFolderTree->fnBeginDrag = [this](QPoint point, QTreeWidgetItem* pItem) { BeginTreeDrag(point, pItem); };
    // The album editor and the clips page read the selection through the bar.
    GetUIContext().m_pExploreBar = this;
    GetUIContext().m_pExploreListDragSource = m_pListDragSource.get();
    TheLog().WriteFormat("ExploreBarDlg begin to initalize (2)...");

    // Only the menu's check mark follows the stored choice: the list is not sorted at start-up.
    const CWindowSettings& settings = GetAppSettings().m_window;
    // Folds any stored value into 0 to 5, including negative ones; for example, -1 gives ((-1 % 6)
    // + 6) % 6 = 5.
    m_nSortType = ((settings.m_nFileListSortType % kExploreColumns) + kExploreColumns) % kExploreColumns;
    TheLog().WriteFormat("ExploreBarDlg begin to initalize (3)...");

    // Tree selections are ignored while OpenEntry moves the tree itself. Otherwise the running
    // thumbnail pass is told to stop, and a different folder is shown.
    m_pFolderTree->fnSelectionChanged = [this](const std::string& strPath) {
        if (m_bSyncingTree)
            return;
        m_imageLoader.SetBreakEvent(); // the running pass ends early
        if (strPath != m_strCurrentFolder)
            ShowFolder(strPath);
    };
    connect(m_listFiles, &QListWidget::itemDoubleClicked, this, [this] { OnListDoubleClick(); });
    m_pFolderTree->Initialize();
    m_pFolderTree->SetShowDesktop(true);
    m_pFolderTree->SetShowMyDocuments(true);
    // This system offers no network neighbourhood the tree could list (EnumNetwork finds nothing), so
    // the bar shows no "Network" item that would only open onto nothing.
    m_pFolderTree->SetShowNetwork(false);
    TheLog().WriteFormat("ExploreBarDlg begin to initalize (4)...");
    if (!settings.m_strLastFolder.empty())
        SelectFolder(settings.m_strLastFolder);
    GetUIContext().m_pExploreFileList = m_listFiles;
    GetUIContext().m_pExploreFolderTree = m_pFolderTree;
    SetView(ID_VIEW_THUMBNAILS);
    TheLog().WriteFormat("ExploreBarDlg finish to initalize.");
}

CExploreBarDlg::~CExploreBarDlg()
{
    // The slots must not outlive the bar they name.
    UIContext& context = GetUIContext();
    if (context.m_pExploreBar == this) {
        context.m_pExploreBar = nullptr;
        context.m_pExploreFileList = nullptr;
        context.m_pExploreFolderTree = nullptr;
        context.m_pExploreListDragSource = nullptr;
    }
    // The loader reads the rows, so it is stopped before FreeItems drops them.
    m_imageLoader.WaitForThreadTerminated();
    FreeItems();
}

// While m_nTreeWidth is -1, the tree gets the stored width, raised to at least kMinTreeWidth, and
// the list gets the rest. Once the tree really has that width, it is recorded, and later resizes
// keep the tree's current width, so a splitter drag survives. For example, a stored 200 gives 270,
// and a 1000-wide bar with its 6-pixel handle then leaves the list 724.
void CExploreBarDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_nTreeWidth != -1)
        m_nTreeWidth = m_pFolderTree->width();
    const int nWanted =
        std::max(kMinTreeWidth, m_nTreeWidth != -1 ? m_nTreeWidth : GetAppSettings().m_window.m_nShellTreeWidth);
    m_pSplitter->setSizes({nWanted, std::max(0, width() - m_pSplitter->handleWidth() - nWanted)});
    if (m_nTreeWidth == -1 && m_pFolderTree->width() == nWanted)
        m_nTreeWidth = nWanted;
}

void CExploreBarDlg::FreeItems()
{
    m_listFiles->clear();
    m_rows.clear();
}

void CExploreBarDlg::SelectFolder(const std::string& strFolder)
{
    m_pFolderTree->SetSelectedPath(strFolder, true);
    if (m_pFolderTree->currentItem())
        m_pFolderTree->scrollToItem(m_pFolderTree->currentItem());
}

// Returns false for rows out of range or rows that are not folders. A folder row is shown, and the
// tree is moved to it with m_bSyncingTree set, so the tree's callback neither shows it again nor
// stops the loader.
bool CExploreBarDlg::OpenEntry(int nRow)
{
    const ExploreItem* pItem = ItemAt(nRow);
    if (!pItem || pItem->kind != ExploreFolder)
        return false;
    // The parent entry's path ends in a separator, which the tree's paths never do.
    std::string strFolder = pItem->strPath;
    // For example, "/home/a/" becomes "/home/a", while a lone "/" is kept.
    if (strFolder.size() > 1 && strFolder.back() == '/')
        strFolder.pop_back();
    if (strFolder != m_strCurrentFolder)
        ShowFolder(strFolder);
    m_bSyncingTree = true;
    SelectFolder(strFolder);
    m_bSyncingTree = false;
    return true;
}

// Acts on the first selected row only: a folder is opened, and any other entry is sent to the
// album editor by its row number. Without an album editor in the window nothing happens.
void CExploreBarDlg::OnListDoubleClick()
{
    QWidget* pEditor = ui::FindCtrl(window(), kAlbumEditorId);
    if (!pEditor)
        return;
    for (int nRow = 0; nRow < m_listFiles->count(); ++nRow)
        if (m_listFiles->item(nRow)->isSelected()) {
            if (!OpenEntry(nRow))
                ui::SendMessage(pEditor, kAddEntryMessage, static_cast<WPARAM>(nRow), 0);
            return;
        }
}

void CExploreBarDlg::ShowFolder(const std::string& strFolder)
{
    TheLog().WriteFormat("Display images of folder %s", strFolder.c_str());
    // The loader reads the items: it ends before they go.
    m_imageLoader.WaitForThreadTerminated();
    FreeItems();
    m_strCurrentFolder = strFolder;
    setProperty(ui::kExploreCurrentFolderProperty, QString::fromStdString(strFolder));
    // Each entry gets a row at the same index as its list item. A photo keeps a CDVDImage built
    // from its directory entry, and any other entry keeps only its path. Icons are applied once
    // every row exists, and then thumbnails start.
    for (const ExploreEntry& entry : ListExploreFolder(strFolder)) {
        auto pItem = std::make_unique<ExploreItem>();
        pItem->kind = entry.kind;
        if (entry.kind == ExplorePhoto) {
            pItem->pPhoto = std::make_unique<CDVDImage>(nullptr);
            pItem->pPhoto->SetDataFromParam(entry.entry, {});
        } else {
            pItem->strPath = entry.strPath;
        }
        m_rows.push_back({std::move(pItem), EntryColumns(entry), EntryIconIndex(entry), {}});
        auto* pListItem = new QListWidgetItem(QString::fromStdString(entry.strName));
        pListItem->setToolTip(QString::fromStdString(entry.strPath));
        m_listFiles->addItem(pListItem);
        // The new row is the last one, and it matches the item just added.
        ShowColumns(static_cast<int>(m_rows.size()) - 1);
    }
    ApplyEntryIcons();
    StartThumbnails();
}

// Clears the previous pass's stop and done signals before starting. Each result is queued to the
// bar's thread, so ApplyLoadResult runs there and not where the loader calls back.
void CExploreBarDlg::StartThumbnails()
{
    m_imageLoader.ResetBreakEvent();
    m_imageLoader.ResetLoadOverEvent();
    m_imageLoader.StartLoadImageThread(this, [this](const CImageLoadResult& result) {
        QMetaObject::invokeMethod(
            this, [this, result] { ApplyLoadResult(result); }, Qt::QueuedConnection);
    });
}

void CExploreBarDlg::ApplyLoadResult(const CImageLoadResult& result)
{
    // A result of a pass over entries since replaced is dropped.
    if (result.nItem < 0 || result.nItem >= static_cast<int>(m_rows.size()))
        return;
    // The row's photo is checked next, so non-photo rows take no loader output.
    Row& row = m_rows[static_cast<size_t>(result.nItem)];
    if (!row.pItem->pPhoto)
        return;
    // Columns outside 0 to kExploreColumns-1 are dropped.
    for (const auto& [nColumn, strText] : result.columns)
        if (nColumn >= 0 && nColumn < kExploreColumns)
            row.columns[static_cast<size_t>(nColumn)] = strText;
    ShowColumns(result.nItem);
    // The loader made it; the cache may have let it go since, and then it is made again here.
    const std::shared_ptr<CxImage> pThumbnail = row.pItem->pPhoto->GetThumbnail(false, false);
    if (!pThumbnail)
        return;
    // The picture keeps its aspect and fits within 64 by 64. Its list cell is repainted only in
    // the thumbnail view.
    row.picture = ui::ToQImage(*pThumbnail).scaled(kPicture, kPicture, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (m_bThumbnails)
        m_listFiles->update(m_listFiles->model()->index(result.nItem, 0));
}

// Polls every 5 ms until the pass is over, then runs pending events once so that results already
// queued are applied.
void CExploreBarDlg::WaitForThumbnails()
{
    while (!m_imageLoader.IsLoadOver())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QCoreApplication::processEvents();
}

int CExploreBarDlg::GetItemCount() const
{
    return static_cast<int>(m_rows.size());
}

CDVDImage* CExploreBarDlg::GetItemPhoto(int nItem) const
{
    // nItem must lie between 0 and GetItemCount()-1, since there is no range check. Rows that are
    // not photos give null.
    return m_rows[static_cast<size_t>(nItem)].pItem->pPhoto.get();
}

const ExploreItem* CExploreBarDlg::ItemAt(int nRow) const
{
    return nRow >= 0 && nRow < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(nRow)].pItem.get()
                                                               : nullptr;
}

const ExploreColumnTexts* CExploreBarDlg::ColumnsAt(int nRow) const
{
    return nRow >= 0 && nRow < static_cast<int>(m_rows.size()) ? &m_rows[static_cast<size_t>(nRow)].columns : nullptr;
}

ExploreCounts CExploreBarDlg::CountSelectedFiles() const
{
    std::vector<const ExploreItem*> selected;
    for (const QModelIndex& index : m_listFiles->selectionModel()->selectedIndexes())
        if (const ExploreItem* pItem = ItemAt(index.row()))
            selected.push_back(pItem);
    return CountExploreItems(selected, false);
}

ExploreCounts CExploreBarDlg::CountAllFiles() const
{
    std::vector<const ExploreItem*> all;
    for (const Row& row : m_rows)
        all.push_back(row.pItem.get());
    return CountExploreItems(all, true);
}

// Stores the column in the settings and in m_nSortType, and lets ClickSortColumn update the sort
// column and direction. It then reorders m_rows and the list items by the same order, so index i
// still names one entry in both. For example, the order {2,0,1} makes old row 2 the new row 0.
void CExploreBarDlg::SortFileList(int nColumn)
{
    if (nColumn < 0 || nColumn >= kExploreColumns)
        return;
    GetAppSettings().m_window.m_nFileListSortType = nColumn;
    m_nSortType = nColumn;
    ClickSortColumn(nColumn, m_nSortColumn, m_bSortAscending);
    ShowSortMark();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The loader walks the rows by position: it ends before they move, and starts again after.
    m_imageLoader.WaitForThreadTerminated();
    std::vector<ExploreColumnTexts> columns;
    for (const Row& row : m_rows)
        columns.push_back(row.columns);
    const std::vector<int> order = SortExploreRows(columns, nColumn, m_bSortAscending);
    std::vector<Row> sorted;
    std::vector<QListWidgetItem*> items;
    for (int nRow : order) {
        sorted.push_back(std::move(m_rows[static_cast<size_t>(nRow)]));
        items.push_back(m_listFiles->item(nRow));
    }
    // takeItem detaches the items without deleting them, so the same items are added back in the
    // new order.
    while (m_listFiles->count() > 0)
        m_listFiles->takeItem(0);
    for (QListWidgetItem* pItem : items)
        m_listFiles->addItem(pItem);
    m_rows = std::move(sorted);
    StartThumbnails();
    QApplication::restoreOverrideCursor();
}

// Sets the mode, icon size and grid for each view. Details use uniform sizes, no wrapping and the
// visible header. Any command that is not one of the four other views lays the list out as
// details, while the header follows only ID_VIEW_DETAILS.
void CExploreBarDlg::SetView(int nCommand)
{
    m_nView = nCommand;
    m_bThumbnails = nCommand == ID_VIEW_THUMBNAILS;
    const QSize small = CSystemImageList::Small().GetImageSize();
    m_listFiles->setGridSize({});
    m_listFiles->setUniformItemSizes(false);
    switch (nCommand) {
    case ID_VIEW_THUMBNAILS:
        m_listFiles->setViewMode(QListView::IconMode);
        m_listFiles->setIconSize(QSize(kCell, kCell));
        m_listFiles->setGridSize(QSize(86, 98));
        break;
    case ID_VIEW_LARGE_ICONS:
        m_listFiles->setViewMode(QListView::IconMode);
        m_listFiles->setIconSize(CSystemImageList::Large().GetImageSize());
        m_listFiles->setGridSize(QSize(86, 64));
        break;
    case ID_VIEW_SMALL_ICONS:
        m_listFiles->setViewMode(QListView::ListMode);
        m_listFiles->setFlow(QListView::LeftToRight);
        m_listFiles->setIconSize(small);
        m_listFiles->setGridSize(QSize(160, 20));
        break;
    case ID_VIEW_LIST:
        m_listFiles->setViewMode(QListView::ListMode);
        m_listFiles->setFlow(QListView::TopToBottom);
        m_listFiles->setIconSize(small);
        m_listFiles->setGridSize(QSize(200, 20));
        break;
    default: // details: one row per entry across every column
        m_listFiles->setViewMode(QListView::ListMode);
        m_listFiles->setFlow(QListView::TopToBottom);
        m_listFiles->setIconSize(small);
        m_listFiles->setUniformItemSizes(true);
        break;
    }
    // The details rows are as wide as the columns: they scroll sideways, not round.
    const bool bDetails = nCommand == ID_VIEW_DETAILS;
    m_listFiles->setWrapping(!bDetails);
    // Icons wrap into rows within the width: only the details and the lists scroll sideways.
    const bool bIcons = nCommand == ID_VIEW_THUMBNAILS || nCommand == ID_VIEW_LARGE_ICONS;
    m_listFiles->setHorizontalScrollBarPolicy(bIcons ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_listFiles->setResizeMode(QListView::Adjust);
    m_listFiles->setWordWrap(false);
    // The view mode and the static movement switch dragging off; the bar's drags start from the list.
    m_listFiles->setDragEnabled(true);
    m_pHeader->setVisible(bDetails);
    ShowSortMark();
    ApplyEntryIcons();
    m_listFiles->doItemsLayout();
    m_listFiles->viewport()->update();
}

void CExploreBarDlg::ApplyEntryIcons()
{
    // The thumbnail and large-icon views use the large system icons, and the others use the small
    // ones. This relies on the list holding one item per row.
    const CSystemImageList& icons =
        m_nView == ID_VIEW_LARGE_ICONS || m_bThumbnails ? CSystemImageList::Large() : CSystemImageList::Small();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        QListWidgetItem* pItem = m_listFiles->item(static_cast<int>(i));
        pItem->setIcon(QIcon(icons.GetImage(m_rows[i].nIconIndex)));
    }
}

// Returns true for each command it handles: the views, select all, the two add commands, which go
// to the album editor as WM_COMMAND when one is found, and the sort commands matched through
// kSortCommands. It returns false for anything else.
bool CExploreBarDlg::OnCommand(int nCommand)
{
    switch (nCommand) {
    case ID_VIEW_LARGE_ICONS:
    case ID_VIEW_SMALL_ICONS:
    case ID_VIEW_LIST:
    case ID_VIEW_DETAILS:
    case ID_VIEW_THUMBNAILS: SetView(nCommand); return true;
    case ID_SELECT_ALL:
        m_listFiles->selectAll();
        m_listFiles->viewport()->update();
        return true;
    case ID_ADD_TO_ALBUM:
    case ID_ADD_ALL:
        if (QWidget* pEditor = ui::FindCtrl(window(), kAlbumEditorId))
            ui::SendMessage(pEditor, ui::WM_COMMAND, static_cast<WPARAM>(nCommand), 0);
        return true;
    default:
        for (int nColumn = 0; nColumn < kExploreColumns; ++nColumn)
            if (kSortCommands[nColumn] == nCommand) {
                SortFileList(nColumn);
                return true;
            }
        return false;
    }
}

void CExploreBarDlg::OnInitFileMenu(QMenu& menu) const
{
    // A sort type outside the column range checks the sort-by-name entry.
    const int nSortCommand = kSortCommands[m_nSortType >= 0 && m_nSortType < kExploreColumns ? m_nSortType : 0];
    const int nViewCommand = m_bThumbnails ? ID_VIEW_THUMBNAILS : m_nView;
    // Only the current view's and the current sort's entries are checked; every other entry is
    // made uncheckable.
    for (QAction* pAction : menu.actions()) {
        if (pAction->isSeparator() || pAction->menu())
            continue;
        const int nCommand = pAction->data().toInt();
        const bool bChecked = nCommand == nViewCommand || nCommand == nSortCommand;
        pAction->setCheckable(bChecked);
        pAction->setChecked(bChecked);
    }
}

void CExploreBarDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // Only the file list has the menu: the organize page's file popup, its commands to this bar.
    if (!m_listFiles->rect().contains(m_listFiles->mapFrom(this, event->pos())))
        return;
    QMenu* pMenu = FindEditorPopup(this, kEditorFilePopup);
    if (!pMenu)
        return;
    OnInitFileMenu(*pMenu);
    // The menu runs modally, and the chosen action's data carries the command id.
    if (const QAction* pChosen = pMenu->exec(event->globalPos()))
        OnCommand(pChosen->data().toInt());
}
