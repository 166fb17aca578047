// The point and region helpers that the shape families of the blended transitions are built from.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fadrix/transition_alpha.h"

namespace {

// Degrees to radians as the shapes have always converted them (a float's value of pi / 180).
constexpr double kRadiansPerDegree = 0.017453293005625408;

// The point at angle a degrees (0 up, clockwise) on the ellipse of radii rx, ry about (cx, cy).
TransPoint OnEllipse(double cx, double cy, double rx, double ry, double degrees)
{
    // For 90 degrees about (100, 50) with radii 10 this gives (110, 50); the casts truncate toward
    // zero rather than round.
    const double a = degrees * kRadiansPerDegree;
    return {static_cast<int>(cx + rx * std::sin(a)), static_cast<int>(cy - ry * std::cos(a))};
}

} // namespace

// The box (x, y, w, h) becomes one rectangle with exclusive far edges: (10, 20, 30, 40) gives (10,
// 20, 40, 60).
std::unique_ptr<_RectArray> CTransitionAlpha::CreateRect(int x, int y, int w, int h)
{
    auto rects = std::make_unique<_RectArray>();
    rects->rects.push_back({x, y, x + w, y + h});
    return rects;
}

CRegion CTransitionAlpha::InvertRegion(const CRegion& region, int left, int top, int right, int bottom)
{
    // What remains of the rectangle once the region is cut out; any part of the region outside the
    // rectangle has no effect.
    return CRegion::FromRect(left, top, right, bottom) - region;
}

// Reflects about the line y = c, keeping the order of the points: with c = 50 a point at y = 20
// goes to y = 80.
std::vector<TransPoint> CTransitionAlpha::MirrorHorizontal(std::span<const TransPoint> src, int c)
{
    std::vector<TransPoint> dst;
    dst.reserve(src.size());
    for (const TransPoint& p : src)
        dst.push_back({p.x, 2 * c - p.y});
    return dst;
}

// Reflects about the line x = c, as above but on x.
std::vector<TransPoint> CTransitionAlpha::MirrorVertical(std::span<const TransPoint> src, int c)
{
    std::vector<TransPoint> dst;
    dst.reserve(src.size());
    for (const TransPoint& p : src)
        dst.push_back({2 * c - p.x, p.y});
    return dst;
}

std::vector<TransPoint> CTransitionAlpha::CreateConvexPoly(int n, double start, int left, int top, int right,
                                                           int bottom, double s, int add, double pct, double sweep,
                                                           int extra)
{
    // The extra entries are left at (0, 0) after the n corners, and a negative count counts as 0.
    std::vector<TransPoint> points(static_cast<size_t>(std::max(n, 0) + std::max(extra, 0)), {0, 0});
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    // The radius is pct percent of the whole side scaled by s, not of half of it: a side of 200
    // with pct 50 and s 1 gives 100, the tile's half width.
    const double rx = (right - left) * pct * s * 0.01 + add;
    const double ry = (bottom - top) * pct * s * 0.01 + add;
    for (int i = 0; i < n; ++i)
        points[i] = OnEllipse(cx, cy, rx, ry, start + i * sweep / n);
    return points;
}

std::vector<TransPoint> CTransitionAlpha::ConvexPolyIris(int n, double start, int left, int top, int right, int bottom,
                                                         double s, int add, double pct)
{
    const int cx = left + (right - left) / 2;
    const int cy = top + (bottom - top) / 2;
    // The square passed on has half side r, and CreateConvexPoly scales by s again, so the radius
    // grows with s squared: a larger side of 100, s 0.5 and pct 100 give 2 * 50 * 0.5 = 50.
    const int r = static_cast<int>(std::max(right - left, bottom - top) * s);
    return CreateConvexPoly(n, start, cx - r, cy - r, cx + r, cy + r, s, add, pct, 360, 0);
}

std::vector<TransPoint> CTransitionAlpha::CreateArrowHeadPoly(double start, int left, int top, int right, int bottom,
                                                              double s, int add, double pct)
{
    struct Corner {
        double angle;
        double factor;
    };
    // The tip at the start angle, two barbs 140 degrees to either side at full radius, and a notch
    // opposite the tip at a third of it.
    static constexpr Corner kCorners[] = {{0, 1}, {140, 1}, {180, 0.3333}, {220, 1}};
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    const double rx = (right - left) * pct * s * 0.01 + add;
    const double ry = (bottom - top) * pct * s * 0.01 + add;
    std::vector<TransPoint> points;
    for (const Corner& c : kCorners)
        points.push_back(OnEllipse(cx, cy, c.factor * rx, c.factor * ry, start + c.angle));
    return points;
}

CRegion CTransitionAlpha::CreateConcavePoly(int n, double start, int left, int top, int right, int bottom, double s,
                                            double pct)
{
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    const double rx = (right - left) * pct * s / 100;
    const double ry = (bottom - top) * pct * s / 100;
    std::vector<TransPoint> points;
    for (int i = 0; i < 2 * n; ++i) {
        // Even corners lie on the radius, odd ones on twice it, so the first inner corner sits at
        // the start angle and no add widens the star.
        const double factor = (i % 2 == 0) ? 1 : 2;
        points.push_back(OnEllipse(cx, cy, factor * rx, factor * ry, start + i * 360.0 / (2 * n)));
    }
    return CRegion::FromPolygon(points);
}

std::vector<TransPoint> CTransitionAlpha::RoundRectCalc(int x, int y, int w, int h, int r)
{
    std::vector<TransPoint> points(60);
    const int left = x - w / 2;
    const int right = x + w / 2;
    const int top = y - h / 2;
    const int bottom = y + h / 2;
    // Each corner arc runs from 90 to 174 degrees in steps of 6, centred on a corner of the w x h
    // box, so the outline reaches r beyond the box: x 50, y 50, w 40, h 20, r 5 spans 25 to 75
    // across and 35 to 65 down.
    for (int i = 0; i < 15; ++i) {
        const double a = 1.570796 + 0.10472 * i;
        const int dx = static_cast<int>(r * std::cos(a));
        const int dy = static_cast<int>(r * std::sin(a));
        points[i] = {left + dx, top - dy};
        points[29 - i] = {left + dx, bottom + dy};
        points[30 + i] = {right - dx, bottom + dy};
        points[59 - i] = {right - dx, top - dy};
    }
    return points;
}

// Both end points must lie inside the buffer; stride is the bytes per row.
void CTransitionAlpha::DrawLine(unsigned char* buffer, int stride, int x0, int y0, int x1, int y1, unsigned char value)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        // Every pixel from start to end is written, both ends included: (0, 0) to (3, 1) writes
        // (0, 0), (1, 0), (2, 1), (3, 1).
        buffer[static_cast<ptrdiff_t>(y0) * stride + x0] = value;
        if (x0 == x1 && y0 == y1)
            return;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}
