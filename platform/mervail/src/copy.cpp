// Fills, copies between pixel layouts, mirroring and bordered copies.
#include <algorithm>
#include <cstring>

#include "mervail/image.h"
#include "region.h"

using mervail::CheckRegion;
using mervail::CheckRegions;
using mervail::Row;

namespace {

// Copies `Channels` channels of n pixels from a layout of SrcPixel bytes a pixel to one of DstPixel;
// the other bytes of the destination keep their values. A SrcPixel of 0 repeats the one pixel at s.
template <int SrcPixel, int DstPixel, int Channels>
void CopyPixels(const std::uint8_t* s, std::uint8_t* d, int n)
{
    // With both layouts packed at exactly Channels bytes a pixel, a row of n pixels is one block
    // of n * Channels bytes, so one memcpy copies it. A SrcPixel of 0 never matches a nonzero
    // Channels, so a repeated pixel always takes the loop.
    if constexpr (SrcPixel == Channels && DstPixel == Channels) {
        std::memcpy(d, s, static_cast<std::size_t>(n) * Channels);
    } else {
        for (int x = 0; x < n; ++x) {
            for (int c = 0; c < Channels; ++c) {
                // With SrcPixel 0 the source index stays at c, so every destination pixel gets the
                // same bytes. With <4, 1, 1>, d[x] = s[4x], so only the first byte of each 4-byte
                // pixel is taken.
                d[x * DstPixel + c] = s[x * SrcPixel + c];
            }
        }
    }
}

// Checks both regions and returns the first error before anything is written. Then it copies one
// row at a time, because either step may exceed the packed row width and the bytes between rows
// are left alone.
template <int SrcPixel, int DstPixel, int Channels>
ZorvStatus CopyChannels(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep, ZorviSize roi)
{
    if (ZorvStatus s = CheckRegions(pSrc, srcStep, SrcPixel, pDst, dstStep, DstPixel, roi); s != zorvStsNoErr) {
        return s;
    }
    for (int y = 0; y < roi.height; ++y) {
        CopyPixels<SrcPixel, DstPixel, Channels>(Row(pSrc, srcStep, y), Row(pDst, dstStep, y), roi.width);
    }
    return zorvStsNoErr;
}

// Fills `Channels` channels of pixels of Pixel bytes with value: the first row pixel by pixel, the
// others copied from it when the pixels are whole.
template <int Pixel, int Channels>
ZorvStatus Fill(const std::uint8_t* value, std::uint8_t* pDst, int dstStep, ZorviSize roi)
{
    // A null value is reported before the destination is checked, so it gives zorvStsNullPtrErr
    // even when the destination region is also bad.
    if (value == nullptr) {
        return zorvStsNullPtrErr;
    }
    if (ZorvStatus s = CheckRegion(pDst, dstStep, roi, Pixel); s != zorvStsNoErr) {
        return s;
    }
    for (int y = 0; y < roi.height; ++y) {
        std::uint8_t* d = Row(pDst, dstStep, y);
        // Later rows copy row 0's width * Pixel bytes only when pixels are whole. With Pixel 4 and
        // Channels 1, a memcpy would also overwrite the three bytes each pixel keeps, so every row
        // is filled through CopyPixels. For example, with C3 at width 2, row 0 is written pixel by
        // pixel and each later row is a 6-byte memcpy.
        if (Pixel == Channels && y > 0) {
            std::memcpy(d, pDst, static_cast<std::size_t>(roi.width) * Pixel);
        } else {
            CopyPixels<0, Pixel, Channels>(value, d, roi.width);
        }
    }
    return zorvStsNoErr;
}

// The three planes of a planar picture, all given.
bool HasPlanes(const std::uint8_t* const p[3])
{
    // The array pointer is tested first, so a null array is never indexed.
    return p != nullptr && p[0] != nullptr && p[1] != nullptr && p[2] != nullptr;
}

MERVAIL_VECTOR_CLONES void SplitRow(const std::uint8_t* s, std::uint8_t* d0, std::uint8_t* d1, std::uint8_t* d2, int n)
{
    for (int x = 0; x < n; ++x) {
        // Source pixel x sits at bytes 3x to 3x + 2. Its bytes go to position x of planes 0, 1 and
        // 2 in that order.
        d0[x] = s[3 * x];
        d1[x] = s[3 * x + 1];
        d2[x] = s[3 * x + 2];
    }
}

MERVAIL_VECTOR_CLONES void JoinRow(const std::uint8_t* s0, const std::uint8_t* s1, const std::uint8_t* s2,
                                   std::uint8_t* d, int n)
{
    for (int x = 0; x < n; ++x) {
        d[3 * x] = s0[x];
        d[3 * x + 1] = s1[x];
        d[3 * x + 2] = s2[x];
    }
}

} // namespace

ZorvStatus Zorv_ippiSet_8u_C3R(const std::uint8_t value[3], std::uint8_t* pDst, int dstStep, ZorviSize roiSize)
{
    return Fill<3, 3>(value, pDst, dstStep, roiSize);
}

ZorvStatus Zorv_ippiSet_8u_C4R(const std::uint8_t value[4], std::uint8_t* pDst, int dstStep, ZorviSize roiSize)
{
    return Fill<4, 4>(value, pDst, dstStep, roiSize);
}

// Only the first byte of each 4-byte pixel is set to value; the other three keep theirs.
ZorvStatus Zorv_ippiSet_8u_C4CR(std::uint8_t value, std::uint8_t* pDst, int dstStep, ZorviSize roiSize)
{
    return Fill<4, 1>(&value, pDst, dstStep, roiSize);
}

ZorvStatus Zorv_ippiCopy_8u_C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                ZorviSize roiSize)
{
    return CopyChannels<3, 3, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Channels 0 to 2 of each 4-byte pixel are copied; the destination's fourth byte keeps its value.
ZorvStatus Zorv_ippiCopy_8u_AC4R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                 ZorviSize roiSize)
{
    return CopyChannels<4, 4, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

ZorvStatus Zorv_ippiCopy_8u_C3AC4R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                   ZorviSize roiSize)
{
    // Each 3-byte pixel widens to 4 bytes, and the destination's fourth byte keeps its value.
    return CopyChannels<3, 4, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

ZorvStatus Zorv_ippiCopy_8u_AC4C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                   ZorviSize roiSize)
{
    // The source's fourth byte is dropped.
    return CopyChannels<4, 3, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

ZorvStatus Zorv_ippiCopy_8u_C4C1R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                  ZorviSize roiSize)
{
    return CopyChannels<4, 1, 1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

ZorvStatus Zorv_ippiCopy_8u_C1C4R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                  ZorviSize roiSize)
{
    return CopyChannels<1, 4, 1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

ZorvStatus Zorv_ippiCopy_8u_C3P3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* const pDst[3], int dstStep,
                                  ZorviSize roiSize)
{
    if (!HasPlanes(pDst)) {
        return zorvStsNullPtrErr;
    }
    // All three planes share dstStep and roiSize, so the step check on plane 0, after HasPlanes
    // has ruled out null planes, holds for the others too.
    if (ZorvStatus s = CheckRegions(pSrc, srcStep, 3, pDst[0], dstStep, 1, roiSize); s != zorvStsNoErr) {
        return s;
    }
    for (int y = 0; y < roiSize.height; ++y) {
        SplitRow(Row(pSrc, srcStep, y), Row(pDst[0], dstStep, y), Row(pDst[1], dstStep, y), Row(pDst[2], dstStep, y),
                 roiSize.width);
    }
    return zorvStsNoErr;
}

ZorvStatus Zorv_ippiCopy_8u_P3C3R(const std::uint8_t* const pSrc[3], int srcStep, std::uint8_t* pDst, int dstStep,
                                  ZorviSize roiSize)
{
    if (!HasPlanes(pSrc)) {
        return zorvStsNullPtrErr;
    }
    if (ZorvStatus s = CheckRegions(pSrc[0], srcStep, 1, pDst, dstStep, 3, roiSize); s != zorvStsNoErr) {
        return s;
    }
    for (int y = 0; y < roiSize.height; ++y) {
        JoinRow(Row(pSrc[0], srcStep, y), Row(pSrc[1], srcStep, y), Row(pSrc[2], srcStep, y), Row(pDst, dstStep, y),
                roiSize.width);
    }
    return zorvStsNoErr;
}

ZorvStatus Zorv_ippiMirror_8u_C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                  ZorviSize roiSize, ZorviAxis flip)
{
    if (ZorvStatus s = CheckRegions(pSrc, srcStep, 3, pDst, dstStep, 3, roiSize); s != zorvStsNoErr) {
        return s;
    }
    // The axis is checked after the regions, so a bad region reports its own error first.
    if (flip != zorvAxsHorizontal && flip != zorvAxsVertical && flip != zorvAxsBoth) {
        return zorvStsMirrorFlipErr;
    }
    // A horizontal axis swaps the row order; a vertical axis reverses the pixels within each row;
    // zorvAxsBoth does both. For example, zorvAxsHorizontal gives upsideDown true and reverseRows
    // false, so each row is a plain memcpy from the opposite row.
    const bool upsideDown = flip != zorvAxsVertical;
    const bool reverseRows = flip != zorvAxsHorizontal;
    const int w = roiSize.width;
    for (int y = 0; y < roiSize.height; ++y) {
        // With height 4, destination row 0 reads source row 3.
        const std::uint8_t* s = Row(pSrc, srcStep, upsideDown ? roiSize.height - 1 - y : y);
        std::uint8_t* d = Row(pDst, dstStep, y);
        if (!reverseRows) {
            std::memcpy(d, s, static_cast<std::size_t>(w) * 3);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            // With width 5, destination pixel 0 reads source pixel 4. The pixel order is reversed,
            // but the channel order within a pixel is kept.
            const std::uint8_t* p = s + 3 * (w - 1 - x);
            d[3 * x] = p[0];
            d[3 * x + 1] = p[1];
            d[3 * x + 2] = p[2];
        }
    }
    return zorvStsNoErr;
}

ZorvStatus Zorv_ippiCopyReplicateBorder_8u_C3R(const std::uint8_t* pSrc, int srcStep, ZorviSize srcRoiSize,
                                               std::uint8_t* pDst, int dstStep, ZorviSize dstRoiSize,
                                               int topBorderHeight, int leftBorderWidth)
{
    if (ZorvStatus s = CheckRegion(pSrc, srcStep, srcRoiSize, 3); s != zorvStsNoErr) {
        return s;
    }
    if (ZorvStatus s = CheckRegion(pDst, dstStep, dstRoiSize, 3); s != zorvStsNoErr) {
        return s;
    }
    // The source, shifted right and down by the left and top borders, must fit inside the
    // destination. The right and bottom borders take what remains, which is never negative. For
    // example, source 4x3, destination 7x6, top 2 and left 1 leave right 2 and bottom 1.
    if (topBorderHeight < 0 || leftBorderWidth < 0 || dstRoiSize.width - srcRoiSize.width < leftBorderWidth ||
        dstRoiSize.height - srcRoiSize.height < topBorderHeight) {
        return zorvStsSizeErr;
    }
    const int sw = srcRoiSize.width;
    const int right = dstRoiSize.width - sw - leftBorderWidth;
    for (int y = 0; y < dstRoiSize.height; ++y) {
        // Destination rows above the source repeat source row 0, and rows below it repeat the last
        // source row. With top 2 and source height 3, y 0 maps to row 0 and y 5 maps to row 2.
        const int sy = std::clamp(y - topBorderHeight, 0, srcRoiSize.height - 1);
        const std::uint8_t* s = Row(pSrc, srcStep, sy);
        std::uint8_t* d = Row(pDst, dstStep, y);
        // The left border repeats source pixel 0, the middle copies sw pixels, and the right
        // border repeats pixel sw - 1. A border of width 0 writes nothing.
        CopyPixels<0, 3, 3>(s, d, leftBorderWidth);
        CopyPixels<3, 3, 3>(s, d + 3 * leftBorderWidth, sw);
        CopyPixels<0, 3, 3>(s + 3 * (sw - 1), d + 3 * (leftBorderWidth + sw), right);
    }
    return zorvStsNoErr;
}
