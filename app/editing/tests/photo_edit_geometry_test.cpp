#include "editing/photo_edit_geometry.h"

#include <gtest/gtest.h>

namespace {

using namespace editing;

TEST(CaptionPlacement, SixthCaptionLandsAt150AndEachAxisWrapsTo50)
{
    QPoint pt(50, 50);
    for (int i = 0; i < 5; ++i)
        pt = NextCaptionPosition(pt);
    EXPECT_EQ(pt, QPoint(150, 150));
    EXPECT_EQ(NextCaptionPosition({690, 100}), QPoint(710, 120));
    EXPECT_EQ(NextCaptionPosition({710, 100}).x(), 50);
    EXPECT_EQ(NextCaptionPosition({100, 490}).y(), 510);
    EXPECT_EQ(NextCaptionPosition({100, 510}).y(), 50);
}

TEST(ClipArtPlacement, RepeatedDropsStep20AndWrapTo35NearTheEdges)
{
    const QSize client(200, 140);
    EXPECT_EQ(NextDropPosition({40, 40}, client), QPoint(60, 60));
    EXPECT_EQ(NextDropPosition({60, 60}, client), QPoint(80, 35));  // y reached 140 - 60
    EXPECT_EQ(NextDropPosition({120, 40}, client), QPoint(35, 60)); // x reached 200 - 60
}

TEST(CaptionResize, ACornerDragChangesTheSizeOnePointWithin8To180)
{
    // In a 100 x 50 box at size 20 a point is 5 pixels across and 2.5 down.
    const QRect box(100, 100, 100, 50);
    struct Case {
        int nSize, nHandle;
        QRect bound;
        QPoint mouse;
        int nExpected;
    } cases[] = {
        {20, 5, box, {210, 150}, 21},                     // beyond the bottom-right corner: larger
        {20, 5, box, {190, 150}, 19},                     // inside: smaller
        {20, 5, box, {202, 151}, 20},                     // under half a point from both edges: unchanged
        {20, 1, box, {95, 110}, 21},                      // left of the top-left corner
        {20, 4, box, {100, 300}, 19},                     // a side handle looks across only: inside
        {20, 2, box, {300, 90}, 21},                      // above the top side
        {180, 5, {100, 100, 900, 450}, {1100, 600}, 180}, // never above 180
        {8, 5, {100, 100, 40, 20}, {110, 110}, 8},        // never below 8
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepCaptionSize(c.nSize, c.nHandle, c.bound, c.mouse), c.nExpected)
            << c.nSize << " handle " << c.nHandle << " at " << c.mouse.x() << "," << c.mouse.y();
}

TEST(CaptionResize, TheOppositeCornerOrEdgeStays)
{
    const QRect old(100, 100, 100, 50);
    const QSize grown(110, 56);
    EXPECT_EQ(KeepOppositeEdge(1, old, grown), QPoint(90, 94));   // bottom-right stays
    EXPECT_EQ(KeepOppositeEdge(5, old, grown), QPoint(100, 100)); // top-left stays
    EXPECT_EQ(KeepOppositeEdge(3, old, grown), QPoint(100, 94));  // bottom-left stays
    EXPECT_EQ(KeepOppositeEdge(6, old, grown), QPoint(95, 100));  // top stays, centred across
}

TEST(PictureResize, AtLeastTenPixelsAndNeverPastTheDisplay)
{
    const QRect display(0, 0, 400, 300);
    const QRect box(100, 100, 80, 40);
    // Dragging the right side far left leaves 10 pixels.
    EXPECT_EQ(ResizePictureRect(box, 4, {0, 120}, display, 2.0), QRect(100, 100, 10, 40));
    // Dragging the top far down leaves 10 pixels.
    EXPECT_EQ(ResizePictureRect(box, 2, {140, 500}, display, 2.0), QRect(100, 130, 80, 10));
    // A corner keeps the aspect: the bottom follows the width.
    EXPECT_EQ(ResizePictureRect(box, 5, {220, 130}, display, 2.0), QRect(100, 100, 120, 60));
    // Past the display's right edge the side stops there.
    EXPECT_EQ(ResizePictureRect(box, 4, {900, 120}, display, 2.0), QRect(100, 100, 300, 40));
}

TEST(DisplayRect, TheTVAspectCentredInTheClient)
{
    EXPECT_EQ(GetDisplayRect({0, 0, 800, 300}, 1), QRect(200, 0, 399, 300));
    EXPECT_EQ(GetDisplayRect({0, 0, 800, 300}, 2), QRect(133, 0, 533, 300));
    EXPECT_EQ(GetDisplayRect({0, 0, 400, 600}, 2), QRect(0, 187, 400, 225));
}

TEST(PanZoomSliders, RotationIsTheValuePlusHalfTruncatedPlus360)
{
    EXPECT_EQ(RotationSliderPos(-10.7), 350);
    EXPECT_EQ(RotationSliderPos(-360), 1);
    EXPECT_EQ(RotationSliderPos(360), 720);
    EXPECT_EQ(ZoomSliderPos(99.5), 100);
}

TEST(Letterbox, OnlyPicturesOfAnotherAspectAreBoxedAndTheUnitStopsAt256)
{
    EXPECT_EQ(LetterboxSize({1000, 1000}, 1), QSize(1024, 768));
    EXPECT_FALSE(LetterboxSize({1024, 768}, 1).isValid());
    EXPECT_EQ(LetterboxSize({400, 300}, 2), QSize(528, 297));
    EXPECT_FALSE(LetterboxSize({1600, 900}, 2).isValid());
}

TEST(ClipArtSize, APictureIsFittedIntoThe120Box)
{
    EXPECT_EQ(FitIntoBox({50, 200}, 120).size(), QSize(30, 120));
    // A picture smaller than the box keeps its size, centred.
    EXPECT_EQ(FitIntoBox({60, 30}, 120), QRect(30, 45, 60, 30));
    EXPECT_EQ(FitIntoBox({300, 150}, 120), QRect(0, 30, 120, 60));
}

TEST(PicturePlacement, APictureIsScaledToFitOrFillTheDisplay)
{
    const QRect display(10, 0, 400, 300);
    EXPECT_EQ(PlacePicture(display, {200, 200}, false), QRect(60, 0, 300, 300));
    EXPECT_EQ(PlacePicture(display, {200, 200}, true), QRect(10, -50, 400, 400));
    EXPECT_EQ(PlacePicture(display, {1600, 1200}, false), display);
}

} // namespace
