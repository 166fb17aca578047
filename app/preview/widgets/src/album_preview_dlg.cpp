#include "preview/album_preview_dlg.h"

#include "preview/direct_draw_view.h"

#include "core/log.h"
#include "korrin/dstl_audio.h"
#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"
#include "previewcore/menu_hit_test.h"
#include "previewcore/preview_messages.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "ui/ctrl_id.h"
#include "ui/cximage_qimage.h"
#include "ui/main_window_broadcasts.h"
#include "ui/message_box.h"
#include "ui/message_event.h"
#include "ui/preview_hint_static.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QMetaObject>
#include <QPainter>

// The video area: the hint while idle, else the frame shown last, stretched over the area.
class CPreviewVideoArea : public CPreviewHintStatic {
public:
    CPreviewVideoArea(const CSlideshowPlayer& player, int nMode, QWidget* parent)
        : CPreviewHintStatic(&player.RenderDoneEvent(), &player.MenuDoneEvent(), nMode, parent), m_player(player)
    {}

    // Render thread: a slideshow run draws through a view of its frame size, made at its start and
    // released at its end; the run goes on without one when it cannot be made.
    void OpenView(int nWidth, int nHeight)
    {
        const std::lock_guard lock(m_paintLock);
        m_view.Create(this, nWidth, nHeight);
    }

    void ReleaseView()
    {
        const std::lock_guard lock(m_paintLock);
        m_view.Release();
    }

    // Render thread: the frame goes 1:1 into the view's offscreen image and is presented under the
    // paint lock; without a view of its size (the disc menu's frames) it is copied for the paint to
    // stretch. Either way the repaint is queued to the GUI thread.
    void ShowFrame(const CxImage& frame)
    {
        const QSize size(int(frame.GetWidth()), int(frame.GetHeight()));
        const std::lock_guard lock(m_paintLock);
        if (m_view.IsReady() && m_view.GetOffscreenSize() == size) {
            const CxRect whole{0, 0, size.width(), size.height()};
            m_view.DrawFrame(whole, whole, frame.GetBitmap());
            m_view.Present();
            return;
        }
        m_frame = ui::ToQImage(frame);
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
    }

    // What the area shows while the preview runs: the frame presented last.
    QImage LastFrame() const
    {
        const std::lock_guard lock(m_paintLock);
        return m_view.IsReady() ? m_view.GetPrimary() : m_frame;
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QImage frame = LastFrame();
        if (!m_player.IsPreviewRunning() || frame.isNull()) {
            CPreviewHintStatic::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), frame);
    }

private:
    const CSlideshowPlayer& m_player;
    mutable std::mutex m_paintLock;
    CDirectDrawView m_view;
    QImage m_frame; // the frame shown last when there is no view
};

CAlbumPreviewDlg::CAlbumPreviewDlg(int nMode, QWidget* parent, IPreviewClock* pClock, IPreviewTicker* pTicker,
                                   CDVDMenu* pMenu)
    : QWidget(parent), m_nMode(nMode), m_pMenu(nMode == 1 ? pMenu : nullptr)
{
    TheLog().WriteFormat("AlbumPreviewDlg begin to initalize ...");
    ui::SetCtrlId(this, kTemplateId);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hSelf = ui::WindowHandle(this);
    if (parent)
        m_hParent = ui::WindowHandle(parent);
    if (!pClock || !pTicker) {
        m_pOwnClock = std::make_unique<CSteadyPreviewClock>();
        m_pOwnTicker = std::make_unique<CDeadlineTicker>(*m_pOwnClock);
        pClock = m_pOwnClock.get();
        pTicker = m_pOwnTicker.get();
    }
    m_pMusic = std::make_unique<CAlbumMusic>(m_hSelf);
    TheLog().WriteFormat("AlbumPreviewDlg begin to initalize (1)...");

    CSlideshowPlayer::Ports ports;
    ports.pClock = pClock;
    ports.pTicker = pTicker;
    ports.pAudio = m_pMusic.get();
    ports.fnPostParent = [this](UINT nMessage, WPARAM wParam, LPARAM lParam) {
        PostToParent(nMessage, wParam, lParam);
    };
    const HWND hSelf = m_hSelf;
    ports.fnPostSelf = [hSelf](UINT nMessage, WPARAM wParam, LPARAM lParam) {
        PostMessage(hSelf, nMessage, wParam, lParam);
    };
    // Posted messages keep flowing while a stop waits for the workers; input waits until it is over.
    ports.fnPump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    ports.pPhotoCache = &GetPhotoCache();
    ports.pMenu = m_pMenu;
    // Laying out a menu page reads its pictures on this thread: the pointer shows that it is busy.
    ports.fnBusy = [](const std::function<void()>& fnStep) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        fnStep();
        QApplication::restoreOverrideCursor();
    };
    // The sink is the area, made right after the player it reads.
    struct AreaSink : IPreviewFrameSink {
        CPreviewVideoArea* pArea = nullptr;
        void OpenView(int nWidth, int nHeight) override { pArea->OpenView(nWidth, nHeight); }
        void ReleaseView() override { pArea->ReleaseView(); }
        void ShowFrame(const CxImage& frame) override { pArea->ShowFrame(frame); }
    };
    auto pSink = std::make_unique<AreaSink>();
    ports.pSink = pSink.get();
    m_pPlayer = std::make_unique<CSlideshowPlayer>(std::move(ports));
    m_pArea = new CPreviewVideoArea(*m_pPlayer, nMode, this);
    ui::SetCtrlId(m_pArea, kVideoAreaId);
    // The menu's items are pointed at on the window itself.
    m_pArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseTracking(m_pMenu != nullptr);
    pSink->pArea = m_pArea;
    m_pSink = std::move(pSink);
    TheLog().WriteFormat("AlbumPreviewDlg finish to initalize ...");
}

CAlbumPreviewDlg::~CAlbumPreviewDlg()
{
    // Every worker ends before the area they draw into goes. Nothing is delivered meanwhile: the
    // windows around may be half gone, and the workers only post, which never waits.
    m_pPlayer.reset();
}

void CAlbumPreviewDlg::PostToParent(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    if (m_hParent)
        PostMessage(m_hParent, nMessage, wParam, lParam);
}

int CAlbumPreviewDlg::PlayAlbumAt(int nIndex)
{
    CDVDProject* pProject = GetGlobalDVDProject();
    if (!pProject)
        return 0;
    // The area covers the window; a window not shown yet has had no resize event to place it.
    m_pArea->setGeometry(rect());
    const int nResult = m_pPlayer->PlayAlbumAt(*pProject, nIndex, width(), height());
    update();
    return nResult;
}

void CAlbumPreviewDlg::Stop()
{
    m_pPlayer->Stop();
    m_pArea->update();
}

QImage CAlbumPreviewDlg::LastFrame() const
{
    return m_pArea->LastFrame();
}

bool CAlbumPreviewDlg::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    switch (message.nMessage) {
    case WM_PREVIEW_SLIDES_DONE: m_pPlayer->OnSlidesDone(); break;
    case WM_DSTLAUDIO_PLAY_FINISHED: m_pPlayer->OnAudioDone(); break;
    case WM_NEW_PROJECT: Stop(); break;
    case WM_PROJECT_LOADED: m_pPlayer->ForgetAlbum(); break;
    case WM_TV_ASPECT_CHANGED: PostToParent(WM_TV_ASPECT_CHANGED, 0, 0); break;
    case WM_PREVIEW_MENU_DONE:
        if (CDVDProject* pProject = GetGlobalDVDProject()) {
            m_pArea->setGeometry(rect());
            m_pPlayer->OnMenuDone(*pProject, width(), height());
        }
        break;
    case WM_PAGE_SHOWN: m_pPlayer->OnPageShown(message.wParam != 0); break;
    default: return QWidget::event(event);
    }
    return true;
}

void CAlbumPreviewDlg::resizeEvent(QResizeEvent*)
{
    m_pArea->setGeometry(rect());
    m_pArea->update();
}

void CAlbumPreviewDlg::paintEvent(QPaintEvent*)
{
    // Only the border outside the video area shows: a grey gradient from top to bottom.
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0xC0, 0xC0, 0xC0));
    gradient.setColorAt(1, QColor(0x5A, 0x5A, 0x5A));
    painter.fillRect(rect(), gradient);
}

void CAlbumPreviewDlg::ActivateMenuButton()
{
    if (CDVDProject* pProject = GetGlobalDVDProject()) {
        m_pArea->setGeometry(rect());
        m_pPlayer->ActivateMenuButton(*pProject, width(), height());
    }
}

void CAlbumPreviewDlg::OnMenuEnter()
{
    if (CDVDProject* pProject = GetGlobalDVDProject()) {
        m_pArea->setGeometry(rect());
        m_pPlayer->OnMenuEnter(*pProject, width(), height());
    }
}

MenuHit CAlbumPreviewDlg::MenuObjectAt(const QPoint& point) const
{
    if (!m_pMenu || !m_pPlayer->IsMenuShown())
        return {};
    // The objects' rectangles are in the menu picture's frame; its size is the menu thread's to set.
    return FindMenuObjectAt(m_pMenu->GetObjectPtrList(), point.x(), point.y(), width(), height());
}

void CAlbumPreviewDlg::mouseMoveEvent(QMouseEvent* event)
{
    const MenuHit hit = MenuObjectAt(event->position().toPoint());
    if (hit.nKind != MenuHit::kAlbum && hit.nKind != MenuHit::kButton) {
        unsetCursor();
        return;
    }
    setCursor(Qt::PointingHandCursor);
    if (hit.nKind == MenuHit::kAlbum) {
        const int nPerPage = m_pMenu->GetMaxAlbumCountPerPage();
        m_pPlayer->SetMenuHighlight(nPerPage < 1 ? 0 : hit.nAlbumIndex % nPerPage);
        return;
    }
    int nAlbums = 0;
    int bPrevious = 0;
    int bNext = 0;
    m_pMenu->GetCurrentPageData(nAlbums, bPrevious, bNext);
    m_pPlayer->SetMenuHighlight(hit.nButtonId == 0 ? nAlbums : nAlbums + 1);
}

void CAlbumPreviewDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const MenuHit hit = MenuObjectAt(event->position().toPoint());
    switch (hit.nKind) {
    case MenuHit::kEmptyEntry: ui::ShowMessageBox(this, {"pMenuObject == NULL", "", ui::BoxIcon::None}); break;
    case MenuHit::kAlbum:
        if (hit.nAlbumIndex >= 0)
            PlayAlbumAt(hit.nAlbumIndex);
        break;
    case MenuHit::kButton: m_pPlayer->TurnMenuPage(hit.nButtonId == 1 ? 1 : -1); break;
    case MenuHit::kNone: break;
    }
}
