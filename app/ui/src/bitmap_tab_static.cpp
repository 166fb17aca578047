/*
 * A tab strip drawn from five images with a row of text labels. SetBitmaps, SetLabels and
 * SetCurSel store state and ask for a repaint. paintEvent measures the labels, gets every position
 * from ui::LayOutTabStrip, draws the pieces, and records each label's hit rectangle in
 * m_arcLabels. mouseMoveEvent searches those rectangles to set the hover index, so hovering and
 * clicking only work once a paint has run. A left release over a hovered label that is not
 * selected makes it the selection and posts m_nNotifyMsg to the parent with the new index.
 */
#include "ui/bitmap_tab_static.h"

#include "ui/bitmap_statics_layout.h"
#include "ui/gdi_geometry.h"
#include "ui/message_event.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CBitmapTabStatic::CBitmapTabStatic(QWidget* parent) : QWidget(parent)
{
    // Mouse tracking delivers moves while no button is held, which the hover highlight depends on.
    setMouseTracking(true);
    // Qt skips erasing before each paint, so the paint must cover every pixel; the window-colour
    // fill below covers the case with no background image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CBitmapTabStatic::SetBitmaps(QImage back, QImage selLeft, QImage selMid, QImage selRight, QImage separator)
{
    m_bmBack = std::move(back);
    m_bmSelLeft = std::move(selLeft);
    m_bmSelMid = std::move(selMid);
    m_bmSelRight = std::move(selRight);
    m_bmSeparator = std::move(separator);
    update();
}

void CBitmapTabStatic::SetLabels(const std::vector<std::string>& labels)
{
    // Labels past kMaxLabels are dropped: with three more labels than kMaxLabels, the last three
    // are never drawn or hit-tested.
    m_astrLabels.assign(labels.begin(), labels.begin() + std::min<size_t>(labels.size(), kMaxLabels));
    update();
}

void CBitmapTabStatic::SetCurSel(int nIndex)
{
    m_nSelected = nIndex;
    update();
}

// The underline marks the hovered label; every label is 12-pixel text, so the widths measured in
// paintEvent match what is drawn.
QFont CBitmapTabStatic::LabelFont(bool bUnderline)
{
    QFont font;
    font.setPixelSize(12);
    font.setUnderline(bUnderline);
    return font;
}

void CBitmapTabStatic::paintEvent(QPaintEvent*)
{
    const QFont font = LabelFont(false);
    const QFontMetrics metrics(font);
    std::vector<int> widths;
    for (const std::string& label : m_astrLabels)
        widths.push_back(metrics.horizontalAdvance(QString::fromStdString(label)));
    // The middle selection image's size is not passed; the layout decides its target alone.
    const ui::TabStripLayout layout =
        ui::LayOutTabStrip(rect(), {m_bmBack.size(), m_bmSelLeft.size(), m_bmSelRight.size(), m_bmSeparator.size()},
                           widths, metrics.height(), m_nSelected, m_nTextTop, m_nTabTop);

    QPainter painter(this);
    // Halftone stretching of the background's middle.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_bmBack.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    for (const ui::BackgroundSlice& slice : layout.background)
        painter.drawImage(slice.target, m_bmBack, slice.source);
    for (const QPoint& at : layout.separators)
        painter.drawImage(at, m_bmSeparator);
    if (layout.bChosen) {
        painter.drawImage(layout.selLeft, m_bmSelLeft);
        painter.drawImage(layout.selMid, m_bmSelMid);
        painter.drawImage(layout.selRight, m_bmSelRight);
    }
    // The rectangles are rebuilt on every paint in label order, so an index into m_arcLabels is a
    // label index.
    m_arcLabels.clear();
    for (size_t i = 0; i < layout.labels.size(); ++i) {
        const int n = static_cast<int>(i);
        // The selected label is never drawn as hovered: it keeps the plain font but still takes
        // the active colour.
        const bool bHover = n == m_nHover && n != m_nSelected;
        painter.setFont(LabelFont(bHover));
        painter.setPen(ui::ToQColor(n == m_nSelected || bHover ? m_crActive : m_crNormal));
        const ui::TabStripLabel& label = layout.labels[i];
        painter.drawText(QRect(label.text, QSize(widths[i], metrics.height())), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(m_astrLabels[i]));
        m_arcLabels.push_back(label.rect);
    }
}

void CBitmapTabStatic::SetHover(int nHover)
{
    // Repainting only on a change means moves within one label cause no redraw.
    if (nHover == m_nHover)
        return;
    m_nHover = nHover;
    update();
}

void CBitmapTabStatic::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Repeated events at the same point are ignored before the rectangle search.
    if (point == m_ptLast)
        return;
    m_ptLast = point;
    const auto hit =
        std::find_if(m_arcLabels.begin(), m_arcLabels.end(), [point](const QRect& r) { return r.contains(point); });
    SetHover(hit == m_arcLabels.end() ? -1 : static_cast<int>(hit - m_arcLabels.begin()));
}

void CBitmapTabStatic::leaveEvent(QEvent* event)
{
    // Forgetting the last point lets a re-entry at the very point where the mouse left still be
    // hit-tested.
    m_ptLast = {-1, -1};
    SetHover(-1);
    QWidget::leaveEvent(event);
}

void CBitmapTabStatic::mouseReleaseEvent(QMouseEvent* event)
{
    // The click acts through m_nHover, so a label becomes selectable only after a move over it; a
    // release off every label, or on the selected one, does nothing.
    if (event->button() != Qt::LeftButton || m_nHover < 0 || m_nHover == m_nSelected)
        return;
    m_nSelected = m_nHover;
    update();
    // A message number of 0 means the selection changes silently.
    if (m_nNotifyMsg != 0 && parentWidget())
        ui::PostMessage(parentWidget(), m_nNotifyMsg, m_nSelected, 0);
}
