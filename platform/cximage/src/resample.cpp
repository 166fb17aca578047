// Scaling. Nearest pixel picks; bilinear and bicubic are separable filters with fixed-point weights
// computed once per call. When shrinking, the filter widens with the reduction so that every source
// pixel contributes (no aliasing); when enlarging it is the plain interpolation.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "cximage/ximage.h"

namespace {

constexpr int kWeightBits = 14;
constexpr int32_t kWeightOne = 1 << kWeightBits;

double Tent(double x)
{
    x = std::fabs(x);
    return x < 1 ? 1 - x : 0;
}

// Catmull-Rom (a = -0.5): sharp, no blur on whole-pixel positions.
double Cubic(double x)
{
    x = std::fabs(x);
    if (x < 1)
        return (1.5 * x - 2.5) * x * x + 1;
    if (x < 2)
        return ((-0.5 * x + 2.5) * x - 4) * x + 2;
    return 0;
}

// For each output position, the first source index and fixed-point weights of its taps.
struct Taps {
    std::vector<int32_t> first;
    std::vector<int32_t> weights; // `width` entries per output position, unused ones 0
    int32_t width = 0;
};

Taps ComputeTaps(uint32_t srcSize, uint32_t dstSize, double (*kernel)(double), double support)
{
    const double scale = double(srcSize) / dstSize;
    const double stretch = std::max(1.0, scale);
    const double radius = support * stretch;
    Taps taps;
    taps.width = int32_t(std::ceil(radius)) * 2 + 1;
    taps.first.resize(dstSize);
    taps.weights.assign(size_t{dstSize} * size_t(taps.width), 0);
    std::vector<double> w(size_t(taps.width));
    for (uint32_t i = 0; i < dstSize; ++i) {
        const double centre = (i + 0.5) * scale;
        const int64_t lo = std::max<int64_t>(0, int64_t(std::floor(centre - radius)));
        const int64_t hi = std::min<int64_t>(srcSize - 1, int64_t(std::ceil(centre + radius)));
        const int32_t count = int32_t(std::min<int64_t>(hi - lo + 1, taps.width));
        double sum = 0;
        for (int32_t k = 0; k < count; ++k) {
            w[size_t(k)] = kernel((double(lo + k) + 0.5 - centre) / stretch);
            sum += w[size_t(k)];
        }
        int32_t* out = &taps.weights[size_t{i} * size_t(taps.width)];
        taps.first[i] = int32_t(lo);
        if (sum <= 0) { // cannot happen with these kernels; take the nearest pixel
            taps.first[i] = int32_t(std::min<double>(srcSize - 1, std::floor(centre)));
            out[0] = kWeightOne;
            continue;
        }
        int32_t total = 0, largest = 0;
        for (int32_t k = 0; k < count; ++k) {
            out[k] = int32_t(std::lround(w[size_t(k)] / sum * kWeightOne));
            total += out[k];
            if (out[k] > out[largest])
                largest = k;
        }
        out[largest] += kWeightOne - total; // weights sum to exactly one
    }
    return taps;
}

inline uint8_t Clamp8(int32_t v)
{
    v = (v + (kWeightOne >> 1)) >> kWeightBits;
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Filters 24-bit src into dst one destination row at a time: first down the columns (a plain
// multiply-add over whole rows, which the compiler vectorises), then across that one row.
void FilterResample(const CxImage& src, CxImage& dst, double (*kernel)(double), double support)
{
    const uint32_t sw = src.GetWidth(), sh = src.GetHeight();
    const uint32_t dw = dst.GetWidth(), dh = dst.GetHeight();
    const Taps across = ComputeTaps(sw, dw, kernel, support);
    const Taps down = ComputeTaps(sh, dh, kernel, support);
    const size_t lineBytes = size_t{sw} * 3;
    std::vector<int32_t> sum(lineBytes);
    std::vector<uint8_t> line(lineBytes);

    for (uint32_t y = 0; y < dh; ++y) {
        std::fill(sum.begin(), sum.end(), 0);
        const int32_t* wy = &down.weights[size_t{y} * size_t(down.width)];
        const int32_t rows = std::min<int32_t>(down.width, int32_t(sh) - down.first[y]);
        for (int32_t k = 0; k < rows; ++k) {
            const int32_t weight = wy[k];
            if (weight == 0)
                continue;
            const uint8_t* in = src.GetBits(uint32_t(down.first[y] + k));
            int32_t* acc = sum.data();
            for (size_t i = 0; i < lineBytes; ++i)
                acc[i] += weight * in[i];
        }
        for (size_t i = 0; i < lineBytes; ++i)
            line[i] = Clamp8(sum[i]);

        uint8_t* out = dst.GetBits(y);
        for (uint32_t x = 0; x < dw; ++x, out += 3) {
            const int32_t* wx = &across.weights[size_t{x} * size_t(across.width)];
            const uint8_t* p = line.data() + size_t(across.first[x]) * 3;
            const int32_t count = std::min<int32_t>(across.width, int32_t(sw) - across.first[x]);
            int32_t b = 0, g = 0, r = 0;
            for (int32_t k = 0; k < count; ++k, p += 3) {
                b += wx[k] * p[0];
                g += wx[k] * p[1];
                r += wx[k] * p[2];
            }
            out[0] = Clamp8(b);
            out[1] = Clamp8(g);
            out[2] = Clamp8(r);
        }
    }
}

// The source index of each destination position: the pixel under its centre.
std::vector<uint32_t> NearestIndexes(uint32_t srcSize, uint32_t dstSize)
{
    std::vector<uint32_t> index(dstSize);
    for (uint32_t i = 0; i < dstSize; ++i)
        index[i] = uint32_t((uint64_t{2} * i + 1) * srcSize / (uint64_t{2} * dstSize));
    return index;
}

void NearestResample(const CxImage& src, CxImage& dst)
{
    const std::vector<uint32_t> xs = NearestIndexes(src.GetWidth(), dst.GetWidth());
    const std::vector<uint32_t> ys = NearestIndexes(src.GetHeight(), dst.GetHeight());
    const uint32_t dh = dst.GetHeight();
    for (uint32_t y = 0; y < dh; ++y) {
        const uint32_t sy = ys[y];
        if (src.GetBpp() == 24) {
            // Top-left and bottom-up orders agree here: row y maps to row ys[y] either way.
            const uint8_t* in = src.GetBits(sy);
            uint8_t* out = dst.GetBits(y);
            for (uint32_t x = 0; x < xs.size(); ++x, out += 3)
                std::memcpy(out, in + size_t{xs[x]} * 3, 3);
        } else {
            const int32_t top = int32_t(dh - 1 - y), srcTop = int32_t(src.GetHeight() - 1 - sy);
            for (uint32_t x = 0; x < xs.size(); ++x)
                dst.SetPixelIndex(int32_t(x), top, src.GetPixelIndex(int32_t(xs[x]), srcTop));
        }
    }
}

} // namespace

bool CxImage::Resample(int32_t newx, int32_t newy, int mode, CxImage* iDst)
{
    if (!IsValid())
        return Fail("no picture");
    if (newx <= 0 || newy <= 0)
        return Fail("the new size is empty");
    if (mode != CXIMAGE_RESAMPLE_BILINEAR && mode != CXIMAGE_RESAMPLE_NEAREST && mode != CXIMAGE_RESAMPLE_BICUBIC)
        return Fail("unknown resample mode " + std::to_string(mode));

    const CxImage* source = this;
    CxImage widened;
    if (mode != CXIMAGE_RESAMPLE_NEAREST && m_bpp != 24) {
        if (!widened.Copy(*this) || !widened.IncreaseBpp(24))
            return Fail(widened.m_lastError);
        source = &widened;
    }
    CxImage result;
    if (!result.Create(uint32_t(newx), uint32_t(newy), source->m_bpp))
        return Fail(result.m_lastError);
    result.m_palette = source->m_palette;
    result.m_transIndex = source->m_transIndex;
    try {
        if (mode == CXIMAGE_RESAMPLE_NEAREST)
            NearestResample(*source, result);
        else if (mode == CXIMAGE_RESAMPLE_BILINEAR)
            FilterResample(*source, result, Tent, 1.0);
        else
            FilterResample(*source, result, Cubic, 2.0);
    } catch (const std::bad_alloc&) {
        return Fail("out of memory while resampling");
    }
    return Deliver(std::move(result), iDst);
}
