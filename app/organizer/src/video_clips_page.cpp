/*
 * Lists the clips of one movie album in two views over one item model and one selection model: an
 * icon-mode list drawn as fixed square thumbnails by a custom delegate, and a six-column details
 * tree. FillList rebuilds the model from an album and keeps each clip's pointer in column 0's user
 * role; selection, removal, moving and duplication read the pointers back through that role. The
 * button bar, the hidden template buttons, the shortcuts, the context menu and posted message
 * events all end in OnButtonBar or OnCommand. Removing clips stops the preview, then tells the
 * album editor and the main window that the disc content changed. The constructor registers the
 * page and its view stack in the UI context, and the destructor clears them only while they still
 * name this page.
 */
#include "organizer/video_clips_page.h"

#include "video_clip_drawing.h"

#include "organizer/album_editor_dlg.h"
#include "organizer/organizer_ids.h"

#include "core/files.h"
#include "preview/video_album_preview_container.h"
#include "shellcore/shell_globals.h"
#include "ui/cool_button_bar.h"
#include "ui/ctrl_id.h"
#include "ui/dialog_font.h"
#include "ui/drop_marks.h"
#include "ui/editor_menus.h"
#include "ui/localize_dialog.h"
#include "ui/main_skin.h"
#include "ui/main_window.h"
#include "ui/message_event.h"

#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"

#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// Role under which column 0 of each row holds the row's clip pointer as a quintptr.
constexpr int kClipRole = Qt::UserRole;
// Bar button index that OnButtonBar maps to RemoveSelected and that UpdateButtons enables only
// while rows are selected.
constexpr int kRemoveButton = 2;

// Reads column 0 of the index's row, whatever column the index names. A row whose role is empty
// gives a default quintptr of 0, so null, which is what RemoveSelected leaves on a row just before
// it frees the clip.
_DV_LIST_ITEM_DATA* ClipOf(const QModelIndex& index)
{
    return reinterpret_cast<_DV_LIST_ITEM_DATA*>(index.siblingAtColumn(0).data(kClipRole).value<quintptr>());
}

// The views mark the row a drag would land on; the thumbnail view draws it as selected.
template <class View>
class CClipView : public View, public CDropMarks {
public:
    using View::View;
    // indexAt gives an invalid index over empty space, so the result is -1 there.
    int DropItemAt(QPoint client) const override { return this->indexAt(client).row(); }
    // Turning a mark off clears it whatever row is passed. The synchronous repaint shows the mark
    // while a drag is still running.
    void SetDropMark(int nItem, bool bOn) override
    {
        m_nDropRow = bOn ? nItem : -1;
        this->viewport()->repaint();
    }
    // -1 means no mark; the thumbnail delegate compares each painted row with it.
    int m_nDropRow = -1;
};

using CClipThumbView = CClipView<QListView>;
using CClipDetailsView = CClipView<QTreeView>;

// Paints each row as a kCellSize square thumbnail of its clip, with the background chosen from the
// owning view's drop mark, selection and focus.
class CClipThumbnailDelegate : public QStyledItemDelegate {
public:
    explicit CClipThumbnailDelegate(CClipThumbView* pView) : QStyledItemDelegate(pView), m_pView(pView) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {CVideoClipsPage::kCellSize, CVideoClipsPage::kCellSize};
    }
    // Background code 0 is plain, 1 is the drop target or a selected row in the focused view, and
    // 2 is a selected row while the view lacks focus; the drop mark wins over selection. Rows
    // whose clip role was cleared draw nothing.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const _DV_LIST_ITEM_DATA* pClip = ClipOf(index);
        if (!pClip)
            return;
        int nBackground = 0;
        if (index.row() == m_pView->m_nDropRow)
            nBackground = 1;
        else if (option.state & QStyle::State_Selected)
            nBackground = m_pView->hasFocus() ? 1 : 2;
        clips::DrawClipThumbnail(*painter, QRect(option.rect.topLeft(), sizeHint(option, index)), *pClip, nBackground);
    }

private:
    // The view whose drop row and focus choose the background; it is also the delegate's Qt
    // parent.
    CClipThumbView* m_pView;
};

// Splits at the last '/' or '\\'. bName picks the part after it, otherwise the part before. For
// "clips/day/a.mp4" that gives "a.mp4" or "clips/day"; with no separator the whole string is the
// name and the folder is empty.
std::string PathPart(const std::string& strPath, bool bName)
{
    const size_t nSep = strPath.find_last_of("/\\");
    if (nSep == std::string::npos)
        return bName ? strPath : std::string();
    return bName ? strPath.substr(nSep + 1) : strPath.substr(0, nSep);
}

// Prefers strFileSrc and falls back to strFile when it is empty. The result refers into the clip,
// so it is valid only while the clip lives.
const std::string& SourcePath(const _DV_LIST_ITEM_DATA& clip)
{
    return clip.strFileSrc.empty() ? clip.strFile : clip.strFileSrc;
}

// Read-only model cell; the details view also has edit triggers turned off.
QStandardItem* Cell(const std::string& strText, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* pItem = new QStandardItem(QString::fromStdString(strText));
    pItem->setEditable(false);
    pItem->setTextAlignment(alignment);
    return pItem;
}

// May be null; AfterClipsChanged checks before using it.
CAlbumEditorDlg* Editor()
{
    return GetUIContext().m_pAlbumEditor;
}

} // namespace

CVideoClipsPage::CVideoClipsPage(CDVDAlbumMovie* const* ppAlbum, CCoolButtonBar* pBar, QWidget* parent)
    : QWidget(parent), m_ppAlbum(ppAlbum), m_pBar(pBar)
{
    ui::SetCtrlId(this, IDD);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    if (m_pBar) {
        ui::SetCtrlId(m_pBar, kButtonBarId);
        m_pBar->setParent(this);
        // Bar clicks come back as message events carrying kMsgButtonBar, which event() hands to
        // OnButtonBar with the button index in wParam.
        m_pBar->SetNotifyMessage(ui::WindowHandle(this), kMsgButtonBar);
        m_pBar->EnableToolTip(198);
        m_pBar->setFixedSize(1000, m_pBar->GetSize().height());
        pLayout->addWidget(m_pBar);
    }
    // The header order has to match the kColumn constants and the cell order FillList builds for
    // each row.
    m_model.setHorizontalHeaderLabels({"#", "Name", "Size", "Duration", "Dimensions", "Path"});
    m_model.horizontalHeaderItem(kColumnSize)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* pThumbs = new CClipThumbView(this);
    pThumbs->setViewMode(QListView::IconMode);
    pThumbs->setMovement(QListView::Static);
    pThumbs->setResizeMode(QListView::Adjust);
    pThumbs->setUniformItemSizes(true);
    pThumbs->setGridSize(QSize(kCellSize, kCellSize));
    pThumbs->setItemDelegate(new CClipThumbnailDelegate(pThumbs));
    m_pThumbView = pThumbs;
    auto* pDetails = new CClipDetailsView(this);
    pDetails->setRootIsDecorated(false);
    pDetails->setAllColumnsShowFocus(true);
    // The template's font, in which the columns' widths hold their texts.
    pDetails->setFont(ui::DialogFont());
    m_pDetailsView = pDetails;
    for (QAbstractItemView* pView :
         {static_cast<QAbstractItemView*>(m_pThumbView), static_cast<QAbstractItemView*>(m_pDetailsView)}) {
        pView->setModel(&m_model);
        pView->setSelectionMode(QAbstractItemView::ExtendedSelection);
        pView->setSelectionBehavior(QAbstractItemView::SelectRows);
        pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Drags are the page's own (they also reach the album list).
        pView->setDragEnabled(false);
        pView->setContextMenuPolicy(Qt::CustomContextMenu);
        // The page's event filter sees the events of both views' viewports.
        pView->viewport()->installEventFilter(this);
        connect(pView, &QWidget::customContextMenuRequested, this,
                [this, pView](QPoint point) { ShowContextMenu(pView->viewport()->mapToGlobal(point)); });
    }
    // One selection for both views, so that switching views keeps it.
    QItemSelectionModel* pSelection = m_pThumbView->selectionModel();
    // setModel gives each view a selection model of its own, so the shared one can only be
    // installed after both setModel calls. From here on every selection read goes through the
    // thumbnail view's selection model.
    m_pDetailsView->setSelectionModel(pSelection);
    // The Remove button follows every selection change made in either view.
    connect(pSelection, &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
    for (const auto& [nColumn, nWidth] : {std::pair{kColumnNumber, 50},
                                          {kColumnName, 160},
                                          {kColumnSize, 68},
                                          {kColumnDuration, 140},
                                          {kColumnDimensions, 100},
                                          {kColumnPath, 214}})
        m_pDetailsView->setColumnWidth(nColumn, nWidth);

    // Index 0 of the stack is the thumbnail view and index 1 the details view; SetThumbnailView
    // and SetDetailsView choose between them.
    m_pClipList = new QStackedWidget(this);
    ui::SetCtrlId(m_pClipList, kClipListId);
    m_pClipList->addWidget(m_pThumbView);
    m_pClipList->addWidget(m_pDetailsView);
    pLayout->addWidget(m_pClipList, 1);

    // The template's own buttons stay hidden; the bar stands in for them.
    for (const auto& [nId, text] : {std::pair{1490, "Add Video Files"}, {1494, "Remove"}, {1495, "Remove All"}}) {
        auto* pButton = new QPushButton(text, this);
        ui::SetCtrlId(pButton, nId);
        pButton->hide();
        // 1490 adds files, 1494 removes the selection, and the remaining id removes every clip.
        connect(pButton, &QPushButton::clicked, this, [this, nId = nId] {
            if (nId == 1490)
                OnAddFiles();
            else
                OnCommand(nId == 1494 ? kCmdRemove : kCmdRemoveAll);
        });
    }
    // The page's accelerators.
    for (const auto& [keys, nCommand] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_A), kCmdSelectAll}, {QKeySequence(Qt::Key_Delete), kCmdRemove}}) {
        auto* pShortcut = new QShortcut(keys, this);
        // The shortcuts fire only while focus is inside the page, so Delete pressed elsewhere
        // removes no clips.
        pShortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(pShortcut, &QShortcut::activated, this, [this, nCommand = nCommand] { OnCommand(nCommand); });
    }
    LocalizeDialog(this, IDD);
    m_pDragSource = std::make_unique<CListCtrlDragSource>(this, false);
    // The destructor undoes these registrations only while they still point here.
    GetUIContext().m_pVideoClipsPage = this;
    GetUIContext().m_pVideoClipList = m_pClipList;
    // The page starts on thumbnails. With nothing selected yet, UpdateButtons disables Remove.
    SetThumbnailView();
    UpdateButtons();
}

// Taking the bar off the page before QWidget's destructor runs keeps Qt from deleting it as one of
// the page's children.
CVideoClipsPage::~CVideoClipsPage()
{
    // The bar belongs to the skin.
    if (m_pBar)
        m_pBar->setParent(nullptr);
    UIContext& context = GetUIContext();
    // A page built later may already have replaced these entries, so they are left alone unless
    // they still name this page.
    if (context.m_pVideoClipsPage == this) {
        context.m_pVideoClipsPage = nullptr;
        context.m_pVideoClipList = nullptr;
    }
}

// Rounds up to whole kilobytes, then puts a comma before every group of three digits counted from
// the right. For example, 1,536,000 bytes gives 1500 and "1,500 KB"; 1 byte gives "1 KB";
// 1,234,567 KB becomes "1,234,567 KB".
std::string CVideoClipsPage::FormatSize(uint64_t nBytes)
{
    std::string strDigits = std::to_string((nBytes + 1023) / 1024);
    for (int n = int(strDigits.size()) - 3; n > 0; n -= 3)
        strDigits.insert(size_t(n), ",");
    return strDigits + " KB";
}

// Hours are not wrapped, so past 99 the field widens. For example, 3,725,000 ms is 3725 s, which
// gives hours 1, minutes 125 % 60 = 2 and seconds 5, so "01:02:05".
std::string CVideoClipsPage::FormatHms(uint32_t dwMs)
{
    const uint32_t dwSeconds = dwMs / 1000;
    char szText[32];
    std::snprintf(szText, sizeof szText, "%02u:%02u:%02u", dwMs / 3600000, dwSeconds % 3600 / 60, dwSeconds % 60);
    return szText;
}

// The height's sign is dropped, since a BITMAPINFOHEADER height may be negative for a top-down
// image. Only DV video gets a label: 576 lines gives " (PAL)" and 480 gives " (NTSC)". For
// example, 720 by -576 DV gives "720 x 576 (PAL)".
std::string CVideoClipsPage::FormatResolution(const _DV_LIST_ITEM_DATA& clip)
{
    const int nWidth = clip.videoFormat.biWidth;
    const int nHeight = std::abs(clip.videoFormat.biHeight);
    const char* pszKind = "";
    if (clip.bDVVideo && nHeight == 576)
        pszKind = " (PAL)";
    else if (clip.bDVVideo && nHeight == 480)
        pszKind = " (NTSC)";
    return std::to_string(nWidth) + " x " + std::to_string(nHeight) + pszKind;
}

// The model is emptied even for a null or non-movie album, which returns 0. Otherwise one row per
// clip is added in album order, numbered "0001", "0002", and so on, and the result is 1 even when
// the album has no clips. The size shows "0 KB" when the file status can't be read. The duration
// is the first segment's media span, or 0 when the clip has no segments.
int CVideoClipsPage::FillList(CDVDAlbumBase* pAlbum)
{
    m_model.removeRows(0, m_model.rowCount());
    if (!pAlbum || !pAlbum->IsMovieAlbum())
        return 0;
    const auto* pMovie = static_cast<const CDVDAlbumMovie*>(pAlbum);
    int nNumber = 0;
    for (_DV_LIST_ITEM_DATA* pClip : pMovie->Get_VideoItemPtrList()) {
        char szNumber[16];
        std::snprintf(szNumber, sizeof szNumber, "%04d", ++nNumber);
        const std::string& strPath = SourcePath(*pClip);
        const std::optional<CFileStatus> status = GetFileStatus(strPath);
        const uint32_t dwLength =
            pClip->segments.empty() ? 0 : pClip->segments.front().dwMediaEnd - pClip->segments.front().dwMediaStart;
        QList<QStandardItem*> row = {Cell(szNumber),
                                     Cell(PathPart(strPath, true)),
                                     Cell(FormatSize(status ? status->m_size : 0), Qt::AlignRight | Qt::AlignVCenter),
                                     Cell(FormatHms(dwLength)),
                                     Cell(std::to_string(pClip->videoFormat.biWidth) + " x " +
                                          std::to_string(std::abs(pClip->videoFormat.biHeight))),
                                     Cell(PathPart(strPath, false))};
        // Only column 0 carries the pointer; ClipOf reads it from there for any cell of the row.
        // The model does not own the clip.
        row.front()->setData(QVariant::fromValue(reinterpret_cast<quintptr>(pClip)), kClipRole);
        m_model.appendRow(row);
    }
    return 1;
}

// Out-of-range rows give null, including the -1 that DropItemAt returns over empty space; Move and
// Duplicate pass that null on as their position.
_DV_LIST_ITEM_DATA* CVideoClipsPage::ClipAt(int nRow) const
{
    return nRow >= 0 && nRow < m_model.rowCount() ? ClipOf(m_model.index(nRow, 0)) : nullptr;
}

QAbstractItemView* CVideoClipsPage::CurrentView() const
{
    return m_bThumbnailView ? static_cast<QAbstractItemView*>(m_pThumbView) : m_pDetailsView;
}

// selectedRows gives column-0 indexes of fully selected rows, which row selection makes of every
// selected row. Sorting puts the clips in list order rather than click order; rows without a clip
// are skipped.
std::vector<_DV_LIST_ITEM_DATA*> CVideoClipsPage::SelectedClips() const
{
    QModelIndexList rows = m_pThumbView->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<_DV_LIST_ITEM_DATA*> clips;
    for (const QModelIndex& index : rows)
        if (_DV_LIST_ITEM_DATA* pClip = ClipOf(index))
            clips.push_back(pClip);
    return clips;
}

void CVideoClipsPage::UpdateButtons()
{
    if (!m_pBar)
        return;
    const bool bSelected = m_pThumbView->selectionModel()->hasSelection();
    bSelected ? m_pBar->EnableButton(kRemoveButton, true) : m_pBar->DisableButton(kRemoveButton, true);
}

void CVideoClipsPage::DeselectAll()
{
    m_pThumbView->selectionModel()->clearSelection();
    UpdateButtons();
}

// Selecting through the visible view also selects in the other view, since both share one
// selection model.
void CVideoClipsPage::SelectAll()
{
    CurrentView()->selectAll();
    CurrentView()->viewport()->update();
    UpdateButtons();
}

void CVideoClipsPage::SetThumbnailView()
{
    m_bThumbnailView = true;
    m_pClipList->setCurrentWidget(m_pThumbView);
    m_pThumbView->viewport()->repaint();
}

void CVideoClipsPage::SetDetailsView()
{
    m_bThumbnailView = false;
    m_pClipList->setCurrentWidget(m_pDetailsView);
    m_pDetailsView->viewport()->repaint();
}

void CVideoClipsPage::OnAddFiles()
{
    AddExploreFiles(true);
}

void CVideoClipsPage::OnAddAllFiles()
{
    AddExploreFiles(false);
}

// Each pass re-reads the selection and removes its lowest row, because removing a row shifts the
// rows below it and stales earlier indexes. The role is cleared before the clip is freed so
// nothing reads the freed pointer from the row. Afterwards, the row now at the last removed
// position is selected, clamped to the end. For example, rows 0 to 4 with 1 and 3 selected: row 1
// goes, old 3 becomes row 2 and goes, and row 2 of the remaining 3 is selected.
void CVideoClipsPage::RemoveSelected()
{
    CDVDAlbumMovie* pAlbum = Album();
    if (!pAlbum)
        return;
    // The preview is stopped before any clip is freed.
    StopVideoPreview();
    int nLastRow = -1;
    for (;;) {
        const QModelIndexList rows = m_pThumbView->selectionModel()->selectedRows();
        if (rows.isEmpty())
            break;
        const int nRow = std::min_element(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) {
                             return a.row() < b.row();
                         })->row();
        if (_DV_LIST_ITEM_DATA* pClip = ClipAt(nRow)) {
            m_model.item(nRow)->setData(QVariant(), kClipRole);
            pAlbum->RemoveVideoItemData(pClip);
            CDVDAlbumMovie::FreeVideoItemData(pClip);
        }
        m_model.removeRow(nRow);
        nLastRow = nRow;
    }
    if (nLastRow >= 0 && m_model.rowCount() > 0) {
        const int nSelect = std::min(nLastRow, m_model.rowCount() - 1);
        const QModelIndex index = m_model.index(nSelect, 0);
        m_pThumbView->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        CurrentView()->scrollTo(index);
    }
    AfterClipsChanged();
}

// Selecting in the shared selection model makes every row a target for RemoveSelected.
void CVideoClipsPage::RemoveAll()
{
    m_pThumbView->selectAll();
    RemoveSelected();
}

void CVideoClipsPage::StopVideoPreview()
{
    if (CVideoAlbumPreviewContainer* pPreview = GetUIContext().m_pVideoAlbumPreviewPage)
        pPreview->StopPreview();
}

// Called after removals even when no row was selected, so the album list and the main window are
// refreshed either way.
void CVideoClipsPage::AfterClipsChanged()
{
    if (CAlbumEditorDlg* pEditor = Editor())
        pEditor->InvalidateAlbumList();
    ::PostMessage(CDVDProject::GetGlobalMainHWnd(), WM_DISC_CONTENT_CHANGED, 0, 0);
    UpdateButtons();
}

// Selects every row whose clip pointer is in the list and scrolls to each one in turn, so the last
// match ends up in view. The earlier selection is dropped first.
void CVideoClipsPage::SelectClips(const std::vector<_DV_LIST_ITEM_DATA*>& clips)
{
    const std::set<const _DV_LIST_ITEM_DATA*> wanted(clips.begin(), clips.end());
    QItemSelectionModel* pSelection = m_pThumbView->selectionModel();
    pSelection->clearSelection();
    for (int nRow = 0; nRow < m_model.rowCount(); ++nRow)
        if (wanted.count(ClipAt(nRow))) {
            const QModelIndex index = m_model.index(nRow, 0);
            pSelection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            CurrentView()->scrollTo(index);
        }
    UpdateButtons();
}

// A row with no clip passes a null position to the album. FillList drops the selection, so the
// moved clips are reselected by pointer afterwards.
void CVideoClipsPage::MoveSelectedBefore(int nRow)
{
    CDVDAlbumMovie* pAlbum = Album();
    const std::vector<_DV_LIST_ITEM_DATA*> clips = SelectedClips();
    if (!pAlbum || clips.empty())
        return;
    pAlbum->MoveVideoItemPos(ClipAt(nRow), clips);
    FillList(pAlbum);
    SelectClips(clips);
}

// The album returns the new copies in copies; after the refill, those copies are selected rather
// than the originals.
void CVideoClipsPage::DuplicateSelectedBefore(int nRow)
{
    CDVDAlbumMovie* pAlbum = Album();
    const std::vector<_DV_LIST_ITEM_DATA*> clips = SelectedClips();
    if (!pAlbum || clips.empty())
        return;
    CVideoItemPtrList copies;
    pAlbum->DuplicateVideoItemToPos(clips, ClipAt(nRow), copies);
    FillList(pAlbum);
    SelectClips(copies);
}

// Command ids the page does not know are ignored.
void CVideoClipsPage::OnCommand(int nCommand)
{
    switch (nCommand) {
    case kCmdRemove: RemoveSelected(); break;
    case kCmdRemoveAll: RemoveAll(); break;
    case kCmdSelectAll: SelectAll(); break;
    case kCmdDetails: SetDetailsView(); break;
    case kCmdThumbnails: SetThumbnailView(); break;
    default: break;
    }
}

// Button 0 passes true to AddExploreFiles and button 1 passes false; other indexes do nothing.
void CVideoClipsPage::OnButtonBar(int nButton)
{
    switch (nButton) {
    case 0: OnAddFiles(); break;
    case 1: OnAddAllFiles(); break;
    case kRemoveButton: RemoveSelected(); break;
    default: break;
    }
}

// Actions are matched by their data; submenus and separators are skipped. Remove needs a
// selection, and Remove All and Select All need at least one row.
void CVideoClipsPage::OnInitMenuPopup(QMenu& menu) const
{
    const bool bItems = m_model.rowCount() > 0;
    for (QAction* pAction : menu.actions()) {
        if (pAction->menu() || pAction->isSeparator())
            continue;
        switch (pAction->data().toInt()) {
        case kCmdRemove: pAction->setEnabled(m_pThumbView->selectionModel()->hasSelection()); break;
        case kCmdRemoveAll:
        case kCmdSelectAll: pAction->setEnabled(bItems); break;
        case kCmdDetails:
        case kCmdThumbnails: {
            // Only the view shown carries a mark.
            const bool bShown = (pAction->data().toInt() == kCmdThumbnails) == m_bThumbnailView;
            pAction->setCheckable(bShown);
            pAction->setChecked(bShown);
            break;
        }
        default: break;
        }
    }
}

// A zero result from the popup runs no command.
void CVideoClipsPage::ShowContextMenu(QPoint globalPoint)
{
    // The organize page's clips popup.
    if (const unsigned nCommand =
            TrackEditorPopup(this, kEditorVideoClipsPopup, globalPoint, [this](QMenu& menu) { OnInitMenuPopup(menu); }))
        OnCommand(int(nCommand));
}

// Skin colour 0 holds red in its lowest byte, green in the next and blue in the third. For
// example, 0x00336699 fills with red 0x99, green 0x66 and blue 0x33.
void CVideoClipsPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const uint32_t cr = GetSkinColor(0);
    painter.fillRect(rect(), QColor(int(cr & 0xFF), int(cr >> 8 & 0xFF), int(cr >> 16 & 0xFF)));
}

// Message events are consumed even when their message is neither the bar's nor WM_COMMAND. For
// both known messages, wParam carries the button index or the command id.
bool CVideoClipsPage::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    if (message.nMessage == kMsgButtonBar)
        OnButtonBar(int(message.wParam));
    else if (message.nMessage == ui::WM_COMMAND)
        OnCommand(int(message.wParam));
    return true;
}
