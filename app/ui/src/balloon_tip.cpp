/*
 * Shows a balloon tip for registered controls. An application-wide event filter passes mouse moves
 * over one page to FilterMouseMessage, which finds the registered control under the cursor and
 * starts a single-shot delay before the balloon appears at that point. Once shown, a 500 ms watch
 * timer hides it when the cursor leaves the point, and any press hides it. Create makes the widget
 * a frameless tool window. The layout and mask are rebuilt from the current text and icon each
 * time the balloon shows.
 */
#include "ui/balloon_tip.h"

#include "ui/balloon_layout.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kWatchInterval = 500;

QPainterPath BalloonPath(const ui::BalloonLayout& layout)
{
    QPainterPath body;
    body.addRoundedRect(layout.body, 6, 5);
    QPainterPath pointer;
    pointer.addPolygon(layout.pointer);
    pointer.closeSubpath();
    // Uniting the rounded body with the pointer gives one outline, which both the mask and the
    // painting use.
    return body.united(pointer);
}

// The registered control at the point: the widget there or the nearest of its parents in its window.
template <typename Map>
const QWidget* ToolAt(const Map& tools, QPoint global)
{
    // The search stops at the first widget that is a window, so a control registered in another
    // window is never found through this one.
    for (const QWidget* pWnd = QApplication::widgetAt(global); pWnd != nullptr; pWnd = pWnd->parentWidget()) {
        if (tools.contains(pWnd))
            return pWnd;
        if (pWnd->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

CBalloonTip::CBalloonTip()
{
    m_showTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, [this] { OnShowTimer(); });
    m_watchTimer.setInterval(kWatchInterval);
    connect(&m_watchTimer, &QTimer::timeout, this, [this] { OnWatchTimer(); });
}

void CBalloonTip::Create(QWidget* pParent)
{
    setParent(pParent, Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_font = QApplication::font();
    hide();
}

void CBalloonTip::AddTool(QWidget* pWnd, const QString& text, const QPixmap& icon)
{
    if (!m_tools.contains(pWnd))
        connect(pWnd, &QObject::destroyed, this, [this, pWnd] { m_tools.remove(pWnd); });
    m_tools.insert(pWnd, {text, icon});
}

void CBalloonTip::FilterMouseMessage(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseMove: {
        const QPoint cursor = static_cast<const QMouseEvent&>(event).globalPosition().toPoint();
        // A move to the same point does nothing, so it neither restarts the delay nor hides the
        // balloon.
        if (cursor == m_point)
            return;
        if (const QWidget* pTool = ToolAt(m_tools, cursor)) {
            m_point = cursor;
            const Tool& tool = m_tools[pTool];
            SetIcon(tool.icon);
            ShowAt(tool.text, m_point);
        }
        // If a tool was found, m_point now equals the cursor. So this hides the balloon only when
        // the cursor is over no registered control.
        if (m_point != cursor)
            Hide();
        return;
    }
    case QEvent::MouseButtonPress: Hide(); return;
    default: return;
    }
}

void CBalloonTip::FilterMessagesOf(QWidget* pPage, std::function<bool()> bActive)
{
    m_pFilteredPage = pPage;
    m_bFilterActive = std::move(bActive);
    qApp->installEventFilter(this);
}

bool CBalloonTip::eventFilter(QObject* pWatched, QEvent* event)
{
    // Input reaches a window before the widget under the cursor, and moves reach it whether or not
    // that widget tracks the mouse.
    const QEvent::Type type = event->type();
    // Every path returns false, so each event still reaches its target.
    if (!pWatched->isWindowType() || (type != QEvent::MouseMove && type != QEvent::MouseButtonPress) ||
        m_pFilteredPage == nullptr || !m_bFilterActive())
        return false;
    // A press hides the balloon wherever it lands, on the balloon itself too.
    if (type == QEvent::MouseButtonPress) {
        FilterMouseMessage(*event);
        return false;
    }
    const QPoint global = static_cast<const QMouseEvent*>(event)->globalPosition().toPoint();
    const QWidget* pUnder = QApplication::widgetAt(global);
    // Moves are passed on only over the filtered page or its descendants. Elsewhere the watch
    // timer hides the balloon once the cursor has left m_point.
    if (pUnder != nullptr && (pUnder == m_pFilteredPage || m_pFilteredPage->isAncestorOf(pUnder)))
        FilterMouseMessage(*event);
    return false;
}

void CBalloonTip::SetIcon(const QPixmap& icon)
{
    m_icon = icon;
    // Each side is halved, cut to its low eight bits and doubled, so it comes out even and at most
    // 510. For example, a 33 by 20 icon gives 32 by 20.
    m_iconSize = icon.isNull() ? QSize() : QSize(2 * ((icon.width() / 2) & 0xFF), 2 * ((icon.height() / 2) & 0xFF));
    if (isVisible())
        update();
}

void CBalloonTip::ShowAt(const QString& text, std::optional<QPoint> point)
{
    m_point = point.value_or(QCursor::pos());
    m_text = text;
    // Each call restarts the delay, so the balloon appears only after m_nDelay passes with no move
    // to a new point.
    m_showTimer.start(m_nDelay);
}

QSize CBalloonTip::TextSize() const
{
    return QFontMetrics(m_font).boundingRect(QRect(), 0, m_text).size();
}

void CBalloonTip::OnShowTimer()
{
    const ui::BalloonLayout layout = ui::LayOutBalloon(TextSize(), m_iconSize);
    setFixedSize(layout.window);
    // The mask cuts the window to the balloon's shape, so the corners and the space beside the
    // pointer are not part of the window.
    setMask(QRegion(BalloonPath(layout).toFillPolygon().toPolygon()));
    move(ui::BalloonWindowPos(m_point, layout));
    raise();
    show();
    m_watchTimer.start();
}

void CBalloonTip::OnWatchTimer()
{
    // The comparison is exact, so a one-pixel move hides the balloon.
    if (QCursor::pos() != m_point)
        Hide();
}

void CBalloonTip::Hide()
{
    // A balloon still waiting for its delay must not show up after the mouse has left.
    m_showTimer.stop();
    m_watchTimer.stop();
    hide();
}

void CBalloonTip::paintEvent(QPaintEvent*)
{
    // The layout is recomputed from the same text and icon size, so the painting matches the mask
    // set when the balloon was shown.
    const ui::BalloonLayout layout = ui::LayOutBalloon(TextSize(), m_iconSize);
    const QPainterPath path = BalloonPath(layout);
    QPainter painter(this);
    painter.fillPath(path, palette().color(QPalette::ToolTipBase));
    // Frames inside the shape: a stroke twice as wide as the frame, its outer half clipped away.
    painter.setClipPath(path);
    // The 6-pixel stroke leaves a 3-pixel band in the Mid colour inside the edge, and the 2-pixel
    // stroke paints the outer pixel of that band in the WindowText colour.
    painter.strokePath(path, QPen(palette().color(QPalette::Mid), 6));
    painter.strokePath(path, QPen(palette().color(QPalette::WindowText), 2));
    painter.setClipping(false);
    if (!m_icon.isNull())
        painter.drawPixmap(layout.icon, m_icon);
    painter.setFont(m_font);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(QRect(layout.textOrigin, TextSize()), 0, m_text);
}
