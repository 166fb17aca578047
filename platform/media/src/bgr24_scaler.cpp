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

// Copies the scaled rows (nStoredWidth pixels each, cbStride apart, top-down) into the box of the
// bottom-up picture, turned clockwise by nRotation: each row of the box is read from the scaled
// pixels along a column (90, 270) or a row backwards (180).
void CopyTurned(const uint8_t* pRows, size_t cbStride, int nStoredWidth, int nStoredHeight, int nRotation,
                uint8_t* pTop, size_t cbPictureStride, const CPixelBox& box)
{
    for (int y = 0; y < box.nHeight; ++y) {
        const uint8_t* pFrom = nullptr; // the scaled pixel shown at the row's left
        ptrdiff_t nStep = 0;            // bytes to the one shown right of it
        switch (nRotation) {
        case 90:
            pFrom = pRows + cbStride * size_t(nStoredHeight - 1) + size_t(y) * 3;
            nStep = -ptrdiff_t(cbStride);
            break;
        case 180:
            pFrom = pRows + cbStride * size_t(nStoredHeight - 1 - y) + size_t(nStoredWidth - 1) * 3;
            nStep = -3;
            break;
        default: // 270
            pFrom = pRows + size_t(nStoredWidth - 1 - y) * 3;
            nStep = ptrdiff_t(cbStride);
            break;
        }
        uint8_t* pTo = pTop - cbPictureStride * size_t(y);
        for (int x = 0; x < box.nWidth; ++x, pTo += 3, pFrom += nStep) {
            pTo[0] = pFrom[0];
            pTo[1] = pFrom[1];
            pTo[2] = pFrom[2];
        }
    }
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

bool CBgr24Scaler::Scale(const AVFrame& frame, const CBgr24Picture& picture, const CPixelBox& box, int nSwsFlags,
                         int nRotation)
{
    if (!BoxFits(picture, box) || frame.width <= 0 || frame.height <= 0 || nRotation % 90 != 0 || nRotation < 0 ||
        nRotation >= 360)
        return false;
    // Scaled as stored, then turned into the box.
    const int nStoredWidth = SwapsSides(nRotation) ? box.nHeight : box.nWidth;
    const int nStoredHeight = SwapsSides(nRotation) ? box.nWidth : box.nHeight;
    m_pScaler = sws_getCachedContext(m_pScaler, frame.width, frame.height, AVPixelFormat(frame.format), nStoredWidth,
                                     nStoredHeight, AV_PIX_FMT_BGR24, nSwsFlags, nullptr, nullptr, nullptr);
    if (!m_pScaler)
        return false;
    const size_t cbRow = size_t(nStoredWidth) * 3;
    const size_t cbStride = (cbRow + kRowSlackPixels * 3 + kRowAlign - 1) / kRowAlign * kRowAlign;
    // One row more than the scaled picture: the last row's blocks have room too.
    const size_t cbRows = cbStride * (size_t(nStoredHeight) + 1);
    if (cbRows > m_cbRows) {
        m_pRows.reset(static_cast<uint8_t*>(av_malloc(cbRows)));
        m_cbRows = m_pRows ? cbRows : 0;
        if (!m_pRows)
            return false;
    }
    uint8_t* const pRows[4] = {m_pRows.get(), nullptr, nullptr, nullptr};
    const int rowStrides[4] = {static_cast<int>(cbStride), 0, 0, 0};
    if (sws_scale(m_pScaler, frame.data, frame.linesize, 0, frame.height, pRows, rowStrides) != nStoredHeight)
        return false;
    // Bottom-up: the box's top row lies nTop rows below the picture's top row, the last in memory.
    const size_t cbPictureStride = Rgb24Stride(picture.nWidth);
    uint8_t* pTop = picture.pBits + cbPictureStride * size_t(picture.nHeight - 1 - box.nTop) + size_t(box.nLeft) * 3;
    if (nRotation != 0) {
        CopyTurned(m_pRows.get(), cbStride, nStoredWidth, nStoredHeight, nRotation, pTop, cbPictureStride, box);
        return true;
    }
    for (int y = 0; y < box.nHeight; ++y)
        std::memcpy(pTop - cbPictureStride * size_t(y), m_pRows.get() + cbStride * size_t(y), cbRow);
    return true;
}
