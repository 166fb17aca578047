/*
 * Wraps a QImage's pixel rows in a CDrawSurface with the image's own row stride, marking
 * premultiplied ARGB as Alpha and every other format as Opaque.
 */
#include "ui/draw_on_qimage.h"

namespace ui {

CDrawSurface SurfaceOn(QImage& image)
{
    const auto format = image.format() == QImage::Format_ARGB32_Premultiplied ? CDrawSurface::Format::Alpha
                                                                              : CDrawSurface::Format::Opaque;
    return CDrawSurface(image.bits(), image.width(), image.height(), int(image.bytesPerLine()), format);
}

} // namespace ui
