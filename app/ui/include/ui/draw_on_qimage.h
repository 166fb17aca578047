// The drawing layer painting straight on a QImage's pixels, for widgets that draw with it.
#pragma once

#include "draw/surface.h"

#include <QImage>

namespace ui {

// A surface over the image's bits: an opaque one over Format_RGB32, an alpha one over
// Format_ARGB32_Premultiplied (both are blue, green, red, alpha in memory). The image must keep its
// format and outlive the surface.
CDrawSurface SurfaceOn(QImage& image);

} // namespace ui
