#include "bgr24_scaler.h"

#include "media/media_types.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <cstring>

namespace {

// Room after each row's last pixel, more than swscale's widest block, and rows whose starts are
// aligned as its vector code likes them.
constexpr size_t kRowSlackPixels = 64;
constexpr size_t kRowAlign = 64;

bool BoxFits(const CBgr24Picture& picture, const CPixelBox& box)
{
    return picture.pBits && box.nWidth > 0 && box.nHeight > 0 && box.nLeft >= 0 && box.nTop >= 0 &&
           box.nWidth <= picture.nWidth - box.nLeft && box.nHeight <= picture.nHeight - box.nTop;
}

} // namespace

void CBgr24Scaler::AvFree::operator()(uint8_t* p) const
{
    av_free(p);
}

CBgr24Scaler::CBgr24Scaler() = default;

CBgr24Scaler::~CBgr24Scaler()
{
    sws_freeContext(m_pScaler);
}

bool CBgr24Scaler::Scale(const AVFrame& frame, const CBgr24Picture& picture, const CPixelBox& box, int nSwsFlags)
{
    if (!BoxFits(picture, box) || frame.width <= 0 || frame.height <= 0)
        return false;
    m_pScaler = sws_getCachedContext(m_pScaler, frame.width, frame.height, AVPixelFormat(frame.format), box.nWidth,
                                     box.nHeight, AV_PIX_FMT_BGR24, nSwsFlags, nullptr, nullptr, nullptr);
    if (!m_pScaler)
        return false;
    const size_t cbRow = size_t(box.nWidth) * 3;
    const size_t cbStride = (cbRow + kRowSlackPixels * 3 + kRowAlign - 1) / kRowAlign * kRowAlign;
    // One row more than the box: the last row's blocks have room too.
    const size_t cbRows = cbStride * (size_t(box.nHeight) + 1);
    if (cbRows > m_cbRows) {
        m_pRows.reset(static_cast<uint8_t*>(av_malloc(cbRows)));
        m_cbRows = m_pRows ? cbRows : 0;
        if (!m_pRows)
            return false;
    }
    uint8_t* const pRows[4] = {m_pRows.get(), nullptr, nullptr, nullptr};
    const int rowStrides[4] = {static_cast<int>(cbStride), 0, 0, 0};
    if (sws_scale(m_pScaler, frame.data, frame.linesize, 0, frame.height, pRows, rowStrides) != box.nHeight)
        return false;
    // Bottom-up: the box's top row lies nTop rows below the picture's top row, the last in memory.
    const size_t cbPictureStride = Rgb24Stride(picture.nWidth);
    uint8_t* pTop = picture.pBits + cbPictureStride * size_t(picture.nHeight - 1 - box.nTop) + size_t(box.nLeft) * 3;
    for (int y = 0; y < box.nHeight; ++y)
        std::memcpy(pTop - cbPictureStride * size_t(y), m_pRows.get() + cbStride * size_t(y), cbRow);
    return true;
}
