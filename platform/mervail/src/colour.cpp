// Channel reordering and the conversion to YCbCr 4:2:0.
#include <algorithm>
#include <cstdint>

#include "mervail/image.h"
#include "region.h"

using mervail::CheckRegion;
using mervail::Row;

namespace {

// ITU-R BT.601 in studio range: Ey = 0.299 R + 0.587 G + 0.114 B, Y = 16 + 219 Ey / 255,
// Cb = 128 + 224 / 255 * 0.5 (B - Ey) / 0.886, Cr = 128 + 224 / 255 * 0.5 (R - Ey) / 0.701,
// as 16-bit fixed-point factors.
constexpr int kBits = 16;
// Maps the range 0..255 of Ey onto the 219 steps from 16 to 235. Luma adds the offset of 16.
constexpr double kLuma = 219.0 / 255.0;
constexpr double kCb = 224.0 / 255.0 * 0.5 / 0.886;
constexpr double kCr = 224.0 / 255.0 * 0.5 / 0.701;

// Rounds half away from zero, so the negative chroma factors round the same way as the positive
// ones.
constexpr std::int32_t Fixed(double v)
{
    return static_cast<std::int32_t>(v * (1 << kBits) + (v < 0 ? -0.5 : 0.5));
}

// p[0] is multiplied by the red factors, so source pixels are read as red, green, blue.
constexpr std::int32_t kYR = Fixed(0.299 * kLuma);
constexpr std::int32_t kYG = Fixed(0.587 * kLuma);
constexpr std::int32_t kYB = Fixed(0.114 * kLuma);
constexpr std::int32_t kCbR = Fixed(-0.299 * kCb);
constexpr std::int32_t kCbG = Fixed(-0.587 * kCb);
constexpr std::int32_t kCbB = Fixed(0.886 * kCb);
constexpr std::int32_t kCrR = Fixed(0.701 * kCr);
constexpr std::int32_t kCrG = Fixed(-0.587 * kCr);
constexpr std::int32_t kCrB = Fixed(-0.114 * kCr);

inline std::uint8_t Luma(const std::uint8_t* p)
{
    // All three luma factors are positive, so y is never below 16. The min only guards against
    // rounding past 235 for white, where about 219 + 16 = 235.
    const std::int32_t y = (kYR * p[0] + kYG * p[1] + kYB * p[2] + (16 << kBits) + (1 << (kBits - 1))) >> kBits;
    return static_cast<std::uint8_t>(std::min(y, 235));
}

// A chroma value from the sums of four pixels' red, green and blue.
inline std::uint8_t Chroma(std::int32_t kR, std::int32_t kG, std::int32_t kB, std::int32_t r, std::int32_t g,
                           std::int32_t b)
{
    // r, g and b are sums of four pixels, each at most 1020. The two extra bits of shift divide by
    // 4, which gives the block's mean. The products stay well inside 32 bits. For four grey pixels
    // of 128, the factors sum to about zero and the result is 128.
    constexpr int shift = kBits + 2;
    const std::int32_t v = (kR * r + kG * g + kB * b + (128 << shift) + (1 << (shift - 1))) >> shift;
    return static_cast<std::uint8_t>(std::clamp(v, 16, 240));
}

// The general reordering of one row, and the one every frame needs (blue-green-red to red-green-blue
// and back), which vectorises.
void ReorderRow(std::uint8_t* p, int width, int o0, int o1, int o2)
{
    // The old channels are copied first, so orders that repeat a channel, such as {0, 0, 0}, still
    // read the original values.
    for (int x = 0; x < width; ++x, p += 3) {
        const std::uint8_t old[3] = {p[0], p[1], p[2]};
        p[0] = old[o0];
        p[1] = old[o1];
        p[2] = old[o2];
    }
}

MERVAIL_VECTOR_CLONES void ReverseRow(std::uint8_t* p, int width)
{
    // Exchanges bytes 0 and 2 of each pixel and leaves the middle one as it is.
    for (int x = 0; x < width; ++x) {
        const std::uint8_t first = p[3 * x];
        p[3 * x] = p[3 * x + 2];
        p[3 * x + 2] = first;
    }
}

MERVAIL_VECTOR_CLONES void LumaRow(const std::uint8_t* s, std::uint8_t* luma, int width)
{
    for (int x = 0; x < width; ++x) {
        luma[x] = Luma(s + 3 * x);
    }
}

// Cb and Cr of one row of 2 x 2 blocks, from the two picture rows s0 and s1.
MERVAIL_VECTOR_CLONES void ChromaRow(const std::uint8_t* s0, const std::uint8_t* s1, std::uint8_t* cb, std::uint8_t* cr,
                                     int blocks)
{
    for (int x = 0; x < blocks; ++x) {
        // Each block spans two 3-byte pixels in each of the two rows, so block x starts at byte
        // 6x.
        const int i = 6 * x;
        const std::int32_t r = s0[i] + s0[i + 3] + s1[i] + s1[i + 3];
        const std::int32_t g = s0[i + 1] + s0[i + 4] + s1[i + 1] + s1[i + 4];
        const std::int32_t b = s0[i + 2] + s0[i + 5] + s1[i + 2] + s1[i + 5];
        cb[x] = Chroma(kCbR, kCbG, kCbB, r, g, b);
        cr[x] = Chroma(kCrR, kCrG, kCrB, r, g, b);
    }
}

} // namespace

ZorvStatus Zorv_ippiSwapChannels_8u_C3IR(std::uint8_t* pSrcDst, int srcDstStep, ZorviSize roiSize,
                                         const int dstOrder[3])
{
    if (ZorvStatus s = CheckRegion(pSrcDst, srcDstStep, roiSize, 3); s != zorvStsNoErr) {
        return s;
    }
    if (dstOrder == nullptr) {
        return zorvStsNullPtrErr;
    }
    for (int c = 0; c < 3; ++c) {
        if (dstOrder[c] < 0 || dstOrder[c] > 2) {
            return zorvStsChannelOrderErr;
        }
    }
    // Only {2, 1, 0} takes the swap path; every other valid order goes through the general copy
    // per pixel.
    const bool reverse = dstOrder[0] == 2 && dstOrder[1] == 1 && dstOrder[2] == 0;
    for (int y = 0; y < roiSize.height; ++y) {
        std::uint8_t* p = Row(pSrcDst, srcDstStep, y);
        if (reverse) {
            ReverseRow(p, roiSize.width);
        } else {
            ReorderRow(p, roiSize.width, dstOrder[0], dstOrder[1], dstOrder[2]);
        }
    }
    return zorvStsNoErr;
}

ZorvStatus Zorv_ippiRGBToYCbCr420_8u_C3P3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst[3], int dstStep[3],
                                           ZorviSize roiSize)
{
    // The plane and step arrays are checked before they are indexed below.
    if (pDst == nullptr || dstStep == nullptr) {
        return zorvStsNullPtrErr;
    }
    if (ZorvStatus s = CheckRegion(pSrc, srcStep, roiSize, 3); s != zorvStsNoErr) {
        return s;
    }
    // A width or height of 1 would give a chroma size of 0.
    if (roiSize.width < 2 || roiSize.height < 2) {
        return zorvStsSizeErr;
    }
    // Integer halving drops an odd last column or row from the chroma planes. For a width of 5
    // there are 2 blocks, so column 4 is in the Y plane only.
    const ZorviSize chromaSize{roiSize.width / 2, roiSize.height / 2};
    if (ZorvStatus s = CheckRegion(pDst[0], dstStep[0], roiSize, 1); s != zorvStsNoErr) {
        return s;
    }
    for (int plane = 1; plane < 3; ++plane) {
        if (ZorvStatus s = CheckRegion(pDst[plane], dstStep[plane], chromaSize, 1); s != zorvStsNoErr) {
            return s;
        }
    }
    // Luma is computed for every row. The chroma pass below reads the source rows in pairs 2y and
    // 2y + 1.
    for (int y = 0; y < roiSize.height; ++y) {
        LumaRow(Row(pSrc, srcStep, y), Row(pDst[0], dstStep[0], y), roiSize.width);
    }
    for (int y = 0; y < chromaSize.height; ++y) {
        ChromaRow(Row(pSrc, srcStep, 2 * y), Row(pSrc, srcStep, 2 * y + 1), Row(pDst[1], dstStep[1], y),
                  Row(pDst[2], dstStep[2], y), chromaSize.width);
    }
    return zorvStsNoErr;
}
