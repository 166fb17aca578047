/*
 * Tests the resize primitives for placement, interpolation and argument checking. A PSNR
 * comparison with swscale's bilinear scaling covers shrinking and enlarging a photo-like picture.
 * Flat pictures then show which source rectangle is read and which destination pixels are written.
 * They also show that nearest-pixel mode copies whole pixels, that a four-channel resize keeps the
 * destination's alpha, and where ResizeCenter places a picture. Error cases must return their
 * status and leave the destination untouched.
 */
#include <gtest/gtest.h>

#include "mervail/image.h"
#include "support.h"

namespace mervail_test {
namespace {

// swscale's bilinear scaling on planar red-green-blue (so that no colour conversion comes in).
Picture ScaleWithFfmpeg(const ScratchFolder& folder, const Picture& picture, int w, int h)
{
    // The picture goes out as packed raw rgb24 for ffmpeg to read.
    WriteBytes(folder / "in.rgb", picture.Packed());
    const std::string inSize = std::to_string(picture.width) + "x" + std::to_string(picture.height);
    const std::string scale = "format=gbrp,scale=" + std::to_string(w) + ":" + std::to_string(h) +
                              ":flags=bilinear+accurate_rnd+full_chroma_int";
    // Scaling through gbrp keeps the work in RGB; the planes come back in green, blue, red order.
    Ffmpeg(folder / "out.gbr", {"-f", "rawvideo", "-pix_fmt", "rgb24", "-s", inSize, "-i", (folder / "in.rgb").string(),
                                "-vf", scale, "-f", "rawvideo", "-pix_fmt", "gbrp"});
    // Planes of green, blue, red back to interleaved red, green, blue.
    const std::vector<std::uint8_t> planes = ReadBytes(folder / "out.gbr");
    const std::size_t plane = static_cast<std::size_t>(w) * h;
    // A file of any other size means ffmpeg produced something else, and throwing fails the test
    // instead of reading past the buffer.
    if (planes.size() != 3 * plane) {
        throw std::runtime_error("ffmpeg wrote a picture of the wrong size");
    }
    Picture out(w, h, 3);
    for (std::size_t i = 0; i < plane; ++i) {
        // Red comes from the third plane, green from the first and blue from the second.
        out.bytes[3 * i] = planes[2 * plane + i];
        out.bytes[3 * i + 1] = planes[i];
        out.bytes[3 * i + 2] = planes[plane + i];
    }
    return out;
}

struct ScaleCase {
    friend void PrintTo(const ScaleCase& c, std::ostream* os)
    {
        *os << c.srcWidth << "x" << c.srcHeight << " to " << c.dstWidth << "x" << c.dstHeight;
    }
    int srcWidth, srcHeight, dstWidth, dstHeight;
};

class ResizeAgainstFfmpeg : public testing::TestWithParam<ScaleCase> {};

TEST_P(ResizeAgainstFfmpeg, AgreesWithSwscaleBilinear)
{
    const ScaleCase c = GetParam();
    ScratchFolder folder;
    // Padded rows: the primitive must follow the step, not 3 x width.
    const Picture photo = MakePhoto(folder, c.srcWidth, c.srcHeight, 5);
    // Destination rows are padded by 3 bytes, so its step differs from 3 * width.
    Picture ours(c.dstWidth, c.dstHeight, 3, 3);
    // The factors are destination over source on each axis, for example 240 / 1000 = 0.24 and 160
    // / 666 = 0.24.
    ASSERT_EQ(zorvStsNoErr,
              Zorv_ippiResize_8u_C3R(photo.bytes.data(), photo.Size(), photo.step, photo.Rect(), ours.bytes.data(),
                                     ours.step, ours.Size(), static_cast<double>(c.dstWidth) / c.srcWidth,
                                     static_cast<double>(c.dstHeight) / c.srcHeight, ZORVI_INTER_LINEAR));
    const Picture theirs = ScaleWithFfmpeg(folder, photo, c.dstWidth, c.dstHeight);
    // Both pictures are compared as packed pixel bytes and must reach 35 dB.
    EXPECT_GE(Psnr(ours.Packed(), theirs.Packed()), 35.0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeAgainstFfmpeg,
                         testing::Values(ScaleCase{1000, 666, 240, 160},  // a photo to a frame, 4 x
                                         ScaleCase{768, 576, 720, 480},   // a menu page to NTSC
                                         ScaleCase{200, 150, 500, 375})); // enlarging

// Four flat quadrants, so that where each destination pixel reads from is plain to see.
Picture Quadrants(int w, int h)
{
    Picture p(w, h, 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // 40 * (1 + right + 2 * lower) gives 40 top left, 80 top right, 120 bottom left and
            // 160 bottom right.
            const std::uint8_t v = static_cast<std::uint8_t>(40 * (1 + (x >= w / 2) + 2 * (y >= h / 2)));
            std::fill(p.At(x, y), p.At(x, y) + 3, v);
        }
    }
    return p;
}

TEST(Resize, ReadsOnlyItsRectangle)
{
    // The lower right quadrant alone, enlarged and shrunk: no pixel of the others bleeds in.
    const Picture source = Quadrants(40, 20);
    for (double factor : {0.3, 1.0, 2.5}) {
        // x, y, width, height: the lower right quadrant, starting at (20, 10).
        const ZorviRect quadrant{20, 10, 20, 10};
        // 0.3 gives a 6 x 3 destination, 1.0 gives 20 x 10 and 2.5 gives 50 x 25.
        Picture out(static_cast<int>(20 * factor), static_cast<int>(10 * factor), 3);
        ASSERT_EQ(zorvStsNoErr,
                  Zorv_ippiResize_8u_C3R(source.bytes.data(), source.Size(), source.step, quadrant, out.bytes.data(),
                                         out.step, out.Size(), factor, factor, ZORVI_INTER_LINEAR));
        // Every byte must be 160; a blend with 40, 80 or 120 from another quadrant would lower it.
        for (std::uint8_t v : out.bytes) {
            ASSERT_EQ(160, v) << "factor " << factor;
        }
    }
}

TEST(Resize, NearestPixelPicksWholePixels)
{
    Picture source(3, 1, 1);
    source.bytes = {10, 20, 30};
    Picture out(6, 2, 1);
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiResize_8u_C1R(source.bytes.data(), source.Size(), source.step, source.Rect(),
                                                   out.bytes.data(), out.step, out.Size(), 2.0, 2.0, ZORVI_INTER_NN));
    // Each source pixel fills a 2 x 2 block, so row 0 reads 10, 10, 20, 20, 30, 30 and row 1
    // repeats it.
    EXPECT_EQ((std::vector<std::uint8_t>{10, 10, 20, 20, 30, 30, 10, 10, 20, 20, 30, 30}), out.bytes);
}

TEST(Resize, FourChannelsKeepTheDestinationsAlpha)
{
    // Every source byte is 200, alpha included; every destination byte starts at 7.
    Picture source(4, 4, 4, 0, 200);
    Picture out(8, 8, 4, 0, 7);
    ASSERT_EQ(zorvStsNoErr,
              Zorv_ippiResize_8u_AC4R(source.bytes.data(), source.Size(), source.step, source.Rect(), out.bytes.data(),
                                      out.step, out.Size(), 2.0, 2.0, ZORVI_INTER_LINEAR));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* p = out.At(x, y);
            // The colour channels take the source's 200, while alpha keeps the destination's 7
            // rather than the source's 200.
            ASSERT_EQ((std::vector<std::uint8_t>{200, 200, 200, 7}), std::vector<std::uint8_t>(p, p + 4));
        }
    }
}

TEST(Resize, WritesOnlyWhatTheScaledPictureCovers)
{
    // 10 pixels at factor 1.5 cover 15 of the 20 destination columns; the rest keep their values.
    Picture source(10, 2, 1, 0, 90);
    Picture out(20, 2, 1, 0, 1);
    ASSERT_EQ(zorvStsNoErr,
              Zorv_ippiResize_8u_C1R(source.bytes.data(), source.Size(), source.step, source.Rect(), out.bytes.data(),
                                     out.step, out.Size(), 1.5, 1.0, ZORVI_INTER_LINEAR));
    for (int x = 0; x < 20; ++x) {
        // Row 1 is checked: 10 * 1.5 = 15 columns are written, so columns 15 to 19 keep 1.
        EXPECT_EQ(x < 15 ? 90 : 1, out.Row(1)[x]) << "column " << x;
    }
}

struct CentreCase {
    friend void PrintTo(const CentreCase& c, std::ostream* os)
    {
        *os << "factor " << c.factor << " about " << c.xCenter << "," << c.yCenter;
    }
    double factor;
    // A point in source coordinates that must land on the destination's middle, (30, 30) in a 60 x
    // 60 picture.
    double xCenter, yCenter;
    ZorviRect covered; // the destination pixels the picture lands on
};

class ResizeCenterPlacement : public testing::TestWithParam<CentreCase> {};

TEST_P(ResizeCenterPlacement, PutsTheCentreInTheMiddle)
{
    const CentreCase c = GetParam();
    // A flat 40 x 20 picture of 200 with 1 byte of padding; the 60 x 60 destination starts at 9
    // throughout.
    const Picture source(40, 20, 3, 1, 200);
    Picture out(60, 60, 3, 2, 9);
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiResizeCenter_8u_C3R(source.bytes.data(), source.Size(), source.step, source.Rect(),
                                                         out.bytes.data(), out.step, out.Size(), c.factor, c.factor,
                                                         c.xCenter, c.yCenter, ZORVI_INTER_LINEAR));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const bool inside = x >= c.covered.x && x < c.covered.x + c.covered.width && y >= c.covered.y &&
                                y < c.covered.y + c.covered.height;
            // Only channel 1 is checked, since every channel is flat.
            ASSERT_EQ(inside ? 200 : 9, out.At(x, y)[1]) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Factors, ResizeCenterPlacement,
                         testing::Values(CentreCase{1.0, 20, 10, {10, 20, 40, 20}}, // same size, centred
                                         CentreCase{0.5, 20, 10, {20, 25, 20, 10}}, // halved
                                         CentreCase{2.0, 20, 10, {0, 10, 60, 40}},  // doubled: cropped left and right
                                         CentreCase{
                                             1.0, 30, 10, {0, 20, 40, 20}})); // centre moved right: picture goes left

// One refused Resize call: the arguments that differ from the others and the status it must
// return.
struct ResizeError {
    friend void PrintTo(const ResizeError& c, std::ostream* os) { *os << c.name; }
    const char* name;
    ZorviSize dstSize;
    ZorviRect srcRect;
    double xFactor;
    int interpolation;
    ZorvStatus expected;
};

class ResizeErrors : public testing::TestWithParam<ResizeError> {};

TEST_P(ResizeErrors, AreReportedAndWriteNothing)
{
    const ResizeError c = GetParam();
    const Picture source(8, 8, 3, 0, 50);
    // Every byte starts at 1 and must still be 1 after the refusal.
    Picture out(8, 8, 3, 0, 1);
    EXPECT_EQ(c.expected,
              Zorv_ippiResize_8u_C3R(source.bytes.data(), source.Size(), source.step, c.srcRect, out.bytes.data(),
                                     out.step, c.dstSize, c.xFactor, 1.0, c.interpolation))
        << c.name;
    // Compared with a fresh picture of 1s, so any written byte shows.
    EXPECT_EQ(Picture(8, 8, 3, 0, 1).bytes, out.bytes) << c.name;
}

// Each case changes one field from {8, 8}, {0, 0, 8, 8}, 1.0 and interpolation 2. At 0.1, 8
// columns shrink to 0.8, less than one pixel. A width of 9 needs 27 bytes per row, more than the
// 24-byte step of the unpadded 8-pixel destination.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResizeErrors,
    testing::Values(ResizeError{"zero factor", {8, 8}, {0, 0, 8, 8}, 0.0, 2, zorvStsResizeFactorErr},
                    ResizeError{"cubic", {8, 8}, {0, 0, 8, 8}, 1.0, 6, zorvStsInterpolationErr},
                    ResizeError{"outside", {8, 8}, {20, 0, 8, 8}, 1.0, 2, zorvStsWrongIntersectROI},
                    ResizeError{"below a pixel", {8, 8}, {0, 0, 8, 8}, 0.1, 2, zorvStsResizeNoOperationErr},
                    ResizeError{"empty destination", {0, 8}, {0, 0, 8, 8}, 1.0, 2, zorvStsSizeErr},
                    ResizeError{"row too long for the step", {9, 8}, {0, 0, 8, 8}, 1.0, 2, zorvStsStepErr}));

} // namespace
} // namespace mervail_test
