// The GDI+ side: brushes, paths (text outlines and widening), transforms and alpha composition.
#include <gtest/gtest.h>

#include "draw/font.h"
#include "draw/graphics.h"
#include "draw/surface.h"

namespace {

// ARGB holds alpha, red, green and blue from the high byte down, while GetPixel returns COLORREF
// with red lowest, so red reads back as 0x0000FF and blue as 0xFF0000.
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;

struct GradientCase {
    const char* name;
    float fAngle;
    CDrawPointF firstEnd, secondEnd; // pixels near where colour 1 and colour 2 are pure
};

class DrawGradient : public testing::TestWithParam<GradientCase> {};

TEST_P(DrawGradient, RunsFromColourOneToColourTwoAlongItsAngle)
{
    const GradientCase& c = GetParam();
    CDrawSurface surface(100, 50);
    CDrawGraphics g(surface);
    const CDrawRectF rect{0, 0, 100, 50};
    g.FillRectangle(CDrawBrush::LinearGradient(rect, kRed, kBlue, c.fAngle), rect);
    const COLORREF first = surface.GetPixel(int(c.firstEnd.x), int(c.firstEnd.y));
    const COLORREF second = surface.GetPixel(int(c.secondEnd.x), int(c.secondEnd.y));
    // A pure end has one channel near 255 and the other near 0.
    EXPECT_GT(first & 0xFF, 240u); // red
    EXPECT_LT((first >> 16) & 0xFF, 15u);
    EXPECT_GT((second >> 16) & 0xFF, 240u); // blue
    EXPECT_LT(second & 0xFF, 15u);
}

// Angle 0 runs left to right, 90 top to bottom, 180 right to left, and 45 from the top-left corner
// to the bottom-right.
INSTANTIATE_TEST_SUITE_P(Angles, DrawGradient,
                         testing::Values(GradientCase{"left_to_right", 0, {0, 25}, {99, 25}},
                                         GradientCase{"top_to_bottom", 90, {50, 0}, {50, 49}},
                                         GradientCase{"right_to_left", 180, {99, 25}, {0, 25}},
                                         GradientCase{"diagonal", 45, {0, 0}, {99, 49}}),
                         [](const testing::TestParamInfo<GradientCase>& info) { return info.param.name; });

TEST(DrawBrush, PresetBlendHoldsColourOneUpToItsStop)
{
    CDrawSurface surface(100, 4);
    CDrawGraphics g(surface);
    const CDrawRectF rect{0, 0, 100, 4};
    // Stops are fractions of the 100-pixel width: red holds to x = 40 and blue starts at 45, so x
    // 10 and 38 read red and 47 and 90 read blue.
    g.FillRectangle(CDrawBrush::LinearGradient(rect, {{kRed, 0}, {kRed, 0.4f}, {kBlue, 0.45f}, {kBlue, 1}}, 0), rect);
    EXPECT_EQ(surface.GetPixel(10, 1), 0x0000FFu);
    EXPECT_EQ(surface.GetPixel(38, 1), 0x0000FFu);
    EXPECT_EQ(surface.GetPixel(47, 1), 0xFF0000u);
    EXPECT_EQ(surface.GetPixel(90, 1), 0xFF0000u);
}

TEST(DrawBrush, TextureTilesFromTheOrigin)
{
    // Only the tile's top-left pixel is red, and anti-aliasing is off so fills cover whole pixels.
    auto pTile = std::make_shared<CDrawSurface>(2, 2);
    {
        CDrawGraphics t(*pTile);
        t.SetAntiAlias(false);
        t.FillRectangle(CDrawBrush::Solid(kRed), {0, 0, 1, 1});
    }
    CDrawSurface surface(8, 8);
    CDrawGraphics g(surface);
    g.SetAntiAlias(false);
    g.FillRectangle(CDrawBrush::Texture(pTile), {0, 0, 8, 8});
    // Tiling from the origin puts red where x and y are both even, so (6,4) is red and (7,5) is
    // clear.
    EXPECT_EQ(surface.GetPixel(0, 0), 0x0000FFu);
    EXPECT_EQ(surface.GetPixel(1, 0), 0u);
    EXPECT_EQ(surface.GetPixel(6, 4), 0x0000FFu);
    EXPECT_EQ(surface.GetPixel(7, 5), 0u);
}

TEST(DrawPath, TextOutlineFillsLettersAndWideningFillsOnlyTheBand)
{
    const CDrawFont font("Arial", 80, FW_BOLD);
    CDrawPath path;
    path.AddString("O", font, {10, 10});
    const CDrawRectF bounds = path.GetBounds();
    ASSERT_GT(bounds.width, 30);
    ASSERT_GT(bounds.height, 40);
    const int cx = int(bounds.x + bounds.width / 2), cy = int(bounds.y + bounds.height / 2);
    const int nRingX = int(bounds.x + 3); // inside the left stroke of the O

    CDrawSurface filled(120, 120);
    CDrawGraphics(filled).FillPath(CDrawBrush::Solid(kRed), path);
    EXPECT_EQ(filled.GetPixel(nRingX, cy), 0x0000FFu);
    EXPECT_EQ(filled.GetPixel(cx, cy), 0u); // the counter of the O (alternate fill)

    // Widening by 2 adds one pixel on each side of the outline, so the width grows by about 2. The
    // test expects a second Widen to return false.
    CDrawPath widened = path;
    ASSERT_TRUE(widened.Widen(2));
    EXPECT_FALSE(widened.Widen(2));
    EXPECT_NEAR(widened.GetBounds().width, bounds.width + 2, 0.6);
    CDrawSurface band(120, 120);
    CDrawGraphics(band).FillPath(CDrawBrush::Solid(kRed), widened);
    EXPECT_EQ(band.GetPixel(int(bounds.x), cy), 0x0000FFu); // on the outer edge
    EXPECT_EQ(band.GetPixel(nRingX + 4, cy), 0u);           // inside the stroke, off the band
}

// The outline holds every letter of the text, however far the text runs from the origin.
TEST(DrawPath, TextOutlineHoldsTheWholeText)
{
    // The 1x1 surface only provides the graphics object used for measuring.
    CDrawSurface scratch(1, 1);
    const CDrawGraphics graphics(scratch);
    for (const double dEm : {12.0, 32.0, 160.0, 400.0}) {
        for (const char* psz :
             {"Short", "A very long ASCII caption that goes on", "Z\xC3\xBCrich \xC3\x86r\xC3\xB8sk\xC3\xB8\x62ing"}) {
            SCOPED_TRACE(testing::Message() << dEm << " " << psz);
            const CDrawFont font("Arial", dEm);
            CDrawPath path;
            path.AddString(psz, font, {-50, 20});
            const CDrawRectF bounds = path.GetBounds();
            const float fWidth = graphics.MeasureString(psz, font, {0, 0}).width;
            // Starting at x = -50, the outline should span from -50 to -50 plus the measured
            // width, each end within a fifth of the em.
            EXPECT_NEAR(bounds.x, -50, dEm * 0.2);
            EXPECT_NEAR(bounds.Right(), -50 + fWidth, dEm * 0.2);
        }
    }
}

TEST(DrawPath, OutlineOfAWidenedPathDrawsBothEdgesOfTheBand)
{
    CDrawPath path;
    path.AddRectangle({20, 20, 60, 60});
    // Widening by 8 turns the side at x = 20 into a band from 16 to 24. The 2-pixel pen outlines
    // both edges of the band.
    ASSERT_TRUE(path.Widen(8));
    CDrawSurface surface(100, 100);
    CDrawGraphics g(surface);
    g.SetAntiAlias(false);
    g.DrawPath(CDrawPen(kRed, 2), path);
    EXPECT_EQ(surface.GetPixel(16, 50), 0x0000FFu); // outer edge at x = 16
    EXPECT_EQ(surface.GetPixel(23, 50), 0x0000FFu); // inner edge at x = 24
    EXPECT_EQ(surface.GetPixel(20, 50), 0u);        // the band's middle stays clear
    EXPECT_EQ(surface.GetPixel(50, 50), 0u);
}

TEST(DrawGraphics, ScaleTransformScalesMeasuredDrawing)
{
    CDrawSurface surface(200, 100);
    CDrawGraphics g(surface);
    // At half scale the 100-pixel square covers device pixels 0 to 49. After ResetTransform the
    // blue square lands unscaled at x 100 to 109.
    g.ScaleTransform(0.5f, 0.5f);
    g.FillRectangle(CDrawBrush::Solid(kRed), {0, 0, 100, 100});
    EXPECT_EQ(surface.GetPixel(49, 49), 0x0000FFu);
    EXPECT_EQ(surface.GetPixel(51, 51), 0u);
    g.ResetTransform();
    g.FillRectangle(CDrawBrush::Solid(kBlue), {100, 0, 10, 10});
    EXPECT_EQ(surface.GetPixel(105, 5), 0xFF0000u);

    // The box starts at the given point, and its height for a 40-pixel font is expected near 46.
    const CDrawRectF box = g.MeasureString("Caption", CDrawFont("Arial", 40), {7, 9});
    EXPECT_EQ(box.x, 7);
    EXPECT_GT(box.width, box.height);
    EXPECT_NEAR(box.height, 46, 6);
}

TEST(DrawGraphics, DrawImageComposesByAlphaAndScales)
{
    // An Alpha surface starts fully transparent. Its left half then gets white at alpha 0x80, and
    // its right half opaque red.
    CDrawSurface overlay(10, 10, CDrawSurface::Format::Alpha);
    EXPECT_EQ(overlay.GetAlpha(0, 0), 0);
    {
        CDrawGraphics o(overlay);
        o.SetAntiAlias(false);
        o.FillRectangle(CDrawBrush::Solid(0x80FFFFFF), {0, 0, 5, 10});
        o.FillRectangle(CDrawBrush::Solid(kRed), {5, 0, 5, 10});
    }
    CDrawSurface target(40, 20);
    CDrawGraphics g(target);
    g.FillRectangle(CDrawBrush::Solid(kBlue), {0, 0, 40, 20});
    g.SetInterpolation(CDrawGraphics::Interpolation::HighQualityBicubic);
    // The 10x10 overlay is doubled into the top-left 20x20 square, so its translucent half covers
    // x 0 to 9 and its red half x 10 to 19.
    g.DrawImage(overlay, {0, 0, 20, 20}, {0, 0, 10, 10});
    const COLORREF half = target.GetPixel(3, 10);
    EXPECT_NEAR(int(half & 0xFF), 128, 3); // white at half over blue
    EXPECT_EQ((half >> 16) & 0xFF, 255u);
    EXPECT_EQ(target.GetPixel(17, 10), 0x0000FFu); // opaque red, scaled to twice its width
    EXPECT_EQ(target.GetPixel(30, 10), 0xFF0000u); // outside the destination
}

} // namespace
