/*
 * Runs the photo configuration dialog: a thumbnail list of an album's photos on the left, and on
 * the right a canvas or custom pan-zoom page, navigator and preview bars, a tab bar and a stack of
 * edit pages. Selecting list rows queues them in m_pendingSelection. OnIdleUpdate, called from a
 * zero-delay timer and a 100 ms timer, loads the front queued row's photo into the canvas and
 * pages through SelectPhoto and GivePhotoToPages. The skin bars and the tab bar report through
 * messages handled in event(). RunPhotoEditor builds the dialog and calls SetCurrentImage and
 * OnInitDialog before exec; closing commits edits and saves the font and last tab.
 */
#include "editing/photo_config_dlg.h"

#include "editing/clipart_page.h"
#include "editing/custom_panzoom_page.h"
#include "editing/duration_page.h"
#include "editing/panzoom_page.h"
#include "editing/photo_edit_canvas.h"
#include "editing/photo_edit_page.h"
#include "editing/process_page.h"
#include "editing/subtitle_page.h"
#include "editing/text_page.h"

#include "preview/album_preview_container.h"
#include "previewcore/preview_messages.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "shellcore/app_settings.h"
#include "shellcore/registry.h"
#include "shellcore/shell_format.h"
#include "shellcore/shell_globals.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "ui/command_routing.h"
#include "ui/ctrl_id.h"
#include "ui/cximage_qimage.h"
#include "ui/gdi_geometry.h"
#include "ui/main_skin.h"
#include "ui/minor_skin.h"
#include "ui/message_event.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Message numbers handled in event(); the bars are told which one to send.
constexpr UINT WM_FILL_PHOTO_LIST = 4128;
constexpr UINT WM_TAB_CHOSEN = 2305;
constexpr UINT WM_NAV_BAR = 2561;
constexpr UINT WM_PREVIEW_BAR = 2562;
constexpr UINT WM_STOP_BAR = 2563;
constexpr const char* kGeneralSection = "General";
constexpr const char* kPhotoOperSubIndex = "PhotoOperSubIndex";
constexpr int kNavBarId = 1320;
constexpr int kPreviewBarId = 1479;
constexpr int kStopBarId = 1480;
constexpr int kTabBarId = 1304;
// The first string of each bar's tooltips.
constexpr int kNavTips = 198;
constexpr int kPreviewTip = 269;
constexpr int kStopTip = 144;

// Returns page 0 when the registry can't be opened or the value is missing; a stored value may be
// any int, so callers wrap it into range.
int ReadStartPage()
{
    CXKRegistrySP registry;
    int32_t nPage = 0;
    CXKRegistry* pRegistry = registry.Create(0, 1);
    if (!pRegistry || !pRegistry->OpenKey(kGeneralSection) || !pRegistry->Read(kPhotoOperSubIndex, nPage, 0))
        return 0;
    return nPage;
}

void WriteStartPage(int nPage)
{
    CXKRegistrySP registry;
    CXKRegistry* pRegistry = registry.Create(0, 0);
    // Nothing is written if the key can't be created.
    if (pRegistry && pRegistry->CreateKey(kGeneralSection))
        pRegistry->Write(kPhotoOperSubIndex, int32_t(nPage));
}

// The list item's thumbnail: the photo's own, centred in a 104 x 78 cell.
QIcon ThumbnailIcon(CDVDImage& photo)
{
    QImage cell(104, 78, QImage::Format_RGB32);
    cell.fill(Qt::white);
    if (const std::shared_ptr<CxImage> thumb = photo.GetThumbnail(false, false)) {
        const QImage picture = ui::ToQImage(*thumb);
        QPainter painter(&cell);
        // A thumbnail larger than the cell gets negative offsets and is cropped evenly; with no
        // thumbnail the cell stays white.
        painter.drawImage((cell.width() - picture.width()) / 2, (cell.height() - picture.height()) / 2, picture);
    }
    return QIcon(QPixmap::fromImage(cell));
}

} // namespace

CPhotoConfigDlg::CPhotoConfigDlg(int bStartOnFirstPage, CDVDAlbumImage* pAlbum, QWidget* parent)
    : QDialog(parent), m_bStartOnFirstPage(bStartOnFirstPage), m_pAlbum(pAlbum)
{
    ui::SetCtrlId(this, IDD);
    setWindowTitle("Photo Configuration");
    setAutoFillBackground(true);
    QPalette colours = palette();
    // The background takes the same skin colour the edit pages use.
    colours.setColor(QPalette::Window, ui::ToQColor(GetSkinColor(CPhotoEditPage::kSkinColourKind)));
    setPalette(colours);

    m_pList = new QListWidget(this);
    ui::SetCtrlId(m_pList, 1021);
    m_pList->setViewMode(QListView::IconMode);
    m_pList->setIconSize({104, 78});
    // The grid cell is 10 pixels wider and 28 taller than the icon, leaving room around each icon
    // and for its number text.
    m_pList->setGridSize({114, 106});
    // Top-to-bottom flow without wrapping gives one vertical strip of thumbnails.
    m_pList->setFlow(QListView::TopToBottom);
    m_pList->setWrapping(false);
    m_pList->setMovement(QListView::Static);
    // Several rows may be selected, but OnIdleUpdate loads only one photo.
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setFixedWidth(140);

    m_pCanvas = new CPhotoEditCanvas(this);
    m_pCanvas->setMinimumSize(480, 300);
    // The custom page gets the address of m_pImage rather than its value.
    m_pCustomPage = new CPhotoEditOperCustomPanZoomPage(m_pCanvas->GetDisplayedPicture(), &m_pImage, this);
    // Holds the canvas and the custom pan-zoom page in one place; only one of them is shown at a
    // time.
    m_pCanvasPlace = new QStackedWidget(this);
    m_pCanvasPlace->addWidget(m_pCanvas);
    m_pCanvasPlace->addWidget(m_pCustomPage);

    CMinorSkin* pMinorSkin = GetSkinManager();
    CMainSkin* pMainSkin = GetMainSkin();
    const struct {
        CCoolButtonBar* pSkinBar;
        int nId;
        UINT nNotify;
        int nTips;
        CCoolButtonBar** ppBar;
    } bars[] = {
        {pMinorSkin ? &pMinorSkin->m_photoEditNavigatorButton : nullptr, kNavBarId, WM_NAV_BAR, kNavTips, &m_pNavBar},
        {pMinorSkin ? &pMinorSkin->m_photoEditPreviewPlayButton : nullptr, kPreviewBarId, WM_PREVIEW_BAR, kPreviewTip,
         &m_pPreviewBar},
        {pMinorSkin ? &pMinorSkin->m_photoEditPreviewStopButton : nullptr, kStopBarId, WM_STOP_BAR, kStopTip,
         &m_pStopBar},
    };
    for (const auto& bar : bars) {
        CCoolButtonBar* pBar = m_skinBars.Take(bar.pSkinBar);
        // Each bar gets its control id, its notify message to this dialog, the first of its
        // tooltips and a fixed size taken from the bar itself.
        ui::SetCtrlId(pBar, bar.nId);
        pBar->SetNotifyMessage(ui::WindowHandle(this), bar.nNotify);
        pBar->EnableToolTip(bar.nTips);
        pBar->setFixedSize(pBar->GetSize());
        *bar.ppBar = pBar;
    }
    auto* pNavRow = new QHBoxLayout;
    pNavRow->addWidget(m_pNavBar);
    // The Stop bar lies exactly over the Preview bar; the preview state shows one of them.
    auto* pPreviewPlace = new QWidget(this);
    // The holder is as large as the bigger bar, so swapping Preview for Stop never shifts the row.
    pPreviewPlace->setFixedSize(m_pPreviewBar->GetSize().expandedTo(m_pStopBar->GetSize()));
    for (CCoolButtonBar* pBar : {m_pPreviewBar, m_pStopBar}) {
        pBar->setParent(pPreviewPlace);
        pBar->move(0, 0);
    }
    pNavRow->addWidget(pPreviewPlace);
    pNavRow->addStretch();
    auto* pDone = new QPushButton("Done", this);
    ui::SetCtrlId(pDone, 1);
    connect(pDone, &QPushButton::clicked, this, &QDialog::accept);
    pNavRow->addWidget(pDone);

    // The skin's photo tab bar keeps its width; its height is the bar's tab height.
    m_pTabs = m_skinBars.Take(pMainSkin ? pMainSkin->GetPhotoToolBar() : nullptr);
    ui::SetCtrlId(m_pTabs, kTabBarId);
    m_pTabs->SetNotify(ui::WindowHandle(this), WM_TAB_CHOSEN);
    m_pTabs->setFixedHeight(m_pTabs->GetTabHeight());

    m_pTextPage = new CPhotoEditOperTextPage(&m_font, this);
    m_pClipArtPage = new CPhotoEditOperClipArtPage(this);
    m_pDurationPage = new CPhotoEditOperDurationPage(this);
    m_pPanZoomPage = new CPhotoEditOperPanZoomPage(this);
    m_pSubtitlePage = new CPhotoEditOperSubtitlePage(this);
    m_pProcessPage = new CPhotoEditOperProcessPage(this);
    m_pPages = new QStackedWidget(this);
    ui::SetCtrlId(m_pPages, 1209);
    // This order is the tab order: m_pPages is indexed by the tab bar's selection, so kPanZoomTab,
    // kTextTab and kClipArtTab must match these positions.
    for (QWidget* pPage : std::initializer_list<QWidget*>{m_pDurationPage, m_pPanZoomPage, m_pTextPage, m_pClipArtPage,
                                                          m_pSubtitlePage, m_pProcessPage}) {
        // The container is as high as the tallest page; the others keep their controls together at
        // its top, centred, instead of spreading them over bands of empty rows and columns.
        pPage->layout()->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        m_pPages->addWidget(pPage);
    }

    auto* pRight = new QVBoxLayout;
    pRight->addWidget(m_pCanvasPlace, 1);
    pRight->addLayout(pNavRow);
    pRight->addWidget(m_pTabs);
    pRight->addWidget(m_pPages);
    auto* pMain = new QHBoxLayout(this);
    pMain->addWidget(m_pList);
    pMain->addLayout(pRight, 1);
    // Over the canvas while it plays.
    m_pPreviewPage = new CAlbumPreviewContainer2Page(this);
    // Hidden until StartPreview places it over the canvas area.
    m_pPreviewPage->hide();

    connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] {
        // Each selected row not yet queued goes to the front; if selectedItems gives rows 2 then
        // 5, the queue becomes 5, 2 and row 5 is loaded.
        for (QListWidgetItem* pItem : m_pList->selectedItems()) {
            const int nRow = m_pList->row(pItem);
            if (std::find(m_pendingSelection.begin(), m_pendingSelection.end(), nRow) == m_pendingSelection.end())
                m_pendingSelection.insert(m_pendingSelection.begin(), nRow);
        }
        // The idle update loads the photo once the selection has settled.
        QTimer::singleShot(0, this, &CPhotoConfigDlg::OnIdleUpdate);
    });
    // The idle updates of the buttons that follow the canvas' selection.
    auto* pIdle = new QTimer(this);
    connect(pIdle, &QTimer::timeout, this, &CPhotoConfigDlg::OnIdleUpdate);
    // Polls every 100 ms, which also catches sprite changes made on the canvas.
    pIdle->start(100);
}

CPhotoConfigDlg::~CPhotoConfigDlg() = default;

void CPhotoConfigDlg::OnInitDialog()
{
    // Order matters: the pages get the album and photo before their OnInitDialog, and the pan-zoom
    // and custom pages are linked to each other before either initialises.
    m_pCanvas->SetShared(&m_fFactor, &m_font, m_pTextPage);
    m_pCanvas->SetAlbum(m_pAlbum);
    if (m_pAlbum)
        m_pCanvas->SetSlides(m_pAlbum->Get_nSlideCount(), m_pAlbum->IndexOf(m_pImage));
    m_pCanvas->SetImage(m_pImage);
    m_pCanvas->SetPicturesChanged([this] { m_pCustomPage->ReloadPreviews(); });
    m_pDurationPage->SetAlbum(m_pAlbum);
    m_pPanZoomPage->SetAlbum(m_pAlbum);
    m_pSubtitlePage->SetAlbum(m_pAlbum);
    GivePhotoToPages(m_pImage);
    m_pDurationPage->OnInitDialog();
    m_pPanZoomPage->SetCustomPage(m_pCustomPage);
    m_pCustomPage->SetPanZoomPage(m_pPanZoomPage);
    m_pPanZoomPage->OnInitDialog();
    m_pSubtitlePage->OnInitDialog();
    m_pProcessPage->OnInitDialog();
    m_pCustomPage->OnInitDialog();
    m_pTextPage->SetCanvas(m_pCanvas);
    m_pClipArtPage->SetCanvas(m_pCanvas);
    m_pProcessPage->SetCanvas(m_pCanvas);
    m_pTextPage->OnInitDialog();
    m_pClipArtPage->OnInitDialog();
    // Wraps a stored page into range: with a tab count of 6, a stored -1 gives ((-1 % 6) + 6) % 6
    // = 5.
    const int nStart = m_bStartOnFirstPage ? 0 : ((ReadStartPage() % kTabCount) + kTabCount) % kTabCount;
    m_pTabs->SetCurSel(nStart);
    m_pPages->setCurrentIndex(nStart);
    // On the pan-zoom tab the custom page takes the canvas' place.
    m_pCanvasPlace->setCurrentWidget(nStart == kPanZoomTab ? static_cast<QWidget*>(m_pCustomPage) : m_pCanvas);
    // FillPhotoList clears the pending queue, so the initial selection is not loaded a second
    // time.
    FillPhotoList();
    UpdateNavButtons();
    m_pCustomPage->ReloadPreviews();
    SetPreviewState(false);
    // The buttons that act on the selected object wait for one from the start, not from the first idle tick.
    m_pTextPage->UpdateCommandButtons();
    m_pClipArtPage->UpdateCommandButtons();
}

void CPhotoConfigDlg::StartPreview()
{
    // Without an album there is nothing to play.
    if (!m_pAlbum)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RefreshEditors(); // the canvas' edit goes into the photo the preview starts from
    SetPreviewState(true);
    // The preview page takes the canvas area's geometry and sits on top while that area is hidden.
    m_pPreviewPage->setGeometry(m_pCanvasPlace->geometry());
    m_pPreviewPage->raise();
    m_pPreviewPage->show();
    m_pCanvasPlace->hide();
    m_pPreviewPage->PlayFromImage(m_pAlbum, m_pImage);
    QApplication::restoreOverrideCursor();
}

void CPhotoConfigDlg::RefreshEditors()
{
    // The text edit is committed first, so the reload below sees it.
    m_pCanvas->CommitTextEdit();
    m_pCanvas->SetImage(m_pImage);
    GivePhotoToPages(m_pImage);
}

void CPhotoConfigDlg::StopPreview()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pPreviewPage->StopPreview();
    // The slide the preview stopped on becomes the selected row when the list has that row, and
    // OnIdleUpdate loads it now instead of on the next tick.
    const int nRow = m_pPreviewPage->GetCurrentSlideIndex();
    if (nRow >= 0 && nRow < m_pList->count()) {
        const int nSelected = FirstSelectedRow();
        if (nSelected >= 0)
            m_pList->item(nSelected)->setSelected(false);
        m_pList->item(nRow)->setSelected(true);
        OnIdleUpdate();
    }
    SetPreviewState(false);
    m_pCanvasPlace->setCurrentWidget(GetCurrentTab() == kPanZoomTab ? static_cast<QWidget*>(m_pCustomPage) : m_pCanvas);
    m_pCanvasPlace->show();
    m_pPreviewPage->hide();
    QApplication::restoreOverrideCursor();
}

void CPhotoConfigDlg::SetPreviewState(bool bPlaying)
{
    // The preview page is in this list too, so it is enabled only while playing.
    for (QWidget* pWindow : std::initializer_list<QWidget*>{m_pCanvas, m_pList, m_pTabs, m_pTextPage, m_pClipArtPage,
                                                            m_pDurationPage, m_pPanZoomPage, m_pSubtitlePage,
                                                            m_pProcessPage, m_pCustomPage, m_pPreviewPage})
        pWindow->setEnabled(!bPlaying);
    if (bPlaying) {
        m_pNavBar->DisableAllButtons(true);
    } else {
        // Everything is enabled first, then UpdateNavButtons disables what doesn't apply to the
        // current row.
        m_pNavBar->EnableAllButtons(true);
        UpdateNavButtons();
    }
    m_pTabs->update();
    // Only one of Preview and Stop is visible, in the shared holder.
    m_pPreviewBar->setVisible(!bPlaying);
    m_pStopBar->setVisible(bPlaying);
    if (bPlaying) {
        m_pPreviewBar->DisableAllButtons(true);
        m_pStopBar->EnableAllButtons(true);
    } else {
        m_pPreviewBar->EnableAllButtons(true);
        m_pStopBar->DisableAllButtons(true);
    }
}

void CPhotoConfigDlg::GivePhotoToPages(CDVDImage* pImage)
{
    m_pDurationPage->SetCurrentImage(pImage);
    m_pPanZoomPage->SetCurrentImage(pImage);
    m_pProcessPage->SetCurrentImage(pImage);
    m_pSubtitlePage->SetCurrentImage(pImage);
}

std::vector<CDVDImage*> CPhotoConfigDlg::ListedPhotos() const
{
    std::vector<CDVDImage*> photos;
    if (!m_pAlbum)
        return photos;
    const CDVDImageArray& all = m_pAlbum->GetDVDImageArray();
    // A subset of one entry or none lists the whole album, and entries outside the album are
    // skipped: subset {3, 7, 99} with 20 photos lists photos 3 and 7.
    if (m_subset.size() > 1) {
        for (int32_t nIndex : m_subset)
            if (nIndex >= 0 && nIndex < all.GetCount())
                photos.push_back(all[nIndex]);
    } else {
        for (int i = 0; i < all.GetCount(); ++i)
            photos.push_back(all[i]);
    }
    return photos;
}

void CPhotoConfigDlg::FillPhotoList()
{
    if (!m_pAlbum)
        return;
    // Blocking signals keeps setSelected below from queueing rows; the queue is then cleared.
    const QSignalBlocker quiet(m_pList);
    m_pList->clear();
    for (CDVDImage* pPhoto : ListedPhotos()) {
        const int nIndex = m_pAlbum->IndexOf(pPhoto);
        // The label is the photo's 1-based album position in four digits: index 6 gives "0007".
        auto* pItem = new QListWidgetItem(ThumbnailIcon(*pPhoto), QString::asprintf("%04d", nIndex + 1), m_pList);
        // The row keeps the photo pointer; OnIdleUpdate and RedrawSelectedItems read it back.
        pItem->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pPhoto)));
        const std::string& strPath = pPhoto->Get_strPathName();
        pItem->setToolTip(QString::fromStdString(strPath));
        if (pPhoto == m_pImage) {
            pItem->setSelected(true);
            // NoUpdate makes the row current without touching the selection.
            m_pList->setCurrentItem(pItem, QItemSelectionModel::NoUpdate);
            m_pList->scrollToItem(pItem);
        }
    }
    m_pendingSelection.clear();
}

int CPhotoConfigDlg::FirstSelectedRow() const
{
    for (int i = 0; i < m_pList->count(); ++i)
        if (m_pList->item(i)->isSelected())
            return i;
    // -1 when no row is selected.
    return -1;
}

void CPhotoConfigDlg::OnIdleUpdate()
{
    if (!m_pendingSelection.empty()) {
        // Only the front row, the newest newly selected one, is loaded; the rest of the queue is
        // dropped.
        const int nRow = m_pendingSelection.front();
        m_pendingSelection.clear();
        if (nRow >= 0 && nRow < m_pList->count()) {
            SelectPhoto(static_cast<CDVDImage*>(m_pList->item(nRow)->data(Qt::UserRole).value<void*>()), false);
            // The sprite count is reset for the new photo, so the check below doesn't redraw
            // thumbnails just because the photo changed.
            m_nSpriteCount = m_pImage ? m_pImage->Get_nSprintCount() : 0;
            m_pCustomPage->ReloadPreviews();
        }
    }
    // A changed sprite count on the current photo refreshes the selected rows' thumbnails.
    if (m_pImage && m_pImage->Get_nSprintCount() != m_nSpriteCount) {
        m_nSpriteCount = m_pImage->Get_nSprintCount();
        RedrawSelectedItems();
    }
    m_pTextPage->UpdateCommandButtons();
    m_pClipArtPage->UpdateCommandButtons();
}

void CPhotoConfigDlg::RedrawSelectedItems()
{
    for (QListWidgetItem* pItem : m_pList->selectedItems())
        if (auto* pPhoto = static_cast<CDVDImage*>(pItem->data(Qt::UserRole).value<void*>()))
            pItem->setIcon(ThumbnailIcon(*pPhoto));
}

void CPhotoConfigDlg::SelectPhoto(CDVDImage* pImage, bool bForce)
{
    // bForce reloads even when the photo is null or already current.
    if (!bForce && (!pImage || pImage == m_pImage))
        return;
    m_pCanvas->CommitTextEdit();
    // Before switching, an outgoing image whose type is not Photo gets UpdateCookie and the
    // selected rows' thumbnails are redrawn.
    if (m_pImage && m_pImage->Get_nImageType() != CDVDImage::Photo) {
        m_pImage->UpdateCookie();
        RedrawSelectedItems();
    }
    m_pImage = pImage;
    if (m_pAlbum)
        m_pCanvas->SetSlides(m_pAlbum->Get_nSlideCount(), m_pAlbum->IndexOf(pImage));
    m_pCanvas->SetImage(pImage);
    GivePhotoToPages(pImage);
    UpdateNavButtons();
}

void CPhotoConfigDlg::UpdateNavButtons()
{
    const auto enable = [this](std::initializer_list<int> buttons, bool bEnable) {
        for (int i : buttons)
            if (bEnable)
                m_pNavBar->EnableButton(i, true);
            else
                m_pNavBar->DisableButton(i, true);
    };
    if (!m_pImage || !m_pAlbum) {
        // With no photo or album every navigator button is disabled.
        enable({kFirst, kPrevious, kNext, kLast, kRotateRight, kRotateLeft, kReload}, false);
        return;
    }
    enable({kRotateRight, kRotateLeft, kReload}, true);
    const int nFirst = FirstSelectedRow();
    // The last row is the subset's last when two or more photos are listed, otherwise the album's
    // last slide: 12 slides and no subset give 11. With nothing selected nFirst is -1, so every
    // movement button stays enabled.
    const int nLast = m_subset.size() >= 2 ? int(m_subset.size()) - 1 : m_pAlbum->Get_nSlideCount() - 1;
    enable({kFirst, kPrevious}, nFirst != 0);
    enable({kNext, kLast}, nFirst != nLast);
}

void CPhotoConfigDlg::Navigate(int nButton)
{
    const int nCount = m_pList->count();
    // First and Last select the end row without clearing other selected rows.
    if (nButton == kFirst || nButton == kLast) {
        if (nCount == 0) {
            QApplication::beep();
        } else {
            QListWidgetItem* pItem = m_pList->item(nButton == kFirst ? 0 : nCount - 1);
            pItem->setSelected(true);
            m_pList->scrollToItem(pItem);
        }
    } else if (nButton == kPrevious || nButton == kNext) {
        const int nRow = FirstSelectedRow();
        const int nTarget = nRow + (nButton == kNext ? 1 : -1);
        // With nothing selected, or at either end, Previous and Next only beep.
        if (nRow < 0 || nTarget < 0 || nTarget >= nCount) {
            QApplication::beep();
        } else {
            m_pList->item(nRow)->setSelected(false);
            m_pList->item(nTarget)->setSelected(true);
            m_pList->scrollToItem(m_pList->item(nTarget));
        }
    } else if (nButton == kRotateRight || nButton == kRotateLeft) {
        RotatePhoto(nButton == kRotateRight);
    }
    // Buttons numbered up to kLast load the new selection now instead of waiting for the idle
    // timer.
    if (nButton <= kLast) {
        OnIdleUpdate();
        UpdateNavButtons();
    }
    // The custom page's previews are reloaded after every button, rotation included.
    m_pCustomPage->ReloadPreviews();
}

bool CPhotoConfigDlg::OnCommand(int nCommandId)
{
    // The previous/next and rotate commands do what the navigator's buttons do.
    static constexpr struct {
        int nCommandId;
        NavButton button;
    } kCommands[] = {{1384, kPrevious}, {1084, kNext}, {1395, kRotateRight}, {1396, kRotateLeft}};
    for (const auto& command : kCommands) {
        if (command.nCommandId == nCommandId) {
            Navigate(command.button);
            return true;
        }
    }
    return false;
}

void CPhotoConfigDlg::RotatePhoto(bool bRight)
{
    if (!m_pImage)
        return;
    // A left turn is sent as 270 degrees to the right, and the sum is passed to Put_nRotateAngle
    // as is.
    const int nTurn = bRight ? 90 : 270;
    m_pImage->Put_nRotateAngle(m_pImage->Get_nRotateAngle() + nTurn);
    // The canvas is rotated at once; the list redraw is posted, so it runs after this call
    // returns.
    ui::SendMessage(m_pCanvas, CPhotoEditCanvas::WM_ROTATE_PICTURES, nTurn, 0);
    ui::PostMessage(this, CPhotoEditOperProcessPage::WM_REDRAW_PHOTO_LIST, 0, 0);
}

int CPhotoConfigDlg::GetCurrentTab() const
{
    return m_pTabs->GetCurSel();
}

void CPhotoConfigDlg::ShowTab(int nTab)
{
    m_pCanvas->CommitTextEdit();
    // Wraps any tab number into range, negative ones included.
    nTab = ((nTab % kTabCount) + kTabCount) % kTabCount;
    m_pTabs->SetCurSel(nTab);
    m_pPages->setCurrentIndex(nTab);
    m_pCanvasPlace->setCurrentWidget(nTab == kPanZoomTab ? static_cast<QWidget*>(m_pCustomPage) : m_pCanvas);
}

bool CPhotoConfigDlg::event(QEvent* event)
{
    // Anything that isn't a routed message goes to QDialog.
    if (event->type() != ui::MessageEvent::EventType())
        return QDialog::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    switch (message.nMessage) {
    case WM_FILL_PHOTO_LIST: FillPhotoList(); break;
    case WM_TAB_CHOSEN: ShowTab(int(message.wParam)); break;
    case CPhotoEditCanvas::WM_SPRITE_SELECTED: {
        const CDVDImageSprite* pSprite = m_pCanvas->GetSelectedSprite();
        // A text sprite picks the text tab and a props sprite the clip-art tab; any other sprite,
        // or none, leaves the tab as it is.
        const int nTab = !pSprite                                    ? -1
                         : pSprite->IsKindOf(CDVDImageSprite::Text)  ? kTextTab
                         : pSprite->IsKindOf(CDVDImageSprite::Props) ? kClipArtTab
                                                                     : -1;
        if (nTab >= 0 && nTab != GetCurrentTab())
            ShowTab(nTab);
        break;
    }
    case CPhotoEditOperProcessPage::WM_REDRAW_PHOTO_LIST: RedrawSelectedItems(); break;
    case WM_NAV_BAR: Navigate(int(message.wParam)); break;
    case WM_PREVIEW_BAR: StartPreview(); break;
    case WM_STOP_BAR: StopPreview(); break;
    case WM_PREVIEW_COMMAND:
        // Playback stops when the music ends or when everything has played; other preview commands
        // are ignored.
        if (message.wParam == kPreviewFinishedMusic || message.wParam == kPreviewFinishedAll)
            StopPreview();
        break;
    // The event is accepted only when the command was one of ours, though event() still returns
    // true.
    case ui::WM_COMMAND: event->setAccepted(OnCommand(int(message.wParam))); break;
    default: return QDialog::event(event);
    }
    return true;
}

void CPhotoConfigDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape belongs to the canvas and its caption editor, never to the dialog.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void CPhotoConfigDlg::StoreAndSave()
{
    m_pCanvas->CommitTextEdit();
    if (m_pImage && m_pImage->Get_nImageType() != CDVDImage::Photo) {
        m_pImage->UpdateCookie();
        RedrawSelectedItems();
    }
    // The pages are given no photo; the pan-zoom page stores its controls into the outgoing photo
    // when its image is swapped.
    GivePhotoToPages(nullptr);
    m_pSubtitlePage->SaveAlbumFont();
    CTextFontSettings& settings = GetAppSettings().m_textFont;
    settings.m_font = m_font;
    settings.Save();
    // The current tab is remembered for the next opening.
    WriteStartPage(GetCurrentTab() % kTabCount);
}

void CPhotoConfigDlg::done(int nResult)
{
    // Runs for every close through done, whether accepted or rejected, so edits are always
    // committed and the settings saved.
    StoreAndSave();
    QDialog::done(nResult);
}

int RunPhotoEditor(CDVDProject& project, int nAlbum, int nPhoto, bool bStartOnFirstPage,
                   const std::vector<int32_t>& subset, QWidget* parent)
{
    const CDVDAlbumArray& albums = project.GetDVDAlbumArray();
    // Returns -1 for an album index out of range, a non-image album or a photo index out of range.
    if (nAlbum < 0 || nAlbum >= albums.GetCount() || !albums[nAlbum]->IsImageAlbum())
        return -1;
    auto* pAlbum = static_cast<CDVDAlbumImage*>(albums[nAlbum]);
    if (nPhoto < 0 || nPhoto >= pAlbum->Get_nSlideCount())
        return -1;
    CPhotoConfigDlg dlg(bStartOnFirstPage, pAlbum, parent);
    // The subset is set before OnInitDialog, so FillPhotoList and UpdateNavButtons use it.
    dlg.m_subset = subset;
    dlg.SetCurrentImage(pAlbum->GetDVDImageArray()[nPhoto]);
    dlg.OnInitDialog();
    const int nResult = dlg.exec();
    // The album's active image becomes the last photo shown, whatever the dialog's result.
    pAlbum->Set_pActiveDVDImage(dlg.GetCurrentImage());
    pAlbum->Set_bFirstTransActive(1);
    return nResult;
}
