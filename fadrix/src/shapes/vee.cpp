// Vees: a triangle entering from an edge, and a vee-shaped band opening from the middle vee.
#include <array>

#include "fadrix/transition_pointed.h"
#include "style_names.h"

namespace {

// Indexed by style: 0 to 3 are plain vees, and 4 to 7 are barn vees that open as bands.
constexpr std::array<const char*, 8> kVeeNames = {
    "   Vee Wipe - Down",      "   Vee Wipe - Left",      "   Vee Wipe - Up",      "   Vee Wipe - Right",
    "   Barn Vee Wipe - Down", "   Barn Vee Wipe - Left", "   Barn Vee Wipe - Up", "   Barn Vee Wipe - Right",
};

} // namespace

int CTransitionVee::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, StyleName(kVeeNames, m_nStyle));
}

// A triangle with two corners on the top edge at cx plus and minus spread, and its apex on the
// centre line moving down at twice that rate. With width 100, height 80 and N 10, frame 5 puts the
// corners at L and R and the apex at B. A ring offset d pushes every corner outwards by d.
std::vector<TransPoint> CTransitionVee::VeeDownPoints(int L, int T, int R, int B, int kk, int d) const
{
    const int n = m_nTotalFrames;
    const int cx = (L + R) / 2;
    const double spread = static_cast<double>(R - L) * kk / n;
    return {{static_cast<int>(cx + spread) + d, T},
            {static_cast<int>(cx - spread) - d, T},
            {cx, static_cast<int>(T + 2.0 * (B - T) * kk / n) + d}};
}

// The same triangle turned so it enters from the right edge, with its apex moving left.
std::vector<TransPoint> CTransitionVee::VeeLeftPoints(int L, int T, int R, int B, int kk, int d) const
{
    const int n = m_nTotalFrames;
    const int cy = (T + B) / 2;
    const double spread = static_cast<double>(B - T) * kk / n;
    return {{R, static_cast<int>(cy + spread) + d},
            {R, static_cast<int>(cy - spread) - d},
            {static_cast<int>(R - 2.0 * (R - L) * kk / n) - d, cy}};
}

std::unique_ptr<_PolygonArray> CTransitionVee::CreateTransitionPolygon(int L, int T, int R, int B, int k, int,
                                                                       int maximum)
{
    if (!HasStyle(kVeeNames, m_nStyle))
        return std::make_unique<_PolygonArray>();
    const int n = m_nTotalFrames;
    // Styles 0, 2, 4 and 6 are built from the downward vee, the others from the leftward one; styles 2,
    // 3, 6 and 7 are mirror images of the style two below.
    const bool down = m_nStyle % 2 == 0;
    const bool mirrored = m_nStyle % 4 >= 2;
    const bool barn = m_nStyle >= 4;
    auto vee = [&](int kk, int d) {
        std::vector<TransPoint> points = down ? VeeDownPoints(L, T, R, B, kk, d) : VeeLeftPoints(L, T, R, B, kk, d);
        if (mirrored)
            points = down ? MirrorHorizontal(points, T + (B - T) / 2) : MirrorVertical(points, L + (R - L) / 2);
        return CRegion::FromPolygon(points, L, T, R, B);
    };
    return SoftRings(L, T, R, B, maximum, [&](int d) {
        if (barn)
            return vee(n / 2 + k / 2, d) ^ vee(n / 2 - k / 2, -d);
        return vee(k, d);
    });
}
