/*
 * Hosts the video album preview: a CVideoAlbumPreviewWnd plus play and stop button bars supplied
 * by the caller and reparented here. Bar notifications, hidden Play and Stop buttons, and posted
 * messages all reach Play or StopPreview. State messages from the preview switch which bar is
 * enabled, so only Stop works while playing and only Play while idle. The container registers
 * itself and its preview window in the UI context, and on destruction clears those entries only if
 * they still point at it. It then unparents the bars, so they are not deleted with it.
 */
#include "preview/video_album_preview_container.h"

#include "preview/album_preview_container.h"
#include "preview/video_album_preview_wnd.h"

#include "korrin/album_movie.h"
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

#include <QPainter>
#include <QPushButton>

namespace {

QRect ToQRect(const PreviewRect& r)
{
    return {r.x, r.y, r.nWidth, r.nHeight};
}

} // namespace

CVideoAlbumPreviewContainer::CVideoAlbumPreviewContainer(CDVDAlbumMovie* const* ppAlbum, CCoolButtonBar* pPlayBar,
                                                         CCoolButtonBar* pStopBar, QWidget* parent)
    : QWidget(parent), m_ppAlbum(ppAlbum), m_pPlayBar(pPlayBar), m_pStopBar(pStopBar)
{
    ui::SetCtrlId(this, IDD);
    // The hidden push buttons of the page do what the bars do.
    auto* pPlay = new QPushButton(QStringLiteral("Play"), this);
    auto* pStop = new QPushButton(QStringLiteral("Stop"), this);
    ui::SetCtrlId(pPlay, IDC_PLAY);
    ui::SetCtrlId(pStop, IDC_STOP);
    pPlay->hide();
    pStop->hide();
    connect(pPlay, &QPushButton::clicked, this, [this] { Play(); });
    connect(pStop, &QPushButton::clicked, this, [this] { StopPreview(); });
    LocalizeDialog(this, IDD);
    const HWND hSelf = ui::WindowHandle(this);
    if (m_pPlayBar) {
        m_pPlayBar->setParent(this);
        ui::SetCtrlId(m_pPlayBar, IDC_PLAY_BAR);
        m_pPlayBar->resize(m_pPlayBar->GetSize());
        // Each bar notifies this widget with its own message, and event() maps that message to
        // Play or StopPreview.
        m_pPlayBar->SetNotifyMessage(hSelf, WM_PREVIEW_BAR_PLAY_BEGIN);
        m_pPlayBar->show();
    }
    if (m_pStopBar) {
        m_pStopBar->setParent(this);
        ui::SetCtrlId(m_pStopBar, IDC_STOP_BAR);
        m_pStopBar->resize(m_pStopBar->GetSize());
        m_pStopBar->SetNotifyMessage(hSelf, WM_PREVIEW_BAR_STOP);
        m_pStopBar->show();
    }
    // The preview window is a child of this widget, so Qt deletes it with the container.
    m_pVideo = new CVideoAlbumPreviewWnd(0, this);
    GetUIContext().m_pVideoAlbumPreviewPage = this;
    GetUIContext().m_pVideoAlbumPreviewWnd = m_pVideo;
    // Nothing plays at start, so the stop bar begins disabled while the play bar stays enabled.
    if (m_pStopBar)
        m_pStopBar->DisableAllButtons(true);
    LayoutPreview();
}

CVideoAlbumPreviewContainer::~CVideoAlbumPreviewContainer()
{
    UIContext& context = GetUIContext();
    if (context.m_pVideoAlbumPreviewPage == this)
        context.m_pVideoAlbumPreviewPage = nullptr;
    if (context.m_pVideoAlbumPreviewWnd == m_pVideo)
        context.m_pVideoAlbumPreviewWnd = nullptr;
    for (CCoolButtonBar* pBar : {m_pPlayBar, m_pStopBar})
        if (pBar)
            pBar->setParent(nullptr);
}

void CVideoAlbumPreviewContainer::Play()
{
    // The album is read through m_ppAlbum on each Play, so the owner may change it after
    // construction; a null m_ppAlbum passes null.
    m_pVideo->PlayMovieAlbum(m_ppAlbum ? *m_ppAlbum : nullptr);
}

void CVideoAlbumPreviewContainer::StopPreview()
{
    m_pVideo->Stop();
}

void CVideoAlbumPreviewContainer::SetPlayingState(bool bPlaying)
{
    if (m_pPlayBar) {
        if (bPlaying)
            m_pPlayBar->DisableAllButtons(true);
        else
            m_pPlayBar->EnableAllButtons(true);
    }
    if (m_pStopBar) {
        if (bPlaying)
            m_pStopBar->EnableAllButtons(true);
        else
            m_pStopBar->DisableAllButtons(true);
    }
}

void CVideoAlbumPreviewContainer::LayoutPreview()
{
    const CDVDProject* pProject = GetGlobalDVDProject();
    // The wide layout is chosen only when a project exists and its TV correction option equals 2.
    const bool bWide = pProject && const_cast<CDVDProject*>(pProject)->GetOptionsData()->optTVData.nCorrection == 2;
    const VideoPreviewLayout layout = LayoutVideoAlbumPreviewContainer(width(), height(), bWide);
    m_pVideo->setGeometry(ToQRect(layout.preview));
    if (m_pPlayBar)
        m_pPlayBar->setGeometry(ToQRect(layout.bars[0]));
    if (m_pStopBar)
        m_pStopBar->setGeometry(ToQRect(layout.bars[1]));
    update();
}

bool CVideoAlbumPreviewContainer::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    switch (message.nMessage) {
    case WM_PREVIEW_BAR_PLAY_BEGIN: Play(); return true;
    case WM_PREVIEW_BAR_STOP:
    // Pending edits stop the preview as well.
    case WM_STORE_PENDING_EDITS: StopPreview(); return true;
    case WM_VIDEO_PREVIEW_STATE:
        // Other wParam values are consumed without changing the bars.
        if (message.wParam == kVideoPreviewPlaying || message.wParam == kVideoPreviewIdle)
            SetPlayingState(message.wParam == kVideoPreviewPlaying);
        return true;
    case WM_VIDEO_PREVIEW_STOPPED: update(); return true;
    // A change of TV aspect recomputes the layout, as a resize does.
    case WM_TV_ASPECT_CHANGED: LayoutPreview(); return true;
    default: return QWidget::event(event);
    }
}

void CVideoAlbumPreviewContainer::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hiding the page always stops playback.
    StopPreview();
}

void CVideoAlbumPreviewContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPreview();
}

void CVideoAlbumPreviewContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::ToQColor(GetSkinColor(2)));
}
