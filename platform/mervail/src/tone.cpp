// Per-value tone mappings (gamma, look-up tables) and channel means.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "mervail/image.h"
#include "region.h"

using mervail::CheckRegions;
using mervail::Row;

namespace {

using Table = std::array<std::uint8_t, 256>;

// The BT.709 transfer curve on v in [0, 1] and its inverse.
double GammaForward(double v)
{
    // The straight segment below 0.018 avoids the power curve's infinite slope at zero; it ends at
    // 4.5 × 0.018 = 0.081, which is why the inverse switches pieces at 0.081.
    return v < 0.018 ? 4.5 * v : 1.099 * std::pow(v, 0.45) - 0.099;
}

double GammaInverse(double v)
{
    // At v = 1, (1 + 0.099) / 1.099 is 1, so the top code maps to itself; the forward curve does
    // the same, since 1.099 − 0.099 = 1.
    return v < 0.081 ? v / 4.5 : std::pow((v + 0.099) / 1.099, 1.0 / 0.45);
}

// One table for each curve is built on the first call and reused afterwards; the static
// initialisation runs only once, even with several threads.
template <double (*Curve)(double)>
const Table& CurveTable()
{
    static const Table table = [] {
        Table t{};
        for (int i = 0; i < 256; ++i) {
            // Rounded to the nearest code and clamped to 0..255, so i = 255 gives exactly 255 and
            // any result outside [0, 1] cannot wrap.
            t[i] = static_cast<std::uint8_t>(std::clamp(std::lround(Curve(i / 255.0) * 255.0), 0L, 255L));
        }
        return t;
    }();
    return table;
}

// Maps every channel c of the C3 region through tables[c].
void Map(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep, ZorviSize roi,
         const Table* const tables[3])
{
    // n counts bytes, not pixels, so the inner loop steps by three, one pixel at a time.
    const int n = roi.width * 3;
    for (int y = 0; y < roi.height; ++y) {
        const std::uint8_t* s = Row(pSrc, srcStep, y);
        std::uint8_t* d = Row(pDst, dstStep, y);
        for (int i = 0; i < n; i += 3) {
            d[i] = (*tables[0])[s[i]];
            d[i + 1] = (*tables[1])[s[i + 1]];
            d[i + 2] = (*tables[2])[s[i + 2]];
        }
    }
}

template <double (*Curve)(double)>
ZorvStatus ApplyCurve(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep, ZorviSize roi)
{
    if (ZorvStatus s = CheckRegions(pSrc, srcStep, 3, pDst, dstStep, 3, roi); s != zorvStsNoErr) {
        return s;
    }
    const Table* table = &CurveTable<Curve>();
    // Gamma treats the three channels the same, so all of them share one table.
    const Table* const tables[3] = {table, table, table};
    Map(pSrc, srcStep, pDst, dstStep, roi, tables);
    return zorvStsNoErr;
}

} // namespace

ZorvStatus Zorv_ippiGammaFwd_8u_C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                    ZorviSize roiSize)
{
    return ApplyCurve<GammaForward>(pSrc, srcStep, pDst, dstStep, roiSize);
}

ZorvStatus Zorv_ippiGammaInv_8u_C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                    ZorviSize roiSize)
{
    return ApplyCurve<GammaInverse>(pSrc, srcStep, pDst, dstStep, roiSize);
}

ZorvStatus Zorv_ippiLUT_8u_C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                               ZorviSize roiSize, const std::int32_t* pValues[3], const std::int32_t* pLevels[3],
                               int nLevels[3])
{
    if (ZorvStatus s = CheckRegions(pSrc, srcStep, 3, pDst, dstStep, 3, roiSize); s != zorvStsNoErr) {
        return s;
    }
    if (pValues == nullptr || pLevels == nullptr || nLevels == nullptr) {
        return zorvStsNullPtrErr;
    }
    // The tables are built afresh on every call from the caller's levels; nothing is cached
    // between calls.
    std::array<Table, 3> tables;
    for (int c = 0; c < 3; ++c) {
        if (pValues[c] == nullptr || pLevels[c] == nullptr) {
            return zorvStsNullPtrErr;
        }
        // At least two levels are needed to form a single interval.
        if (nLevels[c] < 2) {
            return zorvStsLUTNofLevelsErr;
        }
        Table& t = tables[c];
        for (int v = 0; v < 256; ++v) {
            // Start from the identity, so codes outside every interval pass through unchanged.
            t[v] = static_cast<std::uint8_t>(v);
        }
        // Each level interval, cut to the 8-bit range, takes its value.
        for (int k = 0; k + 1 < nLevels[c]; ++k) {
            // Intervals are half-open [level k, level k+1) and later ones overwrite earlier ones
            // where they overlap. With levels {0, 128, 256} and values {10, 200, v}, codes 0 to
            // 127 become 10 and 128 to 255 become 200; the value at index nLevels − 1 is never
            // read.
            const int from = std::max(pLevels[c][k], 0);
            const int to = std::min(pLevels[c][k + 1], 256);
            const auto value = static_cast<std::uint8_t>(std::clamp(pValues[c][k], 0, 255));
            for (int v = from; v < to; ++v) {
                t[v] = value;
            }
        }
    }
    const Table* const pointers[3] = {&tables[0], &tables[1], &tables[2]};
    Map(pSrc, srcStep, pDst, dstStep, roiSize, pointers);
    return zorvStsNoErr;
}

ZorvStatus Zorv_ippiMean_8u_C3R(const std::uint8_t* pSrc, int srcStep, ZorviSize roiSize, double mean[3])
{
    if (ZorvStatus s = mervail::CheckRegion(pSrc, srcStep, roiSize, 3); s != zorvStsNoErr) {
        return s;
    }
    if (mean == nullptr) {
        return zorvStsNullPtrErr;
    }
    // 64-bit totals, because a whole image can exceed 32 bits even though a single chunk cannot.
    std::uint64_t total[3] = {};
    for (int y = 0; y < roiSize.height; ++y) {
        const std::uint8_t* s = Row(pSrc, srcStep, y);
        // A row's sums fit 32 bits for any row shorter than 16 million pixels; summed in chunks
        // below that so that the inner loop stays narrow.
        for (int x0 = 0; x0 < roiSize.width; x0 += 1 << 23) {
            // A chunk is at most 1 << 23 = 8,388,608 pixels, and 8,388,608 × 255 = 2,139,095,040
            // fits a uint32.
            const int x1 = std::min(roiSize.width, x0 + (1 << 23));
            std::uint32_t row[3] = {};
            for (int x = x0; x < x1; ++x) {
                row[0] += s[3 * x];
                row[1] += s[3 * x + 1];
                row[2] += s[3 * x + 2];
            }
            for (int c = 0; c < 3; ++c) {
                total[c] += row[c];
            }
        }
    }
    // The pixel count is formed in double, so width × height cannot overflow an int.
    const double count = static_cast<double>(roiSize.width) * roiSize.height;
    for (int c = 0; c < 3; ++c) {
        mean[c] = static_cast<double>(total[c]) / count;
    }
    return zorvStsNoErr;
}
