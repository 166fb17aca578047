// Triangles and arrowheads growing from the tile's centre.
#include <array>

#include "fadrix/transition_pointed.h"
#include "style_names.h"

namespace {

// Indexed by style: 0 to 3 are triangles pointing up, right, down and left, and 4 to 7 are
// arrowheads in the same order; the leading blanks are part of each base name.
constexpr std::array<const char*, 8> kTriangleNames = {
    "   Triangle Wipe - Up",  "   Triangle Wipe - Right",  "   Triangle Wipe - Down",  "   Triangle Wipe - Left",
    "   Arrowhead Wipe - Up", "   Arrowhead Wipe - Right", "   Arrowhead Wipe - Down", "   Arrowhead Wipe - Left",
};

} // namespace

int CTransitionTriangle::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, StyleName(kTriangleNames, m_nStyle));
}

std::unique_ptr<_PolygonArray> CTransitionTriangle::CreateTransitionPolygon(int L, int T, int R, int B, int k, int,
                                                                            int maximum)
{
    // A style with no name draws nothing, because it gets an empty polygon array.
    if (!HasStyle(kTriangleNames, m_nStyle))
        return std::make_unique<_PolygonArray>();
    const double p = static_cast<double>(k) / m_nTotalFrames;
    // The first corner (or the tip) points up, right, down or left.
    const double angle = 90.0 * (m_nStyle % 4);
    // Style 5, for example, gives 5 % 4 = 1, which is an angle of 90 degrees, and it is an
    // arrowhead because it is at least 4.
    const bool arrowhead = m_nStyle >= 4;
    return SoftRings(L, T, R, B, maximum, [&](int d) {
        if (arrowhead)
            return CRegion::FromPolygon(CreateArrowHeadPoly(angle, L, T, R, B, p, d, 200), L, T, R, B);
        return CRegion::FromPolygon(ConvexPolyIris(3, angle, L, T, R, B, p, d, 140), L, T, R, B);
    });
}
