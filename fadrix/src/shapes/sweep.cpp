// Sweeps: wedges turning about a hinge at the tile's centre, at the middle of an edge or at a corner,
// combined by region operations into clock wipes, pin wheels, fans, sweeps and doors.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "fadrix/transition_sweep.h"
#include "style_names.h"

namespace {

constexpr std::array<const char*, 35> kSweepNames = {
    "   Clock Wipe - 12:00",       "   Clock Wipe - 3:00",       "   Clock Wipe - 6:00",
    "   Clock Wipe - 9:00",        "   Pin Wheel - 2 Vertical",  "   Pin Wheel - 2 Horizontal",
    "   Pin Wheel - 4 Blades",     "   Fan Wipe - Center Top",   "   Fan Wipe - Center Right",
    "   Fan Wipe - Top",           "   Fan Wipe - Right",        "   Fan Wipe - Bottom",
    "   Fan Wipe - Left",          "   Dbl. Sweep - Vertical",   "   Dbl. Sweep - Diagonal",
    "   Dbl. Fan - Out Vert.",     "   Dbl. Fan - Out Hori.",    "   Dbl. Fan - In  Vert.",
    "   Dbl. Fan - In  Hori.",     "   Sweep - CW Top",          "   Sweep - CW Right",
    "   Sweep - CW Bottom",        "   Sweep - CW Left",         "   Sweep - CW TopLeft",
    "   Sweep - CCW BottomLeft",   "   Sweep - CW BottomRight",  "   Sweep - CCW TopRight",
    "   Dbl. Sweep - Opp. Vert.",  "   Dbl. Sweep - opp. Hori.", "   Dbl. Sweep - Top Left",
    "   Dbl. Sweep - Bottom Left", "   Door Wipe - Top",         "   Door Wipe - Left",
    "   Door Wipe - Bottom",       "   Door Wipe - Right",
};

// A turn in radians, as a float holds 2 pi.
constexpr double kTurn = 6.2831854820251465;

struct Box {
    int left, top, right, bottom;
    bool operator==(const Box&) const = default;
};

// The wedges of one tile: every one is built about the centre of a rectangle Q and clipped to the
// tile at once, which changes none of the unions, differences and intersections made of them.
class Wedges {
public:
    Wedges(int L, int T, int R, int B, int softWidth)
        : L(L), T(T), R(R), B(B), tile(CRegion::FromRect(L, T, R, B)), m_softWidth(softWidth)
    {}

    // The rectangles whose centres are the hinges: the tile's centre, the middles of its edges and
    // its corners.
    Box Q0() const { return {L, T, R, B}; }
    Box QT() const { return {L, 2 * T - B, R, B}; }
    Box QB() const { return {L, T, R, 2 * B - T}; }
    Box QL() const { return {2 * L - R, T, R, B}; }
    Box QR() const { return {L, T, 2 * R - L, B}; }
    Box QTL() const { return {2 * L - R, 2 * T - B, R, B}; }
    Box QBL() const { return {2 * L - R, T, R, 2 * B - T}; }
    Box QBR() const { return {L, T, 2 * R - L, 2 * B - T}; }
    Box QTR() const { return {L, 2 * T - B, 2 * R - L, B}; }

    // The clockwise wedge from 12 o'clock over f of a turn about Q's centre, its moving edge turned
    // on by 0.04 j / soft width of a turn. A wedge the rings do not move (j = 0), such as the one a
    // sweep starts after, is built once for all of them.
    CRegion SweepFrom12(const Box& q, double f, int j) const
    {
        if (j != 0)
            return Wedge(q, f, j);
        for (const FixedWedge& w : m_fixed) {
            if (w.q == q && w.f == f)
                return w.region;
        }
        m_fixed.push_back({q, f, Wedge(q, f, 0)});
        return m_fixed.back().region;
    }

    // Wedges that start at 3, 6 and 9 o'clock: a wedge from 12 o'clock past the start, minus the part
    // before the start, plus what the wedge covers after passing 12 o'clock again.
    CRegion SweepFrom3(const Box& q, double f, int j) const { return FromAngle(q, 0.25, f, j); }
    CRegion SweepFrom6(const Box& q, double f, int j) const { return FromAngle(q, 0.5, f, j); }
    CRegion SweepFrom9(const Box& q, double f, int j) const { return FromAngle(q, 0.75, f, j); }

    // Half-turn fans hinged at the middles of the edges.
    CRegion FanFromTop(double f, int j) const { return SweepFrom3(QT(), f / 2, j); }
    CRegion FanFromBottom(double f, int j) const { return SweepFrom9(QB(), f / 2, j); }
    CRegion FanFromLeft(double f, int j) const { return SweepFrom12(QL(), f / 2, j); }
    CRegion FanFromRight(double f, int j) const { return SweepFrom6(QR(), f / 2, j); }

    CRegion Triangle(TransPoint a, TransPoint b, TransPoint c) const
    {
        const TransPoint points[] = {a, b, c};
        return CRegion::FromPolygon(points, L, T, R, B);
    }

    const int L, T, R, B;
    const CRegion tile;

private:
    CRegion Wedge(const Box& q, double f, int j) const
    {
        static constexpr int kCorners = 4;
        const int cx = (q.left + q.right) / 2;
        const int cy = (q.top + q.bottom) / 2;
        const int reach = 2 * std::max(q.right - q.left, q.bottom - q.top);
        TransPoint points[3 + kCorners] = {{cx, cy}, {cx, q.top}};
        int count = 2;
        // Q's corners, once the wedge passes 45, 135, 225 and 315 degrees.
        const TransPoint corners[kCorners] = {
            {q.right, q.top}, {q.right, q.bottom}, {q.left, q.bottom}, {q.left, q.top}};
        const int m = static_cast<int>(1000 * f);
        if (m >= 125) {
            for (int i = 0; i < std::min(kCorners, (m + 125) / 250); ++i)
                points[count++] = corners[i];
        }
        const double a = kTurn * (f + 0.04 * j / m_softWidth);
        points[count++] = {cx + static_cast<int>(reach * std::sin(a)), cy - static_cast<int>(reach * std::cos(a))};
        return CRegion::FromPolygon(std::span<const TransPoint>(points, count), L, T, R, B);
    }

    CRegion FromAngle(const Box& q, double start, double f, int j) const
    {
        const bool wraps = f + start > 1;
        CRegion wedge = SweepFrom12(q, wraps ? 1 : f + start, wraps ? 0 : j) - SweepFrom12(q, start, 0);
        if (f > 1 - start)
            wedge = wedge | SweepFrom12(q, f - (1 - start), j);
        return wedge;
    }

    struct FixedWedge {
        Box q;
        double f;
        CRegion region;
    };

    int m_softWidth;
    mutable std::vector<FixedWedge> m_fixed;
};

// The region of a style at progress p (frame k) for the ring offset j, inside the tile.
CRegion SweepRegion(const Wedges& w, int style, double p, int k, int n, int j)
{
    const int j2 = j / 2;
    const int j3 = j / 3;
    const Box q0 = w.Q0();
    const int cx = w.L + (w.R - w.L) / 2;
    const int cy = w.T + (w.B - w.T) / 2;
    const CRegion& tile = w.tile;
    switch (style) {
    case 0: return w.SweepFrom12(q0, p, j);
    case 1: return w.SweepFrom3(q0, p, j);
    case 2: return w.SweepFrom6(q0, p, j);
    case 3: return w.SweepFrom9(q0, p, j);
    case 4: return w.SweepFrom6(q0, p / 2, j) | w.SweepFrom12(q0, p / 2, j);
    case 5: return w.SweepFrom3(q0, p / 2, j) | w.SweepFrom9(q0, p / 2, j);
    case 6:
        return w.SweepFrom3(q0, p / 4, j) | w.SweepFrom9(q0, p / 4, j) | w.SweepFrom12(q0, p / 4, j) |
               w.SweepFrom6(q0, p / 4, j);
    case 7: return (tile - w.SweepFrom12(q0, 1 - p / 2, -j)) | w.SweepFrom12(q0, p / 2, j);
    case 8: return (tile - w.SweepFrom3(q0, 1 - p / 2, -j)) | w.SweepFrom3(q0, p / 2, j);
    case 9: {
        const CRegion leftHalf = CRegion::FromRect(w.L, w.T, cx, w.B);
        return tile ^ ((leftHalf - w.SweepFrom6(w.QT(), p / 4, j2)) | w.SweepFrom3(w.QT(), 0.25 - p / 4, -j2));
    }
    case 10: {
        const CRegion lowerHalf = CRegion::FromRect(w.L, cy, w.R, w.B);
        return w.SweepFrom9(w.QR(), p / 4, j2) | (lowerHalf - w.SweepFrom6(w.QR(), 0.25 - p / 4, -j2));
    }
    case 11: {
        const CRegion leftHalf = CRegion::FromRect(w.L, w.T, cx, w.B);
        return (leftHalf - w.SweepFrom9(w.QB(), 0.25 - p / 4, -j2)) | w.SweepFrom12(w.QB(), p / 4, j2);
    }
    case 12: {
        const CRegion upperHalf = CRegion::FromRect(w.L, w.T, w.R, cy);
        return w.SweepFrom3(w.QL(), p / 4, j2) | (upperHalf - w.SweepFrom12(w.QL(), 0.25 - p / 4, -j2));
    }
    case 13: return w.FanFromTop(p / 2, j) | w.FanFromBottom(p / 2, j);
    case 14: return w.FanFromLeft(p / 2, j) | w.FanFromRight(p / 2, j);
    case 15:
        return w.SweepFrom6(q0, 0.5 - p / 4, -j) ^ w.SweepFrom6(q0, 0.5 + p / 4, j) ^
               w.SweepFrom12(q0, 0.5 - p / 4, -j) ^ w.SweepFrom12(q0, 0.5 + p / 4, j);
    case 16:
        return w.SweepFrom6(q0, 0.25 - p / 4, -j) ^ w.SweepFrom6(q0, (1 + p) / 4, j) ^
               w.SweepFrom12(q0, 0.25 - p / 4, -j) ^ w.SweepFrom12(q0, (1 + p) / 4, j);
    case 17: return SweepRegion(w, 9, p, k, n, j) & SweepRegion(w, 11, p, k, n, j);
    case 18: return SweepRegion(w, 10, p, k, n, j) & SweepRegion(w, 12, p, k, n, j);
    case 19: return w.SweepFrom3(w.QT(), p / 2, j2);
    case 20: return w.SweepFrom6(w.QR(), p / 2, j2);
    case 21: return w.SweepFrom9(w.QB(), p / 2, j2);
    case 22: return w.SweepFrom12(w.QL(), p / 2, j2);
    case 23: return w.SweepFrom3(w.QTL(), p / 4, j3);
    case 24: return tile - w.SweepFrom3(w.QBL(), 1 - p / 4, -j2);
    case 25: return w.SweepFrom9(w.QBR(), p / 4, j2);
    case 26: return tile - w.SweepFrom9(w.QTR(), 1 - p / 4, -j3);
    case 27:
    case 28: {
        const bool vertical = style == 27;
        const CRegion x = tile - (vertical ? w.FanFromBottom(1 - p, -j) : w.FanFromRight(1 - p, -j));
        const CRegion y = vertical ? w.FanFromTop(p, j) : w.FanFromLeft(p, j);
        return p < 0.5 ? x | y : x & y;
    }
    case 29: {
        // Free corners sliding down the right edge and up the left edge; offsets push them outwards.
        const int h = w.B - w.T;
        return w.Triangle({w.L, w.T}, {w.R, static_cast<int>(w.B - (1 - p) * h) + j}, {w.R, w.T}) |
               w.Triangle({w.R, w.B}, {w.L, static_cast<int>(w.B - p * h) - j}, {w.L, w.B});
    }
    case 30: {
        const double advance = static_cast<double>(k) * (w.R - w.L) / n;
        return w.Triangle({w.L, w.B}, {static_cast<int>(w.L + advance) + j, w.T}, {w.L, w.T}) |
               w.Triangle({w.R, w.T}, {static_cast<int>(w.R - advance) - j, w.B}, {w.R, w.B});
    }
    case 31: return w.SweepFrom3(w.QTL(), p / 4, j3) & (tile - w.SweepFrom9(w.QTR(), 1 - p / 4, -j3));
    case 32:
        return tile - (w.SweepFrom3(w.QTL(), (1 - p) / 4, -j3) | (tile - w.SweepFrom3(w.QBL(), 1 - (1 - p) / 4, j2)));
    case 33: return (tile - w.SweepFrom3(w.QBL(), 1 - p / 4, -j2)) & w.SweepFrom9(w.QBR(), p / 4, j2);
    case 34:
        return tile - (w.SweepFrom9(w.QBR(), (1 - p) / 4, -j2) | (tile - w.SweepFrom9(w.QTR(), 1 - (1 - p) / 4, j3)));
    default: return {};
    }
}

} // namespace

int CTransitionSweep::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, StyleName(kSweepNames, m_nStyle));
}

std::unique_ptr<_PolygonArray> CTransitionSweep::CreateTransitionPolygon(int L, int T, int R, int B, int k, int,
                                                                         int maximum)
{
    const int n = m_nTotalFrames;
    const double p = static_cast<double>(k) / n;
    const Wedges wedges(L, T, R, B, m_nSoftWidth);
    return SoftRings(L, T, R, B, maximum, [&](int j) { return SweepRegion(wedges, m_nStyle, p, k, n, j); });
}
