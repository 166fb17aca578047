#include "wipe_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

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

// 0 at whole numbers, 1 half way between: the teeth of a zigzag edge.
double Teeth(double z)
{
    return 1 - std::fabs(2 * Frac(z) - 1);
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

// The gauge of a star of n points about the centre, one point straight up, the notches between the
// points at dInner of the points' radius; its edges are straight.
double StarGauge(const Point& p, int n, double dInner)
{
    const double beta = kPi / n;
    // The angle from the nearest point, 0 to beta.
    double phi = std::fmod(ClockAngle(p.X, p.Y), 2 * beta);
    phi = std::min(phi, 2 * beta - phi);
    // The edge from the point (1, 0) to the notch (dInner, beta) as n . q = d.
    const double nx = dInner * std::sin(beta), ny = 1 - dInner * std::cos(beta);
    const double radius = nx / (nx * std::cos(phi) + ny * std::sin(phi));
    return std::hypot(p.X, p.Y) / radius;
}

// The gauge of a heart about its middle, the curve (x^2 + y^2 - 1)^3 = x^2 y^3 with y upwards: its
// radius in each direction is found once.
double HeartGauge(const Point& p)
{
    constexpr int kDirections = 720;
    static const std::vector<double> radii = [] {
        std::vector<double> all(kDirections + 1);
        for (int i = 0; i <= kDirections; ++i) {
            const double a = 2 * kPi * i / kDirections; // clockwise from up
            double inside = 0, outside = 2;
            for (int n = 0; n < 40; ++n) {
                const double r = (inside + outside) / 2, x = r * std::sin(a), y = r * std::cos(a);
                (std::pow(x * x + y * y - 1, 3) < x * x * y * y * y ? inside : outside) = r;
            }
            all[size_t(i)] = inside;
        }
        return all;
    }();
    const double f = ClockAngle(p.X, p.Y) / (2 * kPi) * kDirections;
    const size_t i = std::min(size_t(f), size_t(kDirections - 1));
    const double radius = radii[i] + (radii[i + 1] - radii[i]) * (f - double(i));
    return std::hypot(p.X, p.Y) / radius;
}

// A hand turning about the pivot (px, py) in pixels from the direction `from` (clockwise from up),
// over `sweep` radians, clockwise (dir 1) or anticlockwise (dir -1): 0 at the start, 1 at the end.
double Hand(const Point& p, double px, double py, double from, double sweep, int dir)
{
    const double a = ClockAngle(p.u * p.W - px, p.v * p.H - py);
    double d = dir * Wrap(a - from);
    if (d < 0)
        d += 2 * kPi;
    return std::min(d, sweep) / sweep;
}

// Two hands from the pivot opening both ways from `from`: the angle from it, 0 to pi.
double Split(const Point& p, double px, double py, double from)
{
    return std::fabs(Wrap(ClockAngle(p.u * p.W - px, p.v * p.H - py) - from));
}

// Matrix wipes: the frame in kColumns x kRows cells, each revealed in its turn; within its turn a cell
// is swept in the direction the wipe travels, so that the border stays soft.
constexpr int kColumns = 8;
constexpr int kRows = 6;

struct CellPlan {
    int turn = -1;
    int dx = 1, dy = 0; // the direction of travel through the cell
};
using MatrixPlan = std::array<CellPlan, size_t(kColumns* kRows)>;

using Path = std::vector<std::pair<int, int>>; // cells (column, row) of a block, from its top-left corner

// Along the rows, turning at either end.
Path RowSnake(int w, int h)
{
    Path path;
    for (int r = 0; r < h; ++r)
        for (int i = 0; i < w; ++i)
            path.emplace_back(r % 2 ? w - 1 - i : i, r);
    return path;
}

// Down the columns, turning at either end.
Path ColumnSnake(int w, int h)
{
    Path path;
    for (int c = 0; c < w; ++c)
        for (int i = 0; i < h; ++i)
            path.emplace_back(c, c % 2 ? h - 1 - i : i);
    return path;
}

// Along the diagonals from the corner, up one and down the next.
Path DiagonalSnake(int w, int h)
{
    Path path;
    for (int d = 0; d < w + h - 1; ++d) {
        Path diagonal;
        for (int c = std::max(0, d - h + 1); c <= std::min(d, w - 1); ++c)
            diagonal.emplace_back(c, d - c);
        if (d % 2)
            std::reverse(diagonal.begin(), diagonal.end());
        path.insert(path.end(), diagonal.begin(), diagonal.end());
    }
    return path;
}

// Inwards from the corner along the edges, first to the right (clockwise) or down (anticlockwise).
Path Spiral(int w, int h, bool bClockwise)
{
    constexpr int dc[4] = {1, 0, -1, 0}; // right, down, left, up
    constexpr int dr[4] = {0, 1, 0, -1};
    std::vector<bool> passed(size_t(w * h));
    Path path;
    int c = 0, r = 0, d = bClockwise ? 0 : 1;
    for (int n = 0; n < w * h; ++n) {
        path.emplace_back(c, r);
        passed[size_t(r * w + c)] = true;
        for (int turn = 0; turn < 2; ++turn) {
            const int nc = c + dc[d], nr = r + dr[d];
            if (nc >= 0 && nc < w && nr >= 0 && nr < h && !passed[size_t(nr * w + nc)]) {
                c = nc;
                r = nr;
                break;
            }
            d = (d + (bClockwise ? 1 : 3)) % 4;
        }
    }
    return path;
}

// The block of the frame's cells a path runs in, and its mirroring: a path from the block's top-left
// corner then starts at another corner.
struct Block {
    int c0 = 0, r0 = 0, w = kColumns, h = kRows;
    bool bFlipX = false, bFlipY = false;
};

// Lays the path into the plan from turn nFirst on; a cell two paths reach keeps the earlier turn.
void Place(MatrixPlan& plan, const Path& path, const Block& block, int nFirst = 0)
{
    auto cell = [&](size_t i) {
        const auto [c, r] = path[i];
        return std::pair{block.c0 + (block.bFlipX ? block.w - 1 - c : c),
                         block.r0 + (block.bFlipY ? block.h - 1 - r : r)};
    };
    for (size_t i = 0; i < path.size(); ++i) {
        const auto [c, r] = cell(i);
        CellPlan& plannedCell = plan[size_t(r * kColumns + c)];
        const int turn = nFirst + int(i);
        if (plannedCell.turn >= 0 && plannedCell.turn <= turn)
            continue;
        // The step to the next cell, or from the one before for the last.
        const auto [fromC, fromR] = i + 1 < path.size() || i == 0 ? std::pair{c, r} : cell(i - 1);
        const auto [toC, toR] = i + 1 < path.size() ? cell(i + 1) : std::pair{c, r};
        plannedCell = {turn, (toC > fromC) - (toC < fromC), (toR > fromR) - (toR < fromR)};
    }
}

using PlanMaker = MatrixPlan (*)();

double Matrix(const Point& p, const MatrixPlan& plan)
{
    const int c = std::clamp(int(p.u * kColumns), 0, kColumns - 1);
    const int r = std::clamp(int(p.v * kRows), 0, kRows - 1);
    const CellPlan& cell = plan[size_t(r * kColumns + c)];
    const double fx = Frac(p.u * kColumns), fy = Frac(p.v * kRows);
    const double along = cell.dx && cell.dy ? ((cell.dx > 0 ? fx : 1 - fx) + (cell.dy > 0 ? fy : 1 - fy)) / 2
                         : cell.dx          ? (cell.dx > 0 ? fx : 1 - fx)
                                            : (cell.dy > 0 ? fy : 1 - fy);
    return cell.turn + along;
}

// The plans, each made once.
template <PlanMaker make>
const MatrixPlan& PlanOf()
{
    static const MatrixPlan plan = make();
    return plan;
}

// One path over the whole frame from a corner.
template <Path (*path)(int, int), bool bFlipX, bool bFlipY>
MatrixPlan Whole()
{
    MatrixPlan plan;
    Place(plan, path(kColumns, kRows), {0, 0, kColumns, kRows, bFlipX, bFlipY});
    return plan;
}

template <bool bClockwise, bool bFlipX, bool bFlipY>
MatrixPlan WholeSpiral()
{
    MatrixPlan plan;
    Place(plan, Spiral(kColumns, kRows, bClockwise), {0, 0, kColumns, kRows, bFlipX, bFlipY});
    return plan;
}

// Two diagonal snakes from opposite corners at once.
template <bool bFlipX1, bool bFlipY1>
MatrixPlan TwoDiagonals()
{
    MatrixPlan plan;
    const Path path = DiagonalSnake(kColumns, kRows);
    Place(plan, path, {0, 0, kColumns, kRows, bFlipX1, bFlipY1});
    Place(plan, path, {0, 0, kColumns, kRows, !bFlipX1, !bFlipY1});
    return plan;
}

// The mirrorings of the two halves (left and right, or top and bottom) as bits: 1 flips x, 2 flips y.
template <bool bSideBySide, int nFirst, int nSecond>
MatrixPlan Halves(const Path& path)
{
    MatrixPlan plan;
    const int w = bSideBySide ? kColumns / 2 : kColumns, h = bSideBySide ? kRows : kRows / 2;
    Place(plan, path, {0, 0, w, h, (nFirst & 1) != 0, (nFirst & 2) != 0});
    Place(plan, path, {bSideBySide ? w : 0, bSideBySide ? 0 : h, w, h, (nSecond & 1) != 0, (nSecond & 2) != 0});
    return plan;
}

template <int nFirst, int nSecond>
MatrixPlan ColumnSnakes()
{
    return Halves<true, nFirst, nSecond>(ColumnSnake(kColumns / 2, kRows));
}

template <int nFirst, int nSecond>
MatrixPlan RowSnakes()
{
    return Halves<false, nFirst, nSecond>(RowSnake(kColumns, kRows / 2));
}

template <bool bSideBySide, bool bClockwise, int nFirst, int nSecond>
MatrixPlan TwoSpirals()
{
    return Halves<bSideBySide, nFirst, nSecond>(
        Spiral(bSideBySide ? kColumns / 2 : kColumns, bSideBySide ? kRows : kRows / 2, bClockwise));
}

// A spiral in each quarter from the frame's corner, mirrored about both middle lines.
template <bool bClockwise>
MatrixPlan FourSpirals()
{
    MatrixPlan plan;
    const int w = kColumns / 2, h = kRows / 2;
    const Path path = Spiral(w, h, bClockwise);
    for (int q = 0; q < 4; ++q)
        Place(plan, path, {q % 2 * w, q / 2 * h, w, h, q % 2 == 1, q / 2 == 1});
    return plan;
}

// Columns (or rows) flowing one after another, each a turn later than the one before.
template <bool bColumns, bool bFlipX>
MatrixPlan Waterfall()
{
    MatrixPlan plan;
    const int nLines = bColumns ? kColumns : kRows, nLength = bColumns ? kRows : kColumns;
    for (int i = 0; i < nLines; ++i) {
        Path path;
        for (int j = 0; j < nLength; ++j)
            path.emplace_back(bColumns ? i : j, bColumns ? j : i);
        Place(plan, path, {0, 0, kColumns, kRows, bFlipX, false}, i);
    }
    return plan;
}

#define SHAPE(body)                                                                                                    \
    [](double x, double y, double W, double H) -> double {                                                             \
        const Point p = At(x, y, W, H);                                                                                \
        (void)p;                                                                                                       \
        body                                                                                                           \
    }
#define MATRIX(plan) SHAPE(static const MatrixPlan& planned = PlanOf<plan>(); return Matrix(p, planned);)

constexpr double kZigzag = 0.08; // depth of the zigzag teeth, part of the frame
constexpr int kTeeth = 8;        // teeth along the edge

const std::map<int, WipeShape>& Shapes()
{
    static const std::map<int, WipeShape> shapes = {
        // Bars, boxes from the corners and the middles of the edges, barn doors.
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
        // Diagonals, bow ties from the edges, diagonal barn doors, the diagonal cross and the
        // diamond that opens both ways.
        {41, SHAPE(return p.u + p.v;)},
        {42, SHAPE(return 1 - p.u + p.v;)},
        {43, SHAPE(return 1 - std::fabs(p.Y) + std::fabs(p.X);)},
        {44, SHAPE(return 1 - std::fabs(p.X) + std::fabs(p.Y);)},
        {45, SHAPE(return std::fabs(p.u + p.v - 1);)},
        {46, SHAPE(return std::fabs(p.u - p.v);)},
        {47, SHAPE(return std::min(std::fabs(p.X - p.Y), std::fabs(p.X + p.Y));)},
        {48, SHAPE(return std::fabs(std::fabs(p.X) + std::fabs(p.Y) - 1);)},
        // Wedges moving in from an edge, and Vs from the middle of an edge to the far corners that open
        // both ways.
        {61, SHAPE(return p.v + std::fabs(p.X);)},
        {62, SHAPE(return 1 - p.u + std::fabs(p.Y);)},
        {63, SHAPE(return 1 - p.v + std::fabs(p.X);)},
        {64, SHAPE(return p.u + std::fabs(p.Y);)},
        {65, SHAPE(return std::fabs(2 * std::fabs(p.X) + p.Y - 1);)},
        {66, SHAPE(return std::fabs(2 * std::fabs(p.Y) - p.X - 1);)},
        {67, SHAPE(return std::fabs(2 * std::fabs(p.X) - p.Y - 1);)},
        {68, SHAPE(return std::fabs(2 * std::fabs(p.Y) + p.X - 1);)},
        // Zigzag edges: moving across, and opening from the middle.
        {71, SHAPE(return p.u + kZigzag * Teeth(p.v * kTeeth);)},
        {72, SHAPE(return p.v + kZigzag * Teeth(p.u * kTeeth);)},
        {73, SHAPE(return std::fabs(p.X) + 2 * kZigzag * Teeth(p.v * kTeeth);)},
        {74, SHAPE(return std::fabs(p.Y) + 2 * kZigzag * Teeth(p.u * kTeeth);)},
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
        {113, SHAPE(return PolygonGauge(p, 6, kPi / 2);)},
        {114, SHAPE(return PolygonGauge(p, 6, 0);)},
        {119, SHAPE(return std::hypot(p.cx, p.cy);)},
        {120, SHAPE(return std::hypot(p.cx / 2, p.cy);)},
        {121, SHAPE(return std::hypot(p.cx, p.cy / 2);)},
        {122, SHAPE(return std::fabs(p.cy) + p.cx * p.cx / W;)},
        {123, SHAPE(return std::fabs(p.cx) + p.cy * p.cy / H;)},
        {124, SHAPE(return std::pow(std::pow(std::fabs(p.X), 4) + std::pow(std::fabs(1.5 * p.Y), 4), 0.25);)},
        {125, SHAPE(return std::pow(std::pow(std::fabs(1.5 * p.X), 4) + std::pow(std::fabs(p.Y), 4), 0.25);)},
        {127, SHAPE(return StarGauge(p, 4, 0.4);)},
        {128, SHAPE(return StarGauge(p, 5, 0.45);)},
        {129, SHAPE(return StarGauge(p, 6, 0.55);)},
        {130, SHAPE(return HeartGauge(p);)},
        {131, SHAPE(return std::min(std::hypot(p.X, p.Y + 0.3) / 0.5,
                                    std::max(std::fabs(p.X) * 2 - p.Y * 0.5, p.Y) + 0.3);)},
        // Hands about the centre: a clock, pinwheels of two and four blades, fans from an edge.
        {201, SHAPE(return Hand(p, W / 2, H / 2, 0, 2 * kPi, 1);)},
        {202, SHAPE(return Hand(p, W / 2, H / 2, kPi / 2, 2 * kPi, 1);)},
        {203, SHAPE(return Hand(p, W / 2, H / 2, kPi, 2 * kPi, 1);)},
        {204, SHAPE(return Hand(p, W / 2, H / 2, 3 * kPi / 2, 2 * kPi, 1);)},
        {205, SHAPE(return std::fmod(ClockAngle(p.X, p.Y), kPi);)},
        {206, SHAPE(return std::fmod(ClockAngle(p.X, p.Y) + 3 * kPi / 2, kPi);)},
        {207, SHAPE(return std::fmod(ClockAngle(p.X, p.Y), kPi / 2);)},
        {211, SHAPE(return Split(p, W / 2, H / 2, 0);)},
        {212, SHAPE(return Split(p, W / 2, H / 2, kPi / 2);)},
        {213, SHAPE(return std::min(Split(p, W / 2, H / 2, 0), Split(p, W / 2, H / 2, kPi));)},
        {214, SHAPE(return std::min(Split(p, W / 2, H / 2, kPi / 2), Split(p, W / 2, H / 2, 3 * kPi / 2));)},
        // A hand about the middle of an edge sweeping clockwise; two hands, one for each half.
        {221, SHAPE(return Hand(p, W / 2, 0, kPi / 2, kPi, 1);)},
        {222, SHAPE(return Hand(p, W, H / 2, kPi, kPi, 1);)},
        {223, SHAPE(return Hand(p, W / 2, H, 3 * kPi / 2, kPi, 1);)},
        {224, SHAPE(return Hand(p, 0, H / 2, 0, kPi, 1);)},
        {225, SHAPE(return p.u >= 0.5 ? Hand(p, W / 2, 0, kPi / 2, kPi / 2, 1)
                                      : Hand(p, W / 2, H, 3 * kPi / 2, kPi / 2, 1);)},
        {226, SHAPE(return p.v < 0.5 ? Hand(p, 0, H / 2, 0, kPi / 2, 1) : Hand(p, W, H / 2, kPi, kPi / 2, 1);)},
        {227, SHAPE(return p.v < 0.5 ? Hand(p, W / 2, 0, kPi / 2, kPi, 1) : Hand(p, W / 2, H, kPi / 2, kPi, -1);)},
        {228, SHAPE(return p.u < 0.5 ? Hand(p, 0, H / 2, 0, kPi, 1) : Hand(p, W, H / 2, 0, kPi, -1);)},
        // Fans about the middle of an edge, and two of them opening from the centre.
        {231, SHAPE(return Split(p, W / 2, 0, kPi);)},
        {232, SHAPE(return Split(p, W, H / 2, 3 * kPi / 2);)},
        {233, SHAPE(return Split(p, W / 2, H, 0);)},
        {234, SHAPE(return Split(p, 0, H / 2, kPi / 2);)},
        {235, SHAPE(return p.v < 0.5 ? Split(p, W / 2, 0, kPi) : Split(p, W / 2, H, 0);)},
        {236, SHAPE(return p.u < 0.5 ? Split(p, 0, H / 2, kPi / 2) : Split(p, W, H / 2, 3 * kPi / 2);)},
        // A hand about a corner along the two edges; two hands about opposite corners meeting on the
        // diagonal through them.
        {241, SHAPE(return Hand(p, 0, 0, kPi / 2, kPi / 2, 1);)},
        {242, SHAPE(return Hand(p, 0, H, kPi / 2, kPi / 2, -1);)},
        {243, SHAPE(return Hand(p, W, H, 3 * kPi / 2, kPi / 2, 1);)},
        {244, SHAPE(return Hand(p, W, 0, 3 * kPi / 2, kPi / 2, -1);)},
        {245, SHAPE(return p.u >= p.v ? Hand(p, 0, 0, kPi / 2, std::atan2(H, W), 1)
                                      : Hand(p, W, H, 3 * kPi / 2, std::atan2(H, W), 1);)},
        {246, SHAPE(return p.u + p.v < 1 ? Hand(p, 0, H, 0, std::atan2(W, H), 1)
                                         : Hand(p, W, 0, kPi, std::atan2(W, H), 1);)},
        // Saloon doors: two hands about the corners of an edge swinging away from it.
        {251, SHAPE(return p.u < 0.5 ? Hand(p, 0, 0, kPi / 2, kPi / 2, 1) : Hand(p, W, 0, 3 * kPi / 2, kPi / 2, -1);)},
        {252, SHAPE(return p.v < 0.5 ? Hand(p, 0, 0, kPi, kPi / 2, -1) : Hand(p, 0, H, 0, kPi / 2, 1);)},
        {253, SHAPE(return p.u < 0.5 ? Hand(p, 0, H, kPi / 2, kPi / 2, -1) : Hand(p, W, H, 3 * kPi / 2, kPi / 2, 1);)},
        {254, SHAPE(return p.v < 0.5 ? Hand(p, W, 0, kPi, kPi / 2, 1) : Hand(p, W, H, 0, kPi / 2, -1);)},
        // Windshields: a hand turning about the middle of each half, or opening both ways there.
        {261,
         SHAPE(return p.v < 0.5 ? Hand(p, W / 2, H / 4, kPi, 2 * kPi, -1) : Hand(p, W / 2, 3 * H / 4, 0, 2 * kPi, 1);)},
        {262, SHAPE(return p.u < 0.5 ? Hand(p, W / 4, H / 2, kPi / 2, 2 * kPi, -1)
                                     : Hand(p, 3 * W / 4, H / 2, 3 * kPi / 2, 2 * kPi, 1);)},
        {263, SHAPE(return p.v < 0.5 ? Split(p, W / 2, H / 4, 0) : Split(p, W / 2, 3 * H / 4, kPi);)},
        {264, SHAPE(return p.u < 0.5 ? Split(p, W / 4, H / 2, 3 * kPi / 2) : Split(p, 3 * W / 4, H / 2, kPi / 2);)},
        // Snakes from a corner, along rows, columns or diagonals.
        {301, MATRIX((Whole<RowSnake, false, false>))},
        {302, MATRIX((Whole<ColumnSnake, false, false>))},
        {303, MATRIX((Whole<DiagonalSnake, false, false>))},
        {304, MATRIX((Whole<DiagonalSnake, true, false>))},
        {305, MATRIX((Whole<DiagonalSnake, true, true>))},
        {306, MATRIX((Whole<DiagonalSnake, false, true>))},
        // Spirals from a corner: clockwise, then anticlockwise (a mirrored spiral turns the other way).
        {310, MATRIX((WholeSpiral<true, false, false>))},
        {311, MATRIX((WholeSpiral<false, true, false>))},
        {312, MATRIX((WholeSpiral<true, true, true>))},
        {313, MATRIX((WholeSpiral<false, false, true>))},
        {314, MATRIX((WholeSpiral<false, false, false>))},
        {315, MATRIX((WholeSpiral<true, true, false>))},
        {316, MATRIX((WholeSpiral<false, true, true>))},
        {317, MATRIX((WholeSpiral<true, false, true>))},
        // Two snakes at once, one in each half (mirrorings: 1 flips x, 2 flips y), or two diagonal
        // snakes from opposite corners.
        {320, MATRIX((ColumnSnakes<0, 1>))},
        {321, MATRIX((ColumnSnakes<2, 3>))},
        {322, MATRIX((ColumnSnakes<0, 3>))},
        {323, MATRIX((ColumnSnakes<2, 1>))},
        {324, MATRIX((RowSnakes<0, 2>))},
        {325, MATRIX((RowSnakes<1, 3>))},
        {326, MATRIX((RowSnakes<0, 3>))},
        {327, MATRIX((RowSnakes<1, 2>))},
        {328, MATRIX((TwoDiagonals<false, true>))},
        {329, MATRIX((TwoDiagonals<false, false>))},
        // Two spirals in the halves starting on one edge, four in the quarters from the corners.
        {340, MATRIX((TwoSpirals<true, true, 0, 1>))},
        {341, MATRIX((TwoSpirals<true, true, 2, 3>))},
        {342, MATRIX((TwoSpirals<false, false, 0, 2>))},
        {343, MATRIX((TwoSpirals<false, false, 1, 3>))},
        {344, MATRIX(FourSpirals<false>)},
        {345, MATRIX(FourSpirals<true>)},
        // Waterfalls: columns falling one after another from the left or the right; rows from the top.
        {350, MATRIX((Waterfall<true, false>))},
        {351, MATRIX((Waterfall<true, true>))},
        {352, MATRIX((Waterfall<false, false>))},
    };
    return shapes;
}

#undef MATRIX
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
