// Corner doors, diagonal wipes, the bow tie and the double barn door: polygons whose corners move
// along the tile's edges, each soft ring the polygon pushed outwards by its offset d.
#include "fadrix/transition_polygon.h"

namespace {

// The polygon's part inside the tile (L, T, R, B).
CRegion Polygon(std::initializer_list<TransPoint> points, int L, int T, int R, int B)
{
    return CRegion::FromPolygon(std::span<const TransPoint>(points.begin(), points.size()), L, T, R, B);
}

// The polygon and its mirror image in the line y = c, inside the tile (L, T, R, B).
CRegion WithMirrorRows(std::span<const TransPoint> points, int c, int L, int T, int R, int B)
{
    return CRegion::FromPolygon(points, L, T, R, B) |
           CRegion::FromPolygon(CTransitionAlpha::MirrorHorizontal(points, c), L, T, R, B);
}

} // namespace

int CTransitionDoorBottomLeft::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, "   Door Wipe - Bottomleft");
}

std::unique_ptr<_PolygonArray> CTransitionDoorBottomLeft::CreateTransitionPolygon(int L, int T, int R, int B, int k,
                                                                                  int, int maximum)
{
    const double fx = static_cast<double>(R - L) * k / m_nTotalFrames;
    const double fy = static_cast<double>(B - T) * k / m_nTotalFrames;
    return SoftRings(L, T, R, B, maximum, [&](int d) {
        return Polygon({{static_cast<int>(R - fx) - d, T},
                        {R, T},
                        {R, static_cast<int>(T + fy) + d},
                        {static_cast<int>(L + fx) + d, B},
                        {L, B},
                        {L, static_cast<int>(B - fy) - d}},
                       L, T, R, B);
    });
}

int CTransitionDoorTopLeft::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, "   Door Wipe - TopLeft");
}

std::unique_ptr<_PolygonArray> CTransitionDoorTopLeft::CreateTransitionPolygon(int L, int T, int R, int B, int k, int,
                                                                               int maximum)
{
    const double fx = static_cast<double>(R - L) * k / m_nTotalFrames;
    const double fy = static_cast<double>(B - T) * k / m_nTotalFrames;
    return SoftRings(L, T, R, B, maximum, [&](int d) {
        return Polygon({{L, T},
                        {static_cast<int>(L + fx) + d, T},
                        {R, static_cast<int>(B - fy) - d},
                        {R, B},
                        {static_cast<int>(R - fx) - d, B},
                        {L, static_cast<int>(T + fy) + d}},
                       L, T, R, B);
    });
}

int CTransitionDiagonalWipe::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size,
                              m_nStyle != 0 ? "   Diagonal Wipe - TopLeft" : "   Diagonal Wipe - TopRight");
}

std::unique_ptr<_PolygonArray> CTransitionDiagonalWipe::CreateTransitionPolygon(int L, int T, int R, int B, int k, int,
                                                                                int maximum)
{
    // The hypotenuse crosses the opposite corner at k = N / 2 and leaves the tile at k = N.
    const int a = 2 * (R - L) * k / m_nTotalFrames;
    const int b = 2 * (B - T) * k / m_nTotalFrames;
    return SoftRings(L, T, R, B, maximum, [&](int d) {
        if (m_nStyle != 0)
            return Polygon({{L, T}, {L + d + a, T}, {L, T + d + b}}, L, T, R, B);
        return Polygon({{R, T}, {R - a - d, T}, {R, T + d + b}}, L, T, R, B);
    });
}

int CTransitionBowTie::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, "   Bow Tie Wipe - Vertical");
}

std::unique_ptr<_PolygonArray> CTransitionBowTie::CreateTransitionPolygon(int L, int T, int R, int B, int k, int,
                                                                          int maximum)
{
    const int n = m_nTotalFrames;
    const int w = R - L;
    const int h = B - T;
    const int cx = L + w / 2;
    const int cy = T + h / 2;
    return SoftRings(L, T, R, B, maximum, [&](int d) {
        if (k <= n / 2) {
            // Two triangles on the top and bottom edges whose tips meet in the centre at N / 2.
            const int s = h * k / n;
            const int t = w * k / n;
            const TransPoint triangle[] = {{cx, T + s + d}, {cx - t - d, T}, {cx + t + d, T}};
            return WithMirrorRows(triangle, cy, L, T, R, B);
        }
        // Then the top band with a downward point, and its mirror image, close to the whole tile.
        const int s = h * (k - n / 2) / n;
        const TransPoint pentagon[] = {{cx, cy + s + d}, {L, T + s + d}, {L, T}, {R, T}, {R, T + s + d}};
        return WithMirrorRows(pentagon, cy, L, T, R, B);
    });
}

int CTransitionDoubleBarnDoor::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, "   Dbl. Barn Door");
}

std::unique_ptr<_PolygonArray> CTransitionDoubleBarnDoor::CreateTransitionPolygon(int L, int T, int R, int B, int k,
                                                                                  int, int maximum)
{
    const int n = m_nTotalFrames;
    const int cx = (L + R) / 2;
    const int cy = (T + B) / 2;
    return SoftRings(L, T, R, B, maximum, [&](int d) {
        const int a = static_cast<int>(static_cast<double>(R - L) * k / (2.0 * n)) + d;
        const int b = static_cast<int>(static_cast<double>(B - T) * k / (2.0 * n)) + d;
        // The tile minus four triangles standing on the middles of its edges, tips towards the centre.
        return Polygon({{L + a, T},
                        {cx, cy - b},
                        {R - a, T},
                        {R, T},
                        {R, T + b},
                        {cx + a, cy},
                        {R, B - b},
                        {R, B},
                        {R - a, B},
                        {cx, cy + b},
                        {L + a, B},
                        {L, B},
                        {L, B - b},
                        {cx - a, cy},
                        {L, T + b},
                        {L, T}},
                       L, T, R, B);
    });
}
