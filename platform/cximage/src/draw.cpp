// Painting onto a drawing context: the context always receives 24-bit bottom-up pixels.

#include "cximage/ximage.h"

namespace {

// Paints a picture into a CxDrawContext, stretched to a target rectangle. Draw and Stretch check
// their sizes and fill a CxDrawMode (smoothing and clip, or a raster operation). Paint passes
// 24-bit pixels straight to StretchBits and first widens other depths on a copy. A refusal becomes
// an error through Fail.
bool Paint(const CxImage& image, CxDrawContext& dc, const CxRect& dst, const CxDrawMode& mode)
{
    const CxRect src{0, 0, int32_t(image.GetWidth()), int32_t(image.GetHeight())};
    if (image.GetBpp() == 24)
        return dc.StretchBits(image.GetBitmap(), src, dst, mode);
    CxImage wide(image);
    return wide.IncreaseBpp(24) && dc.StretchBits(wide.GetBitmap(), src, dst, mode);
}

} // namespace

bool CxImage::Draw(CxDrawContext& dc, int32_t x, int32_t y, int32_t cx, int32_t cy, const CxRect* pClip,
                   bool bSmooth) const
{
    if (!IsValid())
        return Fail("no picture");
    // -1 for a side means the picture's own size.
    if (cx == -1)
        cx = int32_t(m_width);
    if (cy == -1)
        cy = int32_t(m_height);
    if (cx <= 0 || cy <= 0)
        return Fail("nothing to paint into");
    CxDrawMode mode;
    mode.smooth = bSmooth;
    mode.clip = pClip;
    // The rectangle's right and bottom are x + cx and y + cy.
    return Paint(*this, dc, CxRect{x, y, x + cx, y + cy}, mode) || Fail("the drawing context refused");
}

bool CxImage::Stretch(CxDrawContext& dc, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t dwRop) const
{
    if (!IsValid())
        return Fail("no picture");
    if (cx <= 0 || cy <= 0)
        return Fail("nothing to paint into");
    CxDrawMode mode;
    mode.rop = dwRop;
    return Paint(*this, dc, CxRect{x, y, x + cx, y + cy}, mode) || Fail("the drawing context refused");
}
