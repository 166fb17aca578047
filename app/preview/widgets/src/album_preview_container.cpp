/*
 * Two preview pages, each hosting a CAlbumPreviewDlg. CAlbumPreviewContainer takes up to three
 * skin button bars (play from start, play from the current image, stop) and turns their
 * notifications and the main window's broadcasts into Play and StopPreview. It keeps the bars in
 * step: while playing only the stop bar is enabled, otherwise only the two play bars. It registers
 * itself and its preview in the UI context and clears those entries when it goes.
 * CAlbumPreviewContainer2Page is a framed page that plays an album from a given image and passes
 * finished-preview commands on to its parent.
 */
#include "preview/album_preview_container.h"

#include "core/log.h"
#include "korrin/album_base.h"
#include "korrin/dvd_project.h"
#include "previewcore/preview_geometry.h"
#include "previewcore/preview_messages.h"
#include "shellcore/shell_globals.h"
#include "ui/cool_button_bar.h"
#include "ui/ctrl_id.h"
#include "ui/gdi_geometry.h"
#include "ui/localize_dialog.h"
#include "ui/main_skin.h"
#include "ui/main_window_broadcasts.h"
#include "ui/message_event.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPainter>

namespace {

constexpr COLORREF kPreviewFrameColour = 0x640000; // RGB 0, 0, 100

bool IsWideProject()
{
    const CDVDProject* pProject = GetGlobalDVDProject();
    // Having no project counts as not wide, so the layout then uses the narrow shape.
    return pProject && const_cast<CDVDProject*>(pProject)->GetOptionsData()->optTVData.nCorrection == 2;
}

QRect ToQRect(const PreviewRect& r)
{
    return {r.x, r.y, r.nWidth, r.nHeight};
}

// Stops the preview under a wait cursor and shows its hint again.
void StopUnderWaitCursor(CAlbumPreviewDlg& preview)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    preview.Stop();
    preview.update();
    QApplication::restoreOverrideCursor();
}

} // namespace

CAlbumPreviewContainer::CAlbumPreviewContainer(CCoolButtonBar* pPlayBegin, CCoolButtonBar* pPlayCurrent,
                                               CCoolButtonBar* pStop, QWidget* parent, IPreviewClock* pClock,
                                               IPreviewTicker* pTicker)
    : QWidget(parent), m_pBars{pPlayBegin, pPlayCurrent, pStop}
{
    TheLog().WriteLine("AlbumPreviewContainer begin to initalize ...");
    ui::SetCtrlId(this, IDD);
    LocalizeDialog(this, IDD);
    // This entry and the slideshow-preview entry below are cleared in the destructor, but only if
    // they still point at this page and its preview.
    GetUIContext().m_pPreviewContainer = this;
    TheLog().WriteLine("AlbumPreviewContainer begin to initalize (1)...");
    // When the clock or the ticker is null, the preview makes and uses its own steady clock and
    // deadline ticker.
    m_pPreview = new CAlbumPreviewDlg(0, this, pClock, pTicker);
    m_pPreview->SetMenuShown(false);
    GetUIContext().m_pSlideshowPreview = m_pPreview;
    TheLog().WriteLine("AlbumPreviewContainer begin to initalize (2)...");
    const HWND hSelf = ui::WindowHandle(this);
    // Both arrays are indexed like m_pBars: 0 plays from the start, 1 plays from the current
    // image, 2 stops. SetPlayingState and layout.bars rely on this order.
    const int ids[] = {IDC_PLAY_BEGIN, IDC_PLAY_CURRENT, IDC_STOP};
    const UINT notifications[] = {WM_PREVIEW_BAR_PLAY_BEGIN, WM_PREVIEW_BAR_PLAY_CURRENT, WM_PREVIEW_BAR_STOP};
    for (int i = 0; i < 3; ++i) {
        // A null bar is skipped here and stays null in m_pBars, so every later use checks it.
        if (CCoolButtonBar* pBar = m_pBars[i]) {
            pBar->setParent(this);
            ui::SetCtrlId(pBar, ids[i]);
            pBar->resize(pBar->GetSize());
            pBar->EnableToolTip(0);
            // The bar posts its notification to this window. It comes back as a MessageEvent and
            // is handled in event().
            pBar->SetNotifyMessage(hSelf, notifications[i]);
            pBar->show();
        }
        if (i < 2)
            TheLog().WriteLine("AlbumPreviewContainer begin to initalize (3)...");
    }
    TheLog().WriteLine("AlbumPreviewContainer begin to initalize (4)...");
    // The page starts idle, with the play bars enabled and the stop bar disabled.
    SetPlayingState(false);
    TheLog().WriteLine("AlbumPreviewContainer finish to initalize ...");
    LayoutPreview();
}

CAlbumPreviewContainer::~CAlbumPreviewContainer()
{
    UIContext& context = GetUIContext();
    if (context.m_pPreviewContainer == this)
        context.m_pPreviewContainer = nullptr;
    if (context.m_pSlideshowPreview == m_pPreview)
        context.m_pSlideshowPreview = nullptr;
    // The bars belong to the skin, which outlives the page.
    for (CCoolButtonBar* pBar : m_pBars)
        if (pBar)
            pBar->setParent(nullptr);
}

void CAlbumPreviewContainer::SetPlayingState(bool bPlaying)
{
    for (int i = 0; i < 3; ++i) {
        if (!m_pBars[i])
            continue;
        // Enabling is on when the bar's role matches the state. Playing enables only the stop bar
        // (i == 2); idle enables only bars 0 and 1.
        if ((i == 2) == bPlaying)
            m_pBars[i]->EnableAllButtons(true);
        else
            m_pBars[i]->DisableAllButtons(true);
    }
}

void CAlbumPreviewContainer::Play(bool bFromStart)
{
    const CDVDProject* pProject = GetGlobalDVDProject();
    // The album list's selected row picks the album. Without a list the row is -1, and nothing
    // plays.
    const auto* pList = static_cast<const QListWidget*>(GetUIContext().m_pAlbumListBox);
    const int nSelected = pList ? pList->currentRow() : -1;
    // An out-of-range row returns before the bars change, so they stay idle.
    if (!pProject || nSelected < 0 || nSelected >= pProject->GetAlbumCount())
        return;
    SetPlayingState(true);
    // The start mode must be set before PlayAlbumAt reads it.
    m_pPreview->SetFromStart(bFromStart);
    m_pPreview->PlayAlbumAt(nSelected);
}

void CAlbumPreviewContainer::StopPreview()
{
    // The bars are reset even when nothing was playing, which makes StopPreview harmless to call
    // repeatedly.
    StopUnderWaitCursor(*m_pPreview);
    SetPlayingState(false);
}

void CAlbumPreviewContainer::LayoutPreview()
{
    // The preview box and the three bar boxes come from the page size and the wide flag. bars[i]
    // matches m_pBars[i].
    const AlbumPreviewLayout layout = LayoutAlbumPreviewContainer(width(), height(), IsWideProject());
    m_pPreview->setGeometry(ToQRect(layout.preview));
    for (int i = 0; i < 3; ++i)
        if (m_pBars[i])
            m_pBars[i]->setGeometry(ToQRect(layout.bars[i]));
    update();
}

bool CAlbumPreviewContainer::event(QEvent* event)
{
    // Only MessageEvents carry the posted messages. Every other event goes to the base class.
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    switch (message.nMessage) {
    case WM_PREVIEW_BAR_PLAY_BEGIN:
    case WM_PREVIEW_BAR_PLAY_CURRENT:
        // Only a wParam of 0 starts playback; other values are consumed and ignored. The stop bar
        // below follows the same rule.
        if (message.wParam == 0)
            Play(message.nMessage == WM_PREVIEW_BAR_PLAY_BEGIN);
        return true;
    case WM_PREVIEW_BAR_STOP:
        if (message.wParam == 0)
            StopPreview();
        return true;
    case WM_PREVIEW_COMMAND:
        // Only the "music finished" and "all finished" commands end the preview. Other preview
        // commands are consumed without action.
        if (message.wParam == kPreviewFinishedMusic || message.wParam == kPreviewFinishedAll)
            StopPreview();
        return true;
    case WM_PAGE_SHOWN:
    case WM_PREVIEW_ALBUM_SELECTED:
    case WM_PREVIEW_BEFORE_FULL_SCREEN:
    // Showing a page, selecting an album, going full screen and storing edits all stop the preview
    // first.
    case WM_STORE_PENDING_EDITS: StopPreview(); return true;
    // The preview gets the project-loaded message too, and it forgets its album on it.
    case WM_PROJECT_LOADED: ui::SendMessage(m_pPreview, message.nMessage, message.wParam, message.lParam); return true;
    case WM_TV_ASPECT_CHANGED: LayoutPreview(); return true;
    default: return QWidget::event(event);
    }
}

void CAlbumPreviewContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Both showing and hiding the page stop any running preview and reset the bars.
    StopPreview();
}

void CAlbumPreviewContainer::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    StopPreview();
}

void CAlbumPreviewContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPreview();
}

void CAlbumPreviewContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::ToQColor(GetSkinColor(2)));
}

CAlbumPreviewContainer2Page::CAlbumPreviewContainer2Page(QWidget* parent, IPreviewClock* pClock,
                                                         IPreviewTicker* pTicker)
    : QWidget(parent)
{
    ui::SetCtrlId(this, IDD);
    // The page's frame, behind the preview.
    m_pGroup = new QGroupBox(QStringLiteral("Preview"), this);
    LocalizeDialog(this, IDD);
    m_pPreview = new CAlbumPreviewDlg(0, this, pClock, pTicker);
    m_pPreview->SetMenuShown(false);
    LayoutPreview();
}

// Returns 0 only for a null album or image. Otherwise it returns 1, even when the album is not
// found in the project and nothing plays.
int CAlbumPreviewContainer2Page::PlayFromImage(CDVDAlbumBase* pAlbum, CDVDImage* pImage)
{
    if (!pAlbum || !pImage)
        return 0;
    // The image becomes the album's active one and the first-transition flag is set. The play
    // below is then not from the start.
    pAlbum->Set_pActiveDVDImage(pImage);
    pAlbum->Set_bFirstTransActive(1);
    m_pPreview->SetFromStart(false);
    const CDVDProject* pProject = GetGlobalDVDProject();
    const int nIndex = pProject ? pProject->IndexOfAlbum(pAlbum) : -1;
    if (nIndex >= 0 && nIndex <= pProject->GetAlbumCount())
        m_pPreview->PlayAlbumAt(nIndex);
    return 1;
}

int CAlbumPreviewContainer2Page::StopPreview()
{
    StopUnderWaitCursor(*m_pPreview);
    return 1;
}

void CAlbumPreviewContainer2Page::LayoutPreview()
{
    m_pGroup->setGeometry(rect());
    m_pPreview->setGeometry(ToQRect(LayoutPreviewContainer2Page(width(), height(), IsWideProject())));
    update();
}

bool CAlbumPreviewContainer2Page::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    switch (message.nMessage) {
    case WM_PREVIEW_COMMAND:
        // The preview is stopped before the parent hears that it finished.
        if (message.wParam == kPreviewFinishedMusic || message.wParam == kPreviewFinishedAll) {
            StopPreview();
            if (parentWidget())
                ui::SendMessage(parentWidget(), message.nMessage, message.wParam, message.lParam);
        }
        return true;
    case WM_TV_ASPECT_CHANGED: LayoutPreview(); return true;
    default: return QWidget::event(event);
    }
}

void CAlbumPreviewContainer2Page::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPreview();
}

void CAlbumPreviewContainer2Page::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::ToQColor(GetSkinColor(5)));
    painter.setPen(ui::ToQColor(kPreviewFrameColour));
    // Grown by one pixel at the top-left. A stroked QRect spans one pixel more in width and
    // height, so the 1-pixel outline lands just outside the preview on all four sides. For
    // example, a preview at x 10..109 gets borders at x 9 and x 110.
    const QRect frame = m_pPreview->geometry().adjusted(-1, -1, 0, 0);
    painter.drawRect(frame);
}
