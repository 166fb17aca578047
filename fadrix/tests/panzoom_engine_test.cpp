// The pan/zoom engines: geometry against a marked picture, ffmpeg's scaler as reference, the box
// filter's mask sizes and the failure cases.
#include <gtest/gtest.h>

#include <memory>

#include "fadrix/panzoom_engines.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/picture_compare.h"
#include "testsupport/pictures.h"
#include "testsupport/scratch_folder.h"

using namespace testsupport;

namespace {

// Grey picture with a red square whose centre is at (mx, my), y counted from the top.
CxImage Marked(int w, int h, int mx, int my)
{
    return MakePicture(w, h, [=](int x, int y) {
        return std::abs(x - mx) <= 3 && std::abs(y - my) <= 3 ? Rgb{255, 0, 0} : Rgb{40, 40, 40};
    });
}

struct Point {
    double x, y;
};

// Centre of the red pixels, y counted from the top.
Point RedCentre(const CxImage& image)
{
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < static_cast<int>(image.GetHeight()); ++y)
        for (int x = 0; x < static_cast<int>(image.GetWidth()); ++x)
            if (PixelAt(image, x, y).r > 150) {
                sx += x;
                sy += y;
                ++n;
            }
    return n > 0 ? Point{sx / n, sy / n} : Point{-1, -1};
}

_tagPanZoomWorkParamEx Param(CxImage* source, int w, int h, int frames)
{
    _tagPanZoomWorkParamEx p;
    p.nWidth = w;
    p.nHeight = h;
    p.nFrames = frames;
    p.bFilterBox = 0;
    p.bFilterOrgImage = 0;
    p.pOrgXImage = source;
    return p;
}

using EngineFactory = std::unique_ptr<CPanZoomEx> (*)();
struct Engine {
    const char* name;
    EngineFactory make;
};
const Engine kEngines[] = {
    {"IPP", [] { return std::unique_ptr<CPanZoomEx>(new CPanZoomExIPP); }},
    {"GDIPlus", [] { return std::unique_ptr<CPanZoomEx>(new CPanZoomExGDIPlus); }},
};

TEST(PanZoomEngineTest, MotionGoesTheWayItsSignSays)
{
    // Output 200 x 100 from a source of the same size, marker above and left of the centre.
    struct Case {
        const char* name;
        double x, y, zoom, rotate;
        Point expected; // where the marker at (60, 30) should end up
    };
    // The IPP frame is laid out 202 x 102 and shows its middle, so shifts are of that size.
    const Case cases[] = {
        {"still", 0, 0, 100, 0, {60, 30}},       {"right", 10, 0, 100, 0, {80, 30}}, {"down", 0, 20, 100, 0, {60, 50}},
        {"zoom", 0, 0, 200, 0, {20, 10}},        // twice as far from the centre (100, 50)
        {"clockwise", 0, 0, 100, 90, {120, 10}}, // (-40, -20) from the centre turns to (20, -40)
    };
    for (const Engine& engine : kEngines) {
        for (const Case& c : cases) {
            CxImage source = Marked(200, 100, 60, 30);
            std::unique_ptr<CPanZoomEx> pz = engine.make();
            _tagPanZoomWorkParamEx p = Param(&source, 200, 100, 10);
            p.dBeginX = p.dEndX = c.x;
            p.dBeginY = p.dEndY = c.y;
            p.dBeginZoom = p.dEndZoom = c.zoom;
            p.dBeginRotate = p.dEndRotate = c.rotate;
            pz->SetPanZoomExWorkParam(p);
            const CxImage* frame = pz->StepIt(4);
            ASSERT_NE(frame, nullptr) << engine.name;
            const Point got = RedCentre(*frame);
            EXPECT_NEAR(got.x, c.expected.x, 1.6) << engine.name << " " << c.name;
            EXPECT_NEAR(got.y, c.expected.y, 1.6) << engine.name << " " << c.name;
        }
    }
}

TEST(PanZoomEngineTest, NoneFrameMatchesFfmpegBilinearScaleAndCrop)
{
    // A photo-like source: the warp samples bilinearly at pixel points, so the hard edges of a bare
    // test card would measure aliasing rather than geometry and colour.
    ScratchFolder folder;
    Ffmpeg(folder / "src.rgb", {"-f", "lavfi", "-i", "testsrc2=size=640x426", "-frames:v", "1", "-vf",
                                "gblur=sigma=1.5", "-pix_fmt", "bgr24", "-f", "rawvideo"});
    Ffmpeg(folder / "ref.rgb",
           {"-f", "rawvideo", "-pix_fmt", "bgr24", "-s", "640x426", "-i", (folder / "src.rgb").string(), "-vf",
            "scale=322:242:flags=bilinear,crop=320:240:1:1", "-f", "rawvideo", "-pix_fmt", "bgr24"});
    const std::vector<uint8_t> raw = ReadBytes(folder / "src.rgb");
    ASSERT_EQ(raw.size(), 640u * 426 * 3);
    CxImage source = MakePicture(640, 426, [&](int x, int y) {
        const uint8_t* p = &raw[(static_cast<size_t>(y) * 640 + x) * 3];
        return Rgb{p[2], p[1], p[0]};
    });
    CPanZoomExIPP pz;
    pz.SetPanZoomExWorkParam(Param(&source, 320, 240, 25));
    const double psnr = Psnr(TopDownBgr(*pz.StepIt(0)), ReadBytes(folder / "ref.rgb"));
    EXPECT_GE(psnr, 35) << psnr;
}

TEST(PanZoomEngineTest, FramesDependOnlyOnTheirNumber)
{
    CxImage source = Marked(160, 120, 50, 40);
    _tagPanZoomWorkParamEx p = Param(&source, 160, 120, 10);
    int moves = 0;
    CPanZoomEx::GetPanZoomType_PresetValue(15, moves, p); // zoom in towards the bottom right
    CPanZoomExIPP pz;
    pz.SetPanZoomExWorkParam(p);
    const CxImage first = *pz.StepIt(7);
    pz.StepIt(2);
    pz.StepIt(9);
    EXPECT_TRUE(SamePixels(*pz.StepIt(7), first));

    // Frame N is the end state; frame N + 10 continues the motion as far again.
    auto still = [&](double x, double y, double zoom) {
        _tagPanZoomWorkParamEx q = p;
        q.dBeginX = q.dEndX = x;
        q.dBeginY = q.dEndY = y;
        q.dBeginZoom = q.dEndZoom = zoom;
        CPanZoomExIPP engine;
        engine.SetPanZoomExWorkParam(q);
        return *engine.StepIt(3);
    };
    EXPECT_GE(Psnr(TopDownBgr(*pz.StepIt(10)), TopDownBgr(still(p.dEndX, p.dEndY, p.dEndZoom))), 45);
    EXPECT_GE(Psnr(TopDownBgr(*pz.StepIt(20)), TopDownBgr(still(2 * p.dEndX, 2 * p.dEndY, 160))), 45);
}

TEST(PanZoomEngineTest, EqualNonZeroRotationsStillTurnEveryFrame)
{
    CxImage source = Marked(200, 100, 60, 30);
    _tagPanZoomWorkParamEx p = Param(&source, 200, 100, 10);
    p.dBeginRotate = p.dEndRotate = 180;
    CPanZoomExIPP pz;
    pz.SetPanZoomExWorkParam(p);
    // The turn is about (W' / 2, H' / 2) in memory rows, half a pixel below the picture's middle
    // row: (60, 30) lands on (140, 68).
    const Point got = RedCentre(*pz.StepIt(5));
    EXPECT_NEAR(got.x, 140, 1.1);
    EXPECT_NEAR(got.y, 68, 1.1);
}

TEST(PanZoomEngineTest, MissingSourceOrNoFramesGiveNoImage)
{
    CPanZoomExIPP empty;
    empty.SetPanZoomExWorkParam(Param(nullptr, 64, 48, 10));
    EXPECT_EQ(empty.StepIt(0), nullptr);
    EXPECT_EQ(empty.StepIt(3), nullptr);

    CxImage source = Marked(64, 48, 10, 10);
    CPanZoomExIPP still;
    still.SetPanZoomExWorkParam(Param(&source, 64, 48, 0));
    ASSERT_NE(still.StepIt(0), nullptr);
    EXPECT_EQ(still.StepIt(0)->GetWidth(), 64u);
    EXPECT_EQ(still.StepIt(1), nullptr);
}

TEST(PanZoomEngineTest, BoxFilterMaskGrowsWithThePicture)
{
    struct Case {
        int w, h, mask;
    };
    for (const Case& c : {Case{2304, 1000, 7}, Case{1000, 1728, 7}, Case{1612, 1000, 5}, Case{1611, 1208, 3}}) {
        // One white pixel on black spreads into a mask-sized square.
        CxImage image = MakePicture(c.w, c.h, [](int x, int y) {
            return x == 500 && y == 500 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        });
        CPanZoomEx::FilterBoxXImage(image);
        int spread = 0;
        for (int x = 490; x <= 510; ++x)
            spread += PixelAt(image, x, 500).r > 0;
        EXPECT_EQ(spread, c.mask) << c.w << "x" << c.h;
        EXPECT_EQ(PixelAt(image, 500, 500).r, (255 + c.mask * c.mask / 2) / (c.mask * c.mask)) << c.w << "x" << c.h;
    }
}

TEST(PanZoomEngineTest, StillIppiEngineReturnsTheFittedPicture)
{
    CxImage source = Marked(100, 100, 20, 20);
    _tagPanZoomWorkParamEx p = Param(&source, 200, 100, 10);
    p.bMoving = 0;
    p.dEndX = 50; // ignored while the record is still
    CPanZoomExIPPI pz;
    pz.SetPanZoomExWorkParam(p);
    const CxImage first = *pz.StepIt(0);
    EXPECT_TRUE(SamePixels(*pz.StepIt(5), first));
    // Fitted: 100 x 100 scaled to 100 x 100 in the middle of the 200-wide frame, background around.
    EXPECT_EQ(PixelAt(first, 10, 50), (Rgb{0, 0, 0}));
    const Point marker = RedCentre(first);
    EXPECT_NEAR(marker.x, 70, 1.6);
    EXPECT_NEAR(marker.y, 20, 1.6);
}

TEST(PanZoomEngineTest, IppiModesMoveTheWayTheirSignsSay)
{
    // Each combination of zoom, turn and pan takes its own path through resize, rotate and shift.
    struct Case {
        const char* name;
        Point marker;
        double endX, endY, endZoom, endRotate;
        Point expected; // where the marker is in frame 10 of 10
    };
    const Case cases[] = {
        {"pan", {60, 30}, 10, 20, 100, 0, {80, 50}},
        {"zoom", {60, 30}, 0, 0, 200, 0, {20, 10}},
        {"zoom and pan", {60, 30}, 10, 20, 200, 0, {40, 30}},
        {"turn", {60, 30}, 0, 0, 100, 90, {120, 10}},
        {"turn and pan", {60, 30}, 10, 20, 100, 90, {140, 30}},
        {"zoom and turn", {80, 40}, 0, 0, 200, 90, {120, 10}},
        {"zoom, turn and pan", {80, 40}, 10, 20, 200, 90, {140, 30}},
    };
    for (const Case& c : cases) {
        CxImage source = Marked(200, 100, static_cast<int>(c.marker.x), static_cast<int>(c.marker.y));
        _tagPanZoomWorkParamEx p = Param(&source, 200, 100, 10);
        p.dEndX = c.endX;
        p.dEndY = c.endY;
        p.dEndZoom = c.endZoom;
        p.dEndRotate = c.endRotate;
        CPanZoomExIPPI pz;
        pz.SetPanZoomExWorkParam(p);
        const Point got = RedCentre(*pz.StepIt(10));
        EXPECT_NEAR(got.x, c.expected.x, 1.6) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1.6) << c.name;
    }
}

} // namespace
