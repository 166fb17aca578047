/*
 * Manages one splash window at a time, tracked by g_pSplash and allowed only while
 * g_bSplashEnabled is set. ShowSplash creates it frameless and on top, centred on the main
 * window's screen. It closes after four seconds or on the first key or mouse press anywhere in the
 * application, caught by an application-wide event filter. HideSplash clears the global before
 * closing, and WA_DeleteOnClose then deletes the window.
 */
#include "ui/splash_window.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kShowTime = 4000; // ms

bool g_bSplashEnabled = false;
CSplashWindow* g_pSplash = nullptr;

} // namespace

CSplashWindow::CSplashWindow(QWidget* pMainWnd, const QPixmap& bitmap)
    : QWidget(pMainWnd, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_bitmap(bitmap)
{
    // Closing deletes the window, which is why HideSplash drops the global pointer first.
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::WaitCursor);
    // Device-independent size keeps a high-DPI pixmap from showing oversized.
    setFixedSize(bitmap.deviceIndependentSize().toSize());
    const QScreen* pScreen = pMainWnd != nullptr ? pMainWnd->screen() : QGuiApplication::primaryScreen();
    if (pScreen != nullptr)
        move(pScreen->geometry().center() - rect().center());
    // Bound to this window as context, so the timer is dropped if the splash is deleted first.
    QTimer::singleShot(kShowTime, this, [] { HideSplash(); });
    // Every input of the program passes here first, as the main window's own filter would see it.
    qApp->installEventFilter(this);
}

// The comparison keeps a newer splash's pointer when this one is deleted after HideSplash.
CSplashWindow::~CSplashWindow()
{
    // Gone with its main window while still shown.
    if (g_pSplash == this)
        g_pSplash = nullptr;
}

void CSplashWindow::EnableSplash(bool bEnable)
{
    g_bSplashEnabled = bEnable;
}

bool CSplashWindow::IsSplashEnabled()
{
    return g_bSplashEnabled;
}

void CSplashWindow::ShowSplash(QWidget* pMainWnd, const QPixmap& bitmap)
{
    // Does nothing while disabled, while a splash is already shown, or for a null pixmap.
    if (!g_bSplashEnabled || g_pSplash != nullptr || bitmap.isNull())
        return;
    g_pSplash = new CSplashWindow(pMainWnd, bitmap);
    g_pSplash->show();
    // Paints at once instead of waiting for the event loop.
    g_pSplash->repaint();
}

bool CSplashWindow::FilterInputMessage(const QEvent& event)
{
    if (g_pSplash == nullptr)
        return false;
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    // These presses are consumed, so they do not reach the widget they were meant for; all other
    // events pass.
    case QEvent::NonClientAreaMouseButtonPress: HideSplash(); return true;
    default: return false;
    }
}

void CSplashWindow::HideSplash()
{
    if (g_pSplash == nullptr)
        return;
    CSplashWindow* pSplash = g_pSplash;
    g_pSplash = nullptr;
    // The filter is removed before close deletes the window.
    qApp->removeEventFilter(pSplash);
    pSplash->close();
}

CSplashWindow* CSplashWindow::GetSplash()
{
    return g_pSplash;
}

bool CSplashWindow::eventFilter(QObject*, QEvent* event)
{
    // The watched object is ignored; only the event type matters.
    return FilterInputMessage(*event);
}

void CSplashWindow::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, m_bitmap);
}
