// FilterBox: running sums down the columns, then along the row, so that the cost per pixel does not
// grow with the mask.
#include <cstdint>
#include <new>
#include <vector>

#include "mervail/image.h"
#include "region.h"

using mervail::CheckRegion;
using mervail::Row;

namespace {

// Column sums of the current band of source rows, kept per thread and grown as needed.
thread_local std::vector<std::uint32_t> tColumnSums;

// Masks are limited to 4096 pixels (64 x 64, far beyond any smoothing here) so that the division
// by the area through a reciprocal below stays exact.
constexpr long long kLargestMask = 1 << 12;

} // namespace

ZorvStatus Zorv_ippiFilterBox_8u_C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                     ZorviSize dstRoiSize, ZorviSize maskSize, ZorviPoint anchor)
{
    if (ZorvStatus s = CheckRegion(pDst, dstStep, dstRoiSize, 3); s != zorvStsNoErr) {
        return s;
    }
    if (pSrc == nullptr) {
        return zorvStsNullPtrErr;
    }
    if (maskSize.width <= 0 || maskSize.height <= 0 || 1LL * maskSize.width * maskSize.height > kLargestMask) {
        return zorvStsMaskSizeErr;
    }
    if (anchor.x < 0 || anchor.x >= maskSize.width || anchor.y < 0 || anchor.y >= maskSize.height) {
        return zorvStsAnchorErr;
    }
    const long long srcRowBytes = 3LL * (dstRoiSize.width + maskSize.width - 1);
    if (srcStep <= 0 || srcStep < srcRowBytes) {
        return zorvStsStepErr;
    }

    // The first source row and column the mask reaches.
    const std::uint8_t* top = Row(pSrc, -srcStep, anchor.y) - 3 * anchor.x;
    const int n = static_cast<int>(srcRowBytes);
    std::vector<std::uint32_t>& sums = tColumnSums;
    try {
        sums.assign(n, 0);
    } catch (const std::bad_alloc&) {
        return zorvStsNoMemErr;
    }
    for (int k = 0; k < maskSize.height - 1; ++k) {
        const std::uint8_t* s = Row(top, srcStep, k);
        for (int i = 0; i < n; ++i) {
            sums[i] += s[i];
        }
    }
    // Rounded division by the mask's area through a reciprocal: exact while the sums stay below
    // 2^40 / area, which they do by far for masks of at most kLargestMask pixels.
    const std::uint64_t area = static_cast<std::uint64_t>(maskSize.width) * maskSize.height;
    const std::uint64_t reciprocal = ((std::uint64_t{1} << 40) + area - 1) / area;
    const std::uint64_t half = area / 2;
    const int w = maskSize.width;
    for (int y = 0; y < dstRoiSize.height; ++y) {
        const std::uint8_t* entering = Row(top, srcStep, y + maskSize.height - 1);
        for (int i = 0; i < n; ++i) {
            sums[i] += entering[i];
        }
        std::uint8_t* d = Row(pDst, dstStep, y);
        std::uint32_t acc[3] = {};
        for (int x = 0; x < w - 1; ++x) {
            for (int c = 0; c < 3; ++c) {
                acc[c] += sums[3 * x + c];
            }
        }
        for (int x = 0; x < dstRoiSize.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                acc[c] += sums[3 * (x + w - 1) + c];
                d[3 * x + c] = static_cast<std::uint8_t>(((acc[c] + half) * reciprocal) >> 40);
                acc[c] -= sums[3 * x + c];
            }
        }
        const std::uint8_t* leaving = Row(top, srcStep, y);
        for (int i = 0; i < n; ++i) {
            sums[i] -= leaving[i];
        }
    }
    return zorvStsNoErr;
}
