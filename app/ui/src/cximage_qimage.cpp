/*
 * Turns a valid 24-bit CxImage into a QImage, flipped upright; any other depth, or an invalid
 * image, gives a null QImage.
 */
#include "ui/cximage_qimage.h"

#include "cximage/ximage.h"

namespace ui {

QImage ToQImage(const CxImage& image)
{
    if (!image.IsValid() || image.GetBpp() != 24)
        return {};
    // The view wraps the CxImage's bits with its row stride and no copy; mirrored returns a new
    // image that owns its pixels, so the result outlives the source buffer.
    const QImage bottomUp(image.GetBits(), int(image.GetWidth()), int(image.GetHeight()), int(image.GetEffWidth()),
                          QImage::Format_BGR888);
    return bottomUp.mirrored(false, true);
}

} // namespace ui
