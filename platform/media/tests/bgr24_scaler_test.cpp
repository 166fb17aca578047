// Decoded pictures of the sizes and pixel formats clips bring, turned as a phone's clip asks and
// scaled into boxes of bottom-up BGR24 pictures: the box holds the scaled picture, and not one byte outside it changes, neither around the
// box nor in guard regions before and after the buffer. swscale writes inside FFmpeg's own code,
// which the address sanitizer does not see, so the guards are checked after each scale.
#include "../src/bgr24_scaler.h"

#include "media/media_types.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <vector>

namespace {

constexpr size_t kGuard = 4096;
constexpr uint8_t kGuardByte = 0xA5;
constexpr uint8_t kOutsideByte = 0x5A;

struct FrameFree {
    void operator()(AVFrame* p) const { av_frame_free(&p); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

// A picture of gradients and stripes in the decoder's pixel format, made by FFmpeg into a frame of
// its own, so that a misplaced or overwritten pixel shows.
FramePtr MakeFrame(int nWidth, int nHeight, AVPixelFormat format)
{
    std::vector<uint8_t> bgr(size_t(nWidth) * 3 * nHeight);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            uint8_t* p = &bgr[(size_t(y) * nWidth + x) * 3];
            p[0] = uint8_t(x * 255 / nWidth);
            p[1] = uint8_t(y * 255 / nHeight);
            p[2] = uint8_t((x / 8 + y / 8) % 2 ? 230 : 20);
        }
    FramePtr pFrame(av_frame_alloc());
    pFrame->width = nWidth;
    pFrame->height = nHeight;
    pFrame->format = format;
    EXPECT_EQ(av_frame_get_buffer(pFrame.get(), 0), 0);
    SwsContext* pConvert = sws_getContext(nWidth, nHeight, AV_PIX_FMT_BGR24, nWidth, nHeight, format, SWS_POINT,
                                          nullptr, nullptr, nullptr);
    const uint8_t* src[1] = {bgr.data()};
    const int srcStride[1] = {nWidth * 3};
    sws_scale(pConvert, src, srcStride, 0, nHeight, pFrame->data, pFrame->linesize);
    sws_freeContext(pConvert);
    return pFrame;
}

// What the box must hold: swscale's own output, written top-down into rows with ample room.
std::vector<uint8_t> Expected(const AVFrame& frame, int nWidth, int nHeight, int nFlags)
{
    const int nStride = nWidth * 3 + 1024;
    std::vector<uint8_t> rows(size_t(nStride) * (nHeight + 1));
    SwsContext* pScaler = sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format), nWidth, nHeight,
                                         AV_PIX_FMT_BGR24, nFlags, nullptr, nullptr, nullptr);
    uint8_t* dst[1] = {rows.data()};
    const int dstStride[1] = {nStride};
    sws_scale(pScaler, frame.data, frame.linesize, 0, frame.height, dst, dstStride);
    sws_freeContext(pScaler);
    std::vector<uint8_t> pixels;
    for (int y = 0; y < nHeight; ++y)
        pixels.insert(pixels.end(), rows.begin() + size_t(nStride) * y,
                      rows.begin() + size_t(nStride) * y + nWidth * 3);
    return pixels;
}

// Top-down BGR pixels of a picture nWidth wide, turned clockwise by nRotation degrees.
std::vector<uint8_t> Turned(const std::vector<uint8_t>& pixels, int nWidth, int nHeight, int nRotation)
{
    if (nRotation == 0)
        return pixels;
    const int nTurnedWidth = nRotation == 180 ? nWidth : nHeight;
    std::vector<uint8_t> turned(pixels.size());
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            const int tx = nRotation == 90 ? nHeight - 1 - y : nRotation == 180 ? nWidth - 1 - x : y;
            const int ty = nRotation == 90 ? x : nRotation == 180 ? nHeight - 1 - y : nWidth - 1 - x;
            std::copy_n(&pixels[(size_t(y) * nWidth + x) * 3], 3, &turned[(size_t(ty) * nTurnedWidth + tx) * 3]);
        }
    return turned;
}

struct Case {
    const char* pszName;
    int nSourceWidth, nSourceHeight;
    AVPixelFormat format;
    int nWidth, nHeight; // the picture
    CPixelBox box;
    int nFlags;
    int nRotation = 0; // clockwise
};

TEST(Bgr24Scaler, WritesTheBoxAndNothingElse)
{
    const Case cases[] = {
        // The NTSC 16:9 frame of a video album, filled by a landscape clip: the box's top row is the
        // buffer's last.
        {"720p into the NTSC 16:9 frame", 1280, 720, AV_PIX_FMT_YUV420P, 852, 480, {0, 0, 852, 480}, SWS_BILINEAR},
        {"720p into 853 pixels", 1280, 720, AV_PIX_FMT_YUV420P, 853, 480, {0, 0, 853, 480}, SWS_BILINEAR},
        {"HEVC 10-bit 1080p into the NTSC 16:9 frame",
         1920,
         1080,
         AV_PIX_FMT_YUV420P10LE,
         852,
         480,
         {0, 0, 852, 480},
         SWS_BILINEAR},
        {"portrait pillarboxed in the NTSC 16:9 frame",
         1080,
         1920,
         AV_PIX_FMT_YUV420P,
         852,
         480,
         {291, 0, 270, 480},
         SWS_BILINEAR},
        {"letterboxed at the frame's bottom edge",
         1280,
         720,
         AV_PIX_FMT_NV12,
         1002,
         600,
         {0, 318, 1002, 282},
         SWS_BILINEAR},
        {"DV NTSC 4:1:1", 720, 480, AV_PIX_FMT_YUV411P, 852, 480, {106, 0, 640, 480}, SWS_BILINEAR},
        // The probe's picture: a clip's own size, no scaling.
        {"portrait 1080x1920 at its size", 1080, 1920, AV_PIX_FMT_YUV420P, 1080, 1920, {0, 0, 1080, 1920}, SWS_BICUBIC},
        {"odd size at its size", 1081, 607, AV_PIX_FMT_YUV420P, 1081, 607, {0, 0, 1081, 607}, SWS_BICUBIC},
        {"4:2:2 at its size", 1082, 64, AV_PIX_FMT_YUV422P, 1082, 64, {0, 0, 1082, 64}, SWS_BICUBIC},
        // Phones' upright clips stored lying, turned back as they are shown.
        {"lying 1080p turned 90 into the NTSC 16:9 frame",
         1920,
         1080,
         AV_PIX_FMT_YUV420P,
         852,
         480,
         {291, 0, 270, 480},
         SWS_BILINEAR,
         90},
        {"upside-down HEVC 10-bit turned 180",
         1280,
         720,
         AV_PIX_FMT_YUV420P10LE,
         852,
         480,
         {0, 0, 852, 480},
         SWS_BILINEAR,
         180},
        {"lying 1080p turned 270 at the frame's right edge",
         1920,
         1080,
         AV_PIX_FMT_YUV420P,
         852,
         480,
         {582, 0, 270, 480},
         SWS_BILINEAR,
         270},
        {"odd size turned 90 at its size",
         1081,
         607,
         AV_PIX_FMT_YUV420P,
         607,
         1081,
         {0, 0, 607, 1081},
         SWS_BICUBIC,
         90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const FramePtr pFrame = MakeFrame(c.nSourceWidth, c.nSourceHeight, c.format);
        const size_t cbStride = Rgb24Stride(c.nWidth);
        const size_t cbPicture = cbStride * c.nHeight;
        std::vector<uint8_t> buffer(kGuard + cbPicture + kGuard, kGuardByte);
        std::fill(buffer.begin() + kGuard, buffer.end() - kGuard, kOutsideByte);
        const std::vector<uint8_t> before = buffer;
        CBgr24Scaler scaler;
        // Twice, as a clip's pictures come one after another into the same frame.
        for (int nRound = 0; nRound < 2; ++nRound)
            ASSERT_TRUE(scaler.Scale(*pFrame, CBgr24Picture{buffer.data() + kGuard, c.nWidth, c.nHeight}, c.box,
                                     c.nFlags, c.nRotation));

        const bool bSwap = c.nRotation == 90 || c.nRotation == 270;
        const int nStoredWidth = bSwap ? c.box.nHeight : c.box.nWidth;
        const int nStoredHeight = bSwap ? c.box.nWidth : c.box.nHeight;
        const std::vector<uint8_t> expected =
            Turned(Expected(*pFrame, nStoredWidth, nStoredHeight, c.nFlags), nStoredWidth, nStoredHeight, c.nRotation);
        size_t nWrongInBox = 0, nChangedOutside = 0;
        for (size_t i = 0; i < buffer.size(); ++i) {
            const bool bInPicture = i >= kGuard && i < kGuard + cbPicture;
            const size_t nOffset = i - kGuard;
            const int nRowUp = bInPicture ? int(nOffset / cbStride) : -1; // counted from the bottom
            const int y = c.nHeight - 1 - nRowUp;                         // counted from the top
            const int nByte = bInPicture ? int(nOffset % cbStride) : -1;
            const bool bInBox = bInPicture && y >= c.box.nTop && y < c.box.nTop + c.box.nHeight &&
                                nByte >= c.box.nLeft * 3 && nByte < (c.box.nLeft + c.box.nWidth) * 3;
            if (bInBox) {
                const size_t nAt = size_t(y - c.box.nTop) * c.box.nWidth * 3 + size_t(nByte - c.box.nLeft * 3);
                nWrongInBox += buffer[i] != expected[nAt];
            } else {
                nChangedOutside += buffer[i] != before[i];
            }
        }
        EXPECT_EQ(nWrongInBox, 0u);
        EXPECT_EQ(nChangedOutside, 0u);
    }
}

TEST(Bgr24Scaler, ABoxBeyondThePictureOrAnOddTurnIsRefusedAndNothingWritten)
{
    const FramePtr pFrame = MakeFrame(64, 48, AV_PIX_FMT_YUV420P);
    std::vector<uint8_t> picture(Rgb24Stride(32) * 24, kOutsideByte);
    const std::vector<uint8_t> before = picture;
    CBgr24Scaler scaler;
    for (const CPixelBox box : {CPixelBox{1, 0, 32, 24}, CPixelBox{0, 1, 32, 24}, CPixelBox{-1, 0, 8, 8},
                                CPixelBox{0, 0, 0, 24}, CPixelBox{0, 0, 32, -1}})
        EXPECT_FALSE(scaler.Scale(*pFrame, CBgr24Picture{picture.data(), 32, 24}, box, SWS_BILINEAR));
    for (const int nRotation : {45, -90, 360})
        EXPECT_FALSE(scaler.Scale(*pFrame, CBgr24Picture{picture.data(), 32, 24}, CPixelBox{0, 0, 32, 24}, SWS_BILINEAR,
                                  nRotation));
    EXPECT_EQ(picture, before);
}

} // namespace
