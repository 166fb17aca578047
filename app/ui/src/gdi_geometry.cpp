/*
 * Converts between COLORREF's packed 0x00BBGGRR form and QColor, and turns CxRect edges into Qt
 * rectangles. RectangleArea splits a rectangle into its pen frame and its interior.
 */
#include "ui/gdi_geometry.h"

namespace ui {

QColor ToQColor(COLORREF color)
{
    // Red is the low byte, so 0x0000FF is red; the top byte is ignored and alpha is dropped.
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
    // With no pen there is no frame, and the interior loses one column on the right and one row at
    // the bottom.
    if (nPenWidth <= 0)
        return {{}, FillArea({rect.left, rect.top, rect.right - 1, rect.bottom - 1})};
    const QRect frame = FillArea(rect);
    if (frame.isEmpty())
        return {};
    return {frame,
            FillArea({rect.left + nPenWidth, rect.top + nPenWidth, rect.right - nPenWidth, rect.bottom - nPenWidth})};
}

} // namespace ui
