/*
 * Converts bottom-up 24-bit BGR pictures of any size into the 4:2:0 planes of one fixed frame
 * size, laid out as the Y plane followed by a Cb and then a Cr plane, each a quarter of its size.
 * Convert picks the route. A smaller picture whose place and size are all even is converted
 * straight into its rectangle of the planes, with the margins filled with the background's
 * samples. Every other picture is first fitted into the frame-sized BGR buffer m_fitted and
 * converted whole. FitPicture returns either the caller's picture or m_fitted, so its pointer
 * lasts only until the next fit.
 */
#include "plenova/yuv_frame.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "mervail/mervail.h"
#include "yuv420.h"

namespace {

// Rows of a 24-bit device-independent bitmap are padded to 4 bytes.
int DibStride(int width)
{
    // Adding 3 and clearing the two low bits rounds up to a multiple of 4: a width of 38 gives 114
    // bytes, padded to 116, and 40 gives exactly 120.
    return (width * 3 + 3) & ~3;
}

} // namespace

// m_fitted holds one frame-sized picture at three bytes a pixel for FitPicture to write into;
// m_nPlaneSize is the Y plane's byte count.
CYUVFrameConverter::CYUVFrameConverter(int nFrameWidth, int nFrameHeight, COLORREF clrBackground)
    : m_nFrameWidth(nFrameWidth), m_nFrameHeight(nFrameHeight),
      m_nPlaneSize(static_cast<size_t>(nFrameWidth) * static_cast<size_t>(nFrameHeight)),
      m_clrBackground(clrBackground), m_fitted(m_nPlaneSize * 3)
{}

void CYUVFrameConverter::Convert(const uint8_t* pPicture, int width, int height, uint8_t* pPlanes)
{
    // Where a smaller picture lies on the frame, as FitPicture centres it: rows counted from the top.
    const int left = (m_nFrameWidth - width) / 2;
    // FitPicture puts half the spare rows, rounded down, below the picture in its bottom-up
    // memory, so the top margin takes the rest: 9 rows on a 10-row frame give top 1, and 480 on
    // 576 give 48.
    const int top = m_nFrameHeight - height - (m_nFrameHeight - height) / 2;
    const bool bSmaller =
        width <= m_nFrameWidth && height <= m_nFrameHeight && (width < m_nFrameWidth || height < m_nFrameHeight);
    // The OR of the four values has a clear low bit only when all are even, so every 2 x 2 chroma
    // block is wholly picture or wholly background. A width of 38 on a 64 frame gives left 13 and
    // falls back to fitting.
    if (bSmaller && width > 0 && height > 0 && (left | top | width | height) % 2 == 0)
        ConvertCentred(pPicture, width, height, left, top, pPlanes);
    else
        ConvertFrameSized(FitPicture(pPicture, width, height), pPlanes);
}

void CYUVFrameConverter::ConvertFrameSized(const uint8_t* pPicture, uint8_t* pPlanes) const
{
    // The frame-sized picture is read with rows of exactly three bytes a pixel, the stride of
    // m_fitted.
    BgrBottomUpToYuv420(pPicture, m_nFrameWidth * 3, m_nFrameWidth, m_nFrameHeight, pPlanes, pPlanes + m_nPlaneSize,
                        pPlanes + m_nPlaneSize + m_nPlaneSize / 4, m_nFrameWidth);
}

void CYUVFrameConverter::ConvertCentred(const uint8_t* pPicture, int width, int height, int left, int top,
                                        uint8_t* pPlanes) const
{
    // The background's samples, from a block of it converted as any block is.
    const uint8_t b = static_cast<uint8_t>(m_clrBackground >> 16), g = static_cast<uint8_t>(m_clrBackground >> 8),
                  r = static_cast<uint8_t>(m_clrBackground);
    const uint8_t block[6] = {b, g, r, b, g, r};
    uint8_t luma[4], cb, cr;
    // The same row conversion on a block of four background pixels gives the samples that the
    // fitted route gives its margins, so both routes yield the same bytes.
    Yuv420RowPortable(block, block, luma, luma + 2, &cb, &cr, 1);
    // The planes about the picture: its rows' margins, and whole rows above and below it.
    const auto Surround = [](uint8_t* plane, int planeWidth, int planeHeight, int x, int y, int w, int h,
                             uint8_t value) {
        // Rows outside [y, y + h) are filled whole; rows inside get only the columns left of x and
        // from x + w on, leaving the picture's rectangle for the conversion.
        for (int row = 0; row < planeHeight; ++row) {
            uint8_t* line = plane + static_cast<ptrdiff_t>(row) * planeWidth;
            if (row < y || row >= y + h) {
                std::memset(line, value, static_cast<size_t>(planeWidth));
            } else {
                std::memset(line, value, static_cast<size_t>(x));
                std::memset(line + x + w, value, static_cast<size_t>(planeWidth - x - w));
            }
        }
    };
    uint8_t* pY = pPlanes;
    uint8_t* pCb = pY + m_nPlaneSize;
    uint8_t* pCr = pCb + m_nPlaneSize / 4;
    const int chromaWidth = m_nFrameWidth / 2;
    Surround(pY, m_nFrameWidth, m_nFrameHeight, left, top, width, height, luma[0]);
    // Halving the chroma geometry is exact because Convert only sends even places and sizes here.
    Surround(pCb, chromaWidth, m_nFrameHeight / 2, left / 2, top / 2, width / 2, height / 2, cb);
    Surround(pCr, chromaWidth, m_nFrameHeight / 2, left / 2, top / 2, width / 2, height / 2, cr);
    const ptrdiff_t chromaAt = static_cast<ptrdiff_t>(top / 2) * chromaWidth + left / 2;
    BgrBottomUpToYuv420(pPicture, DibStride(width), width, height,
                        pY + static_cast<ptrdiff_t>(top) * m_nFrameWidth + left, pCb + chromaAt, pCr + chromaAt,
                        m_nFrameWidth);
}

const uint8_t* CYUVFrameConverter::FitPicture(const uint8_t* pPicture, int width, int height)
{
    if (width == m_nFrameWidth && height == m_nFrameHeight)
        return pPicture;
    const int srcStride = DibStride(width);
    const int dstStride = m_nFrameWidth * 3;
    const ZorviSize frame{m_nFrameWidth, m_nFrameHeight};
    // Larger in either direction means both axes are scaled to the frame by their own factors: 768
    // x 576 into 720 x 576 scales x by 0.9375 and y by 1.
    if (width > m_nFrameWidth || height > m_nFrameHeight) {
        // Stretched to fill the frame: the picture's aspect is not kept.
        Zorv_ippiResize_8u_C3R(pPicture, ZorviSize{width, height}, srcStride, ZorviRect{0, 0, width, height},
                               m_fitted.data(), dstStride, frame, static_cast<double>(m_nFrameWidth) / width,
                               static_cast<double>(m_nFrameHeight) / height, ZORVI_INTER_LINEAR);
        return m_fitted.data();
    }
    // COLORREF keeps red in the low byte, so the bytes are reversed into the pixels' BGR order.
    const uint8_t background[3] = {static_cast<uint8_t>(m_clrBackground >> 16),
                                   static_cast<uint8_t>(m_clrBackground >> 8), static_cast<uint8_t>(m_clrBackground)};
    const int xOffset = std::max((m_nFrameWidth - width) / 2, 0);
    // The offsets count memory rows, which run bottom-up, so an odd spare row ends up above the
    // picture.
    const int yOffset = std::max((m_nFrameHeight - height) / 2, 0);
    Zorv_ippiSet_8u_C3R(background, m_fitted.data(), dstStride, frame);
    Zorv_ippiCopy_8u_C3R(pPicture, srcStride, m_fitted.data() + yOffset * dstStride + xOffset * 3, dstStride,
                         ZorviSize{width, height});
    return m_fitted.data();
}
