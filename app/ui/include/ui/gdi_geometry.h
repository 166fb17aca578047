// Where the painter adapter's shapes fall, pixel for pixel, by the rules the program's drawing code was
// measured against: rectangles are right and bottom exclusive, colours are 0x00BBGGRR (thin lines step
// by cximage/line_pixels.h). Pure functions, so that the rules are tested without painting.
#pragma once

#include "cximage/dib.h"

#include <QColor>
#include <QRect>

namespace ui {

QColor ToQColor(COLORREF color);
COLORREF ToColorRef(const QColor& color);

// The pixels a filled rectangle covers; empty when it has no width or height.
QRect FillArea(const CxRect& rect);

// A rectangle drawn with a pen of the given width (0: no pen) is a frame of that width inside the box
// and the brush inside the frame. Without a pen the brush covers one pixel less to the right and bottom,
// where the frame would have begun.
struct RectangleAreas {
    QRect frame;    // the whole box the frame is drawn in; empty without a pen
    QRect interior; // what the brush fills
};
RectangleAreas RectangleArea(const CxRect& rect, int nPenWidth);

} // namespace ui
