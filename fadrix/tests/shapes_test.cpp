// What the shape families do beyond the catalogue's first and last frames: whole-pixel steps, seams
// where shapes meet or change stage, soft bands at the first frame, tiles, and sizes that would
// divide by zero.
#include <gtest/gtest.h>

#include "fadrix/transition_boxwipe.h"
#include "fadrix/transition_library.h"
#include "fadrix/transition_pointed.h"
#include "fadrix/transition_polygon.h"
#include "fadrix/transition_sweep.h"
#include "support/transition_fixture.h"
#include "testsupport/picture_compare.h"
#include "testsupport/pictures.h"

using namespace testsupport;
using namespace testing_tools;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;
constexpr int kFrames = 40;

struct Shape : TransitionFixture {
    explicit Shape(CTransition* created) : TransitionFixture(created, kWidth, kHeight, kFrames) {}
    explicit Shape(int id) : Shape(CreateCatalogueTransition(id)) {}

    // The number of pixels of frame k that show picture B.
    int CountB(int k)
    {
        const CxImage* frame = transition->StepIt(k);
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                count += PixelAt(*frame, x, y) == ColourB(x, y);
        return count;
    }
};

TEST(BoxWipeTest, BoxesGrowInWholePixelsAndCornersMeetInTheCentre)
{
    CTransitionBoxWipe wipe(31, BoxWipeTopLeft, 0, 0, 1, 1, 40);
    wipe.SetTotalFrames(30);
    EXPECT_EQ(wipe.CreateRectTopLeft(0, 0, 720, 480, 1)->rects, (std::vector<CxRect>{{0, 0, 24, 16}}));
    // An odd tile: the four boxes of the last frame share the corner (360, 240) and cover the tile.
    EXPECT_EQ(wipe.FourCornerEdgeWipe(0, 0, 721, 481, 30)->rects,
              (std::vector<CxRect>{{0, 0, 360, 240}, {360, 0, 721, 240}, {360, 240, 721, 481}, {0, 240, 360, 481}}));
}

TEST(BoxWipeTest, ExportedClassesWithoutCatalogueEntriesNameAndDrawTheirShapes)
{
    CTransitionSlideVerticalEdgeWipe slide(-1, 0, 0, 1, 1, 40);
    slide.SetTotalFrames(4);
    EXPECT_EQ(slide.CreateTransitionRect(0, 0, 8, 8, 1)->rects, (std::vector<CxRect>{{0, 0, 8, 2}}));
    char name[100];
    ASSERT_EQ(slide.GetTransitionName(name, sizeof name), 1);
    EXPECT_STREQ(name, "   Bar Wipe - T. to B.");
    CTransitionPolygon polygon(-1, 0, 0, 1, 1, 40);
    ASSERT_EQ(polygon.GetTransitionName(name, sizeof name), 1);
    EXPECT_STREQ(name, "   Polygon Transition Base Class");
}

TEST(BoxWipeTest, SoftBarStartsAsAFaintBandAlongItsEdge)
{
    // Id 19: a soft bar from the left with 40 steps; its empty rectangle grown by up to 39 pixels.
    Shape bar(19);
    EXPECT_EQ(bar.At(0, 38, 80), Shape::Mixed);
    EXPECT_EQ(bar.At(0, 39, 80), Shape::FromA);
}

TEST(RegionShapesTest, StagesAndHalvesMeetWithoutAJump)
{
    // The double barn door covers three quarters of the tile half way.
    Shape barn(78);
    EXPECT_NEAR(barn.CountB(kFrames / 2), kWidth * kHeight * 3 / 4, kWidth * kHeight / 100);

    // The bow tie's triangles meet at N / 2; its pentagons start from there, losing nothing.
    Shape bowTie(76);
    const CxImage half = *bowTie.transition->StepIt(kFrames / 2);
    const CxImage next = *bowTie.transition->StepIt(kFrames / 2 + 1);
    int gained = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (PixelAt(half, x, y) == ColourB(x, y))
                EXPECT_EQ(PixelAt(next, x, y), ColourB(x, y)) << x << "," << y;
            else
                gained += PixelAt(next, x, y) == ColourB(x, y);
        }
    }
    EXPECT_LT(gained, kWidth * kHeight / 10);

    // The opposite double sweeps change from union to intersection half way, where both are the
    // right half of the tile.
    Shape sweep(239);
    const CxImage* frame = sweep.transition->StepIt(kFrames / 2);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(PixelAt(*frame, x, y), x < kWidth / 2 ? ColourA(x, y) : ColourB(x, y)) << x << "," << y;
}

TEST(RegionShapesTest, HeartDrawsItsRingsWithOrWithoutSoftEdge)
{
    Shape soft(new CTransitionHeart(2, 1, 0, 1, 1, 40));
    Shape hard(new CTransitionHeart(2, 0, 0, 1, 1, 40));
    for (int k : {0, kFrames / 2})
        EXPECT_TRUE(SamePixels(*soft.transition->StepIt(k), *hard.transition->StepIt(k))) << k;
}

TEST(SweepTest, SoftRingsWidenTheHandByAngle)
{
    // Id 149, a soft clock wipe from 12 o'clock with 6 steps: at frame 0 its outermost ring reaches
    // 0.04 of a turn (14.4 degrees) clockwise; 60 pixels from the centre, 10 degrees is inside, 20 not.
    Shape clock(149);
    EXPECT_EQ(clock.At(0, 120 + 10, 80 - 59), Shape::Mixed);
    EXPECT_EQ(clock.At(0, 120 + 20, 80 - 56), Shape::FromA);
    EXPECT_EQ(clock.At(0, 120 - 10, 80 - 59), Shape::FromA);
}

TEST(TiledShapesTest, EveryTileRunsTheShapeInItsOwnRectangle)
{
    // Points in tile fractions, as in the catalogue test, checked in every tile at frame q x N.
    struct Case {
        int id;
        int columns, rows;
        double q;
        double bx, by, ax, ay;
    };
    const Case cases[] = {
        {21, 8, 1, 0.5, 0.1, 0.5, 0.9, 0.5},  // bars from the left
        {25, 1, 8, 0.5, 0.5, 0.1, 0.5, 0.9},  // bars from the top
        {58, 4, 1, 0.5, 0.5, 0.5, 0.1, 0.5},  // vertical doors
        {63, 1, 4, 0.5, 0.5, 0.5, 0.5, 0.1},  // horizontal doors
        {7, 4, 3, 0.5, 0.5, 0.5, 0.02, 0.02}, // turning stars
        {172, 4, 3, 0.5, 0.5, 0.9, 0.1, 0.2}, // fans hinged at the top
        {196, 2, 2, 0.5, 0.5, 0.1, 0.1, 0.5}, // double fans opening from 12 and 6 o'clock
    };
    for (const Case& c : cases) {
        Shape shape(c.id);
        for (int column = 0; column < c.columns; ++column) {
            for (int row = 0; row < c.rows; ++row) {
                SCOPED_TRACE(testing::Message() << shape.Name() << " tile " << column << "," << row);
                const int left = kWidth * column / c.columns;
                const int top = kHeight * row / c.rows;
                const int w = kWidth * (column + 1) / c.columns - left;
                const int h = kHeight * (row + 1) / c.rows - top;
                const int k = static_cast<int>(c.q * kFrames);
                EXPECT_EQ(shape.At(k, left + static_cast<int>(c.bx * w), top + static_cast<int>(c.by * h)),
                          Shape::FromB);
                EXPECT_EQ(shape.At(k, left + static_cast<int>(c.ax * w), top + static_cast<int>(c.ay * h)),
                          Shape::FromA);
            }
        }
    }
}

TEST(ShapeLimitsTest, EmptyTilesAndAZeroSoftWidthDivideByNothing)
{
    // More tiles than pixels leave tiles of no width or height, which the zigzags divide by.
    for (int style = 0; style < 4; ++style) {
        TransitionFixture zigzag(new CTransitionZigzag(96, style, 1, 0, 8, 8, 40), 4, 4, kFrames);
        for (int k : {0, kFrames / 2, kFrames})
            EXPECT_NE(zigzag.transition->StepIt(k), nullptr);
    }
    // A soft width of 0 counts as 1: the sweeps divide their angular soft extension by it.
    Shape zero(new CTransitionSweep(149, 0, 1, 0, 1, 1, 0));
    Shape one(new CTransitionSweep(149, 0, 1, 0, 1, 1, 1));
    EXPECT_TRUE(SamePixels(*zero.transition->StepIt(10), *one.transition->StepIt(10)));
}

} // namespace
