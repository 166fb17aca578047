/*
 * A button bar drawn from one picture strip per state. The Normal strip is painted whole as the
 * backdrop, and each button in another state copies its own rectangle out of the matching strip.
 * Init and OnBitmapChanged both go through Configure, which replaces rectangles, tips and strips;
 * only Init resets every button to enabled. The mouse handlers keep m_nHover and m_nPressed up to
 * date. A left release over the pressed button posts m_nNotifyMessage to m_hNotify with that
 * button's index. Disabled buttons are invisible to HitTest, so they never hover, press or show a
 * tip.
 */
#include "ui/cool_button_bar.h"

#include "core/log.h"
#include "ui/gdi_geometry.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

CCoolButtonBar::CCoolButtonBar(int nMaxButtons, QWidget* parent) : QWidget(parent), m_nMaxButtons(nMaxButtons)
{
    setMouseTracking(true);
}

bool CCoolButtonBar::AcceptsButtonCount(int nCount, const std::string& name) const
{
    // With m_nMaxButtons 5, counts of 0 or 6 are logged and refused; the name logged is the Normal
    // strip's path.
    if (nCount >= 1 && nCount <= m_nMaxButtons)
        return true;
    TheLog().WriteError("button bar %s: %d buttons refused (1 to %d)", name.c_str(), nCount, m_nMaxButtons);
    return false;
}

bool CCoolButtonBar::Init(const std::vector<CxRect>& rects, const StripPaths& strips,
                          const std::vector<std::string>& tips)
{
    return Configure(rects, strips, tips, false);
}

bool CCoolButtonBar::OnBitmapChanged(const std::vector<CxRect>& rects, const StripPaths& strips,
                                     const std::vector<std::string>& tips)
{
    return Configure(rects, strips, tips, true);
}

bool CCoolButtonBar::Configure(const std::vector<CxRect>& rects, const StripPaths& strips,
                               const std::vector<std::string>& tips, bool bKeepEnabled)
{
    if (!AcceptsButtonCount(static_cast<int>(rects.size()), strips[Normal]))
        return false;
    m_rects = rects;
    m_tips = tips;
    // There is one tip per button: missing ones are empty and extra ones are cut off.
    m_tips.resize(rects.size());
    if (!bKeepEnabled)
        m_enabled.clear();
    // Kept flags stay with their index; buttons beyond the old count come up enabled, and flags
    // past the new count are dropped.
    m_enabled.resize(rects.size(), true);
    // A strip that cannot be read draws nothing; the window colour shows through.
    for (size_t i = 0; i < strips.size(); ++i)
        m_strips[i] = QImage(QString::fromStdString(strips[i]));
    // Old hover and press indices may point at different buttons after a change, so both are
    // cleared.
    m_nHover = m_nPressed = -1;
    updateGeometry();
    update();
    return true;
}

void CCoolButtonBar::SetNotifyMessage(HWND hWnd, UINT nMessage)
{
    m_hNotify = hWnd;
    m_nNotifyMessage = nMessage;
}

QSize CCoolButtonBar::GetSize() const
{
    // The Normal strip's size is the bar's size; without it, the size reaches from the origin to
    // the furthest right and bottom edges of the buttons.
    if (!m_strips[Normal].isNull())
        return m_strips[Normal].size();
    QSize size;
    for (const CxRect& r : m_rects)
        size = size.expandedTo({r.right, r.bottom});
    return size;
}

void CCoolButtonBar::SetButtonEnabled(int nIndex, bool bEnabled, bool bRepaint)
{
    if (nIndex < 0 || nIndex >= GetButtonCount())
        return;
    m_enabled[nIndex] = bEnabled;
    // A disabled button loses its hover and press, so a later release over it does nothing.
    if (!bEnabled && m_nHover == nIndex)
        m_nHover = -1;
    if (!bEnabled && m_nPressed == nIndex)
        m_nPressed = -1;
    if (bRepaint)
        update();
}

void CCoolButtonBar::EnableAllButtons(bool bRepaint)
{
    for (int i = 0; i < GetButtonCount(); ++i)
        SetButtonEnabled(i, true, bRepaint);
}

void CCoolButtonBar::DisableAllButtons(bool bRepaint)
{
    for (int i = 0; i < GetButtonCount(); ++i)
        SetButtonEnabled(i, false, bRepaint);
}

bool CCoolButtonBar::IsButtonEnabled(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetButtonCount() && m_enabled[nIndex];
}

int CCoolButtonBar::HitTest(QPoint point) const
{
    // Where rectangles overlap, the lowest enabled index wins.
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_enabled[i] && ui::FillArea(m_rects[i]).contains(point))
            return i;
    return -1;
}

CCoolButtonBar::Strip CCoolButtonBar::StripOf(int nButton) const
{
    if (!m_enabled[nButton])
        return Disabled;
    // The held button shows Clicked only while the mouse is over it, and Normal once dragged off.
    if (nButton == m_nPressed)
        return nButton == m_nHover ? Clicked : Normal;
    // While another button is held, the mouse highlights nothing.
    return nButton == m_nHover && m_nPressed < 0 ? Highlighted : Normal;
}

void CCoolButtonBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    const QImage& backdrop = m_strips[Normal];
    painter.drawImage(0, 0, backdrop);
    // A bar laid out wider than its pictures carries their backdrop on: the last column fills the rest,
    // when it lies right of every button (a column of a button would draw its edge again and again).
    const int nLast = backdrop.width() - 1;
    // Example: with a backdrop 100 wide, nLast is 99. If every button ends at or before x = 99,
    // column 99 is stretched over the rest of the bar.
    const bool bBackdropEnds =
        std::all_of(m_rects.begin(), m_rects.end(), [nLast](const CxRect& r) { return r.right <= nLast; });
    if (!backdrop.isNull() && width() > backdrop.width() && bBackdropEnds)
        painter.drawImage(QRect(backdrop.width(), 0, width() - backdrop.width(), backdrop.height()), backdrop,
                          QRect(nLast, 0, 1, backdrop.height()));
    for (int i = 0; i < GetButtonCount(); ++i) {
        const Strip strip = StripOf(i);
        // Normal buttons are already in the backdrop.
        if (strip != Normal) {
            const QRect r = ui::FillArea(m_rects[i]);
            painter.drawImage(r, m_strips[strip], r);
        }
    }
}

bool CCoolButtonBar::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // A zero m_nToolTip turns tips off. The tip is tied to the button's area, so leaving the
    // button hides it.
    const int i = m_nToolTip != 0 ? HitTest(help->pos()) : -1;
    if (i >= 0 && !m_tips[i].empty())
        QToolTip::showText(help->globalPos(), QString::fromStdString(m_tips[i]), this, ui::FillArea(m_rects[i]));
    else
        QToolTip::hideText();
    // A tooltip event is always reported as handled, even when no tip is shown.
    return true;
}

void CCoolButtonBar::mouseMoveEvent(QMouseEvent* event)
{
    const int i = HitTest(event->position().toPoint());
    if (i != m_nHover) {
        m_nHover = i;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void CCoolButtonBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A press on no enabled button sets m_nPressed to -1, so its release goes to the base
        // class.
        m_nPressed = m_nHover = HitTest(event->position().toPoint());
        update();
    }
    QWidget::mousePressEvent(event);
}

void CCoolButtonBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_nPressed < 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const int nPressed = m_nPressed;
    m_nPressed = -1;
    m_nHover = HitTest(event->position().toPoint());
    update();
    // A release anywhere but on the pressed button cancels the click.
    if (m_nHover == nPressed && m_nNotifyMessage != 0)
        PostMessage(m_hNotify, m_nNotifyMessage, static_cast<WPARAM>(nPressed), 0);
}

void CCoolButtonBar::leaveEvent(QEvent* event)
{
    // Leaving clears the hover but not the press, so the button returns to Clicked if the mouse
    // comes back while it is held.
    m_nHover = -1;
    update();
    QWidget::leaveEvent(event);
}
