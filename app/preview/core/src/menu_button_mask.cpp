#include "previewcore/menu_button_mask.h"

#include "cximage/ximage.h"
#include "draw/graphics.h"
#include "draw/surface.h"

std::unique_ptr<CDrawSurface> BuildTransparencyMask(const CxBitmap& button)
{
    CxImage picture;
    if (!picture.CreateFromHBITMAP(button))
        return nullptr;
    const int nWidth = int(picture.GetWidth());
    const int nHeight = int(picture.GetHeight());
    auto pMask = std::make_unique<CDrawSurface>(nWidth, nHeight, CDrawSurface::Format::Alpha);
    if (!pMask->IsValid())
        return nullptr;
    const COLORREF clrTransparent = CxImage::RGBQUADtoRGB(picture.GetPixelColor(0, 0));
    {
        CDrawSurface::CPixelWriter writer(*pMask);
        for (int y = 0; y < nHeight; ++y) {
            uint8_t* pPixel = writer.Row(y);
            for (int x = 0; x < nWidth; ++x, pPixel += 4) {
                const RGBQUAD clr = picture.GetPixelColor(x, y);
                // The background stays as the new surface has it: fully transparent.
                if (CxImage::RGBQUADtoRGB(clr) == clrTransparent)
                    continue;
                pPixel[0] = clr.rgbBlue;
                pPixel[1] = clr.rgbGreen;
                pPixel[2] = clr.rgbRed;
                pPixel[3] = 0xFF;
            }
        }
    }
    return pMask;
}

void DrawThroughMask(CDrawSurface& frame, const CDrawSurface& mask)
{
    CDrawGraphics graphics(frame);
    graphics.SetInterpolation(CDrawGraphics::Interpolation::NearestNeighbor);
    graphics.DrawImage(mask, {0, 0, float(frame.Width()), float(frame.Height())},
                       {0, 0, float(mask.Width()), float(mask.Height())});
}
