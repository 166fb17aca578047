#include "resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "region.h"

namespace mervail {
namespace {

constexpr int kOne = 1 << AxisFilter::kWeightBits;
// Fraction bits kept between the vertical and the horizontal pass: 255 << 7 still fits an int16.
constexpr int kMidBits = 7;
constexpr int kVerticalShift = AxisFilter::kWeightBits - kMidBits;
constexpr int kHorizontalShift = AxisFilter::kWeightBits + kMidBits;

// First destination pixel whose coordinate reaches `coordinate`, limited to [0, length]. The small
// tolerance keeps factors such as 720 / 3000, which are not exact in binary, from dropping the
// last pixel.
int FirstPixelFrom(double coordinate, const AxisGeometry& g)
{
    const double x = std::ceil((coordinate - g.origin) * g.factor - 0.5 - 1e-7);
    return static_cast<int>(std::clamp(x, 0.0, static_cast<double>(g.dstLength)));
}

AxisFilter BuildAxis(const AxisGeometry& g)
{
    AxisFilter f;
    f.first = FirstPixelFrom(g.srcBegin, g);
    f.count = std::max(0, FirstPixelFrom(g.srcEnd, g) - f.first);
    const int srcLength = g.srcEnd - g.srcBegin;
    const double scale = 1.0 / g.factor; // source pixels per destination pixel
    // Linear interpolation is a tent one source pixel wide on each side when enlarging; when
    // shrinking it widens to one destination pixel, averaging everything the pixel covers.
    const double radius = std::max(1.0, scale);
    f.taps = g.linear ? std::min(srcLength, static_cast<int>(std::ceil(2.0 * radius))) : 1;
    f.start.resize(f.count);
    f.weights.assign(static_cast<std::size_t>(f.count) * f.taps, 0);

    std::vector<double> w(f.taps);
    for (int i = 0; i < f.count; ++i) {
        const double u = g.origin + (f.first + i + 0.5) * scale;
        std::int16_t* out = &f.weights[static_cast<std::size_t>(i) * f.taps];
        if (!g.linear) {
            f.start[i] = std::clamp(static_cast<int>(std::floor(u)), g.srcBegin, g.srcEnd - 1);
            out[0] = kOne;
            continue;
        }
        const double centre = u - 0.5; // in pixel indexes
        const int lo = static_cast<int>(std::floor(centre - radius)) + 1;
        const int hi = static_cast<int>(std::floor(centre + radius));
        const int start = std::clamp(lo, g.srcBegin, g.srcEnd - f.taps);
        std::fill(w.begin(), w.end(), 0.0);
        double sum = 0;
        for (int k = lo; k <= hi; ++k) {
            const double weight = std::max(0.0, 1.0 - std::abs(k - centre) / radius);
            // Taps beyond the rectangle fall on its edge pixel.
            w[std::clamp(k, g.srcBegin, g.srcEnd - 1) - start] += weight;
            sum += weight;
        }
        int total = 0;
        int largest = 0;
        for (int k = 0; k < f.taps; ++k) {
            out[k] = static_cast<std::int16_t>(std::lround(w[k] / sum * kOne));
            total += out[k];
            largest = out[k] > out[largest] ? k : largest;
        }
        out[largest] = static_cast<std::int16_t>(out[largest] + kOne - total);
        f.start[i] = start;
    }
    return f;
}

struct PlanCache {
    static constexpr std::size_t kSize = 4;
    std::array<std::unique_ptr<ResamplePlan>, kSize> plans; // most recently used first
};

// Row buffers of the two passes, grown as needed and kept for the thread.
struct ResampleRows {
    std::vector<std::int32_t> sums;
    std::vector<std::int16_t> mid;
};

thread_local PlanCache tPlans;
thread_local ResampleRows tRows;

// Weighted sum of `taps` source rows, left with kMidBits of fraction.
MERVAIL_VECTOR_CLONES void BlendRows(const std::uint8_t* first, int srcStep, const std::int16_t* weights, int taps,
                                     int n, ResampleRows& rows)
{
    std::int32_t* __restrict sums = rows.sums.data();
    std::int16_t* __restrict mid = rows.mid.data();
    {
        const std::uint8_t* __restrict s = first;
        const std::int32_t w = weights[0];
        for (int i = 0; i < n; ++i) {
            sums[i] = w * s[i];
        }
    }
    for (int k = 1; k < taps; ++k) {
        const std::uint8_t* __restrict s = Row(first, srcStep, k);
        const std::int32_t w = weights[k];
        for (int i = 0; i < n; ++i) {
            sums[i] += w * s[i];
        }
    }
    constexpr std::int32_t half = 1 << (kVerticalShift - 1);
    for (int i = 0; i < n; ++i) {
        mid[i] = static_cast<std::int16_t>((sums[i] + half) >> kVerticalShift);
    }
}

template <int Channels, int Pixel>
void BlendColumns(const AxisFilter& fx, const std::int16_t* mid, int midFirst, std::uint8_t* out)
{
    constexpr std::int32_t half = 1 << (kHorizontalShift - 1);
    const int taps = fx.taps;
    for (int i = 0; i < fx.count; ++i) {
        const std::int16_t* m = mid + (fx.start[i] - midFirst) * Pixel;
        const std::int16_t* w = &fx.weights[static_cast<std::size_t>(i) * taps];
        std::int32_t acc[Channels] = {};
        for (int k = 0; k < taps; ++k) {
            for (int c = 0; c < Channels; ++c) {
                acc[c] += w[k] * m[k * Pixel + c];
            }
        }
        for (int c = 0; c < Channels; ++c) {
            out[i * Pixel + c] = static_cast<std::uint8_t>((acc[c] + half) >> kHorizontalShift);
        }
    }
}

} // namespace

const ResamplePlan& GetResamplePlan(const AxisGeometry& x, const AxisGeometry& y)
{
    auto& plans = tPlans.plans;
    std::size_t hit = PlanCache::kSize - 1; // the least recently used makes way when nothing fits
    for (std::size_t i = 0; i < PlanCache::kSize; ++i) {
        if (plans[i] && plans[i]->xGeometry == x && plans[i]->yGeometry == y) {
            hit = i;
            break;
        }
    }
    if (!plans[hit] || !(plans[hit]->xGeometry == x && plans[hit]->yGeometry == y)) {
        plans[hit] = std::make_unique<ResamplePlan>(ResamplePlan{x, y, BuildAxis(x), BuildAxis(y)});
    }
    std::rotate(plans.begin(), plans.begin() + static_cast<std::ptrdiff_t>(hit),
                plans.begin() + static_cast<std::ptrdiff_t>(hit) + 1);
    return *plans.front();
}

template <int Channels, int Pixel>
void RunResample(const ResamplePlan& plan, const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep)
{
    const AxisFilter& fx = plan.x;
    const AxisFilter& fy = plan.y;
    if (fx.count == 0 || fy.count == 0) {
        return;
    }
    // Only the source columns that some destination pixel reads go through the vertical pass.
    const int colFirst = fx.start.front();
    const int colEnd = fx.start.back() + fx.taps;
    const int n = (colEnd - colFirst) * Pixel;
    ResampleRows& rows = tRows;
    if (rows.sums.size() < static_cast<std::size_t>(n)) {
        rows.sums.resize(n);
        rows.mid.resize(n);
    }
    for (int j = 0; j < fy.count; ++j) {
        const std::uint8_t* first = Row(pSrc, srcStep, fy.start[j]) + colFirst * Pixel;
        BlendRows(first, srcStep, &fy.weights[static_cast<std::size_t>(j) * fy.taps], fy.taps, n, rows);
        std::uint8_t* out = Row(pDst, dstStep, fy.first + j) + fx.first * Pixel;
        BlendColumns<Channels, Pixel>(fx, rows.mid.data(), colFirst, out);
    }
}

template void RunResample<1, 1>(const ResamplePlan&, const std::uint8_t*, int, std::uint8_t*, int);
template void RunResample<3, 3>(const ResamplePlan&, const std::uint8_t*, int, std::uint8_t*, int);
template void RunResample<3, 4>(const ResamplePlan&, const std::uint8_t*, int, std::uint8_t*, int);

} // namespace mervail
