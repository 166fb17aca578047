#include "plenova/plenova.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <unistd.h>

#include "core/event.h"
#include "mervail/mervail.h"
#include "yuv420.h"

namespace {

const char kRatePAL[] = "25000:1000";
const char kRateNTSC[] = "30000:1001";

// Rows of a 24-bit device-independent bitmap are padded to 4 bytes.
int DibStride(int width)
{
    return (width * 3 + 3) & ~3;
}

} // namespace

CPlenova::CPlenova(int bWriteHeaders) : m_bWriteHeaders(bWriteHeaders)
{
    AllocateBuffers(m_nFrameWidth, m_nFrameHeight);
}

CPlenova::~CPlenova() = default;

int CPlenova::InitYUV(int hOutput, int width, int height, int bPAL, COLORREF clrBackground, int)
{
    return StartStream(hOutput, width, height, clrBackground, bPAL ? kRatePAL : kRateNTSC, 'p');
}

int CPlenova::InitYUV(int hOutput, int width, int height, double dFramesPerSecond,
                      COLORREF clrBackground, int)
{
    char rate[32];
    std::snprintf(rate, sizeof rate, "%d:%d", static_cast<int>(dFramesPerSecond * 1000 + 0.5), 1000);
    return StartStream(hOutput, width, height, clrBackground, rate, 'p');
}

int CPlenova::InitYUV(int hOutput, int width, int height, int bPAL, COLORREF clrBackground,
                      int bInterlaced, int bBottomFieldFirst)
{
    const char interlacing = !bInterlaced ? 'p' : bBottomFieldFirst ? 'b' : 't';
    return StartStream(hOutput, width, height, clrBackground, bPAL ? kRatePAL : kRateNTSC, interlacing);
}

int CPlenova::StartStream(int hOutput, int width, int height, COLORREF clrBackground, const char* rate,
                          char interlacing)
{
    m_clrBackground = clrBackground;
    m_dConvertTime = 0;
    m_nFramesConverted = 0;
    if (hOutput < 0 || width <= 0 || height <= 0)
        return 0;
    // 4:2:0 needs an even height: readers size the chroma planes of an odd one differently.
    const int frameWidth = (width + 3) & ~3;
    const int frameHeight = (height + 1) & ~1;
    if ((frameWidth != m_nFrameWidth || frameHeight != m_nFrameHeight || m_yuvFrame.empty()) &&
        !AllocateBuffers(frameWidth, frameHeight))
        return 0;
    m_hOutput = hOutput;
    if (m_bWriteHeaders) {
        char header[96];
        const int length = std::snprintf(header, sizeof header, "YUV4MPEG2 W%d H%d F%s I%c A0:0\n",
                                         m_nFrameWidth, m_nFrameHeight, rate, interlacing);
        if (!WriteAll(header, static_cast<size_t>(length)))
            return 0;
    }
    return 1;
}

bool CPlenova::AllocateBuffers(int frameWidth, int frameHeight)
{
    const size_t planeSize = static_cast<size_t>(frameWidth) * static_cast<size_t>(frameHeight);
    try {
        m_yuvFrame.assign(planeSize + 2 * (planeSize / 4), 0);
        m_fitted.assign(planeSize * 3, 0);
    } catch (const std::bad_alloc&) {
        m_yuvFrame = {};
        m_fitted = {};
        return false;
    }
    m_nFrameWidth = frameWidth;
    m_nFrameHeight = frameHeight;
    m_nPlaneSize = static_cast<int>(planeSize);
    return true;
}

const uint8_t* CPlenova::FitPicture(const uint8_t* pPicture, int width, int height)
{
    if (width == m_nFrameWidth && height == m_nFrameHeight)
        return pPicture;
    const int srcStride = DibStride(width);
    const int dstStride = m_nFrameWidth * 3;
    const ZorviSize frame{m_nFrameWidth, m_nFrameHeight};
    const uint8_t background[3] = {static_cast<uint8_t>(m_clrBackground >> 16),
                                 static_cast<uint8_t>(m_clrBackground >> 8),
                                 static_cast<uint8_t>(m_clrBackground)};
    if (width > m_nFrameWidth || height > m_nFrameHeight) {
        // Stretched to fill the frame: the picture's aspect is not kept.
        Zorv_ippiResize_8u_C3R(pPicture, ZorviSize{width, height}, srcStride, ZorviRect{0, 0, width, height},
                               m_fitted.data(), dstStride, frame,
                               static_cast<double>(m_nFrameWidth) / width,
                               static_cast<double>(m_nFrameHeight) / height, ZORVI_INTER_LINEAR);
        return m_fitted.data();
    }
    const int xOffset = std::max((m_nFrameWidth - width) / 2, 0);
    const int yOffset = std::max((m_nFrameHeight - height) / 2, 0);
    Zorv_ippiSet_8u_C3R(background, m_fitted.data(), dstStride, frame);
    Zorv_ippiCopy_8u_C3R(pPicture, srcStride, m_fitted.data() + yOffset * dstStride + xOffset * 3,
                         dstStride, ZorviSize{width, height});
    return m_fitted.data();
}

int CPlenova::AppendFrame(const uint8_t* pPicture, int width, int height, int nRepeat, CEvent* pCancel)
{
    if (pPicture == nullptr || width <= 0 || height <= 0 || m_hOutput < 0 || m_yuvFrame.empty())
        return 0;
    ImageToYUV(FitPicture(pPicture, width, height), m_yuvFrame.data());
    static const char kFrameMarker[] = "FRAME\n";
    for (int i = 0; i < nRepeat; ++i) {
        if (pCancel != nullptr && pCancel->IsSet())
            break;
        if (m_bWriteHeaders && !WriteAll(kFrameMarker, sizeof kFrameMarker - 1))
            return 0;
        if (!WriteAll(m_yuvFrame.data(), m_yuvFrame.size()))
            return 0;
    }
    return 1;
}

int CPlenova::ImageToYUV(const uint8_t* pPicture, uint8_t* pPlanes)
{
    const auto start = std::chrono::steady_clock::now();
    BgrBottomUpToYuv420(pPicture, m_nFrameWidth * 3, m_nFrameWidth, m_nFrameHeight, pPlanes,
                        pPlanes + m_nPlaneSize, pPlanes + m_nPlaneSize + m_nPlaneSize / 4);
    m_dConvertTime += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++m_nFramesConverted;
    return 1;
}

void CPlenova::CloseFile()
{
    m_yuvFrame = {};
    if (m_hOutput >= 0)
        ::close(m_hOutput);
    m_hOutput = kNoHandle;
}

bool CPlenova::WriteAll(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t written = ::write(m_hOutput, p, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

int ResampleBitmap(const CxBitmap& source, uint8_t** ppResult, int width, int height)
{
    *ppResult = nullptr;
    if (source.bits == nullptr || source.bpp != 24 || source.width <= 0 || source.height <= 0 ||
        width <= 0 || height <= 0)
        return 0;
    const int newWidth = (width + 3) & ~3;
    auto* result = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(newWidth) * height * 3));
    if (result == nullptr)
        return 0;
    // Scaling keeps the row order, so the result has the source's orientation.
    Zorv_ippiResize_8u_C3R(source.bits, ZorviSize{source.width, source.height}, source.stride,
                           ZorviRect{0, 0, source.width, source.height}, result, newWidth * 3,
                           ZorviSize{newWidth, height}, static_cast<double>(newWidth) / source.width,
                           static_cast<double>(height) / source.height, ZORVI_INTER_LINEAR);
    *ppResult = result;
    return 1;
}
