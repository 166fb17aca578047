/*
 * Builds a split pane with a folder tree on the left and a file list on the right, and fills the
 * list with the entries of whichever folder the tree selects. ShowFolder turns each entry into a
 * Row (item, column texts, kind icon, thumbnail) held in m_rows at the same index as its list
 * widget item, then starts the image loader. The loader's results come back through a queued call
 * to ApplyLoadResult on the GUI thread and are matched to rows by position. For that reason, every
 * step that replaces or reorders the rows first waits for the loader thread to end. The context
 * menu and Ctrl+A go through OnCommand, which switches the view, sorts by a column or selects all.
 */
#include "preview/explore_bar_dlg.h"

#include "core/log.h"
#include "korrin/dvd_image.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_format.h"
#include "shellcore/shell_globals.h"
#include "ui/ctrl_id.h"
#include "ui/cximage_qimage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QMenu>
#include <QShortcut>
#include <QFileIconProvider>
#include <QHBoxLayout>
#include <QPainter>
#include <QSplitter>

#include <chrono>
#include <thread>

namespace {

// Side of the square cell each thumbnail is drawn into, which is also the list's icon size in
// thumbnail view; kPicture below is the largest side a photo is scaled to inside it, leaving a
// margin for the frame.
constexpr int kCell = 78;
constexpr int kPicture = 64;

// A thumbnail centred on a white 78 x 78 cell with a thin frame, as the thumbnail view draws them.
QIcon ThumbnailIcon(const QImage& picture)
{
    QPixmap cell(kCell, kCell);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    painter.setPen(QColor(0xB0, 0xB0, 0xB0));
    // With a one-pixel pen, drawRect covers width + 1 pixels, so kCell - 1 keeps the frame's right
    // and bottom edges inside the 78-pixel pixmap.
    painter.drawRect(0, 0, kCell - 1, kCell - 1);
    // KeepAspectRatio fits the photo within 64 x 64. For example, a 640 x 480 photo becomes 64 x
    // 48 and is drawn at ((78 - 64) / 2, (78 - 48) / 2) = (7, 15), centred in the cell.
    const QImage scaled = picture.scaled(kPicture, kPicture, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((kCell - scaled.width()) / 2, (kCell - scaled.height()) / 2, scaled);
    return QIcon(cell);
}

// One provider, made on first use and then shared by every icon and type lookup in this file.
const QFileIconProvider& IconProvider()
{
    static const QFileIconProvider provider;
    return provider;
}

QIcon KindIcon(const ExploreEntry& entry)
{
    // Folders get the generic folder icon; every other entry gets the icon the provider gives for
    // the file at its path.
    if (entry.kind == ExploreFolder)
        return IconProvider().icon(QFileIconProvider::Folder);
    return IconProvider().icon(QFileInfo(QString::fromStdString(entry.strPath)));
}

// Name, size, type and last change of an entry; the photo columns come from the thumbnail loader.
ExploreColumnTexts EntryColumns(const ExploreEntry& entry)
{
    ExploreColumnTexts columns;
    columns[0] = entry.strName;
    // An entry with bParent set keeps only its name, with size, type and date left empty.
    if (entry.bParent)
        return columns;
    const QFileInfo info(QString::fromStdString(entry.strPath));
    columns[2] = IconProvider().type(info).toStdString();
    // Size and last change are filled only for photos and audio; other kinds show only name and
    // type.
    if (entry.kind == ExplorePhoto || entry.kind == ExploreAudio) {
        std::error_code error;
        const auto nBytes = entry.entry.file_size(error);
        if (!error)
            columns[1] = FormatSizeKB(static_cast<int32_t>(std::min<uintmax_t>(nBytes, INT32_MAX)));
        columns[3] = info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    }
    return columns;
}

// The sort commands in column order.
constexpr int kSortCommands[kExploreColumns] = {
    CExploreBarDlg::ID_SORT_BY_NAME, CExploreBarDlg::ID_SORT_BY_SIZE,       CExploreBarDlg::ID_SORT_BY_TYPE,
    CExploreBarDlg::ID_SORT_BY_DATE, CExploreBarDlg::ID_SORT_BY_PHOTO_DATE, CExploreBarDlg::ID_SORT_BY_PHOTO_SIZE};

} // namespace

// The widgets are laid out first and the tree's callback is set before Initialize is called, so
// any selection the tree makes while initialising already reaches ShowFolder.
CExploreBarDlg::CExploreBarDlg(QWidget* parent, std::shared_ptr<const IShellNamespace> pNamespace) : QWidget(parent)
{
    TheLog().WriteFormat("ExploreBarDlg begin to initalize ...");
    ui::SetCtrlId(this, kTemplateId);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pSplitter->setHandleWidth(6);
    pLayout->addWidget(m_pSplitter);

    m_pFolderTree = new CFileTreeCtrl(m_pSplitter, std::move(pNamespace));
    ui::SetCtrlId(m_pFolderTree, kTreeId);
    m_pFolderTree->setMinimumWidth(270);
    m_pListFiles = new QListWidget(m_pSplitter);
    ui::SetCtrlId(m_pListFiles, kListId);
    m_pListFiles->setViewMode(QListView::IconMode);
    m_pListFiles->setIconSize(QSize(kCell, kCell));
    // The 86 x 98 grid leaves room around the 78-pixel icon for the name beneath it.
    m_pListFiles->setGridSize(QSize(86, 98));
    m_pListFiles->setResizeMode(QListView::Adjust);
    m_pListFiles->setMovement(QListView::Static);
    m_pListFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pListFiles->setWordWrap(false);
    // Only the list has a stretch factor, so it takes any extra width when the splitter grows,
    // while the tree keeps at least 270 pixels.
    m_pSplitter->setStretchFactor(1, 1);
    TheLog().WriteFormat("ExploreBarDlg begin to initalize (1)...");

    m_pFolderTree->fnSelectionChanged = [this](const std::string& strPath) {
        m_imageLoader.SetBreakEvent(); // the running pass ends early
        // Reselecting the folder already shown does not rebuild the list.
        if (strPath != m_strCurrentFolder)
            ShowFolder(strPath);
    };
    // Only the menu's check mark follows the stored choice: the list is not sorted at start-up.
    m_sort.nSortType =
        ((GetAppSettings().m_window.m_nFileListSortType % kExploreColumns) + kExploreColumns) % kExploreColumns;
    // The shortcut is scoped to this widget and its children, so Ctrl+A selects all files wherever
    // the focus is in the pane, the tree included.
    auto* pSelectAll = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this);
    pSelectAll->setContext(Qt::WidgetWithChildrenShortcut);
    connect(pSelectAll, &QShortcut::activated, this, [this] { OnCommand(ID_SELECT_ALL); });
    m_pFolderTree->Initialize();
    TheLog().WriteFormat("ExploreBarDlg finish to initalize.");
}

CExploreBarDlg::~CExploreBarDlg()
{
    // The thread reads the rows, so it must end before FreeItems destroys them.
    m_imageLoader.WaitForThreadTerminated();
    FreeItems();
}

void CExploreBarDlg::FreeItems()
{
    // List items and rows are cleared together so that their indexes stay in step.
    m_pListFiles->clear();
    m_rows.clear();
}

void CExploreBarDlg::SelectFolder(const std::string& strFolder)
{
    // The tree scrolls only when it found and selected the path; the true argument also expands
    // that folder.
    if (m_pFolderTree->SetSelectedPath(strFolder, true) && m_pFolderTree->currentItem())
        m_pFolderTree->scrollToItem(m_pFolderTree->currentItem());
}

void CExploreBarDlg::ShowFolder(const std::string& strFolder)
{
    TheLog().WriteFormat("Display images of folder %s", strFolder.c_str());
    // The loader reads the items: it ends before they go.
    m_imageLoader.WaitForThreadTerminated();
    FreeItems();
    m_strCurrentFolder = strFolder;
    // Each entry gets a row and a list item at the same index. Photos get a CDVDImage for the
    // loader to work on, while other kinds keep only their path.
    for (const ExploreEntry& entry : ListExploreFolder(strFolder)) {
        auto pItem = std::make_unique<ExploreItem>();
        pItem->kind = entry.kind;
        if (entry.kind == ExplorePhoto) {
            pItem->pPhoto = std::make_unique<CDVDImage>(nullptr);
            pItem->pPhoto->SetDataFromParam(entry.entry, {});
        } else {
            pItem->strPath = entry.strPath;
        }
        // The thumbnail slot starts empty, and the item shows its kind icon until ApplyLoadResult
        // fills the slot.
        Row row{std::move(pItem), EntryColumns(entry), KindIcon(entry), {}};
        auto* pListItem = new QListWidgetItem(row.kindIcon, QString::fromStdString(entry.strName));
        pListItem->setToolTip(QString::fromStdString(entry.strPath));
        m_pListFiles->addItem(pListItem);
        m_rows.push_back(std::move(row));
    }
    StartThumbnails();
}

void CExploreBarDlg::StartThumbnails()
{
    // Both events are reset before the thread starts, so a break left set by the tree or by a
    // previous pass does not stop the new pass, and IsLoadOver reflects only this pass.
    m_imageLoader.ResetBreakEvent();
    m_imageLoader.ResetLoadOverEvent();
    m_imageLoader.StartLoadImageThread(this, [this](const CImageLoadResult& result) {
        // The result is captured by value and applied through a queued call, so the widgets and
        // rows are only touched on the GUI thread.
        QMetaObject::invokeMethod(
            this, [this, result] { ApplyLoadResult(result); }, Qt::QueuedConnection);
    });
}

void CExploreBarDlg::ApplyLoadResult(const CImageLoadResult& result)
{
    // A result of a pass over entries since replaced is dropped.
    if (result.nItem < 0 || result.nItem >= static_cast<int>(m_rows.size()))
        return;
    Row& row = m_rows[static_cast<size_t>(result.nItem)];
    if (!row.pItem->pPhoto)
        return;
    // Column indexes outside 0..kExploreColumns-1 are ignored; in-range columns overwrite the
    // texts EntryColumns set.
    for (const auto& [nColumn, strText] : result.columns)
        if (nColumn >= 0 && nColumn < kExploreColumns)
            row.columns[static_cast<size_t>(nColumn)] = strText;
    // The loader made it; the cache may have let it go since, and then it is made again here.
    const std::shared_ptr<CxImage> pThumbnail = row.pItem->pPhoto->GetThumbnail(false, false);
    if (!pThumbnail)
        return;
    row.thumbnail = ThumbnailIcon(ui::ToQImage(*pThumbnail));
    // In any other view the item keeps its kind icon; SetView swaps in the stored thumbnail when
    // thumbnails are switched on.
    if (QListWidgetItem* pListItem = m_pListFiles->item(result.nItem); pListItem && m_bThumbnails)
        pListItem->setIcon(row.thumbnail);
}

void CExploreBarDlg::WaitForThumbnails()
{
    // Blocks the GUI thread, polling every 5 ms until the pass is over. Events are then processed
    // once, so the queued ApplyLoadResult calls run before this returns.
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
    // nItem must lie in 0..GetItemCount()-1, since nothing checks it here. The result is null for
    // any entry that is not a photo.
    return m_rows[static_cast<size_t>(nItem)].pItem->pPhoto.get();
}

const ExploreItem* CExploreBarDlg::ItemAt(int nRow) const
{
    // Out-of-range rows give null, which lets CountSelectedFiles skip indexes it cannot map.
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
    for (const QModelIndex& index : m_pListFiles->selectionModel()->selectedIndexes())
        if (const ExploreItem* pItem = ItemAt(index.row()))
            selected.push_back(pItem);
    // Only the selected entries are counted, with false as the second argument, where
    // CountAllFiles passes true.
    return CountExploreItems(selected, false);
}

ExploreCounts CExploreBarDlg::CountAllFiles() const
{
    std::vector<const ExploreItem*> all;
    for (const Row& row : m_rows)
        all.push_back(row.pItem.get());
    return CountExploreItems(all, true);
}

void CExploreBarDlg::SortFileList(int nColumn)
{
    if (nColumn < 0 || nColumn >= kExploreColumns)
        return;
    // The chosen column is saved as the stored sort type before m_sort.Click decides the
    // direction.
    GetAppSettings().m_window.m_nFileListSortType = nColumn;
    m_sort.Click(nColumn);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The loader walks the rows by position: it ends before they move, and starts again after.
    m_imageLoader.WaitForThreadTerminated();
    std::vector<ExploreColumnTexts> columns;
    for (const Row& row : m_rows)
        columns.push_back(row.columns);
    // order lists old row indexes in their new positions. For example, {2, 0, 1} moves row 2 and
    // list item 2 to the front.
    const std::vector<int> order = SortExploreRows(columns, nColumn, m_sort.bAscending);
    std::vector<Row> sorted;
    std::vector<QListWidgetItem*> items;
    for (int nRow : order) {
        // Rows and list items are collected with the same order, so index i still names the same
        // entry in both; the moved-from rows are dropped when m_rows is replaced below.
        sorted.push_back(std::move(m_rows[static_cast<size_t>(nRow)]));
        items.push_back(m_pListFiles->item(nRow));
    }
    // takeItem detaches items without deleting them, so the same QListWidgetItem objects, with
    // their icons and tooltips, are added back in sorted order.
    while (m_pListFiles->count() > 0)
        m_pListFiles->takeItem(0);
    for (QListWidgetItem* pItem : items)
        m_pListFiles->addItem(pItem);
    m_rows = std::move(sorted);
    // The loader starts a new pass over the reordered rows, because the pass was ended before they
    // moved.
    StartThumbnails();
    QApplication::restoreOverrideCursor();
}

void CExploreBarDlg::SetView(int nCommand)
{
    m_nView = nCommand;
    // Only thumbnail view shows thumbnails; every other view sets the flag false.
    m_bThumbnails = nCommand == ID_VIEW_THUMBNAILS;
    switch (nCommand) {
    case ID_VIEW_THUMBNAILS:
        m_pListFiles->setViewMode(QListView::IconMode);
        m_pListFiles->setIconSize(QSize(kCell, kCell));
        m_pListFiles->setGridSize(QSize(86, 98));
        break;
    case ID_VIEW_LARGE_ICONS:
        m_pListFiles->setViewMode(QListView::IconMode);
        m_pListFiles->setIconSize(QSize(32, 32));
        m_pListFiles->setGridSize(QSize(86, 64));
        break;
    case ID_VIEW_SMALL_ICONS:
        m_pListFiles->setViewMode(QListView::ListMode);
        m_pListFiles->setFlow(QListView::LeftToRight);
        m_pListFiles->setIconSize(QSize(16, 16));
        m_pListFiles->setGridSize(QSize(160, 20));
        break;
    default: // the list, and the details, which list the entries alike here
        m_pListFiles->setViewMode(QListView::ListMode);
        m_pListFiles->setFlow(QListView::TopToBottom);
        m_pListFiles->setIconSize(QSize(16, 16));
        m_pListFiles->setGridSize(QSize(200, 20));
        break;
    }
    // Wrapping is switched on for every view, including the top-to-bottom list.
    m_pListFiles->setWrapping(true);
    m_pListFiles->setResizeMode(QListView::Adjust);
    // Every item's icon is reset: the thumbnail in thumbnail view once one is loaded, and the kind
    // icon otherwise.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (QListWidgetItem* pItem = m_pListFiles->item(static_cast<int>(i)))
            pItem->setIcon(m_bThumbnails && !m_rows[i].thumbnail.isNull() ? m_rows[i].thumbnail : m_rows[i].kindIcon);
    m_pListFiles->viewport()->update();
}

bool CExploreBarDlg::OnCommand(int nCommand)
{
    switch (nCommand) {
    case ID_VIEW_LARGE_ICONS:
    case ID_VIEW_SMALL_ICONS:
    case ID_VIEW_LIST:
    case ID_VIEW_DETAILS:
    case ID_VIEW_THUMBNAILS: SetView(nCommand); return true;
    case ID_SELECT_ALL:
        m_pListFiles->selectAll();
        m_pListFiles->viewport()->update();
        return true;
    default:
        // A sort command is found by its position in kSortCommands, which gives the column. For
        // example, ID_SORT_BY_TYPE is at index 2 and sorts column 2. Commands not found there
        // return false.
        for (int nColumn = 0; nColumn < kExploreColumns; ++nColumn)
            if (kSortCommands[nColumn] == nCommand) {
                SortFileList(nColumn);
                return true;
            }
        return false;
    }
}

QMenu* CExploreBarDlg::MakeFileMenu(QWidget* parent)
{
    auto* pMenu = new QMenu(parent);
    // Each action carries its command in data() for contextMenuEvent; the check marks come from
    // m_nView, m_bThumbnails and m_sort.nSortType.
    const auto add = [&](int nCommand, const char* pszText, bool bChecked) {
        QAction* pAction = pMenu->addAction(QString::fromUtf8(pszText));
        pAction->setData(nCommand);
        pAction->setCheckable(true);
        pAction->setChecked(bChecked);
        return pAction;
    };
    add(ID_VIEW_LARGE_ICONS, "Large Icons", m_nView == ID_VIEW_LARGE_ICONS);
    add(ID_VIEW_SMALL_ICONS, "Small Icons", m_nView == ID_VIEW_SMALL_ICONS);
    add(ID_VIEW_LIST, "List", m_nView == ID_VIEW_LIST);
    add(ID_VIEW_DETAILS, "Details", m_nView == ID_VIEW_DETAILS);
    add(ID_VIEW_THUMBNAILS, "Thumbnails", m_bThumbnails);
    pMenu->addSeparator();
    const char* const sorts[kExploreColumns] = {"By Name", "By Size",       "By Type",
                                                "By Date", "By Photo Date", "By Photo Size"};
    for (int nColumn = 0; nColumn < kExploreColumns; ++nColumn)
        add(kSortCommands[nColumn], sorts[nColumn], m_sort.nSortType == nColumn);
    pMenu->addSeparator();
    // Select All is a plain action, so the checkable flag that add sets is cleared again.
    add(ID_SELECT_ALL, "Select All\tCtrl+A", false)->setCheckable(false);
    return pMenu;
}

void CExploreBarDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // Only the file list has the menu.
    if (!m_pListFiles->geometry().contains(m_pSplitter->mapFrom(this, event->pos())))
        return;
    QMenu* pMenu = MakeFileMenu(this);
    // exec returns null when the menu is dismissed, and then no command runs; the menu is deleted
    // in either case.
    if (QAction* pChosen = pMenu->exec(event->globalPos()))
        OnCommand(pChosen->data().toInt());
    delete pMenu;
}
