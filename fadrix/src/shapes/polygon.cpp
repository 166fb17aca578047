// The region transition base and the heart iris, whose outline the base class also draws.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "fadrix/transition_polygon.h"

namespace {

// The heart outline of 60 points whose lobes have radius r, about the point (cx, cy).
std::vector<TransPoint> HeartOutline(int cx, int cy, int r)
{
    std::vector<TransPoint> points(60);
    // The left lobe: a circle of radius r about (cx - r, yc), from the centre line over the top.
    const int yc = static_cast<int>((cy - r) + 0.4 * r);
    for (int i = 0; i < 30; ++i) {
        const double a = 0.1309 * i;
        points[i] = {cx - r + static_cast<int>(r * std::cos(a)), yc - static_cast<int>(r * std::sin(a))};
    }
    const TransPoint last = points[29];
    points[30] = {cx, last.y + 5 * (cx - last.x) / 6}; // the tip
    for (int i = 0; i < 29; ++i)
        points[31 + i] = {2 * cx - points[29 - i].x, points[29 - i].y};
    return points;
}

// A clipping rectangle (left, top, right, bottom), and one that clips nothing.
struct Box {
    int left, top, right, bottom;
};
constexpr Box kWholePlane{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

// The heart's rings: soft width + 1 of them, ring j of radius radius0 + softWidth - j at level
// levelOf (j), each clipped to clip.
void AddHeartRings(_PolygonArray& out, int cx, int cy, int radius0, int softWidth,
                   const std::function<int(int j)>& levelOf, const Box& clip)
{
    for (int j = 0; j <= softWidth; ++j) {
        out.Add(CRegion::FromPolygon(HeartOutline(cx, cy, radius0 + softWidth - j), clip.left, clip.top, clip.right,
                                     clip.bottom),
                levelOf(j));
    }
}

} // namespace

CTransitionPolygon::CTransitionPolygon(int id, int bSoftEdge, int bTwoPhase, int nColumns, int nRows, int nSoftWidth)
    : CTransitionAlpha(id, bSoftEdge, bTwoPhase, nColumns, nRows, nSoftWidth)
{}

CTransitionStyledPolygon::CTransitionStyledPolygon(int id, int style, int bSoftEdge, int bTwoPhase, int nColumns,
                                                   int nRows, int nSoftWidth)
    : CTransitionPolygon(id, bSoftEdge, bTwoPhase, nColumns, nRows, nSoftWidth), m_nStyle(style)
{}

void CTransitionPolygon::TransitionAlphaChanel(unsigned char* mask, int k, int fill, int maximum)
{
    DrawRegionMask(mask, k, fill, maximum, [this](const Tile& t, int frame, int f, int m) {
        return CreateTransitionPolygon(t.left, t.top, t.right, t.bottom, frame, f, m);
    });
}

int CTransitionPolygon::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, "Polygon Transition Base Class");
}

std::unique_ptr<_PolygonArray> CTransitionPolygon::CreateTransitionPolygon(int L, int T, int R, int B, int k, int, int)
{
    const int w = R - L;
    const int h = B - T;
    const int sw = m_nSoftWidth;
    auto out = std::make_unique<_PolygonArray>();
    AddHeartRings(
        *out, w / 2, h / 2, static_cast<int>((h / 2 - T) * static_cast<double>(k) / m_nTotalFrames), sw,
        [sw](int j) { return j * 255 / sw; }, kWholePlane);
    return out;
}

std::unique_ptr<_PolygonArray> CTransitionPolygon::SoftRings(int L, int T, int R, int B, int maximum,
                                                             const std::function<CRegion(int d)>& shape) const
{
    auto out = std::make_unique<_PolygonArray>();
    AddSoftRings(*out, {L, T, R, B}, maximum, shape);
    return out;
}

int CTransitionHeart::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, "   Heart Iris");
}

std::unique_ptr<_PolygonArray> CTransitionHeart::CreateTransitionPolygon(int L, int T, int R, int B, int k, int,
                                                                         int maximum)
{
    const int h = B - T;
    const int sw = m_nSoftWidth;
    auto out = std::make_unique<_PolygonArray>();
    AddHeartRings(
        *out, L + (R - L) / 2, T + h / 2, static_cast<int>((h / 2) * static_cast<double>(k) / m_nTotalFrames), sw,
        [sw, maximum](int j) { return std::min(maximum, j * maximum / sw); }, Box{L, T, R, B});
    return out;
}
