#include "plenova/yuv_frame.h"

#include <algorithm>

#include "mervail/mervail.h"
#include "yuv420.h"

namespace {

// Rows of a 24-bit device-independent bitmap are padded to 4 bytes.
int DibStride(int width)
{
    return (width * 3 + 3) & ~3;
}

} // namespace

CYUVFrameConverter::CYUVFrameConverter(int nFrameWidth, int nFrameHeight, COLORREF clrBackground)
    : m_nFrameWidth(nFrameWidth), m_nFrameHeight(nFrameHeight),
      m_nPlaneSize(static_cast<size_t>(nFrameWidth) * static_cast<size_t>(nFrameHeight)),
      m_clrBackground(clrBackground), m_fitted(m_nPlaneSize * 3)
{}

void CYUVFrameConverter::Convert(const uint8_t* pPicture, int width, int height, uint8_t* pPlanes)
{
    ConvertFrameSized(FitPicture(pPicture, width, height), pPlanes);
}

void CYUVFrameConverter::ConvertFrameSized(const uint8_t* pPicture, uint8_t* pPlanes) const
{
    BgrBottomUpToYuv420(pPicture, m_nFrameWidth * 3, m_nFrameWidth, m_nFrameHeight, pPlanes, pPlanes + m_nPlaneSize,
                        pPlanes + m_nPlaneSize + m_nPlaneSize / 4);
}

const uint8_t* CYUVFrameConverter::FitPicture(const uint8_t* pPicture, int width, int height)
{
    if (width == m_nFrameWidth && height == m_nFrameHeight)
        return pPicture;
    const int srcStride = DibStride(width);
    const int dstStride = m_nFrameWidth * 3;
    const ZorviSize frame{m_nFrameWidth, m_nFrameHeight};
    if (width > m_nFrameWidth || height > m_nFrameHeight) {
        // Stretched to fill the frame: the picture's aspect is not kept.
        Zorv_ippiResize_8u_C3R(pPicture, ZorviSize{width, height}, srcStride, ZorviRect{0, 0, width, height},
                               m_fitted.data(), dstStride, frame, static_cast<double>(m_nFrameWidth) / width,
                               static_cast<double>(m_nFrameHeight) / height, ZORVI_INTER_LINEAR);
        return m_fitted.data();
    }
    const uint8_t background[3] = {static_cast<uint8_t>(m_clrBackground >> 16),
                                   static_cast<uint8_t>(m_clrBackground >> 8), static_cast<uint8_t>(m_clrBackground)};
    const int xOffset = std::max((m_nFrameWidth - width) / 2, 0);
    const int yOffset = std::max((m_nFrameHeight - height) / 2, 0);
    Zorv_ippiSet_8u_C3R(background, m_fitted.data(), dstStride, frame);
    Zorv_ippiCopy_8u_C3R(pPicture, srcStride, m_fitted.data() + yOffset * dstStride + xOffset * 3, dstStride,
                         ZorviSize{width, height});
    return m_fitted.data();
}
