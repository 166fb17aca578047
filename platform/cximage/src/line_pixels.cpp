/*
 * Lists the pixels of a straight line from one point up to, but not including, the other, using
 * Bresenham's integer error stepping; equal points give an empty list.
 */
#include "cximage/line_pixels.h"

#include <algorithm>
#include <cstdlib>

std::vector<CxPoint> LinePixels(CxPoint from, CxPoint to)
{
    // Bresenham, stopping before the end point.
    std::vector<CxPoint> pixels;
    int x = from.x, y = from.y;
    const int dx = std::abs(to.x - x), sx = x < to.x ? 1 : -1;
    const int dy = -std::abs(to.y - y), sy = y < to.y ? 1 : -1;
    int err = dx + dy;
    // The larger of |dx| and |dy| is the exact count: from (0, 0) to (3, 1) yields (0, 0), (1, 0),
    // (2, 1).
    pixels.reserve(std::max(dx, -dy));
    while (x != to.x || y != to.y) {
        pixels.push_back({x, y});
        const int twice = 2 * err;
        if (twice >= dy) {
            err += dy;
            x += sx;
        }
        if (twice <= dx) {
            err += dx;
            y += sy;
        }
    }
    return pixels;
}
