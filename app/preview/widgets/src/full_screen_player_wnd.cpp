/*
 * Shows an image album's slides full screen in a frameless, always-on-top window, and steps
 * through them with CFullScreenCore, which holds the index and the paused state. Keys, the context
 * menu and posted WM_FULLSCREEN_CONTROL messages all go through OnControl. The timer instead
 * advances the core directly and posts Close when the show ends. Close hides the window and
 * deletes it later, and the destructor then sets the music-stop event and reports the last index
 * through fnClosed. paintEvent loads a slide only when the index has changed and draws it
 * letterboxed, through the offscreen view when that is ready and scaled straight onto the window
 * otherwise.
 */
#include "preview/full_screen_player_wnd.h"

#include "korrin/album_image.h"
#include "ui/cximage_qimage.h"
#include "ui/gdi_geometry.h"
#include "ui/message_event.h"
#include "ui/video_window.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

namespace {

struct MenuItem {
    const char* text;
    int nCommand;
};
constexpr MenuItem kMenu[] = {{"&Play", CFullScreenCore::Play},         {"Pa&use", CFullScreenCore::Pause},
                              {"&Stop", CFullScreenCore::Close},        {"&First", CFullScreenCore::First},
                              {"Pre&vious", CFullScreenCore::Previous}, {"&Next", CFullScreenCore::Next},
                              {"&Last", CFullScreenCore::Last}};

} // namespace

CFullScreenPlayerWnd::CFullScreenPlayerWnd(CDVDAlbumImage* pAlbum, CEvent* pMusicStop,
                                           std::function<void(int nShown)> fnClosed, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), m_pAlbum(pAlbum),
      m_pMusicStop(pMusicStop), m_fnClosed(std::move(fnClosed)), m_core(pAlbum ? pAlbum->Get_nSlideCount() : 0)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    if (pScreen)
        setGeometry(pScreen->geometry());
    // Photos are drawn through the view at the screen's size; without it they are stretched directly.
    m_view.Create(this, pScreen ? pScreen->size().width() : 0, pScreen ? pScreen->size().height() : 0);
    // The timer runs on the GUI thread, so its advance may repaint directly.
    m_timer.setInterval(CFullScreenCore::kAdvanceMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnAdvanceTimer(); });
    m_timer.start();
    // Play is posted rather than called, so it runs once the event loop reaches it, after
    // construction.
    ui::PostMessage(this, WM_FULLSCREEN_CONTROL, CFullScreenCore::Play, 0);
}

CFullScreenPlayerWnd::~CFullScreenPlayerWnd()
{
    m_timer.stop();
    if (m_pMusicStop)
        m_pMusicStop->Set();
    if (m_fnClosed)
        m_fnClosed(m_core.GetIndex());
}

void CFullScreenPlayerWnd::SetIndex(int nIndex)
{
    m_core.SetIndex(nIndex);
    update();
}

void CFullScreenPlayerWnd::OnControl(int nCode)
{
    if (nCode == CFullScreenCore::Close) {
        // Close does not touch the core: the window hides and is deleted later, and the destructor
        // does the rest.
        m_timer.stop();
        hide();
        deleteLater();
        return;
    }
    if (m_core.Apply(nCode))
        update();
}

void CFullScreenPlayerWnd::OnAdvanceTimer()
{
    // The timer keeps running, but only image albums advance.
    if (!m_pAlbum || !m_pAlbum->IsImageAlbum())
        return;
    const bool bGoesOn = m_core.OnAdvance();
    update();
    // When the core stops advancing, Close is posted, which runs after this repaint.
    if (!bGoesOn)
        ui::PostMessage(this, WM_FULLSCREEN_CONTROL, CFullScreenCore::Close, 0);
}

bool CFullScreenPlayerWnd::event(QEvent* event)
{
    if (event->type() == ui::MessageEvent::EventType()) {
        const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
        if (message.nMessage == WM_FULLSCREEN_CONTROL) {
            OnControl(static_cast<int>(message.wParam));
            return true;
        }
    }
    return QWidget::event(event);
}

void CFullScreenPlayerWnd::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    // A tool window may leave the focus with its opener; the keys are the display's while it shows.
    grabKeyboard();
}

void CFullScreenPlayerWnd::hideEvent(QHideEvent* event)
{
    releaseKeyboard();
    QWidget::hideEvent(event);
}

void CFullScreenPlayerWnd::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space: OnControl(CFullScreenCore::Close); break;
    case Qt::Key_Left:
    case Qt::Key_Up: OnControl(CFullScreenCore::Previous); break;
    case Qt::Key_Right:
    case Qt::Key_Down: OnControl(CFullScreenCore::Next); break;
    case Qt::Key_Home: OnControl(CFullScreenCore::First); break;
    case Qt::Key_End: OnControl(CFullScreenCore::Last); break;
    default: QWidget::keyPressEvent(event);
    }
}

void CFullScreenPlayerWnd::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    for (size_t i = 0; i < std::size(kMenu); ++i) {
        QAction* pAction = menu.addAction(kMenu[i].text);
        pAction->setData(kFirstMenuCommand + static_cast<int>(i));
        const int nCommand = kMenu[i].nCommand;
        // Play only while paused, Pause only while playing.
        if (nCommand == CFullScreenCore::Play)
            pAction->setEnabled(m_core.IsPaused());
        else if (nCommand == CFullScreenCore::Pause)
            pAction->setEnabled(!m_core.IsPaused());
        // Each action calls OnControl with its own command, captured by value.
        connect(pAction, &QAction::triggered, this, [this, nCommand] { OnControl(nCommand); });
    }
    menu.exec(event->globalPos());
}

bool CFullScreenPlayerWnd::LoadShownPhoto()
{
    const int nIndex = m_core.GetIndex();
    // A repaint of the same slide returns false without reloading; setting m_nLoaded to -1 forces
    // the next call to reload.
    if (nIndex == m_nLoaded)
        return false;
    m_nLoaded = nIndex;
    // The index is assumed to be below the slide count, which paintEvent checks before calling
    // this.
    CDVDImage* pPhoto = m_pAlbum->GetDVDImageArray()[nIndex];
    const CSize size{400, 300};
    // The slide is rendered into m_slide with a 400 x 300 size and the album's background, then
    // framed.
    pPhoto->LoadToCxImage(m_slide, &size, m_pAlbum->Get_clrBackground(), true);
    pPhoto->DrawImageFrame(m_slide);
    return true;
}

void CFullScreenPlayerWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The view is the window's size, which is the screen's: a screen that changes takes a new one,
    // with the photo drawn into it again.
    if (m_view.IsReady() && m_view.GetOffscreenSize() != size()) {
        m_view.Create(this, width(), height());
        // Resetting m_nLoaded makes the next paint load the slide again and redraw it into the new
        // view.
        m_nLoaded = -1;
    }
}

QRect CFullScreenPlayerWnd::SlideBox(const QRect& screen) const
{
    return ui::LetterboxRect(QSize(int(m_slide.GetWidth()), int(m_slide.GetHeight())), screen);
}

void CFullScreenPlayerWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_pAlbum || !m_pAlbum->IsImageAlbum() || m_core.GetIndex() >= m_pAlbum->Get_nSlideCount()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    const bool bNewPhoto = LoadShownPhoto();
    // Only a valid 24-bit slide is drawn; anything else leaves the screen black.
    if (!m_slide.IsValid() || m_slide.GetBpp() != 24) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The slide keeps its shape on a screen of any other, on the album's background as it lies on it.
    const QColor background = ui::ToQColor(m_pAlbum->Get_clrBackground());
    if (m_view.IsReady()) {
        // The offscreen frame is rebuilt only for a new photo; other repaints show the last
        // presented frame again.
        if (bNewPhoto) {
            const QRect screen(QPoint(0, 0), m_view.GetOffscreenSize());
            if (QPainter* pDC = m_view.GetOffscreenDC()) {
                pDC->fillRect(screen, background);
                m_view.ReleaseOffscreenDC();
            }
            const QRect box = SlideBox(screen);
            // DrawFrame takes left, top, right, bottom. For example, a box at (240, 0) of 1440 x
            // 1080 becomes {240, 0, 1680, 1080}.
            m_view.DrawFrame({box.left(), box.top(), box.left() + box.width(), box.top() + box.height()},
                             {0, 0, int(m_slide.GetWidth()), int(m_slide.GetHeight())}, m_slide.GetBitmap());
            m_view.Present();
        }
        m_view.PaintPrimary(painter);
        return;
    }
    painter.fillRect(rect(), background);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Without the view, the slide is scaled into the same letterbox directly on the window, with
    // smooth filtering.
    painter.drawImage(SlideBox(rect()), ui::ToQImage(m_slide));
}
