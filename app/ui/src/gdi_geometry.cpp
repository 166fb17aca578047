#include "ui/gdi_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace ui {

QColor ToQColor(COLORREF color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

COLORREF ToColorRef(const QColor& color)
{
    return static_cast<COLORREF>(color.red()) | static_cast<COLORREF>(color.green()) << 8 |
           static_cast<COLORREF>(color.blue()) << 16;
}

QRect FillArea(const CxRect& rect)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return {};
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

RectangleAreas RectangleArea(const CxRect& rect, int nPenWidth)
{
    if (nPenWidth <= 0)
        return {{}, FillArea({rect.left, rect.top, rect.right - 1, rect.bottom - 1})};
    const QRect frame = FillArea(rect);
    if (frame.isEmpty())
        return {};
    return {frame,
            FillArea({rect.left + nPenWidth, rect.top + nPenWidth, rect.right - nPenWidth, rect.bottom - nPenWidth})};
}

std::vector<QPoint> ThinLinePixels(QPoint from, QPoint to)
{
    // Bresenham, stopping before the end point.
    std::vector<QPoint> pixels;
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), sx = x < to.x() ? 1 : -1;
    const int dy = -std::abs(to.y() - y), sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    pixels.reserve(std::max(dx, -dy));
    while (x != to.x() || y != to.y()) {
        pixels.emplace_back(x, y);
        const int twice = 2 * err;
        if (twice >= dy) {
            err += dy;
            x += sx;
        }
        if (twice <= dx) {
            err += dx;
            y += sy;
        }
    }
    return pixels;
}

} // namespace ui
