// The older step-by-step zoom/pan engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "fadrix/zoompan.h"
#include "mervail/mervail.h"
#include "testsupport/picture_compare.h"
#include "testsupport/pictures.h"

using namespace testsupport;

namespace {

// The window (x, y, w, h) of source, y counted from the first row in memory, resized to w x h as the
// engine must show it.
CxImage Window(const CxImage& source, int x, int y, int w, int h, int outW, int outH)
{
    // The expected frame: the window starts at memory row y, 3 * x bytes in, since pixels are 3
    // bytes. The source's stride is used for row steps. The window is resized linearly by outW / w
    // across and outH / h down, and the engine's frames must match this byte for byte.
    CxImage out;
    out.Create(static_cast<uint32_t>(outW), static_cast<uint32_t>(outH), 24);
    Zorv_ippiResize_8u_C3R(source.GetBits(static_cast<uint32_t>(y)) + 3 * x, ZorviSize{w, h},
                           static_cast<int>(source.GetEffWidth()), ZorviRect{0, 0, w, h}, out.GetBits(),
                           static_cast<int>(out.GetEffWidth()), ZorviSize{outW, outH}, static_cast<double>(outW) / w,
                           static_cast<double>(outH) / h, ZORVI_INTER_LINEAR);
    return out;
}

CxImage Gradient(int w, int h)
{
    // Red and green ramp across and down, and blue carries an x ^ y pattern. Windows that differ
    // by one pixel of offset or size therefore give different frames.
    return MakePicture(w, h, [=](int x, int y) {
        return Rgb{static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h),
                   static_cast<uint8_t>((x ^ y) & 0xff)};
    });
}

// Every test starts from a 120 x 90 output, with the mode, pan style and frame count given by the
// caller.
_tagZoomPanWorkParam Record(int mode, int style, int frames)
{
    _tagZoomPanWorkParam p;
    p.nWidth = 120;
    p.nHeight = 90;
    p.nZoomPanMode = mode;
    p.nPanStyle = style;
    p.nFrames = frames;
    p.bNoFilter = 1;
    return p;
}

// Bounce starts enabled, and the style table reports 11 entries. Index 7 is a diagonal pan with
// style 64, and index 12 is "Zoom In".
TEST(ZoomPanTest, StylesTableAndBounceDefault)
{
    EXPECT_EQ(CZoomPan::m_bEnableBounce, 1);
    EXPECT_EQ(CZoomPan::GetZoomPanModeStyleCount(), 11);
    EXPECT_STREQ(CZoomPan::GetZoomPanModeStyle(7)->szName, "Pan From Top Left to Bottom Right");
    EXPECT_EQ(CZoomPan::GetZoomPanModeStyle(7)->nPanStyle, 64);
    EXPECT_STREQ(CZoomPan::GetZoomPanModeStyle(12)->szName, "Zoom In");
}

// srand(3) makes the 200 draws the same on every run. No draw may repeat the pair just drawn, and
// across all draws the modes seen are exactly 1, 2 and 4.
TEST(ZoomPanTest, RandomTypeNeverRepeatsThePreviousPair)
{
    std::srand(3);
    int lastMode = -1;
    int lastStyle = -1;
    std::set<int> modes;
    for (int i = 0; i < 200; ++i) {
        int mode = 0;
        int style = 0;
        CZoomPan::GetRandomType(mode, style);
        ASSERT_FALSE(mode == lastMode && style == lastStyle);
        modes.insert(mode);
        lastMode = mode;
        lastStyle = style;
    }
    EXPECT_EQ(modes, (std::set<int>{1, 2, 4}));
}

// A source smaller than the frame is resized in place, each side to 118 % of the frame, rounded
// down. 768 * 1.18 = 906.24 gives 906, and 576 * 1.18 = 679.68 gives 679.
TEST(ZoomPanTest, SmallSourceIsEnlargedTo118PercentOfTheFrame)
{
    CxImage source = Gradient(100, 100);
    CZoomPan engine;
    _tagZoomPanWorkParam p = Record(1, 0, 10);
    p.nWidth = 768;
    p.nHeight = 576;
    engine.SetZoomPanWorkParam(p);
    engine.SetOrgXImage(&source);
    EXPECT_EQ(source.GetWidth(), 906u);
    EXPECT_EQ(source.GetHeight(), 679u);
}

TEST(ZoomPanTest, DiagonalPanStartsAtTheOriginAndMovesBothWays)
{
    // Style 16 from offset (0, 0) towards (rx, ry) = 18 % of the source.
    CxImage source = Gradient(200, 150);
    CZoomPan engine;
    engine.SetZoomPanWorkParam(Record(4, 16, 10));
    engine.SetOrgXImage(&source);
    // With rx = 36 and ry = 27 the window is 164 x 123. Step 1 gives offset (3, 2), from 3.6 and
    // 2.7. Step 3 gives (10, 8), from 10.8 and 8.1.
    const double rx = 200 * 18 * 0.01;
    const double ry = 150 * 18 * 0.01;
    for (int step = 1; step <= 3; ++step) {
        const CxImage* frame = engine.StepIt(step);
        ASSERT_NE(frame, nullptr);
        const int x = static_cast<int>(step * rx / 10);
        const int y = static_cast<int>(step * ry / 10);
        EXPECT_TRUE(
            SamePixels(*frame, Window(source, x, y, static_cast<int>(200 - rx), static_cast<int>(150 - ry), 120, 90)))
            << step;
    }
}

TEST(ZoomPanTest, ZoomOutReachesTheWholeSourceAtStepN)
{
    CxImage source = Gradient(200, 150);
    CZoomPan engine;
    engine.SetZoomPanWorkParam(Record(2, 0, 8));
    engine.SetOrgXImage(&source);
    const int r = static_cast<int>(150 * 18 * 0.005); // 13
    const CxImage first = *engine.StepIt(1);
    // r = 13, so x1 = int(13 - 1.6875) = 11. The first frame is the 178 x 128 window at (11, 11).
    // By step 8 the window has grown to the whole 200 x 150 source.
    const int x1 = static_cast<int>(r - 13.5 / 8);
    EXPECT_TRUE(SamePixels(first, Window(source, x1, x1, 200 - 2 * x1, 150 - 2 * x1, 120, 90)));
    const CxImage* last = nullptr;
    for (int step = 2; step <= 8; ++step)
        last = engine.StepIt(step);
    EXPECT_TRUE(SamePixels(*last, Window(source, 0, 0, 200, 150, 120, 90)));
}

TEST(ZoomPanTest, ZoomInDriftsOnceShrunkByItsRange)
{
    // Bounce is a static shared by all engines, so it is set here to keep this test independent of
    // the others.
    CZoomPan::EnableBounce(1);
    CxImage source = Gradient(200, 150);
    CZoomPan engine;
    engine.SetZoomPanWorkParam(Record(1, 0, 4));
    engine.SetOrgXImage(&source);
    const double r = 150 * 18 * 0.005; // 13.5
    const CxImage* frame = nullptr;
    for (int step = 1; step <= 4; ++step)
        frame = engine.StepIt(step);
    // After 4 of 4 steps the window is inset by int(13.5) = 13 on each side, which gives 174 x 124
    // at (13, 13).
    const int x = static_cast<int>(r);
    const CxImage shrunk = *frame;
    EXPECT_TRUE(SamePixels(shrunk, Window(source, x, x, 200 - 2 * x, 150 - 2 * x, 120, 90)));
    // Drifting now: the window keeps its shrunk size but moves by a quarter of the range a step.
    EXPECT_FALSE(SamePixels(*engine.StepIt(5), shrunk));
}

// A frame needs a source. There is none before SetOrgXImage and none again after it is given null.
TEST(ZoomPanTest, WithoutSourceThereIsNoFrame)
{
    CZoomPan engine;
    EXPECT_EQ(engine.StepIt(1), nullptr);
    CxImage source = Gradient(200, 150);
    engine.SetZoomPanWorkParam(Record(4, 2, 10));
    engine.SetOrgXImage(&source);
    EXPECT_NE(engine.StepIt(1), nullptr);
    engine.SetOrgXImage(nullptr);
    EXPECT_EQ(engine.StepIt(2), nullptr);
}

} // namespace
