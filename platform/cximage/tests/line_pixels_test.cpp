/*
 * Checks LinePixels on fixed cases. Each expected list starts at the first point and moves one
 * pixel per step towards the second point, and it leaves the second point out, so two equal points
 * give an empty list.
 */
#include "cximage/line_pixels.h"

#include <gtest/gtest.h>

namespace {

TEST(LinePixels, StepsTowardsTheEndAndLeavesItOut)
{
    using Pixels = std::vector<CxPoint>;
    struct Case {
        CxPoint from;
        CxPoint to;
        Pixels pixels;
    } const cases[] = {
        {{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}}},         {{3, 0}, {0, 0}, {{3, 0}, {2, 0}, {1, 0}}},
        {{1, 1}, {1, 4}, {{1, 1}, {1, 2}, {1, 3}}},         {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{0, 0}, {1, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}}, {{2, 2}, {2, 2}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinePixels(c.from, c.to), c.pixels) << c.from.x << "," << c.from.y;
}

} // namespace
