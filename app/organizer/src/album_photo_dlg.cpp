/*
 * Shows an album's slides as a QTreeWidget with one row per slide, and stores each slide's pointer
 * in its row. A thumbnail view built over the same list can stand in for it, and both share the
 * same rows and selection. FillPhotoList rebuilds the rows from the album. A background loader
 * then walks a snapshot of the rows' slides and hands each result back to the GUI thread, where it
 * fills the row's columns and thumbnail. A generation counter ties results to the walk that
 * produced them, so stopping or refilling drops late ones. The page registers itself in the shared
 * UI context, and its selection drives the album's active slide and the edit bar.
 */
#include "organizer/album_photo_dlg.h"

#include "organizer/album_editor_dlg.h"
#include "organizer/organizer_ids.h"

#include "core/log.h"
#include "editing/photo_config_dlg.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "ui/ctrl_id.h"
#include "ui/cximage_qimage.h"
#include "ui/drag_source.h"
#include "ui/localize_dialog.h"
#include "ui/main_skin.h"
#include "ui/message_event.h"
#include "ui/skin_misc_bitmaps.h"
#include "ui/virtual_key.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "cximage/ximage.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Holds one width per column, in the same order as kColumnNames. The constructor indexes both
// arrays by column up to kColumnCount.
constexpr int kColumnWidths[] = {50, 160, 68, 140, 100, 214};
const char* const kColumnNames[] = {"#", "Name", "Size", "Photo/File Date", "Dimensions", "Path"};

// While the loader is stopped the page's events keep flowing; input is dropped unless allowed.
void PumpWhileWaiting(bool bAllowInput)
{
    QCoreApplication::processEvents(bAllowInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

} // namespace

int CAlbumPhotoDlg::LoadList::GetItemCount() const
{
    return int(m_photos.size());
}

// An index outside the snapshot yields null, and ApplyLoadResult drops a null result.
CDVDImage* CAlbumPhotoDlg::LoadList::GetItemPhoto(int nItem) const
{
    return nItem >= 0 && nItem < int(m_photos.size()) ? m_photos[size_t(nItem)] : nullptr;
}

// m_runEditor defaults to RunPhotoEditor, and EditPhotos always opens the editor through it.
CAlbumPhotoDlg::CAlbumPhotoDlg(CMainSkin* pSkin, QWidget* parent)
    : QWidget(parent), m_pSkin(nullptr), m_runEditor(RunPhotoEditor),
      m_loader(true, kDate, kDimensions, kName, kSize, kPath)
{
    TheLog().WriteLine("AlbumPhotoDlg begin to initalize ...");
    ui::SetCtrlId(this, kIddAlbumPhoto);
    // The loader calls this pump while a stop waits for it, so the page keeps processing events
    // during the wait.
    m_loader.SetWaitPump(PumpWhileWaiting);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pList = new CPhotoListCtrl(this);
    ui::SetCtrlId(m_pList, 1022);
    m_pList->setColumnCount(kColumnCount);
    QStringList headers;
    for (const char* pszName : kColumnNames)
        headers << pszName;
    m_pList->setHeaderLabels(headers);
    for (int i = 0; i < kColumnCount; ++i)
        m_pList->setColumnWidth(i, kColumnWidths[i]);
    m_pList->headerItem()->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
    m_pList->header()->setSectionsClickable(true);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->SetEmptyHint(false, IDS_PHOTO_LIST_HINT);
    layout->addWidget(m_pList, 1);
    // The thumbnail view is built on the list, so it shows the same rows and selection.
    m_pThumbs = new CPhotoThumbView(m_pList, this);
    layout->addWidget(m_pThumbs, 1);
    // The page starts with the thumbnails shown and the list hidden.
    m_pList->hide();
    LocalizeDialog(this, kIddAlbumPhoto);
    m_pDragSource = std::make_unique<CListCtrlDragSource>(this, false);
    // Other pages reach this page and its list through these entries. The destructor clears them
    // only if they still point here.
    GetUIContext().m_pAlbumPhotoPage = this;
    GetUIContext().m_pPhotoListView = m_pList;
    connect(m_pList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnRowSelectionChanged(); });
    connect(m_pList->header(), &QHeaderView::sectionClicked, this, [this](int nColumn) { OnColumnClick(nColumn); });
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_pList), static_cast<QAbstractItemView*>(m_pThumbs)})
        connect(view, &QAbstractItemView::doubleClicked, this, [this] {
            if (m_pList->topLevelItemCount() > 0)
                EditPhotos(0);
        });
    m_pList->SetBeginDragHandler([this](QPoint point) { OnBeginDrag(point); });
    m_pThumbs->SetBeginDragHandler([this](QPoint point) { OnBeginDrag(point); });
    AttachEditBar(pSkin);
    UpdateEditBar();
    TheLog().WriteLine("AlbumPhotoDlg finish to initalize ...");
}

// Attaches the bar once; a later call only records the skin. The skin sends the bar's button
// presses to this page as kMsgEditBar, and event() passes them to OnEditBar. The bar goes at the
// top of the layout, above the views.
void CAlbumPhotoDlg::AttachEditBar(CMainSkin* pSkin)
{
    m_pSkin = pSkin;
    if (!m_pSkin || m_pEditBar)
        return;
    CCoolButtonBar* bar = m_pSkin->GetEditButtonBar();
    m_pSkin->SetEditButtonBarNotify(ui::WindowHandle(this), kMsgEditBar);
    bar->setFixedHeight(30);
    m_pEditBar = bar;
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
    UpdateEditBar();
}

CAlbumPhotoDlg::~CAlbumPhotoDlg()
{
    // The loader is not waited for here: a wait that pumps events would deliver them to this page and
    // its children half destroyed. Its own destructor joins it without pumping, before the list it walks
    // goes.
    UIContext& context = GetUIContext();
    // Clears the registration only while it still names this page, so a newer page's registration
    // is kept.
    if (context.m_pAlbumPhotoPage == this) {
        context.m_pAlbumPhotoPage = nullptr;
        context.m_pPhotoListView = nullptr;
    }
    // The bar is unparented so that Qt does not delete the skin's bar along with this page.
    if (m_pEditBar)
        m_pEditBar->setParent(nullptr);
}

void CAlbumPhotoDlg::SetMiscBitmaps(const CSkinMiscBitmaps* pBitmaps)
{
    // Without bitmaps, the thumbnails get an empty look.
    m_look = {};
    if (pBitmaps)
        m_look = {&pBitmaps->m_photoFrames, &pBitmaps->m_placeholder, &pBitmaps->m_statusIcons};
    m_pThumbs->SetLook(m_look);
    m_pThumbs->viewport()->update();
}

QAbstractItemView* CAlbumPhotoDlg::GetVisibleView() const
{
    return m_bThumbnailView ? static_cast<QAbstractItemView*>(m_pThumbs) : m_pList;
}

void CAlbumPhotoDlg::SetThumbnailView(bool bThumbnails)
{
    // Does nothing when the view is already the one asked for.
    if (bThumbnails == m_bThumbnailView)
        return;
    m_bThumbnailView = bThumbnails;
    m_pThumbs->setVisible(bThumbnails);
    m_pList->setVisible(!bThumbnails);
    if (!bThumbnails) {
        // The last column takes the room the others leave.
        int nWidth = 0;
        for (int i = 0; i < kColumnCount; ++i)
            nWidth += m_pList->columnWidth(i);
        const int nClient = m_pList->viewport()->width();
        // Example: the default widths sum to 732. With a viewport 900 wide, Path grows by 168,
        // from 214 to 382. A list already wider than the viewport is left as it is.
        if (nWidth < nClient)
            m_pList->setColumnWidth(kPath, m_pList->columnWidth(kPath) + nClient - nWidth);
    }
    // Keeps the current row in view across the switch.
    if (const QModelIndex current = m_pList->currentIndex(); current.isValid())
        GetVisibleView()->scrollTo(current);
}

CAlbumEditorDlg* CAlbumPhotoDlg::Editor() const
{
    return GetUIContext().m_pAlbumEditor;
}

// Formats the number with the given format, so "%04d" and 7 give "0007". With bKnownOnly and a
// zero width, only the number is returned, and a later load result fills the other columns. The
// path splits at its last slash or backslash, so "pics/a.jpg" gives name "a.jpg" and path "pics".
// With no separator, the whole string becomes the name and the path is empty.
std::vector<std::string> CAlbumPhotoDlg::RowTexts(CDVDImage& photo, int nNumber, const char* pszNumberFormat,
                                                  bool bKnownOnly)
{
    char szNumber[16];
    std::snprintf(szNumber, sizeof szNumber, pszNumberFormat, nNumber);
    std::vector<std::string> texts{szNumber};
    if (bKnownOnly && photo.Get_nPhotoWidth() == 0)
        return texts;
    const std::string& strPath = photo.Get_strPathName();
    const size_t nSep = strPath.find_last_of("/\\");
    texts.resize(kColumnCount);
    texts[kName] = nSep == std::string::npos ? strPath : strPath.substr(nSep + 1);
    texts[kSize] = CImageLoadManager::FormatFileSize(photo.Get_dwFileSize());
    texts[kDate] = photo.Get_strPhotoDateTime(false);
    texts[kDimensions] = CImageLoadManager::FormatDimensions(photo.Get_nPhotoWidth(), photo.Get_nPhotoHeight());
    texts[kPath] = nSep == std::string::npos ? std::string() : strPath.substr(0, nSep);
    return texts;
}

void CAlbumPhotoDlg::SetRowTexts(QTreeWidgetItem& row, const std::vector<std::string>& texts)
{
    // Only as many columns as there are texts get written, so a short list leaves the other
    // columns as they were.
    for (size_t i = 0; i < texts.size(); ++i)
        row.setText(int(i), QString::fromStdString(texts[i]));
    row.setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
}

CDVDImage* CAlbumPhotoDlg::PhotoOfRow(int nRow) const
{
    const QTreeWidgetItem* row = m_pList->topLevelItem(nRow);
    // The slide pointer is kept in column 0 under kSlideRole. A row outside the list yields null.
    return row ? reinterpret_cast<CDVDImage*>(row->data(0, photolist::kSlideRole).value<quintptr>()) : nullptr;
}

int CAlbumPhotoDlg::RowOfPhoto(const CDVDImage* pPhoto) const
{
    // A linear search that returns -1 when no row holds the slide.
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        if (PhotoOfRow(i) == pPhoto)
            return i;
    return -1;
}

std::vector<int> CAlbumPhotoDlg::SelectedRows() const
{
    std::vector<int> rows;
    // Collects rows in list order, so the last entry is the bottom-most selected row, which
    // OnRowSelectionChanged relies on.
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        if (m_pList->topLevelItem(i)->isSelected())
            rows.push_back(i);
    return rows;
}

void CAlbumPhotoDlg::SetAlbum(CDVDAlbumImage* pAlbum)
{
    // Setting the same album again does nothing, so its rows and selection stay as they are.
    if (pAlbum == m_pAlbum)
        return;
    FillPhotoList(pAlbum, 1);
    m_pAlbum = pAlbum;
}

void CAlbumPhotoDlg::FillPhotoList(CDVDAlbumImage* pAlbum, int bFlag)
{
    // The loader stops before the rows go, because its snapshot holds their slides.
    StopThumbnailLoader(bFlag);
    m_pAlbum = pAlbum;
    // While filling, OnRowSelectionChanged leaves the album's active slide alone, even as the
    // active row gets selected.
    m_bFilling = true;
    m_pList->clear();
    if (pAlbum) {
        const CDVDImageArray& photos = pAlbum->GetDVDImageArray();
        QTreeWidgetItem* active = nullptr;
        for (int i = 0; i < photos.GetCount(); ++i) {
            CDVDImage* pPhoto = photos.GetAt(i);
            auto* row = new QTreeWidgetItem;
            SetRowTexts(*row, RowTexts(*pPhoto, i + 1, "%04d", false));
            row->setData(0, photolist::kSlideRole, QVariant::fromValue(reinterpret_cast<quintptr>(pPhoto)));
            m_pList->addTopLevelItem(row);
            if (pPhoto == pAlbum->Get_pActiveDVDImage())
                active = row;
        }
        if (active) {
            active->setSelected(true);
            // Once the active slide's row is selected, the album's first-transition flag is
            // cleared.
            pAlbum->Set_bFirstTransActive(0);
            GetVisibleView()->scrollTo(m_pList->indexFromItem(active));
        }
        // The loader starts only when the album has slides.
        if (!photos.IsEmpty())
            RestartThumbnailLoader();
    }
    m_bFilling = false;
    UpdateEditBar();
}

void CAlbumPhotoDlg::FillPhotoListOfAlbum(int nIndex, int bFlag)
{
    CDVDProject* pProject = GetGlobalDVDProject();
    // An index outside the project, or an album that is not an image album, leaves the list
    // unchanged.
    if (!pProject || nIndex < 0 || nIndex >= pProject->GetAlbumCount())
        return;
    CDVDAlbumBase* pAlbum = pProject->GetDVDAlbumArray().GetAt(nIndex);
    if (pAlbum && pAlbum->IsImageAlbum())
        FillPhotoList(static_cast<CDVDAlbumImage*>(pAlbum), bFlag);
}

void CAlbumPhotoDlg::ClearSelection()
{
    m_pList->clearSelection();
    // Updates the registered page's bar, which need not be this page's.
    if (CAlbumPhotoDlg* page = GetUIContext().m_pAlbumPhotoPage)
        page->UpdateEditBar();
}

void CAlbumPhotoDlg::UpdateEditBar()
{
    // Buttons 2 to 6 need a selection, and buttons 7 and 8 need a project that is present and not
    // empty. The list's empty hint shows exactly when buttons 7 and 8 are off.
    const bool bSelected = !SelectedRows().empty();
    CDVDProject* pProject = GetGlobalDVDProject();
    const bool bAlbums = pProject && !pProject->Get_bEmpty();
    if (auto* bar = static_cast<CCoolButtonBar*>(m_pEditBar)) {
        for (int nButton = 2; nButton <= 6; ++nButton)
            bSelected ? bar->EnableButton(nButton, true) : bar->DisableButton(nButton, true);
        for (int nButton = 7; nButton <= 8; ++nButton)
            bAlbums ? bar->EnableButton(nButton, true) : bar->DisableButton(nButton, true);
    }
    m_bEmptyHint = !bAlbums;
    m_pList->SetEmptyHint(m_bEmptyHint, IDS_PHOTO_LIST_HINT);
    GetVisibleView()->viewport()->update();
}

void CAlbumPhotoDlg::RestartThumbnailLoader()
{
    // The walk covers the rows as they are now, those added or removed since the list was filled
    // included; the snapshot is taken while no walk reads it.
    StopThumbnailLoader(1);
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        m_loadList.m_photos.push_back(PhotoOfRow(i));
    // The generation is captured by value, so once a later stop bumps m_nLoadGeneration, this
    // walk's results fail the check below.
    const unsigned nGeneration = m_nLoadGeneration;
    QPointer<CAlbumPhotoDlg> self(this);
    m_loader.StartLoadImageThread(&m_loadList, [self, nGeneration](const CImageLoadResult& result) {
        // The list is the GUI thread's: the result goes there, and is dropped when the page went or
        // refilled its list meanwhile.
        QMetaObject::invokeMethod(
            self.data(),
            [self, nGeneration, result] {
                if (self && self->m_nLoadGeneration == nGeneration)
                    self->ApplyLoadResult(result);
            },
            Qt::QueuedConnection);
    });
}

void CAlbumPhotoDlg::StopThumbnailLoader(int bAllowInput)
{
    // The generation moves before the wait, so any results already queued from the walk being
    // stopped are discarded when they arrive.
    ++m_nLoadGeneration;
    m_loader.WaitForThreadTerminated(bAllowInput);
    // Slides may be freed once no walk runs: the snapshot holds none of them past this point.
    m_loadList.m_photos.clear();
}

void CAlbumPhotoDlg::ApplyLoadResult(const CImageLoadResult& result)
{
    // The walk numbers the slides as the list held them when it started; sorting moves rows since.
    CDVDImage* pPhoto = m_loadList.GetItemPhoto(result.nItem);
    // result.nItem indexes the snapshot, and the row is then found by its slide pointer.
    QTreeWidgetItem* row = m_pList->topLevelItem(RowOfPhoto(pPhoto));
    if (!pPhoto || !row)
        return;
    for (const auto& [nColumn, text] : result.columns)
        row->setText(nColumn, QString::fromStdString(text));
    // The thumbnail is scaled to fit kThumbnailRect with its aspect kept. A failed conversion
    // leaves the row's existing thumbnail unchanged.
    if (const std::shared_ptr<CxImage> pThumb = pPhoto->GetThumbnail(true, false)) {
        const QImage thumb = ui::ToQImage(*pThumb);
        if (!thumb.isNull())
            row->setData(0, photolist::kThumbnailRole,
                         thumb.scaled(photolist::kThumbnailRect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void CAlbumPhotoDlg::OnInsertBlankImage()
{
    if (CAlbumEditorDlg* editor = Editor())
        editor->AddBlankSlide(nullptr, 0);
    UpdateEditBar();
}

void CAlbumPhotoDlg::OnRowSelectionChanged()
{
    // Only while visible and not filling does the bottom-most selected row's slide become the
    // album's active slide. An empty selection clears the active slide, and the bar is updated in
    // every case.
    if (!m_bFilling && m_pAlbum && isVisible()) {
        const std::vector<int> rows = SelectedRows();
        m_pAlbum->Set_pActiveDVDImage(rows.empty() ? nullptr : PhotoOfRow(rows.back()));
        m_pAlbum->Set_bFirstTransActive(0);
    }
    UpdateEditBar();
}

bool CAlbumPhotoDlg::event(QEvent* event)
{
    // The other pages' messages arrive as MessageEvents, and every other event type goes to
    // QWidget.
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    switch (message.nMessage) {
    case kMsgEditBar: OnEditBar(int(message.wParam)); return true;
    case ui::WM_COMMAND: OnCommand(unsigned(message.wParam)); return true;
    case ui::WM_INITMENUPOPUP: OnInitMenuPopup(reinterpret_cast<QMenu*>(message.wParam)); return true;
    case CBufferedListCtrl::kKeyDownMessage:
        // The Delete key removes the selected photos, and any other key the list reports is
        // consumed.
        if (message.wParam == ui::VK_DELETE)
            OnCommand(kCmdRemovePhotos);
        return true;
    case WM_PROJECT_LOADED:
        StopThumbnailLoader(1);
        // The album is forgotten so that the next SetAlbum refills the list, even if it is given
        // the same pointer.
        m_pAlbum = nullptr;
        return true;
    case kMsgRestartThumbnails:
        RestartThumbnailLoader();
        GetVisibleView()->viewport()->update();
        return true;
    case kMsgEnableEditBar:
        if (m_pEditBar)
            m_pEditBar->setEnabled(message.wParam != 0);
        return true;
    default: return QWidget::event(event);
    }
}

void CAlbumPhotoDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_pAlbum)
        return;
    // Blocking the selection model's signals stops OnRowSelectionChanged from running while the
    // selection is reset. Without the block, clearing the selection on a visible page would null
    // the album's active slide before it is reselected here.
    const QSignalBlocker quiet(m_pList->selectionModel());
    m_pList->clearSelection();
    if (const int nRow = RowOfPhoto(m_pAlbum->Get_pActiveDVDImage()); nRow >= 0) {
        m_pList->topLevelItem(nRow)->setSelected(true);
        GetVisibleView()->scrollTo(m_pList->model()->index(nRow, 0));
    }
    // The bar goes with the selection the page shows, whatever chose it while the page was hidden.
    UpdateEditBar();
}
