// Decoded pictures scaled into the bottom-up BGR24 pictures the rest of the system keeps. swscale
// writes a row's pixels in blocks, up to a few dozen bytes past its last one: in a bottom-up picture
// that lands on the first pixels of the row above, already written, and past the end of the buffer
// for the top row. So the scaler writes into rows of its own with room to spare and copies each
// row's pixels out: nothing but the box's own pixels of the destination is ever written.
#pragma once

#include <cstdint>
#include <memory>

struct AVFrame;
struct SwsContext;

// A bottom-up BGR24 picture: rows of Rgb24Stride(nWidth) bytes, the picture's top row last in memory.
struct CBgr24Picture {
    uint8_t* pBits = nullptr;
    int nWidth = 0;
    int nHeight = 0;
};

// A rectangle of a picture, counted from its top-left pixel as the picture is seen.
struct CPixelBox {
    int nLeft = 0;
    int nTop = 0;
    int nWidth = 0;
    int nHeight = 0;
};

// Whether a clockwise turn by that many degrees swaps a picture's width and height.
constexpr bool SwapsSides(int nRotation)
{
    return nRotation == 90 || nRotation == 270;
}

class CBgr24Scaler {
public:
    CBgr24Scaler();
    ~CBgr24Scaler();
    CBgr24Scaler(const CBgr24Scaler&) = delete;
    CBgr24Scaler& operator=(const CBgr24Scaler&) = delete;

    // The frame turned clockwise by nRotation degrees (0, 90, 180 or 270) and scaled (nSwsFlags:
    // SWS_BILINEAR, SWS_BICUBIC...) to fill the box of the picture. False, with nothing written, when
    // the box does not lie within the picture, the turn is none of those or the frame cannot be
    // converted.
    bool Scale(const AVFrame& frame, const CBgr24Picture& picture, const CPixelBox& box, int nSwsFlags,
               int nRotation = 0);

private:
    struct AvFree {
        void operator()(uint8_t* p) const;
    };
    SwsContext* m_pScaler = nullptr;
    std::unique_ptr<uint8_t, AvFree> m_pRows; // the box's rows as swscale writes them, before the turn
    size_t m_cbRows = 0;
};
