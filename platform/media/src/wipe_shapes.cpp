#include "wipe_shapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The frame seen as unit square (u, v in 0..1, v down) and as centred square (X, Y in -1..1).
struct Point {
    double u, v, X, Y;
    double cx, cy; // pixels from the centre
    double W, H;
};

Point At(double x, double y, double W, double H)
{
    const double u = x / W, v = y / H;
    return {u, v, 2 * u - 1, 2 * v - 1, x - W / 2, y - H / 2, W, H};
}

// The angle of (dx, dy) clockwise from straight up, 0 to 2 pi (y counts downwards).
double ClockAngle(double dx, double dy)
{
    const double a = std::atan2(dx, -dy);
    return a < 0 ? a + 2 * kPi : a;
}

// An angle folded into -pi..pi.
double Wrap(double a)
{
    a = std::fmod(a + kPi, 2 * kPi);
    return (a < 0 ? a + 2 * kPi : a) - kPi;
}

double Frac(double z)
{
    return z - std::floor(z);
}

// The gauge of a regular n-gon about the centre, a vertex at angle a0 (clockwise from up).
double PolygonGauge(const Point& p, int n, double a0)
{
    const double r = std::hypot(p.X, p.Y);
    const double a = ClockAngle(p.X, p.Y);
    double g = 0;
    for (int k = 0; k < n; ++k)
        g = std::max(g, r * std::cos(a - (a0 + (2 * k + 1) * kPi / n)));
    return g;
}

// A star-shaped outline about the centre: the radius relative to the outline's radius at that angle.
template <class Radius>
double StarGauge(const Point& p, Radius radius)
{
    return std::hypot(p.X, p.Y) / radius(ClockAngle(p.X, p.Y));
}

// A hand turning about the pivot (px, py) in pixels from the direction `from` (clockwise from up),
// over `sweep` radians, clockwise (dir 1) or anticlockwise (dir -1).
double Hand(const Point& p, double px, double py, double from, double sweep, int dir)
{
    const double a = ClockAngle(p.u * p.W - px, p.v * p.H - py);
    double d = dir * Wrap(a - from);
    if (d < 0)
        d += 2 * kPi;
    return std::min(d, sweep) / sweep;
}

// Two hands from the pivot opening both ways from `from`.
double Split(const Point& p, double px, double py, double from)
{
    return std::fabs(Wrap(ClockAngle(p.u * p.W - px, p.v * p.H - py) - from));
}

// Matrix wipes: the frame in kColumns x kRows cells revealed one after another; within its turn a
// cell is swept from left to right, so that the border stays soft.
constexpr int kColumns = 8;
constexpr int kRows = 6;

using CellOrder = int (*)(int column, int row);

double Matrix(const Point& p, CellOrder order)
{
    const int c = std::clamp(int(p.u * kColumns), 0, kColumns - 1);
    const int r = std::clamp(int(p.v * kRows), 0, kRows - 1);
    return order(c, r) + Frac(p.u * kColumns);
}

int SnakeRows(int c, int r)
{
    return r * kColumns + (r % 2 ? kColumns - 1 - c : c);
}
int SnakeColumns(int c, int r)
{
    return c * kRows + (c % 2 ? kRows - 1 - r : r);
}
int Diagonal(int c, int r)
{
    return (c + r) * kColumns + c;
}
// Position along a spiral over the cells that starts in a corner (0 top left, 1 top right, 2 bottom
// right, 3 bottom left) and turns clockwise or anticlockwise at the edge and at cells already passed.
template <int corner, bool clockwise>
int Spiral(int c, int r)
{
    static const std::vector<int> order = [] {
        constexpr int dc[4] = {1, 0, -1, 0}; // right, down, left, up
        constexpr int dr[4] = {0, 1, 0, -1};
        constexpr int starts[2][4] = {{1, 2, 3, 0}, {0, 1, 2, 3}}; // first direction by corner
        std::vector<int> cells(size_t(kColumns * kRows), -1);
        int col = corner == 1 || corner == 2 ? kColumns - 1 : 0;
        int row = corner >= 2 ? kRows - 1 : 0;
        int d = starts[clockwise][corner];
        for (int n = 0; n < kColumns * kRows; ++n) {
            cells[size_t(row * kColumns + col)] = n;
            for (int turn = 0; turn < 2; ++turn) {
                const int nc = col + dc[d], nr = row + dr[d];
                if (nc >= 0 && nc < kColumns && nr >= 0 && nr < kRows && cells[size_t(nr * kColumns + nc)] < 0) {
                    col = nc;
                    row = nr;
                    break;
                }
                d = (d + (clockwise ? 1 : 3)) % 4;
            }
        }
        return cells;
    }();
    return order[size_t(r * kColumns + c)];
}
int Waterfall(int c, int r)
{
    return c * 2 + r;
}
int WaterfallRows(int c, int r)
{
    return r * 2 + c;
}

// Mirrors of a cell order.
template <CellOrder order>
int FlipX(int c, int r)
{
    return order(kColumns - 1 - c, r);
}
template <CellOrder order>
int FlipY(int c, int r)
{
    return order(c, kRows - 1 - r);
}
template <CellOrder order>
int FlipXY(int c, int r)
{
    return order(kColumns - 1 - c, kRows - 1 - r);
}
// Two halves at once: the left half by `left`, the right half by `right`; or top and bottom.
template <CellOrder left, CellOrder right>
int HalvesX(int c, int r)
{
    return c < kColumns / 2 ? left(c * 2, r) / 2 : right((c - kColumns / 2) * 2, r) / 2;
}
template <CellOrder top, CellOrder bottom>
int HalvesY(int c, int r)
{
    return r < kRows / 2 ? top(c, r * 2) / 2 : bottom(c, (r - kRows / 2) * 2) / 2;
}
template <CellOrder a, CellOrder b>
int Earlier(int c, int r)
{
    return std::min(a(c, r), b(c, r));
}
int Quads(int c, int r)
{
    const int qc = c % (kColumns / 2), qr = r % (kRows / 2);
    return Spiral<0, true>(qc * 2, qr * 2) / 4;
}

#define SHAPE(body)                                                                                                    \
    [](double x, double y, double W, double H) -> double {                                                             \
        const Point p = At(x, y, W, H);                                                                                \
        (void)p;                                                                                                       \
        body                                                                                                           \
    }

const std::map<int, WipeShape>& Shapes()
{
    static const std::map<int, WipeShape> shapes = {
        // Edges and boxes from the sides and corners.
        {1, SHAPE(return p.u;)},
        {2, SHAPE(return p.v;)},
        {3, SHAPE(return std::max(p.u, p.v);)},
        {4, SHAPE(return std::max(1 - p.u, p.v);)},
        {5, SHAPE(return std::max(1 - p.u, 1 - p.v);)},
        {6, SHAPE(return std::max(p.u, 1 - p.v);)},
        {7, SHAPE(return std::max(1 - std::fabs(p.X), 1 - std::fabs(p.Y));)},
        {8, SHAPE(return std::max(std::fabs(2 * Frac(2 * p.u) - 1), std::fabs(2 * Frac(2 * p.v) - 1));)},
        {21, SHAPE(return std::fabs(p.X);)},
        {22, SHAPE(return std::fabs(p.Y);)},
        {23, SHAPE(return std::max(std::fabs(p.X), p.v);)},
        {24, SHAPE(return std::max(1 - p.u, std::fabs(p.Y));)},
        {25, SHAPE(return std::max(std::fabs(p.X), 1 - p.v);)},
        {26, SHAPE(return std::max(p.u, std::fabs(p.Y));)},
        // Diagonals, triangles, stripes, cross and diamond.
        {41, SHAPE(return p.u + p.v;)},
        {42, SHAPE(return 1 - p.u + p.v;)},
        {43, SHAPE(return 1 - std::fabs(p.Y) + std::fabs(p.X);)},
        {44, SHAPE(return 1 - std::fabs(p.X) + std::fabs(p.Y);)},
        {45, SHAPE(return std::fabs(p.u + p.v - 1);)},
        {46, SHAPE(return std::fabs(p.u - p.v);)},
        {47, SHAPE(return std::min(std::fabs(p.X), std::fabs(p.Y));)},
        {48, SHAPE(return 2 - std::fabs(p.X) - std::fabs(p.Y);)},
        // Wedges and Vs.
        {61, SHAPE(return Split(p, W / 2, H / 2, 0);)},
        {62, SHAPE(return Split(p, W / 2, H / 2, kPi / 2);)},
        {63, SHAPE(return Split(p, W / 2, H / 2, kPi);)},
        {64, SHAPE(return Split(p, W / 2, H / 2, 3 * kPi / 2);)},
        {65, SHAPE(return p.v + 0.5 * std::fabs(p.X);)},
        {66, SHAPE(return 1 - p.u + 0.5 * std::fabs(p.Y);)},
        {67, SHAPE(return 1 - p.v + 0.5 * std::fabs(p.X);)},
        {68, SHAPE(return p.u + 0.5 * std::fabs(p.Y);)},
        // Sawtooth edges.
        {71, SHAPE(return p.u + 0.15 * Frac(p.v * 6);)},
        {72, SHAPE(return p.v + 0.15 * Frac(p.u * 8);)},
        {73, SHAPE(return p.u + 0.15 * std::fabs(2 * Frac(p.v * 6) - 1);)},
        {74, SHAPE(return p.v + 0.15 * std::fabs(2 * Frac(p.u * 8) - 1);)},
        // Irises from the centre.
        {101, SHAPE(return std::max(std::fabs(p.X), std::fabs(p.Y));)},
        {102, SHAPE(return std::fabs(p.X) + std::fabs(p.Y);)},
        {103, SHAPE(return PolygonGauge(p, 3, 0);)},
        {104, SHAPE(return PolygonGauge(p, 3, kPi / 2);)},
        {105, SHAPE(return PolygonGauge(p, 3, kPi);)},
        {106, SHAPE(return PolygonGauge(p, 3, 3 * kPi / 2);)},
        {107, SHAPE(return std::max(0.866 * std::fabs(p.X) - 0.5 * p.Y, p.Y - 0.6 * std::fabs(p.X));)},
        {108, SHAPE(return std::max(0.866 * std::fabs(p.Y) + 0.5 * p.X, -p.X - 0.6 * std::fabs(p.Y));)},
        {109, SHAPE(return std::max(0.866 * std::fabs(p.X) + 0.5 * p.Y, -p.Y - 0.6 * std::fabs(p.X));)},
        {110, SHAPE(return std::max(0.866 * std::fabs(p.Y) - 0.5 * p.X, p.X - 0.6 * std::fabs(p.Y));)},
        {111, SHAPE(return PolygonGauge(p, 5, 0);)},
        {112, SHAPE(return PolygonGauge(p, 5, kPi);)},
        {113, SHAPE(return PolygonGauge(p, 6, 0);)},
        {114, SHAPE(return PolygonGauge(p, 6, kPi / 2);)},
        {119, SHAPE(return std::hypot(p.cx, p.cy);)},
        {120, SHAPE(return std::hypot(p.cx / 2, p.cy);)},
        {121, SHAPE(return std::hypot(p.cx, p.cy / 2);)},
        {122, SHAPE(return std::fabs(p.cy) + p.cx * p.cx / W;)},
        {123, SHAPE(return std::fabs(p.cx) + p.cy * p.cy / H;)},
        {124, SHAPE(return std::pow(std::pow(std::fabs(p.X), 4) + std::pow(std::fabs(1.5 * p.Y), 4), 0.25);)},
        {125, SHAPE(return std::pow(std::pow(std::fabs(1.5 * p.X), 4) + std::pow(std::fabs(p.Y), 4), 0.25);)},
        {127,
         SHAPE(return StarGauge(p, [](double a) { return 0.4 + 0.6 * std::pow(std::fabs(std::cos(2 * a)), 3); });)},
        {128,
         SHAPE(return StarGauge(p, [](double a) { return 0.4 + 0.6 * std::pow(std::fabs(std::sin(2 * a)), 3); });)},
        {129,
         SHAPE(return StarGauge(p, [](double a) { return 0.5 + 0.5 * std::pow(std::fabs(std::cos(3 * a)), 3); });)},
        {130,
         SHAPE(return StarGauge(p, [](double a) { return 0.7 + 0.3 * std::fabs(std::sin(a)) - 0.2 * std::cos(a); });)},
        {131, SHAPE(return std::min(std::hypot(p.X, p.Y + 0.3) / 0.5,
                                    std::max(std::fabs(p.X) * 2 - p.Y * 0.5, p.Y) + 0.3);)},
        // Clock hands about the centre.
        {201, SHAPE(return Hand(p, W / 2, H / 2, 0, 2 * kPi, 1);)},
        {202, SHAPE(return Hand(p, W / 2, H / 2, kPi / 2, 2 * kPi, 1);)},
        {203, SHAPE(return Hand(p, W / 2, H / 2, kPi, 2 * kPi, 1);)},
        {204, SHAPE(return Hand(p, W / 2, H / 2, 3 * kPi / 2, 2 * kPi, 1);)},
        {205, SHAPE(return std::fmod(ClockAngle(p.X, p.Y), kPi);)},
        {206, SHAPE(return std::fmod(ClockAngle(p.X, p.Y) + 3 * kPi / 2, kPi);)},
        {207, SHAPE(return std::fmod(ClockAngle(p.X, p.Y), kPi / 2);)},
        {211, SHAPE(return Split(p, W / 2, H / 2, 0) + 0.001 * p.v;)},
        {212, SHAPE(return Split(p, W / 2, H / 2, kPi / 2) + 0.001 * (1 - p.u);)},
        {213, SHAPE(return std::min(Split(p, W / 2, H / 2, 0), Split(p, W / 2, H / 2, kPi));)},
        {214, SHAPE(return std::min(Split(p, W / 2, H / 2, kPi / 2), Split(p, W / 2, H / 2, 3 * kPi / 2));)},
        // Hands about the middle of an edge.
        {221, SHAPE(return Hand(p, W / 2, 0, 3 * kPi / 2, kPi, -1);)},
        {222, SHAPE(return Hand(p, W, H / 2, 0, kPi, -1);)},
        {223, SHAPE(return Hand(p, W / 2, H, kPi / 2, kPi, -1);)},
        {224, SHAPE(return Hand(p, 0, H / 2, kPi, kPi, -1);)},
        {225, SHAPE(return p.v < 0.5 ? Hand(p, W / 2, 0, 3 * kPi / 2, kPi, -1) : Hand(p, W / 2, H, kPi / 2, kPi, -1);)},
        {226, SHAPE(return p.u < 0.5 ? Hand(p, 0, H / 2, kPi, kPi, -1) : Hand(p, W, H / 2, 0, kPi, -1);)},
        {227,
         SHAPE(return p.v < 0.5 ? Hand(p, W / 2, 0, 3 * kPi / 2, kPi, -1) : Hand(p, W / 2, H, 3 * kPi / 2, kPi, 1);)},
        {228, SHAPE(return p.u < 0.5 ? Hand(p, 0, H / 2, kPi, kPi, -1) : Hand(p, W, H / 2, kPi, kPi, 1);)},
        {231, SHAPE(return Split(p, W / 2, 0, kPi);)},
        {232, SHAPE(return Split(p, W, H / 2, 3 * kPi / 2);)},
        {233, SHAPE(return Split(p, W / 2, H, 0);)},
        {234, SHAPE(return Split(p, 0, H / 2, kPi / 2);)},
        {235, SHAPE(return p.v < 0.5 ? Split(p, W / 2, 0, kPi) : Split(p, W / 2, H, 0);)},
        {236, SHAPE(return p.u < 0.5 ? Split(p, 0, H / 2, kPi / 2) : Split(p, W, H / 2, 3 * kPi / 2);)},
        // Hands about a corner.
        {241, SHAPE(return Hand(p, 0, 0, kPi / 2, kPi / 2, 1);)},
        {242, SHAPE(return Hand(p, 0, H, 0, kPi / 2, 1);)},
        {243, SHAPE(return Hand(p, W, H, 3 * kPi / 2, kPi / 2, 1);)},
        {244, SHAPE(return Hand(p, W, 0, kPi, kPi / 2, 1);)},
        {245,
         SHAPE(return p.u + p.v < 1 ? Hand(p, 0, 0, kPi / 2, kPi / 2, 1) : Hand(p, W, H, 3 * kPi / 2, kPi / 2, 1);)},
        {246, SHAPE(return p.u < p.v ? Hand(p, 0, H, 0, kPi / 2, 1) : Hand(p, W, 0, kPi, kPi / 2, 1);)},
        // Fans from the centre towards an edge.
        {251, SHAPE(return Split(p, W / 2, H / 2, 0) + 0.3 * std::hypot(p.X, p.Y);)},
        {252, SHAPE(return Split(p, W / 2, H / 2, 3 * kPi / 2) + 0.3 * std::hypot(p.X, p.Y);)},
        {253, SHAPE(return Split(p, W / 2, H / 2, kPi) + 0.3 * std::hypot(p.X, p.Y);)},
        {254, SHAPE(return Split(p, W / 2, H / 2, kPi / 2) + 0.3 * std::hypot(p.X, p.Y);)},
        {261,
         SHAPE(return Hand(p, W / 2, H / 2, kPi / 2, 2 * kPi, 1) + 0.2 * std::max(std::fabs(p.X), std::fabs(p.Y));)},
        {262, SHAPE(return Hand(p, W / 2, H / 2, 0, 2 * kPi, 1) + 0.2 * std::max(std::fabs(p.X), std::fabs(p.Y));)},
        {263,
         SHAPE(return std::min(Split(p, W / 2, H / 2, 0), Split(p, W / 2, H / 2, kPi)) + 0.3 * std::hypot(p.X, p.Y);)},
        {264, SHAPE(return std::min(Split(p, W / 2, H / 2, kPi / 2), Split(p, W / 2, H / 2, 3 * kPi / 2)) +
                               0.3 * std::hypot(p.X, p.Y);)},
        // Matrices.
        {301, SHAPE(return Matrix(p, SnakeRows);)},
        {302, SHAPE(return Matrix(p, SnakeColumns);)},
        {303, SHAPE(return Matrix(p, Diagonal);)},
        {304, SHAPE(return Matrix(p, FlipX<Diagonal>);)},
        {305, SHAPE(return Matrix(p, FlipXY<Diagonal>);)},
        {306, SHAPE(return Matrix(p, FlipY<Diagonal>);)},
        {310, SHAPE(return Matrix(p, Spiral<0, true>);)},
        {311, SHAPE(return Matrix(p, Spiral<1, true>);)},
        {312, SHAPE(return Matrix(p, Spiral<2, true>);)},
        {313, SHAPE(return Matrix(p, Spiral<3, true>);)},
        {314, SHAPE(return Matrix(p, Spiral<0, false>);)},
        {315, SHAPE(return Matrix(p, Spiral<1, false>);)},
        {316, SHAPE(return Matrix(p, Spiral<2, false>);)},
        {317, SHAPE(return Matrix(p, Spiral<3, false>);)},
        {320, SHAPE(return Matrix(p, HalvesX<SnakeColumns, FlipX<SnakeColumns>>);)},
        {321, SHAPE(return Matrix(p, HalvesX<FlipY<SnakeColumns>, FlipXY<SnakeColumns>>);)},
        {322, SHAPE(return Matrix(p, HalvesX<SnakeColumns, FlipXY<SnakeColumns>>);)},
        {323, SHAPE(return Matrix(p, HalvesX<FlipY<SnakeColumns>, FlipX<SnakeColumns>>);)},
        {324, SHAPE(return Matrix(p, HalvesY<SnakeRows, FlipY<SnakeRows>>);)},
        {325, SHAPE(return Matrix(p, HalvesY<FlipX<SnakeRows>, FlipXY<SnakeRows>>);)},
        {326, SHAPE(return Matrix(p, HalvesY<SnakeRows, FlipXY<SnakeRows>>);)},
        {327, SHAPE(return Matrix(p, HalvesY<FlipX<SnakeRows>, FlipY<SnakeRows>>);)},
        {328, SHAPE(return Matrix(p, Earlier<FlipY<Diagonal>, FlipX<Diagonal>>);)},
        {329, SHAPE(return Matrix(p, Earlier<Diagonal, FlipXY<Diagonal>>);)},
        {340, SHAPE(return Matrix(p, HalvesX<Spiral<0, true>, Spiral<1, false>>);)},
        {341, SHAPE(return Matrix(p, HalvesX<Spiral<3, false>, Spiral<2, true>>);)},
        {342, SHAPE(return Matrix(p, HalvesY<Spiral<0, false>, Spiral<3, true>>);)},
        {343, SHAPE(return Matrix(p, HalvesY<Spiral<1, true>, Spiral<2, false>>);)},
        {344, SHAPE(return Matrix(p, Quads);)},
        {345, SHAPE(return Matrix(p, Earlier<Quads, FlipX<Quads>>);)},
        {350, SHAPE(return Matrix(p, Waterfall);)},
        {351, SHAPE(return Matrix(p, FlipX<Waterfall>);)},
        {352, SHAPE(return Matrix(p, WaterfallRows);)},
    };
    return shapes;
}

#undef SHAPE

} // namespace

WipeShape FindWipeShape(int nCode)
{
    const auto found = Shapes().find(nCode);
    return found == Shapes().end() ? nullptr : found->second;
}

const std::vector<int>& WipeShapeCodes()
{
    static const std::vector<int> codes = [] {
        std::vector<int> all;
        for (const auto& [nCode, shape] : Shapes())
            all.push_back(nCode);
        return all;
    }();
    return codes;
}
