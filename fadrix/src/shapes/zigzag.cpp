// Zigzags: an edge of ten teeth crossing the tile, and a zigzag band opening from the middle.
#include <algorithm>
#include <array>

#include "fadrix/transition_pointed.h"
#include "style_names.h"

namespace {

// Styles 0 and 2 move from left to right, and 1 and 3 from top to bottom; styles 2 and 3 are
// bands.
constexpr std::array<const char*, 4> kZigzagNames = {
    "   Zigzag Wipe - L. to R.",
    "   Zigzag Wipe - T. to B.",
    "   Zigzag Wipe - Vertical",
    "   Zigzag Wipe - Horizontal",
};

// The number of vertices after the edge's two leading points; each one steps a tooth along the
// edge.
constexpr int kTeeth = 10;

} // namespace

int CTransitionZigzag::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, StyleName(kZigzagNames, m_nStyle));
}

std::vector<TransPoint> CTransitionZigzag::ZigzagLeftRightPoints(int L, int T, int R, int B, int kk, int d) const
{
    const int w = R - L;
    // The tooth is a tenth of the height, rounded, and the edge starts a tooth left of L. With
    // width 100, tooth 10 and kk = N = 10, advance is int(111 * 10 / 100 + 0.5) = 11, and 11 * 100
    // / 10 = 110, so the inner vertices reach L + 100 = R.
    const int tooth = static_cast<int>(0.1 * (B - T + 1) + 0.5);
    const int advance =
        static_cast<int>((w + tooth + 1) * static_cast<double>(kk) / std::max(w, 1) + 0.5) * w / m_nTotalFrames;
    std::vector<TransPoint> points = {{L - tooth + d, T}, {L - tooth + advance + d, T}};
    for (int i = 1; i <= kTeeth; ++i)
        points.push_back({L + advance + d - (i % 2 == 0 ? tooth : 0), T + i * tooth});
    points.push_back({L - tooth + d, B});
    return points;
}

std::vector<TransPoint> CTransitionZigzag::ZigzagTopBottomPoints(int L, int T, int R, int B, int kk, int d) const
{
    const int h = B - T;
    const int tooth = static_cast<int>(0.1 * (R - L) + 0.5);
    // This works like the left-to-right edge with the axes swapped. Here the tooth is a tenth of
    // the width, and steps is truncated before it is scaled by the height over N.
    const int steps = (h + tooth + 1) * kk / std::max(h, 1);
    const int advance = static_cast<int>(static_cast<double>(steps) * h / m_nTotalFrames + 0.5);
    std::vector<TransPoint> points = {{L, T - tooth + d}, {L, T - tooth + advance + d}};
    for (int i = 1; i <= kTeeth; ++i)
        points.push_back({L + i * tooth, T + advance + d - (i % 2 == 0 ? tooth : 0)});
    points.push_back({R, T - tooth + d});
    return points;
}

std::unique_ptr<_PolygonArray> CTransitionZigzag::CreateTransitionPolygon(int L, int T, int R, int B, int k, int,
                                                                          int maximum)
{
    if (!HasStyle(kZigzagNames, m_nStyle))
        return std::make_unique<_PolygonArray>();
    const int n = m_nTotalFrames;
    const bool leftRight = m_nStyle % 2 == 0;
    const bool band = m_nStyle >= 2;
    auto zigzag = [&](int kk, int d) {
        return CRegion::FromPolygon(leftRight ? ZigzagLeftRightPoints(L, T, R, B, kk, d)
                                              : ZigzagTopBottomPoints(L, T, R, B, kk, d),
                                    L, T, R, B);
    };
    return SoftRings(L, T, R, B, maximum, [&](int d) {
        if (band)
            return zigzag(n / 2 - k / 2, -d) ^ zigzag(n / 2 + k / 2, d);
        return zigzag(k, d);
    });
}
