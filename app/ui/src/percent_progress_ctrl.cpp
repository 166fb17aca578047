/*
 * A progress bar that paints itself from LayOutPercentBar. It draws a frame colour, the filled
 * part, the rest, and optionally centred text, which is the window text or, when that is empty,
 * the percentage. SetPos and SetWindowText repaint at once, but only when something visible has
 * changed.
 */
#include "ui/percent_progress_ctrl.h"

#include "ui/gdi_geometry.h"
#include "ui/percent_bar_layout.h"

#include <QPainter>

CPercentProgressCtrl::CPercentProgressCtrl(QWidget* parent) : QWidget(parent) {}

// Nothing is repainted here. The new range shows on the next SetPos or paint.
void CPercentProgressCtrl::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
}

int CPercentProgressCtrl::SetPos(int nPos)
{
    const int nPrevious = m_nPos;
    m_nPos = nPos;
    const int nWidth = ui::PercentFilledWidth(width(), m_nPos, m_nLower, m_nUpper);
    // A repaint happens only when the fill width in pixels changes, so 1000 steps across a
    // 200-pixel bar repaint at most about 200 times.
    if (nWidth != m_nLastWidth) {
        m_nLastWidth = nWidth;
        repaint();
    }
    return nPrevious;
}

void CPercentProgressCtrl::SetWindowText(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    repaint();
}

void CPercentProgressCtrl::resizeEvent(QResizeEvent* event)
{
    // After a resize, -1 can never equal a real width, so the next SetPos always repaints.
    m_nLastWidth = -1;
    QWidget::resizeEvent(event);
}

void CPercentProgressCtrl::paintEvent(QPaintEvent*)
{
    const ui::PercentBarLayout layout = ui::LayOutPercentBar(size(), m_nPos, m_nLower, m_nUpper);
    if (!layout.bDrawn)
        return;
    QPainter painter(this);
    // This colour stays visible only in the one-pixel ring around the inner rectangle.
    painter.fillRect(rect(), ui::ToQColor(0xB99D7F));
    painter.fillRect(layout.bar, ui::ToQColor(m_clrBar));
    painter.fillRect(layout.rest, ui::ToQColor(m_clrRest));
    if (!m_bShowText)
        return;
    // Plain pixels in the two text colours, as the bar's own colours are.
    QFont font = painter.font();
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    // With no window text set, the text is the percentage, such as "42%".
    const QString text = m_text.empty() ? QString("%1%").arg(layout.nPercent) : QString::fromStdString(m_text);
    // The same text is drawn twice, clipped once to the fill and once to the rest. A letter
    // crossing the fill edge therefore changes colour partway through.
    for (const auto& [part, color] :
         {std::pair{layout.bar, m_clrTextOverBar}, std::pair{layout.rest, m_clrTextOverRest}}) {
        painter.setClipRect(part);
        painter.setPen(ui::ToQColor(color));
        painter.drawText(layout.inner, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}
