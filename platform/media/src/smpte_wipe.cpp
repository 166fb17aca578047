#include "media/smpte_wipe.h"

#include "wipe_shapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace {

constexpr int kMomentMax = 65535;

// The typical change of the map over one pixel: the median of its non-zero steps between
// neighbours, so that the jumps of matrix cells and of hands passing their start do not count.
double TypicalStep(const std::vector<double>& values, int nWidth, int nHeight)
{
    std::vector<double> steps;
    const int nStep = std::max(1, std::min(nWidth, nHeight) / 64);
    for (int y = 0; y + 1 < nHeight; y += nStep) {
        for (int x = 0; x + 1 < nWidth; x += nStep) {
            const double v = values[size_t(y) * nWidth + x];
            const double dx = values[size_t(y) * nWidth + x + 1] - v;
            const double dy = values[size_t(y + 1) * nWidth + x] - v;
            if (const double g = std::hypot(dx, dy); g > 0)
                steps.push_back(g);
        }
    }
    if (steps.empty())
        return 0;
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    return steps[steps.size() / 2];
}

} // namespace

bool IsSmpteWipeCode(int nCode)
{
    return FindWipeShape(nCode) != nullptr;
}

const std::vector<int>& GetSmpteWipeCodes()
{
    return WipeShapeCodes();
}

std::shared_ptr<const CWipeMap> MakeWipeMap(int nCode, int nWidth, int nHeight)
{
    const WipeShape shape = FindWipeShape(nCode);
    if (!shape || nWidth <= 0 || nHeight <= 0)
        return nullptr;
    std::vector<double> values(size_t(nWidth) * nHeight);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            values[size_t(y) * nWidth + x] = shape(x + 0.5, y + 0.5, nWidth, nHeight);
    const auto [pMin, pMax] = std::minmax_element(values.begin(), values.end());
    const double dLow = *pMin;
    const double dRange = *pMax > *pMin ? *pMax - *pMin : 1.0;
    auto pMap = std::make_shared<CWipeMap>();
    pMap->m_nWidth = nWidth;
    pMap->m_nHeight = nHeight;
    pMap->m_dMomentPerPixel = TypicalStep(values, nWidth, nHeight) / dRange;
    pMap->m_moments.resize(values.size());
    for (int y = 0; y < nHeight; ++y) {
        // The shapes count rows from the top; the pictures keep the bottom row first.
        uint16_t* pRow = &pMap->m_moments[size_t(nHeight - 1 - y) * nWidth];
        const double* pValues = &values[size_t(y) * nWidth];
        for (int x = 0; x < nWidth; ++x)
            pRow[x] = static_cast<uint16_t>(std::lround((pValues[x] - dLow) / dRange * kMomentMax));
    }
    return pMap;
}

std::shared_ptr<const CWipeMap> GetWipeMap(int nCode, int nWidth, int nHeight)
{
    static std::mutex lock;
    static std::map<std::tuple<int, int, int>, std::shared_ptr<const CWipeMap>> cache;
    const auto key = std::make_tuple(nCode, nWidth, nHeight);
    {
        std::lock_guard guard(lock);
        if (const auto found = cache.find(key); found != cache.end())
            return found->second;
    }
    // Drawn outside the lock: two threads may draw the same map once each, and both are right.
    std::shared_ptr<const CWipeMap> pMap = MakeWipeMap(nCode, nWidth, nHeight);
    if (pMap) {
        std::lock_guard guard(lock);
        cache.emplace(key, pMap);
    }
    return pMap;
}

void ApplyWipe(const CWipeMap& map, double dProgress, int nSoftPixels, const uint8_t* pA, const uint8_t* pB,
               uint8_t* pOut, int nStride)
{
    // Weight of B for every moment: the border (soft, in moments) moves from before 0 at progress 0
    // to past 1 at progress 1, so the first frame is all A and the last all B.
    const double dSoft = std::clamp(std::max(nSoftPixels, 1) * map.MomentPerPixel(), 1.0 / kMomentMax, 1.0);
    const double dEdge = std::clamp(dProgress, 0.0, 1.0) * (1 + dSoft);
    static thread_local std::vector<uint8_t> weights(kMomentMax + 1);
    for (int m = 0; m <= kMomentMax; ++m) {
        const double w = (dEdge - double(m) / kMomentMax) / dSoft;
        weights[size_t(m)] = static_cast<uint8_t>(std::lround(std::clamp(w, 0.0, 1.0) * 255));
    }
    const uint16_t* pMoments = map.Moments().data();
    for (int y = 0; y < map.Height(); ++y) {
        const size_t nRow = size_t(y) * nStride;
        const uint16_t* pRowMoments = pMoments + size_t(y) * map.Width();
        for (int x = 0; x < map.Width(); ++x) {
            const unsigned w = weights[pRowMoments[x]];
            const size_t i = nRow + size_t(x) * 3;
            for (size_t c = 0; c < 3; ++c)
                pOut[i + c] = static_cast<uint8_t>((pA[i + c] * (255 - w) + pB[i + c] * w + 127) / 255);
        }
    }
}

void ApplyFade(double dProgress, const uint8_t* pA, const uint8_t* pB, uint8_t* pOut, size_t cbBytes)
{
    const unsigned w = static_cast<unsigned>(std::lround(std::clamp(dProgress, 0.0, 1.0) * 256));
    for (size_t i = 0; i < cbBytes; ++i)
        pOut[i] = static_cast<uint8_t>((pA[i] * (256 - w) + pB[i] * w + 128) >> 8);
}
