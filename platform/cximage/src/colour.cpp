// Depth changes, grey scale and the mean luminance.

#include <algorithm>

#include "cximage/ximage.h"
#include "luma.h"

// Changes a picture's depth, turns it grey and measures its mean luminance. Each changing method
// fills a new CxImage of the target depth pixel by pixel, then takes its pixels over with
// TakePixelsOf, so a failed Create leaves the current pixels as they were. Palette pictures are
// read through GetPixelIndex and GetPaletteColor; 24-bit rows are read directly, as blue, green,
// red bytes.
bool CxImage::IncreaseBpp(uint32_t nbit)
{
    if (!IsValid())
        return Fail("no picture");
    if (nbit != 24)
        return Fail("only 24 bits can be reached");
    if (m_bpp == 24)
        return true;
    CxImage wide;
    if (!wide.Create(m_width, m_height, 24))
        return Fail(wide.m_lastError);
    for (uint32_t y = 0; y < m_height; ++y) {
        // GetPixelIndex counts y from the top and GetBits from the bottom, hence the flip.
        uint8_t* dst = wide.GetBits(m_height - 1 - y);
        for (uint32_t x = 0; x < m_width; ++x, dst += 3) {
            const RGBQUAD c = GetPaletteColor(GetPixelIndex(int32_t(x), int32_t(y)));
            dst[0] = c.rgbBlue;
            dst[1] = c.rgbGreen;
            dst[2] = c.rgbRed;
        }
    }
    // No index means transparent in a 24-bit result.
    wide.m_transIndex = -1;
    TakePixelsOf(std::move(wide));
    return true;
}

bool CxImage::DecreaseBpp(uint32_t nbit, const RGBQUAD* pPalette, uint32_t nColors)
{
    if (!IsValid())
        return Fail("no picture");
    if (nbit != 4 && nbit != 8)
        return Fail("palette pictures have 4 or 8 bits");
    // Between 1 and 2^nbit colours: at most 16 for 4 bits.
    if (!pPalette || nColors == 0 || nColors > (1u << nbit))
        return Fail("no usable palette");
    CxImage mapped;
    if (!mapped.Create(m_width, m_height, nbit))
        return Fail(mapped.m_lastError);
    std::fill(mapped.m_palette.begin(), mapped.m_palette.end(), RGBQUAD{});
    std::copy_n(pPalette, nColors, mapped.m_palette.begin());
    // GetNearestIndex then chooses only among the given colours; the palette is filled back to
    // 2^nbit entries afterwards, the extra ones black.
    mapped.m_palette.resize(nColors); // so that only the given colours are candidates
    for (uint32_t y = 0; y < m_height; ++y)
        for (uint32_t x = 0; x < m_width; ++x)
            mapped.SetPixelIndex(int32_t(x), int32_t(y), mapped.GetNearestIndex(GetPixelColor(int32_t(x), int32_t(y))));
    mapped.m_palette.resize(size_t{1} << nbit);
    TakePixelsOf(std::move(mapped));
    return true;
}

bool CxImage::GrayScale()
{
    if (!IsValid())
        return Fail("no picture");
    CxImage grey;
    if (!grey.Create(m_width, m_height, 8))
        return Fail(grey.m_lastError);
    if (m_bpp == 24) {
        for (uint32_t row = 0; row < m_height; ++row) {
            const uint8_t* src = GetBits(row);
            uint8_t* dst = grey.GetBits(row);
            for (uint32_t x = 0; x < m_width; ++x, src += 3)
                dst[x] = cximage::Luma(src[2], src[1], src[0]);
        }
    } else {
        for (uint32_t y = 0; y < m_height; ++y)
            for (uint32_t x = 0; x < m_width; ++x) {
                const RGBQUAD c = GetPaletteColor(GetPixelIndex(int32_t(x), int32_t(y)));
                grey.SetPixelIndex(int32_t(x), int32_t(y), cximage::Luma(c.rgbRed, c.rgbGreen, c.rgbBlue));
            }
    }
    TakePixelsOf(std::move(grey));
    return true;
}

double CxImage::Mean() const
{
    if (!IsValid())
        return 0;
    uint64_t sum = 0;
    if (m_bpp == 24) {
        for (uint32_t row = 0; row < m_height; ++row) {
            const uint8_t* p = GetBits(row);
            uint32_t rowSum = 0; // at most 65535 x 255: no overflow
            for (uint32_t x = 0; x < m_width; ++x, p += 3)
                rowSum += cximage::Luma(p[2], p[1], p[0]);
            sum += rowSum;
        }
    } else {
        for (uint32_t y = 0; y < m_height; ++y)
            for (uint32_t x = 0; x < m_width; ++x) {
                const RGBQUAD c = GetPaletteColor(GetPixelIndex(int32_t(x), int32_t(y)));
                sum += cximage::Luma(c.rgbRed, c.rgbGreen, c.rgbBlue);
            }
    }
    // The sum of the luminances divided by the pixel count, from 0 to 255.
    return double(sum) / (double(m_width) * m_height);
}
