// Iris shapes: regular polygons, ellipses, rounded rectangles and stars about the tile's centre.
#include <algorithm>
#include <array>
#include <vector>

#include "fadrix/transition_iris.h"
#include "style_names.h"

namespace {

// Indexed by m_nStyle through StyleName in GetTransitionBaseName.
constexpr std::array<const char*, 20> kIrisNames = {
    "   Iris Wipe - Rectangle",     "   Iris Wipe - Diamond",
    "   Pentagon Wipe - Up",        "   Pentagon Wipe - Down",
    "   Hexagon Wipe - Horizontal", "   Hexagon Wipe - Vertical",
    "   Hexagon Wipe - Rotate",     "   Circle Wipe",
    "   Ellipse Wipe - Horizontal", "   Ellipse Wipe - Vertical",
    "   Eye Wipe - Horizontal",     "   Eye Wipe - Vertical",
    "   Round Rect - Horizontal",   "   Round Rect - Vertical",
    "   Star - 4 Points",           "   Star - 4 Points-Rotate",
    "   Star - 5 Points",           "   Star - 5 Points-Rotate",
    "   Star - 6 Points",           "   Star - 6 Points-Rotate",
};

// A regular polygon grown through ConvexPolyIris: corners, start angle and size percentage.
struct IrisPolygon {
    // The number of vertices handed to ConvexPolyIris. The circle uses 50 of them.
    int corners;
    double start; // negative: turns once over the transition
    double pct;
};

// Stars through StarRgn: points, start angle (negative: turning) and size percentage.
struct IrisStar {
    int points;
    double start;
    double pct;
};

// A start angle equal to −1 is read as "turning" by StartAngle, so −1 cannot serve as a fixed
// angle.
constexpr double kTurning = -1;

// CreateTransitionPolygon calls this only for the seven polygon styles, so the default case is
// reached by IrisCircle.
IrisPolygon PolygonOf(int style)
{
    switch (style) {
    case IrisDiamond: return {4, 0, 100};
    case IrisPentagonUp: return {5, 0, 66};
    case IrisPentagonDown: return {5, 180, 66};
    case IrisHexagonHorizontal: return {6, 60, 85};
    case IrisHexagonVertical: return {6, 30, 85};
    case IrisHexagonRotate: return {6, kTurning, 85};
    default: return {50, 0, 60}; // the circle
    }
}

// CreateTransitionPolygon calls this only for the six star styles, so the default case covers
// IrisStar6Rotate.
IrisStar StarOf(int style)
{
    switch (style) {
    case IrisStar4: return {4, 45, 120};
    case IrisStar4Rotate: return {4, kTurning, 120};
    case IrisStar5: return {5, 36, 150};
    case IrisStar5Rotate: return {5, kTurning, 150};
    case IrisStar6: return {6, 30, 150};
    default: return {6, kTurning, 150};
    }
}

// The start angle of a turning shape: one full turn over the transition.
double StartAngle(double start, double p)
{
    // The cast truncates, so a turning shape steps in whole degrees. For example, p = 0.25 gives
    // 90.
    return start == kTurning ? static_cast<int>(360 * p) : start;
}

// Builds the outline from RoundRectCalc around (cx, cy). Unlike inTile, it passes no tile bounds.
CRegion RoundRect(int cx, int cy, int w, int h, int r)
{
    return CRegion::FromPolygon(CTransitionAlpha::RoundRectCalc(cx, cy, w, h, r));
}

} // namespace

int CTransitionIrisShape::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, StyleName(kIrisNames, m_nStyle));
}

std::unique_ptr<_PolygonArray> CTransitionIrisShape::CreateTransitionPolygon(int L, int T, int R, int B, int k, int,
                                                                             int maximum)
{
    // The progress fraction that every shape below is scaled by.
    const double p = static_cast<double>(k) / m_nTotalFrames;
    const int w = R - L;
    const int h = B - T;
    const int style = m_nStyle;
    // Clips each computed outline to the tile before it becomes a ring region.
    auto inTile = [&](const std::vector<TransPoint>& points) { return CRegion::FromPolygon(points, L, T, R, B); };
    switch (style) {
    case IrisRectangle:
        // SoftRings builds the rings from the lambda, passing each ring's outward offset d.
        return SoftRings(L, T, R, B, maximum,
                         [&](int d) { return inTile(CreateConvexPoly(4, 45, L, T, R, B, p, d, 75, 360, 0)); });
    case IrisDiamond:
    case IrisPentagonUp:
    case IrisPentagonDown:
    case IrisHexagonHorizontal:
    case IrisHexagonVertical:
    case IrisHexagonRotate:
    case IrisCircle: {
        const IrisPolygon shape = PolygonOf(style);
        return SoftRings(L, T, R, B, maximum, [&](int d) {
            return inTile(ConvexPolyIris(shape.corners, StartAngle(shape.start, p), L, T, R, B, p, d, shape.pct));
        });
    }
    case IrisEllipseHorizontal:
        return SoftRings(L, T, R, B, maximum, [&](int d) {
            // The bounding box extends half a tile width past each side, so the ellipse is twice
            // as wide as the tile before inTile clips it.
            return inTile(CreateConvexPoly(50, 0, L - w / 2, T, R + w / 2, B, p, d, 60, 360, 0));
        });
    case IrisEllipseVertical:
        return SoftRings(L, T, R, B, maximum, [&](int d) {
            return inTile(CreateConvexPoly(50, 0, L, T - h / 2, R, B + h / 2, p, d, 60, 360, 0));
        });
    case IrisRoundRectHorizontal:
        return SoftRings(L, T, R, B, maximum, [&](int d) { return RoundRectRgnHorizontal(L, T, R, B, p, d); });
    case IrisRoundRectVertical:
        return SoftRings(L, T, R, B, maximum, [&](int d) { return RoundRectRgnVertical(L, T, R, B, p, d); });
    case IrisStar4:
    case IrisStar4Rotate:
    case IrisStar5:
    case IrisStar5Rotate:
    case IrisStar6:
    case IrisStar6Rotate: {
        const IrisStar star = StarOf(style);
        return SoftRings(L, T, R, B, maximum, [&](int d) {
            return StarRgn(star.points, StartAngle(star.start, p), L, T, R, B, p, d, star.pct);
        });
    }
    // An unknown style returns an empty array, so no region is drawn.
    default: return std::make_unique<_PolygonArray>();
    }
}

CRegion CTransitionIrisShape::RoundRectRgnHorizontal(int L, int T, int R, int B, double p, int d)
{
    if (p >= 100)
        return CRegion::FromRect(L, T, R, B);
    const int w = R - L;
    const int h = B - T;
    // Example: h = 60, w = 100 gives r = 30 + 3 = 33, with no widening because 100 is not above
    // 120. With w = 200, r becomes 33 + 70 = 103.
    int r = h / 2 + h / 16;
    if (w > 2 * h)
        r += (w - h) / 2;
    const int e = static_cast<int>(r * p) + d;
    // The box is 2e + d wide and e high, with corner radius e / 2, and is centred on the tile.
    return RoundRect(L + w / 2, T + h / 2, 2 * e + d, e, e / 2);
}

CRegion CTransitionIrisShape::RoundRectRgnVertical(int L, int T, int R, int B, double p, int d)
{
    if (p >= 100)
        return CRegion::FromRect(L, T, R, B);
    const int w = R - L;
    const int h = B - T;
    // The base size is half the width, enlarged by (h − w) / 2 only when the tile is more than
    // twice as tall as wide.
    int r = w / 2;
    if (h > 2 * w)
        r += (h - w) / 2;
    const int e = static_cast<int>(r * p) + d;
    return RoundRect(L + w / 2, T + h / 2, e, 2 * e, e / 2);
}

CRegion CTransitionIrisShape::StarRgn(int n, double start, int L, int T, int R, int B, double p, int d, double pct)
{
    if (p >= 100)
        return CRegion::FromRect(L, T, R, B);
    const int cx = L + (R - L) / 2;
    const int cy = T + (B - T) / 2;
    // Example: tile 200 by 100, pct = 150, p = 0.5 gives rho = d + 100 × 150 × 0.5 / 100 = d + 75.
    // The star is drawn in a square 2 rho wide about the centre.
    const int rho = d + static_cast<int>(std::min(R - L, B - T) * pct * p / 100);
    return CreateConcavePoly(n, start, cx - rho, cy - rho, cx + rho, cy + rho, p, 50);
}
