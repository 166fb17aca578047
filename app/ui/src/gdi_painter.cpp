/*
 * Draws GDI-style shapes on a Qt paint device with antialiasing off. SelectPen and SelectBrush
 * only store a pen width and colour and an optional brush colour. Rectangle fills the frame band
 * and the interior separately. LineTo draws from the current point and then moves it.
 */
#include "ui/gdi_painter.h"

#include "cximage/line_pixels.h"

#include <QRegion>

namespace ui {

GdiPainter::GdiPainter(QPaintDevice* device) : m_painter(device)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void GdiPainter::SelectPen(int nWidth, COLORREF color)
{
    m_nPenWidth = nWidth;
    m_penColor = color;
}

void GdiPainter::SelectBrush(std::optional<COLORREF> color)
{
    m_brushColor = color;
}

void GdiPainter::FillRect(const CxRect& rect, COLORREF color)
{
    const QRect area = FillArea(rect);
    if (!area.isEmpty())
        m_painter.fillRect(area, ToQColor(color));
}

void GdiPainter::Rectangle(const CxRect& rect)
{
    const RectangleAreas areas = RectangleArea(rect, m_nPenWidth);
    // The frame minus the interior gives the pen bands, which are filled as areas so their widths
    // are exact.
    for (const QRect& band : QRegion(areas.frame).subtracted(QRegion(areas.interior)))
        m_painter.fillRect(band, ToQColor(m_penColor));
    // With no brush the interior is left untouched, so the shape is hollow.
    if (m_brushColor && !areas.interior.isEmpty())
        m_painter.fillRect(areas.interior, ToQColor(*m_brushColor));
}

void GdiPainter::LineTo(int x, int y)
{
    const QPoint from = m_current;
    // The current point moves even when a zero or negative pen draws nothing.
    m_current = {x, y};
    if (m_nPenWidth <= 0)
        return;
    const QColor color = ToQColor(m_penColor);
    if (m_nPenWidth == 1) {
        m_painter.setPen(color);
        // One-pixel lines are plotted point by point from LinePixels, so the pixels covered depend
        // on it and not on Qt's line drawing.
        for (const CxPoint& pixel : LinePixels({from.x(), from.y()}, {x, y}))
            m_painter.drawPoint(pixel.x, pixel.y);
        return;
    }
    // Through the pixel centres, so that the round caps are centred on the end pixels.
    m_painter.setPen(QPen(color, m_nPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF centre(0.5, 0.5);
    m_painter.drawLine(QPointF(from) + centre, QPointF(m_current) + centre);
}

} // namespace ui
