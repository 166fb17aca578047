/*
 * Checks the menu's frame and button arithmetic: how the 768x576 template stage maps into the TV
 * frame with an optional crop percentage, the cropped still sizes, button rectangles and
 * neighbours, and thumbnail sizing and fitting.
 */
#include "orbelle/menu_geometry.h"
#include "orbelle/menu_thumbnail.h"

#include <gtest/gtest.h>

TEST(MenuGeometry, ShrinksTheTemplateFrameIntoTheTVFrameOnlyWhenCropping)
{
    // 10 % crop: 720 * 0.9 = 648 wide, 576 * 0.9 = 518.4 kept as 518, centred at ox (720 - 648) /
    // 2 = 36 and oy (576 - 518) / 2 = 29.
    const CMenuFrameGeometry crop = CMenuFrameGeometry::Make(720, 576, true, 10);
    EXPECT_EQ(crop.nWidth, 648);
    EXPECT_EQ(crop.nHeight, 518);
    EXPECT_EQ(crop.ox, 36);
    EXPECT_EQ(crop.oy, 29);
    // Stage coordinates map as 36 + 384 * 648 / 768 = 360.
    EXPECT_EQ(crop.X(384), 360);
    EXPECT_EQ(crop.Width(768), 648);

    // 93 % of 704 is 654.72: the width is rounded up to a multiple of 4.
    const CMenuFrameGeometry odd = CMenuFrameGeometry::Make(704, 480, true, 7);
    EXPECT_EQ(odd.nWidth, 656);
    EXPECT_EQ(odd.ox, 24);

    // Without cropping the whole 768x576 stage scales onto 720x480 with no offset.
    const CMenuFrameGeometry whole = CMenuFrameGeometry::Make(720, 480, false, 10);
    EXPECT_EQ(whole.X(768), 720);
    EXPECT_EQ(whole.Y(576), 480);
    EXPECT_EQ(whole.ox + whole.oy, 0);
}

TEST(MenuGeometry, CroppedStillSizes)
{
    struct Case {
        int w, h;
        bool bCrop;
        int nWidth, nHeight;
    } cases[] = {
        {704, 576, false, 704, 576},
        {352, 288, false, 352, 288},
        {704, 576, true, 636, 518},
        {352, 288, true, 316, 259},
    };
    // 10 % off 704x576 gives 636x518 and off 352x288 gives 316x259; uncropped sizes pass through
    // unchanged.
    for (const Case& c : cases) {
        int w = 0, h = 0;
        CroppedFrameSize(c.w, c.h, c.bCrop, 10, w, h);
        EXPECT_EQ(w, c.nWidth) << c.w;
        EXPECT_EQ(h, c.nHeight) << c.h;
    }
}

TEST(MenuGeometry, ButtonRectanglesStayInsideTheSafeAreaAndEven)
{
    // A 10x10 button at the origin is moved in to x0 4, y0 2.
    const CSubpictureButton corner = MakeSubpictureButton(0, 1, 0, 0, 10, 10, true);
    EXPECT_EQ(corner.x0, 4);
    EXPECT_EQ(corner.y0, 2);
    const CSubpictureButton edge = MakeSubpictureButton(0, 1, 700, 470, 100, 100, false);
    EXPECT_EQ(edge.x1, 716);
    EXPECT_EQ(edge.y1, 472);
    // With the last argument true the bottom edge is held at 568 instead of 472.
    const CSubpictureButton pal = MakeSubpictureButton(0, 1, 700, 470, 100, 100, true);
    EXPECT_EQ(pal.y1, 568);
    const CSubpictureButton odd = MakeSubpictureButton(0, 1, 100, 51, 20, 20, true);
    // From y 51 the edges land on the even values 48 and 72.
    EXPECT_EQ(odd.y0, 48);
    EXPECT_EQ(odd.y1, 72);
}

TEST(MenuGeometry, ButtonNeighbours)
{
    struct Case {
        int k, n, up, down;
    } cases[] = {
        {0, 1, 1, 1}, {0, 3, 1, 2}, {1, 3, 1, 3}, {2, 3, 2, 3}, {0, 2, 1, 2}, {1, 2, 1, 2},
    };
    // By the cases, up and left are max(k, 1) and down and right min(k + 2, n), names counting
    // from 1: the middle of three buttons has neighbours 1 and 3.
    for (const Case& c : cases) {
        const CSubpictureButton b = MakeSubpictureButton(c.k, c.n, 100, 100, 10, 10, true);
        EXPECT_EQ(b.name, c.k + 1);
        EXPECT_EQ(b.up, c.up) << c.k << " of " << c.n;
        EXPECT_EQ(b.left, c.up);
        EXPECT_EQ(b.down, c.down) << c.k << " of " << c.n;
        EXPECT_EQ(b.right, c.down);
    }
}

TEST(MenuGeometry, ThumbnailSizesAndFitting)
{
    // Thumbnails fit a 160x120 box keeping aspect: 3000x4000 becomes 120 high and 120 * 3 / 4 = 90
    // wide.
    EXPECT_EQ(ThumbnailSize(4000, 3000), (CxRect{0, 0, 160, 120}));
    EXPECT_EQ(ThumbnailSize(3000, 4000), (CxRect{0, 0, 90, 120}));
    EXPECT_EQ(ThumbnailSize(500, 500), (CxRect{0, 0, 120, 120}));

    struct Case {
        int w, h, W, H;
        CxRect fit;
    } cases[] = {
        {160, 120, 100, 100, {0, 12, 100, 87}}, // landscape: full width, centred vertically
        {160, 40, 100, 20, {10, 0, 90, 20}},    // too high at full width: full height instead
        {90, 120, 100, 100, {12, 0, 87, 100}},  // portrait: full height
        {120, 120, 50, 100, {0, 25, 50, 75}},   // too wide at full height: full width
    };
    // For 160x40 in 100x20, full width would be 25 high, too tall, so the height is 20 and width
    // 80, centred from x 10 to 90.
    for (const Case& c : cases)
        EXPECT_EQ(FitThumbnail(c.w, c.h, c.W, c.H), c.fit) << c.w << "x" << c.h << " in " << c.W << "x" << c.H;
}
