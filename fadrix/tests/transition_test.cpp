// The transition framework, the cut, the cross-fade and the pushes.
#include <gtest/gtest.h>

#include <cstring>

#include "fadrix/transition_basic.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/picture_compare.h"
#include "testsupport/pictures.h"
#include "testsupport/scratch_folder.h"

using namespace testsupport;

namespace {

// Records what a transition paints.
class RecordingContext : public CxDrawContext {
public:
    // Stands in for a real drawing surface. Each call keeps the bitmap's size, both rectangles and
    // the raster operation, and it returns true so the transition treats the paint as done. The
    // tests then count the calls and check where each one drew.
    bool StretchBits(const CxBitmap& bitmap, const CxRect& src, const CxRect& dst, const CxDrawMode& mode) override
    {
        calls.push_back({bitmap.width, bitmap.height, src, dst, mode.rop});
        return true;
    }
    // One recorded paint request. The width and height are copied out of the bitmap, so the record
    // still holds after that bitmap changes or goes away.
    struct Call {
        int width, height;
        CxRect src, dst;
        uint32_t rop;
    };
    std::vector<Call> calls;
};

// A fixture that is different in every direction: red grows to the right, green downwards, and the
// top-left quarter is marked with blue.
Rgb Asymmetric(int x, int y, int w, int h)
{
    // Red runs from 0 in the first column to 255 in the last. For w = 16, x = 8 gives 8 * 255 / 15
    // = 136 and x = 15 gives 255. For a 16 x 8 picture the blue mark covers x < 4 and y < 2, so
    // any flip, mirror or shift of the picture changes some pixel.
    return {static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)),
            static_cast<uint8_t>(x < w / 4 && y < h / 4 ? 255 : 0)};
}

// Before any frame has been stepped, both forms of DrawCurrentFrame return 0 and paint nothing.
// Stepping without a size set still yields a 720 x 480, 24-bit output.
TEST(TransitionFrameworkTest, UnsizedStepRendersIntoDefaultFrame)
{
    CTransition transition;
    EXPECT_EQ(transition.GetBitmapTag(), -1);
    EXPECT_EQ(transition.GetTotalFrames(), 30);
    RecordingContext dc;
    EXPECT_EQ(transition.DrawCurrentFrame(dc), 0);
    EXPECT_EQ(transition.DrawCurrentFrame(dc, 10, 10), 0);
    EXPECT_TRUE(dc.calls.empty());
    CxImage* output = transition.StepIt(3);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->GetWidth(), 720u);
    EXPECT_EQ(output->GetHeight(), 480u);
    EXPECT_EQ(output->GetBpp(), 24u);
}

// Setting the same size again keeps the same output object and its bytes: the 77 written into it
// survives. A new width replaces the output with one of that width.
TEST(TransitionFrameworkTest, ResizingKeepsOrReplacesTheOutput)
{
    CTransition transition(12);
    transition.SetWidthHeight(64, 48);
    CxImage* output = transition.StepIt();
    output->GetBits()[0] = 77;
    transition.SetWidthHeight(64, 48);
    EXPECT_EQ(transition.StepIt(), output);
    EXPECT_EQ(transition.StepIt()->GetBits()[0], 77);
    transition.SetWidthHeight(32, 48);
    ASSERT_NE(transition.StepIt(), nullptr);
    EXPECT_EQ(transition.StepIt()->GetWidth(), 32u);
    // A size that cannot be made gives no output rather than a stale one.
    transition.SetWidthHeight(0, 48);
    EXPECT_EQ(transition.GetWidth(), 0);
}

// A frame count of 0 in the work parameter is raised to 1, while 12 is kept as given. The width is
// taken from the same record.
TEST(TransitionFrameworkTest, WorkParameterSetsSizeFramesAndClampsN)
{
    CTransitionNone transition(0);
    _tagTransWorkParam param;
    param.nWidth = 40;
    param.nHeight = 20;
    param.nTotalFrames = 0;
    transition.SetTransWorkParam(param);
    EXPECT_EQ(transition.GetWidth(), 40);
    EXPECT_EQ(transition.GetTotalFrames(), 1);
    param.nTotalFrames = 12;
    transition.SetTransWorkParam(param);
    EXPECT_EQ(transition.GetTotalFrames(), 12);
}

// Picture A already has the transition's size, so its buffer pointer is unchanged. B, at 80 x 10,
// is resampled in place to 40 x 20. A solid colour survives resampling, so the far corner still
// reads {4, 5, 6}.
TEST(TransitionFrameworkTest, SetImagesResamplesOnlyPicturesOfAnotherSize)
{
    CTransitionNone transition(0);
    transition.SetWidthHeight(40, 20);
    CxImage a = SolidPicture(40, 20, {1, 2, 3});
    CxImage b = SolidPicture(80, 10, {4, 5, 6});
    const uint8_t* bitsA = a.GetBits();
    transition.SetImages(&a, &b);
    EXPECT_EQ(a.GetBits(), bitsA);
    EXPECT_EQ(b.GetWidth(), 40u);
    EXPECT_EQ(b.GetHeight(), 20u);
    EXPECT_EQ(PixelAt(b, 39, 19), (Rgb{4, 5, 6}));
}

// A valid pair is set first, then a pair with a null B. The output is filled with 33 before frame
// 15 is stepped. A pixel that still reads 33 shows that the step wrote nothing into the output.
TEST(TransitionFrameworkTest, NullPicturesAreRefused)
{
    CTransitionAlphaBlend blend(1, 0, 0, 1, 1, 40);
    blend.SetWidthHeight(8, 4);
    CxImage a = SolidPicture(8, 4, {10, 10, 10});
    CxImage b = SolidPicture(8, 4, {200, 200, 200});
    blend.SetImages(&a, &b);
    blend.SetImages(&a, nullptr);
    CxImage* output = blend.StepIt();
    std::memset(output->GetBits(), 33, output->GetEffWidth() * output->GetHeight());
    blend.StepIt(15);
    EXPECT_EQ(PixelAt(*output, 0, 0), (Rgb{33, 33, 33}));
}

// Probe derives from CTransition only to reach CopyTransitionName. "Fade!" has five characters, so
// a size of 5 leaves no room for the terminator: the call returns 0 and leaves the buffer
// untouched. A size of 6 copies the name and returns 1.
TEST(TransitionFrameworkTest, CopyTransitionNameNeedsRoomForTheTerminator)
{
    struct Probe : CTransition {
        static int Copy(char* b, unsigned s, const char* n) { return CopyTransitionName(b, s, n); }
    };
    char buffer[6] = "xxxxx";
    EXPECT_EQ(Probe::Copy(buffer, 5, "Fade!"), 0);
    EXPECT_STREQ(buffer, "xxxxx");
    EXPECT_EQ(Probe::Copy(buffer, 6, "Fade!"), 1);
    EXPECT_STREQ(buffer, "Fade!");
    CTransition base;
    char name[100];
    EXPECT_EQ(base.GetTransitionName(name, sizeof name), 1);
    EXPECT_STREQ(name, "Transistion Base Class");
}

// Giving no size, or the transition's own 40 x 20, draws unscaled. Giving 80 x 60 stretches with
// SRCCOPY. Once a frame exists, DrawCurrentFrame returns 1 and draws again, which makes four
// recorded calls in all.
TEST(TransitionFrameworkTest, StepItDrawsUnscaledOrStretched)
{
    CTransitionNone transition(0);
    transition.SetWidthHeight(40, 20);
    RecordingContext dc;
    transition.StepIt(0, dc);
    transition.StepIt(0, dc, 40, 20);
    transition.StepIt(0, dc, 80, 60);
    EXPECT_EQ(transition.DrawCurrentFrame(dc, 80, 60), 1);
    ASSERT_EQ(dc.calls.size(), 4u);
    EXPECT_EQ(dc.calls[0].dst, (CxRect{0, 0, 40, 20}));
    EXPECT_EQ(dc.calls[1].dst, (CxRect{0, 0, 40, 20}));
    EXPECT_EQ(dc.calls[2].dst, (CxRect{0, 0, 80, 60}));
    EXPECT_EQ(dc.calls[2].rop, SRCCOPY);
    EXPECT_EQ(dc.calls[3].dst, (CxRect{0, 0, 80, 60}));
}

// The first frame, a middle one and one at 30 must each be a byte-exact copy of B. Picture A plays
// no part in any of them.
TEST(CutTest, ShowsPictureBForEveryFrame)
{
    CTransitionNone cut(0);
    cut.SetWidthHeight(16, 8);
    CxImage a = SolidPicture(16, 8, {255, 0, 0});
    CxImage b = MakePicture(16, 8, [](int x, int y) { return Asymmetric(x, y, 16, 8); });
    cut.SetImages(&a, &b);
    for (int k : {0, 1, 30})
        EXPECT_TRUE(SamePixels(*cut.StepIt(k), b)) << k;
    char name[100];
    cut.GetTransitionName(name, sizeof name);
    EXPECT_STREQ(name, "No Transition");
}

TEST(CrossFadeTest, RunsFromAToBThroughAnEvenMix)
{
    // A width of 10 pads every row (30 bytes to 32): the blend must honour the real stride.
    CTransitionAlphaBlend fade(1, 0, 0, 1, 1, 40);
    // The work parameter sets the size and the count of 10 frames in one call, so frame 5 is the
    // midpoint.
    _tagTransWorkParam param;
    param.nWidth = 10;
    param.nHeight = 6;
    param.nTotalFrames = 10;
    fade.SetTransWorkParam(param);
    CxImage a = MakePicture(10, 6, [](int x, int y) { return Asymmetric(x, y, 10, 6); });
    CxImage b = SolidPicture(10, 6, {0, 100, 254});
    fade.SetImages(&a, &b);
    EXPECT_TRUE(SamePixels(*fade.StepIt(0), a));
    const CxImage& mid = *fade.StepIt(5);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 10; ++x) {
            // mask 127: (127 B + 128 A) / 255, rounded.
            const Rgb pa = PixelAt(a, x, y);
            const Rgb pb = PixelAt(b, x, y);
            // Adding 127 before dividing by 255 rounds to the nearest value. For A = 255 and B = 0
            // this gives (0 + 32640 + 127) / 255 = 128. For A = 0 and B = 254 it gives 32385 / 255
            // = 127.
            auto mix = [](int va, int vb) { return static_cast<uint8_t>((127 * vb + 128 * va + 127) / 255); };
            EXPECT_EQ(PixelAt(mid, x, y), (Rgb{mix(pa.r, pb.r), mix(pa.g, pb.g), mix(pa.b, pb.b)})) << x << "," << y;
        }
    }
    EXPECT_TRUE(SamePixels(*fade.StepIt(10), b));
    // Frames past the end stay at B instead of wrapping the mask around.
    EXPECT_TRUE(SamePixels(*fade.StepIt(14), b));
    char name[100];
    fade.GetTransitionName(name, sizeof name);
    EXPECT_STREQ(name, "Alpha Blend");
}

// Frame 15 of 30 is compared with ffmpeg's blend filter at opacity 127/255, with B as the first
// input drawn over A. Each byte may differ by 1, because the two round differently. TopDownBgr
// turns both pictures into raw top-down BGR rows that ffmpeg can read as rawvideo.
TEST(CrossFadeTest, MiddleFrameMatchesFfmpegBlend)
{
    ScratchFolder folder;
    const int w = 64;
    const int h = 48;
    CxImage a = MakePicture(w, h, [&](int x, int y) { return Asymmetric(x, y, w, h); });
    CxImage b = MakePicture(w, h, [](int x, int y) {
        return Rgb{static_cast<uint8_t>((x * 7 + y * 3) % 256), static_cast<uint8_t>(255 - 4 * y), 90};
    });
    WriteBytes(folder / "a.rgb", TopDownBgr(a));
    WriteBytes(folder / "b.rgb", TopDownBgr(b));
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    // The mask of the middle frame is 127: B over A at 127/255.
    Ffmpeg(folder / "ref.rgb", {"-f",
                                "rawvideo",
                                "-pix_fmt",
                                "bgr24",
                                "-s",
                                size,
                                "-i",
                                (folder / "b.rgb").string(),
                                "-f",
                                "rawvideo",
                                "-pix_fmt",
                                "bgr24",
                                "-s",
                                size,
                                "-i",
                                (folder / "a.rgb").string(),
                                "-filter_complex",
                                "[0][1]blend=all_mode=normal:all_opacity=127/255",
                                "-f",
                                "rawvideo",
                                "-pix_fmt",
                                "bgr24"});
    // The reference is read back from ref.rgb. The sizes must match before the byte loop, or the
    // loop would index past the shorter buffer.
    const std::vector<uint8_t> reference = ReadBytes(folder / "ref.rgb");

    CTransitionAlphaBlend fade(1, 0, 0, 1, 1, 40);
    fade.SetWidthHeight(w, h);
    fade.SetTotalFrames(30);
    fade.SetImages(&a, &b);
    const std::vector<uint8_t> ours = TopDownBgr(*fade.StepIt(15));
    ASSERT_EQ(ours.size(), reference.size());
    for (size_t i = 0; i < ours.size(); ++i)
        ASSERT_LE(std::abs(ours[i] - reference[i]), 1) << "byte " << i;
}

// Both pictures store their own coordinates in red and green, and a tag in blue (1 for A, 2 for
// B). Every output pixel therefore shows which picture and which pixel it came from.
TEST(PushTest, SlidesThePicturesInEachDirection)
{
    const int w = 12;
    const int h = 8;
    const int n = 4;
    CxImage a = MakePicture(w, h, [](int x, int y) {
        return Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 1};
    });
    CxImage b = MakePicture(w, h, [](int x, int y) {
        return Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 2};
    });
    // Where pixel (x, y) of the output comes from at shift c: which picture and which pixel.
    struct Expect {
        int direction;
        const char* name;
        std::function<Rgb(int x, int y, int c)> source;
    };
    auto from = [](int x, int y, int picture) {
        return Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(picture)};
    };
    // In direction 0, B slides in from the left. With w = 12 and c = 3, output columns 0 to 2 come
    // from B columns 9 to 11, and column 3 onward comes from A column 0 onward.
    const Expect cases[] = {
        {0, "   Push - L. to R.",
         [&](int x, int y, int c) { return x < c ? from(w - c + x, y, 2) : from(x - c, y, 1); }},
        {1, "   Push - R. to L.",
         [&](int x, int y, int c) { return x < w - c ? from(x + c, y, 1) : from(x - (w - c), y, 2); }},
        {2, "   Push - Up to Down",
         [&](int x, int y, int c) { return y < c ? from(x, h - c + y, 2) : from(x, y - c, 1); }},
        {3, "   Push - Down to Up",
         [&](int x, int y, int c) { return y < h - c ? from(x, y + c, 1) : from(x, y - (h - c), 2); }},
    };
    for (const Expect& e : cases) {
        // The first argument is 259 plus the direction. The second argument alone chooses the
        // direction the test expects.
        CTransitionPush push(259 + e.direction, e.direction);
        push.SetWidthHeight(w, h);
        push.SetTotalFrames(n);
        push.SetImages(&a, &b);
        char name[100];
        push.GetTransitionName(name, sizeof name);
        EXPECT_STREQ(name, e.name);
        for (int k : {0, 1, n, n + 3}) {
            const int length = e.direction < 2 ? w : h;
            // The shift grows with the frame and is capped at the full length. With w = 12 and n =
            // 4: k = 1 gives c = 3, k = 4 gives 12, and k = 7 gives 21, capped to 12. A frame past
            // the end therefore shows all of B, and k = 0 shows all of A.
            const int c = std::min(length, length * k / n);
            const CxImage& out = *push.StepIt(k);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(PixelAt(out, x, y), e.source(x, y, c)) << e.name << " k=" << k << " at " << x << "," << y;
        }
    }
}

// Direction 7 is none of the four, so the name becomes "Push unknow". Stepping frame 2 leaves the
// output bytes exactly as the test filled them.
TEST(PushTest, UnknownDirectionLeavesTheOutputAlone)
{
    CTransitionPush push(259, 7);
    char name[100];
    push.GetTransitionName(name, sizeof name);
    EXPECT_STREQ(name, "Push unknow");
    push.SetWidthHeight(8, 4);
    CxImage a = SolidPicture(8, 4, {1, 1, 1});
    CxImage b = SolidPicture(8, 4, {2, 2, 2});
    push.SetImages(&a, &b);
    CxImage* output = push.StepIt();
    std::memset(output->GetBits(), 50, output->GetEffWidth() * 4);
    push.StepIt(2);
    EXPECT_EQ(PixelAt(*output, 3, 2), (Rgb{50, 50, 50}));
}

} // namespace
