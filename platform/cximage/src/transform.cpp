// Crops and quarter turns. 24-bit pictures move whole pixels; palette pictures move indexes.

#include <algorithm>
#include <cstring>

#include "cximage/ximage.h"

namespace {

// Copies pixel (sx, sy) of src to (dx, dy) of dst, both in top-left coordinates.
template <typename Map>
void MovePixels(const CxImage& src, CxImage& dst, Map map)
{
    // The map is called once for every destination pixel, so each point it returns must lie inside
    // src.
    const uint32_t w = dst.GetWidth();
    const uint32_t h = dst.GetHeight();
    // Storage rows run bottom-up, so top-left row y is storage row height - 1 - y. For example,
    // row 0 of a 4-high picture is storage row 3.
    if (src.GetBpp() == 24) {
        const uint32_t srcHeight = src.GetHeight();
        for (uint32_t y = 0; y < h; ++y) {
            uint8_t* out = dst.GetBits(h - 1 - y);
            for (uint32_t x = 0; x < w; ++x, out += 3) {
                const auto [sx, sy] = map(x, y);
                // At three bytes per pixel, source column sx starts at byte sx * 3 of its row.
                const uint8_t* in = src.GetBits(srcHeight - 1 - sy) + size_t{sx} * 3;
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        }
        return;
    }
    // Palette pictures of 4 or 8 bits go through the index accessors, which handle the nibble
    // packing of 4-bit rows.
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const auto [sx, sy] = map(x, y);
            dst.SetPixelIndex(int32_t(x), int32_t(y), src.GetPixelIndex(int32_t(sx), int32_t(sy)));
        }
}

struct Point {
    uint32_t x, y;
};

// A black picture of the given size with the depth, palette and transparency of src.
bool MakeLike(const CxImage& src, CxImage& result, uint32_t width, uint32_t height)
{
    // Create installs a grey palette. For palette sources it is then overwritten with the source's
    // colours.
    if (!result.Create(width, height, src.GetBpp()))
        return false;
    if (src.GetNumColors())
        result.SetPalette(src.GetPalette(), src.GetNumColors());
    result.SetTransIndex(src.GetTransIndex());
    return true;
}

} // namespace

bool CxImage::Crop(int32_t left, int32_t top, int32_t right, int32_t bottom, CxImage* iDst)
{
    if (!IsValid())
        return Fail("no picture");
    // Clamping in 64 bits avoids mixing signed and unsigned values. For example, left -5 and right
    // 20 on a picture 10 wide give l 0 and r 10, a crop 10 wide.
    const int64_t l = std::max<int64_t>(left, 0);
    const int64_t t = std::max<int64_t>(top, 0);
    const int64_t r = std::min<int64_t>(right, m_width);
    const int64_t b = std::min<int64_t>(bottom, m_height);
    // A rectangle that is empty or wholly outside fails before anything is allocated, so the
    // picture stays as it was.
    if (l >= r || t >= b)
        return Fail("the crop rectangle misses the picture");
    CxImage result;
    if (!MakeLike(*this, result, uint32_t(r - l), uint32_t(b - t)))
        return Fail(result.m_lastError);
    // 24-bit rows are contiguous, so each cropped row is one memcpy that starts l pixels in.
    // Result row y from the top reads source row t + y from the top.
    if (m_bpp == 24) {
        for (uint32_t y = 0; y < result.m_height; ++y)
            std::memcpy(result.GetBits(result.m_height - 1 - y), GetBits(m_height - 1 - uint32_t(t) - y) + l * 3,
                        size_t{result.m_width} * 3);
    } else {
        MovePixels(*this, result, [&](uint32_t x, uint32_t y) { return Point{x + uint32_t(l), y + uint32_t(t)}; });
    }
    // Deliver puts the result into iDst, or into this picture when iDst is null or this.
    return Deliver(std::move(result), iDst);
}

bool CxImage::Crop(const CxRect& rect, CxImage* iDst)
{
    return Crop(rect.left, rect.top, rect.right, rect.bottom, iDst);
}

bool CxImage::RotateRight(CxImage* iDst)
{
    if (!IsValid())
        return Fail("no picture");
    CxImage result;
    if (!MakeLike(*this, result, m_height, m_width))
        return Fail(result.m_lastError);
    const uint32_t h = m_height;
    // Clockwise: destination (x, y) takes source (y, h - 1 - x), so destination (0, 0) gets the
    // source's bottom-left pixel.
    MovePixels(*this, result, [h](uint32_t x, uint32_t y) { return Point{y, h - 1 - x}; });
    return Deliver(std::move(result), iDst);
}

bool CxImage::RotateLeft(CxImage* iDst)
{
    if (!IsValid())
        return Fail("no picture");
    CxImage result;
    if (!MakeLike(*this, result, m_height, m_width))
        return Fail(result.m_lastError);
    const uint32_t w = m_width;
    // Counterclockwise: destination (0, 0) gets the source's top-right pixel (w - 1, 0).
    MovePixels(*this, result, [w](uint32_t x, uint32_t y) { return Point{w - 1 - y, x}; });
    return Deliver(std::move(result), iDst);
}

bool CxImage::Rotate180(CxImage* iDst)
{
    if (!IsValid())
        return Fail("no picture");
    CxImage result;
    if (!MakeLike(*this, result, m_width, m_height))
        return Fail(result.m_lastError);
    const uint32_t w = m_width, h = m_height;
    MovePixels(*this, result, [w, h](uint32_t x, uint32_t y) { return Point{w - 1 - x, h - 1 - y}; });
    return Deliver(std::move(result), iDst);
}
