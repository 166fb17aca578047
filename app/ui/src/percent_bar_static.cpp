/*
 * Draws a position bar from three images the caller supplies, for the track, the range and the
 * thumb, over a background colour. A left click sets the position. Painting takes every rectangle
 * from LayOutPositionBar. A click converts its x coordinate to a percent, stores it and posts
 * kPositionMessage to the parent.
 */
#include "ui/percent_bar_static.h"

#include "ui/bitmap_statics_layout.h"
#include "ui/gdi_geometry.h"
#include "ui/message_event.h"

#include <QMouseEvent>
#include <QPainter>

CPercentBarStatic::CPercentBarStatic(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle itself, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPercentBarStatic::SetPercent(int nPercent)
{
    m_nPercent = nPercent;
    update();
}

void CPercentBarStatic::SetBitmaps(const QImage* track, const QImage* range, const QImage* thumb)
{
    // Only the pointers are kept, so the images must stay alive while they are set here.
    m_track = track;
    m_range = range;
    m_thumb = thumb;
    update();
}

void CPercentBarStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::ToQColor(m_crBack));
    // Until all three images are set, only the background is painted.
    if (!m_track || !m_range || !m_thumb)
        return;
    const ui::PositionBarLayout layout = ui::LayOutPositionBar(
        size(), m_track->size(), m_range->size(), m_thumb->size(), m_nPercent, m_nRangeStart, m_nRangeEnd, m_nTotal);
    painter.drawImage(layout.track, *m_track);
    if (!layout.range.isEmpty())
        painter.drawImage(layout.range, *m_range);
    painter.drawImage(layout.thumb, *m_thumb);
}

void CPercentBarStatic::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The percent comes from the click's x position across the widget's full width.
    const int nPercent = ui::PositionBarPercentAt(event->position().toPoint().x(), width());
    SetPercent(nPercent);
    if (parentWidget())
        ui::PostMessage(parentWidget(), kPositionMessage, nPercent, 0);
}
