#include "fadrix/region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The covered pixels of a region inside w x h as text rows, '#' covered, '.' not: shapes read at a glance.
std::vector<std::string> Picture(const CRegion& region, int w, int h)
{
    std::vector<std::string> rows(h, std::string(w, '.'));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (region.Contains(x, y))
                rows[y][x] = '#';
    return rows;
}

CRegion Poly(std::initializer_list<TransPoint> points)
{
    return CRegion::FromPolygon(std::vector<TransPoint>(points));
}

TEST(RegionTest, PolygonEqualToRectangleCoversTheRectanglesPixels)
{
    // Clockwise and counter-clockwise outlines, and a rectangle at negative coordinates.
    struct Case {
        int l, t, r, b;
        bool reversed;
    };
    for (const Case& c : {Case{2, 3, 9, 7, false}, Case{2, 3, 9, 7, true}, Case{-4, -2, 1, 5, false}}) {
        std::vector<TransPoint> pts = {{c.l, c.t}, {c.r, c.t}, {c.r, c.b}, {c.l, c.b}};
        if (c.reversed)
            std::reverse(pts.begin(), pts.end());
        const CRegion poly = CRegion::FromPolygon(pts);
        const CRegion rect = CRegion::FromRect(c.l, c.t, c.r, c.b);
        EXPECT_EQ(poly, rect);
        EXPECT_EQ(rect.Area(), (c.r - c.l) * (c.b - c.t));
        EXPECT_EQ(rect.Top(), c.t);
        EXPECT_EQ(rect.Bottom(), c.b);
        EXPECT_TRUE(rect.Contains(c.l, c.t));
        EXPECT_FALSE(rect.Contains(c.r, c.t));
        EXPECT_FALSE(rect.Contains(c.l, c.b));
    }
}

TEST(RegionTest, DegenerateShapesAreEmpty)
{
    EXPECT_TRUE(CRegion::FromRect(5, 5, 5, 9).IsEmpty());
    EXPECT_TRUE(CRegion::FromRect(5, 5, 4, 9).IsEmpty());
    EXPECT_TRUE(Poly({{0, 0}, {5, 0}, {9, 0}}).IsEmpty());
    EXPECT_TRUE(Poly({{0, 0}, {5, 5}}).IsEmpty());
    EXPECT_TRUE(Poly({{3, 0}, {3, 8}, {3, 4}}).IsEmpty());
}

TEST(RegionTest, TriangleSamplesPixelCentres)
{
    // The right triangle (0,0) (8,0) (0,8): pixel (x, y) is in when x + 0.5 < 8 - (y + 0.5).
    const CRegion tri = Poly({{0, 0}, {8, 0}, {0, 8}});
    const std::vector<std::string> expected = {
        "#######.", "######..", "#####...", "####....", "###.....", "##......", "#.......", "........",
    };
    EXPECT_EQ(Picture(tri, 8, 8), expected);
}

TEST(RegionTest, WindingRuleFillsTheCoreOfAPentagram)
{
    // A five-pointed star drawn in one stroke: even-odd would leave its centre empty, winding fills it.
    const CRegion star = Poly({{50, 0}, {79, 90}, {2, 35}, {97, 35}, {20, 90}});
    EXPECT_TRUE(star.Contains(50, 50));
    EXPECT_TRUE(star.Contains(50, 5));
    EXPECT_FALSE(star.Contains(5, 80));
    // A figure eight whose halves wind opposite ways still covers both halves.
    const CRegion eight = Poly({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    EXPECT_TRUE(eight.Contains(1, 5));
    EXPECT_TRUE(eight.Contains(8, 5));
    EXPECT_FALSE(eight.Contains(5, 1));
}

TEST(RegionTest, SetOperationsOnOverlappingRectangles)
{
    const CRegion a = CRegion::FromRect(0, 0, 6, 4);
    const CRegion b = CRegion::FromRect(3, 2, 9, 6);
    struct Case {
        const char* name;
        CRegion result;
        std::vector<std::string> picture;
    };
    const Case cases[] = {
        {"union", a | b, {"######...", "######...", "#########", "#########", "...######", "...######"}},
        {"intersection", a & b, {".........", ".........", "...###...", "...###...", ".........", "........."}},
        {"difference", a - b, {"######...", "######...", "###......", "###......", ".........", "........."}},
        {"xor", a ^ b, {"######...", "######...", "###...###", "###...###", "...######", "...######"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Picture(c.result, 9, 6), c.picture) << c.name;
    EXPECT_EQ((a | b).Area(), 24 + 24 - 6);
}

TEST(RegionTest, SetOperationsKeepRegionsNormalised)
{
    // Touching spans merge; an empty result compares equal to an empty region.
    const CRegion left = CRegion::FromRect(0, 0, 3, 2);
    const CRegion right = CRegion::FromRect(3, 0, 7, 2);
    EXPECT_EQ(left | right, CRegion::FromRect(0, 0, 7, 2));
    EXPECT_EQ(left ^ right, CRegion::FromRect(0, 0, 7, 2));
    EXPECT_TRUE((left & right).IsEmpty());
    EXPECT_EQ(left - left, CRegion());
    EXPECT_EQ((left | CRegion::FromRect(0, 10, 3, 12)).Row(5).size(), 0u);
    EXPECT_EQ(CRegion() | left, left);
}

TEST(RegionTest, ClipKeepsOnlyThePartInsideTheTile)
{
    const CRegion tri = Poly({{-10, -10}, {30, -10}, {-10, 30}});
    const CRegion clipped = tri.Clip(0, 0, 8, 8);
    EXPECT_EQ(clipped, CRegion::FromRect(0, 0, 8, 8));
    EXPECT_TRUE(tri.Clip(40, 40, 50, 50).IsEmpty());
}

TEST(RegionTest, PolygonBuiltInsideATileIsThePolygonClipped)
{
    // A star whose winding leaves rows of two spans, cut by tiles across its points, around it,
    // beside it and of no width.
    const std::vector<TransPoint> star = {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {20, 90}};
    struct Tile {
        int l, t, r, b;
    };
    for (const Tile& c : {Tile{0, 0, 100, 100}, Tile{30, 20, 60, 70}, Tile{-5, 40, 25, 95}, Tile{60, 80, 120, 200},
                          Tile{-10, -10, 200, 200}, Tile{100, 0, 140, 90}, Tile{40, 30, 40, 60}}) {
        EXPECT_EQ(CRegion::FromPolygon(star, c.l, c.t, c.r, c.b), CRegion::FromPolygon(star).Clip(c.l, c.t, c.r, c.b))
            << c.l << "," << c.t << "," << c.r << "," << c.b;
    }
}

TEST(RegionTest, MirrorsMapPixelsAcrossTheLine)
{
    // An asymmetric L: mirroring twice gives it back, once puts each pixel across the line.
    const CRegion shape = CRegion::FromRect(1, 1, 2, 5) | CRegion::FromRect(1, 4, 4, 5);
    const CRegion rows = shape.MirrorRows(5); // y -> 9 - y for pixel rows
    EXPECT_TRUE(rows.Contains(1, 8));
    EXPECT_TRUE(rows.Contains(3, 5));
    EXPECT_FALSE(rows.Contains(3, 8));
    EXPECT_EQ(rows.Area(), shape.Area());
    EXPECT_EQ(rows.MirrorRows(5), shape);
    const CRegion columns = shape.MirrorColumns(4); // x -> 7 - x
    EXPECT_TRUE(columns.Contains(6, 1));
    EXPECT_TRUE(columns.Contains(4, 4));
    EXPECT_FALSE(columns.Contains(1, 1));
    EXPECT_EQ(columns.MirrorColumns(4), shape);
    // The mirrored polygon and the mirrored region are the same pixels.
    const std::vector<TransPoint> tri = {{0, 0}, {7, 2}, {3, 9}};
    std::vector<TransPoint> flipped;
    for (const TransPoint& p : tri)
        flipped.push_back({p.x, 2 * 6 - p.y});
    EXPECT_EQ(CRegion::FromPolygon(flipped), CRegion::FromPolygon(tri).MirrorRows(6));
}

TEST(RegionTest, FillWritesBottomUpRowsInsideTheMask)
{
    // A region partly outside a 4 x 3 mask; bottom-up puts picture row 0 in the last memory row.
    const CRegion region = CRegion::FromRect(-2, 0, 2, 1) | CRegion::FromRect(3, 2, 9, 7);
    std::vector<uint8_t> mask(6 * 3, 0); // stride 6 with 2 bytes of padding a row
    region.Fill(mask.data(), 6, 4, 3, true, 200);
    const std::vector<uint8_t> expected = {
        0,   0,   0, 200, 0, 0, // picture row 2
        0,   0,   0, 0,   0, 0, // picture row 1
        200, 200, 0, 0,   0, 0, // picture row 0
    };
    EXPECT_EQ(mask, expected);
    std::vector<uint8_t> topDown(6 * 3, 0);
    region.Fill(topDown.data(), 6, 4, 3, false, 200);
    EXPECT_EQ(topDown[0], 200);
    EXPECT_EQ(topDown[2 * 6 + 3], 200);
}

} // namespace
