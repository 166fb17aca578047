// AlphaComp with the "over" rule, on interleaved and planar pixels.
#include <cstdint>

#include "mervail/image.h"
#include "region.h"

using mervail::CheckRegion;
using mervail::Row;

namespace {

// x / 255 rounded to the nearest, exact for 0 <= x <= 255 * 255.
inline std::uint32_t Div255(std::uint32_t x)
{
    // Adding 128 rounds to the nearest, and (x + (x >> 8)) >> 8 stands in for the division by 255.
    // For x = 255 * 255 = 65025: 65153, then (65153 + 254) >> 8 = 255.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// One pixel of c1 (alpha a1) over c2 (alpha a2): colour a1 c1 + (1 - a1) a2 c2.
inline std::uint8_t OverColour(std::uint32_t c1, std::uint32_t a1, std::uint32_t c2, std::uint32_t a2)
{
    // The second colour is weighted by its own alpha and rounded first, then by 255 - a1. The sum
    // is at most 255 a1 + 255 (255 - a1) = 255 * 255, so Div255 stays exact. For c1 = 200, a1 =
    // 128, c2 = 100, a2 = 255: 25600 + 100 * 127 = 38300, and 38300 / 255 gives 150.
    return static_cast<std::uint8_t>(Div255(c1 * a1 + Div255(c2 * a2) * (255 - a1)));
}

inline std::uint8_t OverAlpha(std::uint32_t a1, std::uint32_t a2)
{
    // The result is at most a1 + (255 - a1) = 255, so it fits the byte. For a1 = a2 = 128: 128 +
    // 64 = 192.
    return static_cast<std::uint8_t>(a1 + Div255((255 - a1) * a2));
}

// One row of one colour plane, and of the alpha plane, of planar compositing.
MERVAIL_VECTOR_CLONES void OverColourRow(const std::uint8_t* c1, const std::uint8_t* a1, const std::uint8_t* c2,
                                         const std::uint8_t* a2, std::uint8_t* d, int n)
{
    // Element x of d depends only on element x of each input. So d may be one of the input rows.
    for (int x = 0; x < n; ++x) {
        d[x] = OverColour(c1[x], a1[x], c2[x], a2[x]);
    }
}

MERVAIL_VECTOR_CLONES void OverAlphaRow(const std::uint8_t* a1, const std::uint8_t* a2, std::uint8_t* d, int n)
{
    for (int x = 0; x < n; ++x) {
        d[x] = OverAlpha(a1[x], a2[x]);
    }
}

} // namespace

ZorvStatus Zorv_ippiAlphaComp_8u_AC4R(const std::uint8_t* pSrc1, int src1Step, const std::uint8_t* pSrc2, int src2Step,
                                      std::uint8_t* pDst, int dstStep, ZorviSize roiSize, ZorviAlphaType alphaType)
{
    // Each of the three regions is checked as four-channel before the rule is looked at. The first
    // region that fails gives its status.
    for (auto [p, step] :
         {std::pair{static_cast<const void*>(pSrc1), src1Step}, std::pair{static_cast<const void*>(pSrc2), src2Step},
          std::pair{static_cast<const void*>(pDst), dstStep}}) {
        if (ZorvStatus s = CheckRegion(p, step, roiSize, 4); s != zorvStsNoErr) {
            return s;
        }
    }
    if (alphaType != zorvAlphaOver) {
        return zorvStsAlphaTypeErr;
    }
    for (int y = 0; y < roiSize.height; ++y) {
        const std::uint8_t* s1 = Row(pSrc1, src1Step, y);
        const std::uint8_t* s2 = Row(pSrc2, src2Step, y);
        std::uint8_t* d = Row(pDst, dstStep, y);
        for (int x = 0; x < roiSize.width; ++x, s1 += 4, s2 += 4, d += 4) {
            // Both alphas are read into locals before any byte of the pixel is written. This keeps
            // the result right when pDst is the same region as pSrc1 or pSrc2.
            const std::uint32_t a1 = s1[3];
            const std::uint32_t a2 = s2[3];
            for (int c = 0; c < 3; ++c) {
                d[c] = OverColour(s1[c], a1, s2[c], a2);
            }
            d[3] = OverAlpha(a1, a2);
        }
    }
    return zorvStsNoErr;
}

ZorvStatus Zorv_ippiAlphaComp_8u_AP4R(const std::uint8_t* const pSrc1[4], int src1Step,
                                      const std::uint8_t* const pSrc2[4], int src2Step, std::uint8_t* const pDst[4],
                                      int dstStep, ZorviSize roiSize, ZorviAlphaType alphaType)
{
    // The three arrays of plane pointers are checked before any element is read. Then each of the
    // twelve planes is checked as a one-channel region.
    if (pSrc1 == nullptr || pSrc2 == nullptr || pDst == nullptr) {
        return zorvStsNullPtrErr;
    }
    for (int plane = 0; plane < 4; ++plane) {
        for (auto [p, step] : {std::pair{static_cast<const void*>(pSrc1[plane]), src1Step},
                               std::pair{static_cast<const void*>(pSrc2[plane]), src2Step},
                               std::pair{static_cast<const void*>(pDst[plane]), dstStep}}) {
            if (ZorvStatus s = CheckRegion(p, step, roiSize, 1); s != zorvStsNoErr) {
                return s;
            }
        }
    }
    if (alphaType != zorvAlphaOver) {
        return zorvStsAlphaTypeErr;
    }
    // These alpha rows are read by every colour plane of this row and then by the alpha plane.
    for (int y = 0; y < roiSize.height; ++y) {
        const std::uint8_t* a1 = Row(pSrc1[3], src1Step, y);
        const std::uint8_t* a2 = Row(pSrc2[3], src2Step, y);
        // The colour planes first: the destination's alpha plane may be one of the sources'.
        for (int plane = 0; plane < 3; ++plane) {
            OverColourRow(Row(pSrc1[plane], src1Step, y), a1, Row(pSrc2[plane], src2Step, y), a2,
                          Row(pDst[plane], dstStep, y), roiSize.width);
        }
        OverAlphaRow(a1, a2, Row(pDst[3], dstStep, y), roiSize.width);
    }
    return zorvStsNoErr;
}
