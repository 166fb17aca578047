// WarpAffine and Rotate. Every destination row is a straight line through the source, so the row is
// cut, once, into the run that maps inside the source (no checks per pixel, fixed-point steps) and
// the few pixels at its ends that touch the source's outline (clamped or blended).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "linear_run.h"
#include "mervail/image.h"
#include "region.h"

namespace {

using mervail::CheckRegion;
using mervail::ClippedEnd;
using mervail::kFractionBits;
using mervail::kOneWeight;
using mervail::kWeightBits;
using mervail::Row;

// Beyond this the positions of a row could lose their fractions or overflow on the way.
constexpr double kLargestCoordinate = 1e12;

// The source rectangle as half-open ranges of pixel indexes.
struct Bounds {
    int x0, x1, y0, y1;
};

// Destination pixels k in [first, end) of a row along which the source position is p0 + k dp.
struct Run {
    int first;
    int end;
};

// Narrows run to the k whose position p0 + k dp lies in [lo, hi].
void Clip(Run& run, double p0, double dp, double lo, double hi)
{
    if (dp == 0) {
        if (!(p0 >= lo && p0 <= hi)) {
            run.end = run.first;
        }
        return;
    }
    double a = (lo - p0) / dp;
    double b = (hi - p0) / dp;
    if (dp < 0) {
        std::swap(a, b);
    }
    // Clamped while still doubles: a nearly flat direction gives bounds far beyond any int.
    const double first = std::clamp(std::ceil(a), static_cast<double>(run.first), static_cast<double>(run.end));
    const double end = std::clamp(std::floor(b) + 1, first, static_cast<double>(run.end));
    run.first = static_cast<int>(first);
    run.end = static_cast<int>(end);
}

// A position or step in fixed point. Steps too large to fit occur only along runs of a single
// pixel, where they are never added.
std::int64_t ToFixed(double value)
{
    constexpr double limit = 0x1p62;
    return std::llround(std::clamp(std::ldexp(value, kFractionBits), -limit, limit));
}

struct Transform {
    // Source position of destination pixel (x, y): (a x + b y + c, d x + e y + f).
    double a, b, c, d, e, f;
};

// Picked once: the processor does not change while the program runs.
mervail::LinearRunFunction LinearRun()
{
    static const mervail::LinearRunFunction best = mervail::BestLinearRun();
    return best;
}

class AffineSampler {
public:
    AffineSampler(const std::uint8_t* src, int srcStep, Bounds bounds, std::uint8_t* dst, int dstStep,
                  int interpolation)
        : src_(src), srcStep_(srcStep), b_(bounds), dst_(dst), dstStep_(dstStep),
          nearest_(interpolation == ZORVI_INTER_NN), smooth_(interpolation == (ZORVI_INTER_LINEAR | ZORVI_SMOOTH_EDGE))
    {}

    void DrawRow(const Transform& t, int y, int xBegin, int xEnd) const
    {
        const double u0 = t.a * xBegin + t.b * y + t.c;
        const double v0 = t.d * xBegin + t.e * y + t.f;
        const int n = xEnd - xBegin;
        // Pixels written: nearest and plain linear take the pixels whose nearest source pixel is
        // inside; smoothed edges also take those that touch the outline, to blend them.
        const double reach = smooth_ ? 1.0 - 1e-9 : 0.5;
        Run outer{0, n};
        Clip(outer, u0, t.a, b_.x0 - reach, b_.x1 - 1 + reach - 1e-9);
        Clip(outer, v0, t.d, b_.y0 - reach, b_.y1 - 1 + reach - 1e-9);
        if (outer.first >= outer.end) {
            return;
        }
        // The fast run keeps every tap inside by a margin larger than the drift of the
        // fixed-point steps below.
        constexpr double margin = 1.0 / 1024;
        Run inner = outer;
        if (nearest_) {
            Clip(inner, u0, t.a, b_.x0 - 0.5 + margin, b_.x1 - 0.5 - margin);
            Clip(inner, v0, t.d, b_.y0 - 0.5 + margin, b_.y1 - 0.5 - margin);
        } else {
            Clip(inner, u0, t.a, b_.x0 + margin, b_.x1 - 1 - margin);
            Clip(inner, v0, t.d, b_.y0 + margin, b_.y1 - 1 - margin);
        }
        if (inner.first >= inner.end) {
            inner = Run{outer.end, outer.end};
        }
        std::uint8_t* out = Row(dst_, dstStep_, y) + 3 * xBegin;
        for (int k = outer.first; k < inner.first; ++k) {
            EdgePixel(u0 + k * t.a, v0 + k * t.d, out + 3 * k);
        }
        // Restarted from the exact position every kChunk pixels, so that the rounding of the
        // fixed-point step never drifts by more than a sliver of the margin.
        constexpr int kChunk = 4096;
        const std::int64_t du = ToFixed(t.a);
        const std::int64_t dv = ToFixed(t.d);
        for (int k = inner.first; k < inner.end; k += kChunk) {
            const int count = std::min(kChunk, inner.end - k);
            const std::int64_t u = ToFixed(u0 + k * t.a);
            const std::int64_t v = ToFixed(v0 + k * t.d);
            if (nearest_) {
                NearestRun(u, v, du, dv, out + 3 * k, count);
            } else {
                linearRun_(src_, srcStep_, u, v, du, dv, out + 3 * k, count);
            }
        }
        for (int k = std::max(inner.end, outer.first); k < outer.end; ++k) {
            EdgePixel(u0 + k * t.a, v0 + k * t.d, out + 3 * k);
        }
    }

private:
    void NearestRun(std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv, std::uint8_t* out, int n) const
    {
        const std::int64_t half = std::int64_t{1} << (kFractionBits - 1);
        for (int i = 0; i < n; ++i, u += du, v += dv) {
            const std::uint8_t* p = Row(src_, srcStep_, static_cast<int>((v + half) >> kFractionBits)) +
                                    3 * static_cast<int>((u + half) >> kFractionBits);
            out[3 * i] = p[0];
            out[3 * i + 1] = p[1];
            out[3 * i + 2] = p[2];
        }
    }

    // A pixel near the outline, the slow way: taps outside the source fall on its edge, or, with
    // smoothed edges, take what the destination pixel holds so that the outline blends into it.
    void EdgePixel(double u, double v, std::uint8_t* out) const
    {
        if (nearest_) {
            const int x = std::clamp(static_cast<int>(std::floor(u + 0.5)), b_.x0, b_.x1 - 1);
            const int y = std::clamp(static_cast<int>(std::floor(v + 0.5)), b_.y0, b_.y1 - 1);
            const std::uint8_t* p = Row(src_, srcStep_, y) + 3 * x;
            std::copy(p, p + 3, out);
            return;
        }
        const double fu = std::floor(u);
        const double fv = std::floor(v);
        const int x = static_cast<int>(fu);
        const int y = static_cast<int>(fv);
        const std::int32_t fx = static_cast<std::int32_t>((u - fu) * kOneWeight);
        const std::int32_t fy = static_cast<std::int32_t>((v - fv) * kOneWeight);
        const std::int32_t weight[4] = {(kOneWeight - fx) * (kOneWeight - fy), fx * (kOneWeight - fy),
                                        (kOneWeight - fx) * fy, fx * fy};
        const int tx[4] = {x, x + 1, x, x + 1};
        const int ty[4] = {y, y, y + 1, y + 1};
        std::int32_t acc[3] = {};
        const std::uint8_t background[3] = {out[0], out[1], out[2]};
        for (int i = 0; i < 4; ++i) {
            const bool inside = tx[i] >= b_.x0 && tx[i] < b_.x1 && ty[i] >= b_.y0 && ty[i] < b_.y1;
            const std::uint8_t* p;
            if (inside) {
                p = Row(src_, srcStep_, ty[i]) + 3 * tx[i];
            } else if (smooth_) {
                p = background;
            } else {
                p = Row(src_, srcStep_, std::clamp(ty[i], b_.y0, b_.y1 - 1)) + 3 * std::clamp(tx[i], b_.x0, b_.x1 - 1);
            }
            for (int c = 0; c < 3; ++c) {
                acc[c] += weight[i] * p[c];
            }
        }
        for (int c = 0; c < 3; ++c) {
            out[c] = static_cast<std::uint8_t>((acc[c] + (1 << (2 * kWeightBits - 1))) >> (2 * kWeightBits));
        }
    }

    const std::uint8_t* src_;
    int srcStep_;
    Bounds b_;
    std::uint8_t* dst_;
    int dstStep_;
    bool nearest_;
    bool smooth_;
    mervail::LinearRunFunction linearRun_ = LinearRun();
};

ZorvStatus Warp(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI, std::uint8_t* pDst,
                int dstStep, ZorviRect dstROI, const double coeffs[2][3], int interpolation)
{
    if (ZorvStatus s = CheckRegion(pSrc, srcStep, srcSize, 3); s != zorvStsNoErr) {
        return s;
    }
    if (pDst == nullptr || coeffs == nullptr) {
        return zorvStsNullPtrErr;
    }
    if (srcROI.width <= 0 || srcROI.height <= 0 || dstROI.width <= 0 || dstROI.height <= 0 || dstROI.x < 0 ||
        dstROI.y < 0) {
        return zorvStsSizeErr;
    }
    if (dstStep <= 0 || (dstStep / 3) < dstROI.x + 0LL + dstROI.width) {
        return zorvStsStepErr;
    }
    if (interpolation != ZORVI_INTER_NN && interpolation != ZORVI_INTER_LINEAR &&
        interpolation != (ZORVI_INTER_LINEAR | ZORVI_SMOOTH_EDGE)) {
        return zorvStsInterpolationErr;
    }
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (!std::isfinite(coeffs[r][c])) {
                return zorvStsCoeffErr;
            }
        }
    }
    const double det = coeffs[0][0] * coeffs[1][1] - coeffs[0][1] * coeffs[1][0];
    if (!std::isnormal(det)) {
        return zorvStsCoeffErr;
    }
    const Bounds bounds{std::max(srcROI.x, 0), ClippedEnd(srcROI.x, srcROI.width, srcSize.width), std::max(srcROI.y, 0),
                        ClippedEnd(srcROI.y, srcROI.height, srcSize.height)};
    if (bounds.x0 >= bounds.x1 || bounds.y0 >= bounds.y1) {
        return zorvStsWrongIntersectROI;
    }
    // The inverse map: from each destination pixel back to its source position.
    const double a = coeffs[1][1] / det;
    const double b = -coeffs[0][1] / det;
    const double d = -coeffs[1][0] / det;
    const double e = coeffs[0][0] / det;
    const Transform t{a, b, -(a * coeffs[0][2] + b * coeffs[1][2]), d, e, -(d * coeffs[0][2] + e * coeffs[1][2])};
    // A matrix that shrinks the picture to (nearly) a point cannot be followed back.
    for (double value : {t.a, t.b, t.c, t.d, t.e, t.f}) {
        if (!(std::abs(value) < kLargestCoordinate)) {
            return zorvStsCoeffErr;
        }
    }
    const AffineSampler sampler(pSrc, srcStep, bounds, pDst, dstStep, interpolation);
    for (int y = dstROI.y; y < dstROI.y + dstROI.height; ++y) {
        sampler.DrawRow(t, y, dstROI.x, dstROI.x + dstROI.width);
    }
    return zorvStsNoErr;
}

} // namespace

ZorvStatus Zorv_ippiWarpAffine_8u_C3R(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI,
                                      std::uint8_t* pDst, int dstStep, ZorviRect dstROI, const double coeffs[2][3],
                                      int interpolation)
{
    return Warp(pSrc, srcSize, srcStep, srcROI, pDst, dstStep, dstROI, coeffs, interpolation);
}

ZorvStatus Zorv_ippiRotate_8u_C3R(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI,
                                  std::uint8_t* pDst, int dstStep, ZorviRect dstROI, double angle, double xShift,
                                  double yShift, int interpolation)
{
    if (!std::isfinite(angle) || !std::isfinite(xShift) || !std::isfinite(yShift)) {
        return zorvStsBadArgErr;
    }
    const double radians = angle * (std::numbers::pi / 180.0);
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double coeffs[2][3] = {{c, s, xShift}, {-s, c, yShift}};
    return Warp(pSrc, srcSize, srcStep, srcROI, pDst, dstStep, dstROI, coeffs, interpolation);
}

ZorvStatus Zorv_ippiAddRotateShift(double xCenter, double yCenter, double angle, double* xShift, double* yShift)
{
    if (xShift == nullptr || yShift == nullptr) {
        return zorvStsNullPtrErr;
    }
    // Turning about the centre is turning about (0, 0) and then moving the centre's image back
    // onto the centre.
    const double radians = angle * (std::numbers::pi / 180.0);
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    *xShift += xCenter - (xCenter * c + yCenter * s);
    *yShift += yCenter - (-xCenter * s + yCenter * c);
    return zorvStsNoErr;
}
