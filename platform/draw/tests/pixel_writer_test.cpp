// Pixels written straight into a surface and then drawn by cairo.
#include <gtest/gtest.h>

#include "draw/graphics.h"
#include "draw/surface.h"

namespace {

// Writes each 4-byte pixel as byte 0 at full, bytes 1 and 2 at zero and byte 3 at full; the draw
// below must then read back as blue.
void FillBlue(CDrawSurface& surface)
{
    const CDrawSurface::CPixelWriter pixels(surface);
    for (int y = 0; y < surface.Height(); ++y) {
        uint8_t* p = pixels.Row(y);
        for (int x = 0; x < surface.Width(); ++x, p += 4) {
            p[0] = 0xFF;
            p[1] = p[2] = 0;
            // Full alpha makes the Alpha surface opaque, so it should draw the same blue as the
            // Opaque one.
            p[3] = 0xFF;
        }
    }
}

// COLORREF holds red in its low byte, so blue sits at 0xFF0000.
constexpr COLORREF kBlue = 0xFF0000;

TEST(DrawPixelWriter, ANewSurfaceWrittenDirectlyDrawsWhatWasWritten)
{
    for (const CDrawSurface::Format format : {CDrawSurface::Format::Opaque, CDrawSurface::Format::Alpha}) {
        CDrawSurface written(4, 4, format);
        FillBlue(written);
        CDrawSurface target(4, 4);
        CDrawGraphics(target).DrawImage(written, {0, 0, 4, 4}, {0, 0, 4, 4});
        EXPECT_EQ(target.GetPixel(2, 2), kBlue) << "alpha surface: " << (format == CDrawSurface::Format::Alpha);
    }
}

} // namespace
