// The GDI side: pixel rules of shapes and lines, inversion, regions and clipping, the image library's
// drawing interface, and text structure.
#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <thread>
#include <vector>

#include "cximage/ximage.h"
#include "draw/dc.h"
#include "draw/surface.h"

namespace {

// COLORREF keeps red in the low byte, the same packing GetPixel returns.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kWhite = 0xFFFFFF;

// Counts exact matches; pixels never drawn read as 0.
int CountColour(const CDrawSurface& s, COLORREF clr)
{
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            n += s.GetPixel(x, y) == clr;
    return n;
}

// {2,3,7,9} covers x 2 to 6 and y 3 to 8, which is 5 by 6 = 30 pixels; column 7 and row 9 stay
// clear.
TEST(DrawDC, FilledRectangleLeavesOutRightAndBottomEdges)
{
    CDrawSurface surface(20, 20);
    CDrawDC dc(surface);
    dc.FillSolidRect({2, 3, 7, 9}, kRed);
    EXPECT_EQ(surface.GetPixel(2, 3), kRed);
    EXPECT_EQ(surface.GetPixel(6, 8), kRed);
    EXPECT_EQ(surface.GetPixel(7, 8), 0u);
    EXPECT_EQ(surface.GetPixel(6, 9), 0u);
    EXPECT_EQ(CountColour(surface, kRed), 5 * 6);
}

// nPixels white pixels are expected; lastDrawn is the final pixel drawn, and notDrawn is the end
// point, which must stay clear.
struct LineCase {
    const char* name;
    POINT from, to;
    int nPixels;
    POINT lastDrawn, notDrawn;
};

class DrawDCLine : public testing::TestWithParam<LineCase> {};

TEST_P(DrawDCLine, LeavesOutItsLastPixel)
{
    const LineCase& c = GetParam();
    CDrawSurface surface(20, 20);
    CDrawDC dc(surface);
    dc.SelectPen(PS_SOLID, 1, kWhite);
    dc.MoveTo(c.from.x, c.from.y);
    dc.LineTo(c.to.x, c.to.y);
    EXPECT_EQ(CountColour(surface, kWhite), c.nPixels);
    if (c.nPixels > 0) {
        EXPECT_EQ(surface.GetPixel(c.lastDrawn.x, c.lastDrawn.y), kWhite);
    }
    EXPECT_EQ(surface.GetPixel(c.notDrawn.x, c.notDrawn.y), 0u);
}

// The counts follow from leaving out the end point. 2 to 10 draws x 2 to 9, which is 8 pixels.
// Upwards from 12 to 2 draws y 12 down to 3, which is 10 pixels. (1,1) to (6,6) draws 5 pixels. A
// line to its own start draws none.
INSTANTIATE_TEST_SUITE_P(Lines, DrawDCLine,
                         testing::Values(LineCase{"horizontal", {2, 5}, {10, 5}, 8, {9, 5}, {10, 5}},
                                         LineCase{"vertical_upwards", {4, 12}, {4, 2}, 10, {4, 3}, {4, 2}},
                                         LineCase{"diagonal", {1, 1}, {6, 6}, 5, {5, 5}, {6, 6}},
                                         LineCase{"single_point", {3, 3}, {3, 3}, 0, {}, {3, 3}}),
                         [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// Counted along the joined path, even positions are on and odd ones are off; (5,1) is position 6,
// so it is on.
TEST(DrawDC, DottedPenSkipsEveryOtherPixelAcrossJoinedLines)
{
    CDrawSurface surface(20, 20);
    CDrawDC dc(surface);
    dc.SelectPen(PS_DOT, 1, kWhite);
    dc.MoveTo(0, 0);
    dc.LineTo(5, 0);
    dc.LineTo(5, 5);
    EXPECT_EQ(surface.GetPixel(0, 0), kWhite);
    EXPECT_EQ(surface.GetPixel(1, 0), 0u);
    EXPECT_EQ(surface.GetPixel(4, 0), kWhite);
    // The pattern runs on into the second line: pixel 5 of the path is off.
    EXPECT_EQ(surface.GetPixel(5, 0), 0u);
    EXPECT_EQ(surface.GetPixel(5, 1), kWhite);
}

// The one-pixel outline lies inside the exclusive bounds, on x 2 and 7 and y 2 and 5, with the
// brush filling the inside. With no brush selected, the inside stays untouched.
TEST(DrawDC, RectangleOutlinesInsideAndFillsWithBrush)
{
    CDrawSurface surface(20, 20);
    CDrawDC dc(surface);
    dc.SelectPen(PS_SOLID, 1, kWhite);
    dc.SelectBrush(kRed);
    dc.Rectangle({2, 2, 8, 6});
    EXPECT_EQ(surface.GetPixel(2, 2), kWhite);
    EXPECT_EQ(surface.GetPixel(7, 5), kWhite);
    EXPECT_EQ(surface.GetPixel(8, 5), 0u);
    EXPECT_EQ(surface.GetPixel(4, 4), kRed);
    dc.SelectBrush(std::nullopt);
    dc.Rectangle({10, 10, 16, 16});
    EXPECT_EQ(surface.GetPixel(12, 12), 0u);
}

// Inversion flips each colour byte: 0xFF-0x20, 0xFF-0x40 and 0xFF-0x60 give 0xDFBF9F. (8,8) lies
// outside {1,1,8,8}.
TEST(DrawDC, InvertRectTwiceRestoresThePixels)
{
    CDrawSurface surface(10, 10);
    CDrawDC dc(surface);
    dc.FillSolidRect({0, 0, 10, 10}, 0x204060);
    dc.InvertRect({1, 1, 8, 8});
    EXPECT_EQ(surface.GetPixel(2, 2), 0xDFBF9Fu);
    EXPECT_EQ(surface.GetPixel(8, 8), 0x204060u);
    dc.InvertRect({1, 1, 8, 8});
    EXPECT_EQ(surface.GetPixel(2, 2), 0x204060u);
}

struct RegionCase {
    const char* name;
    RegionCombine mode;
    bool inA, inB, inBoth; // points (2,2) only in A, (12,12) only in B, (7,7) in both
};

class DrawRegionCombine : public testing::TestWithParam<RegionCase> {};

// Each mode is checked through both evaluators, PtInRegion and the mask behind FillRgn, with A =
// {0,0,10,10} and B = {5,5,15,15}.
TEST_P(DrawRegionCombine, PointTestsAndFillAgree)
{
    const RegionCase& c = GetParam();
    CDrawRegion region;
    region.Combine(CDrawRegion::Rect({0, 0, 10, 10}), CDrawRegion::Rect({5, 5, 15, 15}), c.mode);
    const POINT points[] = {{2, 2}, {12, 12}, {7, 7}};
    const bool expected[] = {c.inA, c.inB, c.inBoth};
    CDrawSurface surface(16, 16);
    CDrawDC dc(surface);
    dc.FillRgn(region, kWhite);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(region.PtInRegion(points[i].x, points[i].y), expected[i]) << i;
        EXPECT_EQ(surface.GetPixel(points[i].x, points[i].y) == kWhite, expected[i]) << i;
    }
    // (15,15) lies outside A and on B's excluded edges, so it is out in every mode.
    EXPECT_FALSE(region.PtInRegion(15, 15)); // right and bottom edges are outside
}

// The expected result for each point follows from the mode; diff keeps A without B, for example,
// so only (2,2) stays in.
INSTANTIATE_TEST_SUITE_P(Modes, DrawRegionCombine,
                         testing::Values(RegionCase{"and", RGN_AND, false, false, true},
                                         RegionCase{"or", RGN_OR, true, true, true},
                                         RegionCase{"xor", RGN_XOR, true, true, false},
                                         RegionCase{"diff", RGN_DIFF, true, false, false}),
                         [](const testing::TestParamInfo<RegionCase>& info) { return info.param.name; });

TEST(DrawDC, PolygonRegionClipsLaterDrawing)
{
    CDrawSurface surface(20, 20);
    CDrawDC dc(surface);
    // (2,2) is inside the triangle, and (17,17) lies beyond its long side, where x + y exceeds 20.
    const CDrawRegion triangle = CDrawRegion::Polygon({{0, 0}, {20, 0}, {0, 20}});
    dc.SelectClipRgn(&triangle);
    dc.FillSolidRect({0, 0, 20, 20}, kRed);
    EXPECT_EQ(surface.GetPixel(2, 2), kRed);
    EXPECT_EQ(surface.GetPixel(17, 17), 0u);
    dc.SelectClipRgn(nullptr);
    dc.FillSolidRect({0, 0, 20, 20}, kWhite);
    EXPECT_EQ(surface.GetPixel(17, 17), kWhite);
}

TEST(DrawDC, ImageLibraryDrawsAndStretchesOntoTheContext)
{
    CxImage image;
    ASSERT_TRUE(image.Create(4, 2, 24));
    // RGBQUAD is blue, green, red, reserved, so this is red and the next is blue; GetPixel reports
    // blue as 0xFF0000.
    image.SetPixelColor(0, 0, RGBQUAD{0, 0, 255, 0}); // top-left red
    image.SetPixelColor(3, 1, RGBQUAD{255, 0, 0, 0}); // bottom-right blue
    CDrawSurface surface(20, 20);
    CDrawDC dc(surface);
    // Unscaled at (5,6), image pixel (0,0) is expected at (5,6) and (3,1) at (8,7).
    ASSERT_TRUE(image.Draw(dc, 5, 6));
    EXPECT_EQ(surface.GetPixel(5, 6), kRed);
    EXPECT_EQ(surface.GetPixel(8, 7), 0xFF0000u);
    // Stretching 4x2 to 8x4 doubles each pixel, so red covers (0..1, 10..11) and blue covers
    // (6..7, 12..13).
    ASSERT_TRUE(image.Stretch(dc, 0, 10, 8, 4));
    EXPECT_EQ(surface.GetPixel(1, 11), kRed);
    EXPECT_EQ(surface.GetPixel(7, 13), 0xFF0000u);
    EXPECT_FALSE(image.Stretch(dc, 0, 0, 4, 4, 0x00550009)); // no raster operation but a copy

    CxImage back;
    // The surface read back into an image is expected to keep its width and the red pixel at
    // (5,6).
    ASSERT_TRUE(surface.ToImage(back));
    EXPECT_EQ(back.GetWidth(), 20u);
    EXPECT_EQ(back.GetPixelColor(5, 6), (RGBQUAD{0, 0, 255, 0}));
}

// Doubling the size should roughly double both sides of the extent; bold and longer text need only
// measure wider.
TEST(DrawDC, TextExtentGrowsWithSizeWeightAndLength)
{
    CDrawSurface surface(10, 10);
    CDrawDC dc(surface);
    dc.SelectFont(CDrawFont("Arial", 20));
    const CDrawSize small = dc.GetTextExtent("Lumivane");
    dc.SelectFont(CDrawFont("Arial", 40));
    const CDrawSize large = dc.GetTextExtent("Lumivane");
    dc.SelectFont(CDrawFont("Arial", 40, FW_BOLD));
    const CDrawSize bold = dc.GetTextExtent("Lumivane");
    EXPECT_GT(small.cx, 40);
    EXPECT_NEAR(large.cx, 2 * small.cx, 4);
    EXPECT_NEAR(large.cy, 2 * small.cy, 3);
    EXPECT_GT(bold.cx, large.cx);
    EXPECT_GT(dc.GetTextExtent("Lumivane Lumivane").cx, bold.cx);
}

// Under CTest each case runs in a process of its own, so these threads measure the process's first text
// all at once: the font stack is set up once for all of them (under ThreadSanitizer, its set-up raced
// here), and every one measures alike.
TEST(DrawDC, FirstTextOfTheProcessMeasuredOnSeveralThreadsAtOnce)
{
    constexpr int kThreads = 4;
    // Every thread waits here until all four have a DC with a font, so the measurements start
    // together.
    std::latch start(kThreads);
    std::vector<CDrawSize> extents(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            CDrawSurface surface(10, 10);
            CDrawDC dc(surface);
            dc.SelectFont(CDrawFont("Arial", 20));
            start.arrive_and_wait();
            // Each thread writes only its own slot, and all joins come before any read.
            extents[i] = dc.GetTextExtent("Lumivane");
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_GT(extents[0].cx, 40);
    for (const CDrawSize& extent : extents) {
        EXPECT_EQ(extent.cx, extents[0].cx);
        EXPECT_EQ(extent.cy, extents[0].cy);
    }
}

TEST(DrawFont, ArialAndTimesResolveToMetricCompatibleFaces)
{
    EXPECT_EQ(ResolveFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(ResolveFontFamily("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(std::filesystem::path(ResolveFontFile("Arial")).filename(), "LiberationSans-Regular.ttf");
    // A face nobody installed ends on the system's sans-serif, not on whichever font comes first.
    EXPECT_EQ(ResolveFontFile("No Such Face 7"), ResolveFontFile("sans-serif"));
    EXPECT_TRUE(std::filesystem::is_regular_file(ResolveFontFile("sans-serif")));
}

TEST(DrawFont, PositiveLogFontHeightIsTheCellHeight)
{
    LOGFONT lf;
    lf.lfHeight = -30;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Arial");
    // A negative height is the em itself, so -30 gives 30; a positive height counts the whole
    // cell, so the em of 30 falls between 20 and 30.
    EXPECT_DOUBLE_EQ(CDrawFont::FromLogFont(lf).EmPixels(), 30);
    lf.lfHeight = 30;
    const double dEm = CDrawFont::FromLogFont(lf).EmPixels();
    EXPECT_LT(dEm, 30); // ascent plus descent exceed the em
    EXPECT_GT(dEm, 20);
}

TEST(DrawDC, DrawTextCentresAndEllipsises)
{
    CDrawSurface surface(200, 40);
    CDrawDC dc(surface);
    dc.SelectFont(CDrawFont("Arial", 14));
    dc.SetTextColor(kWhite);
    dc.SetBkMode(TRANSPARENT);
    CxRect rect{0, 0, 200, 40};
    dc.DrawText("ab", rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The midpoint of the leftmost and rightmost lit columns should lie within 3 pixels of 100
    // when the text is centred.
    int nLeft = 200, nRight = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (surface.GetPixel(x, y) != 0) {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
            }
    ASSERT_LE(nLeft, nRight);
    EXPECT_NEAR((nLeft + nRight) / 2.0, 100, 3);

    CxRect calc{0, 0, 0, 0};
    const std::string strLong(60, 'W');
    // With DT_CALCRECT, calc receives the text's size, and sixty W's run past 200 pixels.
    dc.DrawText(strLong, calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(calc.Width(), 200);
    CDrawSurface narrow(60, 20);
    CDrawDC dcNarrow(narrow);
    dcNarrow.SelectFont(CDrawFont("Arial", 14));
    dcNarrow.SetTextColor(kWhite);
    dcNarrow.SetBkMode(TRANSPARENT);
    CxRect box{0, 0, 50, 20};
    // The surface is 10 pixels wider than the 50-pixel box, so any ink at x = 50 or beyond would
    // show the text overrunning its box.
    dcNarrow.DrawText(strLong, box, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    for (int y = 0; y < 20; ++y)
        for (int x = 50; x < 60; ++x)
            EXPECT_EQ(narrow.GetPixel(x, y), 0u) << x << "," << y;
}

TEST(DrawSurface, RefusesImpossibleSizesAndWrapsCallerPixels)
{
    EXPECT_FALSE(CDrawSurface(0, 10).IsValid());
    EXPECT_FALSE(CDrawSurface(70000, 10).IsValid());
    // These 128 bytes are more than the 4 rows of 16 bytes the wrapped surface uses.
    std::vector<uint8_t> pixels(8 * 4 * 4, 0);
    CDrawSurface lent(pixels.data(), 4, 4, 16, CDrawSurface::Format::Opaque);
    ASSERT_TRUE(lent.IsValid());
    {
        CDrawDC dc(lent);
        dc.FillSolidRect({1, 1, 2, 2}, kRed);
    }
    // Row 1 starts at byte 16 and pixel 1 four bytes later; red is byte 2 in blue, green, red
    // order.
    EXPECT_EQ(pixels[16 + 4 + 2], 0xFF); // red byte of pixel (1, 1)
    // A stride of 10 is below 4 x 4 = 16 bytes and not a multiple of 4, so the wrap is refused.
    EXPECT_FALSE(CDrawSurface(pixels.data(), 4, 4, 10, CDrawSurface::Format::Opaque).IsValid());
}

} // namespace
