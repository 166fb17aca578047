/*
 * Turns a button bitmap into a surface keyed on its background colour, and stretches such a mask
 * over a whole frame.
 */
#include "previewcore/menu_button_mask.h"

#include "cximage/ximage.h"
#include "draw/graphics.h"
#include "draw/surface.h"
#include "orbelle/keyed_surface.h"

std::unique_ptr<CDrawSurface> BuildTransparencyMask(const CxBitmap& button)
{
    CxImage picture;
    // A bitmap that cannot be read gives no mask.
    if (!picture.CreateFromHBITMAP(button))
        return nullptr;
    // The background around the button is the colour of its top-left pixel.
    return orbelle::KeyedSurface(picture, CxImage::RGBQUADtoRGB(picture.GetPixelColor(0, 0)));
}

void DrawThroughMask(CDrawSurface& frame, const CDrawSurface& mask)
{
    CDrawGraphics graphics(frame);
    // Nearest-neighbour scaling copies the mask's pixels without blending them with their
    // neighbours.
    graphics.SetInterpolation(CDrawGraphics::Interpolation::NearestNeighbor);
    graphics.DrawImage(mask, {0, 0, float(frame.Width()), float(frame.Height())},
                       {0, 0, float(mask.Width()), float(mask.Height())});
}
