#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mervail/image.h"
#include "support.h"

namespace mervail_test {
namespace {

// The middle w x h of a picture, packed.
std::vector<std::uint8_t> Middle(const Picture& p, int w, int h)
{
    std::vector<std::uint8_t> out;
    const int x0 = (p.width - w) / 2;
    const int y0 = (p.height - h) / 2;
    for (int y = y0; y < y0 + h; ++y) {
        out.insert(out.end(), p.At(x0, y), p.At(x0 + w, y));
    }
    return out;
}

TEST(WarpAffine, AgreesWithFfmpegsRotation)
{
    // A PAL frame turned 10 degrees about its middle into an NTSC frame, as a pan/zoom step does.
    ScratchFolder folder;
    const Picture photo = MakePhoto(folder, 768, 576, 4);
    const double degrees = 10.0;
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double sx = 768 / 2.0 - 0.5;
    const double sy = 576 / 2.0 - 0.5;
    const double dx = 720 / 2.0 - 0.5;
    const double dy = 480 / 2.0 - 0.5;
    const double coeffs[2][3] = {{c, s, dx - c * sx - s * sy}, {-s, c, dy + s * sx - c * sy}};
    Picture ours(720, 480, 3, 4);
    ASSERT_EQ(zorvStsNoErr,
              Zorv_ippiWarpAffine_8u_C3R(photo.bytes.data(), photo.Size(), photo.step, photo.Rect(), ours.bytes.data(),
                                         ours.step, ours.Rect(), coeffs, ZORVI_INTER_LINEAR));

    WriteBytes(folder / "in.rgb", photo.Packed());
    // ffmpeg turns clockwise for positive angles (rows top-down); the primitive the other way.
    Ffmpeg(folder / "out.rgb",
           {"-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "768x576", "-i", (folder / "in.rgb").string(), "-vf",
            "format=gbrp,rotate=a=" + std::to_string(-a) + ":ow=720:oh=480:bilinear=1", "-f", "rawvideo", "-pix_fmt",
            "rgb24"});
    const Picture theirs = ReadRawPicture(folder / "out.rgb", 720, 480, 3);
    // The corners of the frame fall outside the photo; compare where both draw the photo.
    EXPECT_GE(Psnr(Middle(ours, 640, 400), Middle(theirs, 640, 400)), 35.0);
}

struct EdgeCase {
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int interpolation;
    std::vector<std::uint8_t> row; // the destination row after the warp
};

class WarpEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(WarpEdges, FollowTheInterpolation)
{
    // Four pixels of 200 moved right by 2.5 onto a row of zeros: the picture spans [1.5, 5.5).
    const EdgeCase c = GetParam();
    const Picture source(4, 1, 3, 0, 200);
    Picture out(8, 1, 3, 0, 0);
    const double coeffs[2][3] = {{1, 0, 2.5}, {0, 1, 0}};
    ASSERT_EQ(zorvStsNoErr,
              Zorv_ippiWarpAffine_8u_C3R(source.bytes.data(), source.Size(), source.step, source.Rect(),
                                         out.bytes.data(), out.step, out.Rect(), coeffs, c.interpolation));
    std::vector<std::uint8_t> row;
    for (int x = 0; x < 8; ++x) {
        row.push_back(out.At(x, 0)[0]);
    }
    EXPECT_EQ(c.row, row) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WarpEdges,
    testing::Values(EdgeCase{"nearest", ZORVI_INTER_NN, {0, 0, 200, 200, 200, 200, 0, 0}},
                    EdgeCase{"linear", ZORVI_INTER_LINEAR, {0, 0, 200, 200, 200, 200, 0, 0}},
                    // The outline blends half and half with what was there.
                    EdgeCase{"smooth", ZORVI_INTER_LINEAR | ZORVI_SMOOTH_EDGE, {0, 0, 100, 200, 200, 200, 100, 0}}));

// A picture whose every pixel differs, so that any misplaced pixel shows.
Picture Numbered(int w, int h)
{
    Picture p(w, h, 3, 2);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            p.At(x, y)[0] = static_cast<std::uint8_t>(x);
            p.At(x, y)[1] = static_cast<std::uint8_t>(y);
            p.At(x, y)[2] = static_cast<std::uint8_t>(x * 7 + y * 13);
        }
    }
    return p;
}

TEST(Rotate, QuarterTurnAboutTheMiddleMovesWholePixels)
{
    // With rows top-down a positive angle turns counter-clockwise: pixel (x, y) of an N x N picture
    // lands on (y, N - 1 - x).
    const int n = 9;
    const Picture source = Numbered(n, n);
    Picture out(n, n, 3, 1, 0);
    double xShift = 0;
    double yShift = 0;
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiAddRotateShift((n - 1) / 2.0, (n - 1) / 2.0, 90, &xShift, &yShift));
    ASSERT_EQ(zorvStsNoErr,
              Zorv_ippiRotate_8u_C3R(source.bytes.data(), source.Size(), source.step, source.Rect(), out.bytes.data(),
                                     out.step, out.Rect(), 90, xShift, yShift, ZORVI_INTER_LINEAR | ZORVI_SMOOTH_EDGE));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const std::uint8_t* expected = source.At(x, y);
            const std::uint8_t* got = out.At(y, n - 1 - x);
            ASSERT_EQ(std::vector<std::uint8_t>(expected, expected + 3), std::vector<std::uint8_t>(got, got + 3))
                << x << "," << y;
        }
    }
}

TEST(WarpAffine, WritesOnlyTheDestinationRectangleFromTheSourceRectangle)
{
    // Identity map, source rectangle columns 2..5, destination rectangle rows 1..2: the rest stays.
    const Picture source = Numbered(8, 4);
    Picture out(8, 4, 3, 2, 255);
    const double identity[2][3] = {{1, 0, 0}, {0, 1, 0}};
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiWarpAffine_8u_C3R(source.bytes.data(), source.Size(), source.step,
                                                       ZorviRect{2, 0, 4, 4}, out.bytes.data(), out.step,
                                                       ZorviRect{0, 1, 8, 2}, identity, ZORVI_INTER_LINEAR));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool written = y >= 1 && y < 3 && x >= 2 && x < 6;
            const std::uint8_t* p = out.At(x, y);
            const std::vector<std::uint8_t> expected =
                written ? std::vector<std::uint8_t>(source.At(x, y), source.At(x, y) + 3)
                        : std::vector<std::uint8_t>{255, 255, 255};
            ASSERT_EQ(expected, std::vector<std::uint8_t>(p, p + 3)) << x << "," << y;
        }
    }
}

TEST(WarpAffine, ExtremeScalesStayInsideThePictures)
{
    const Picture source = Numbered(4, 4);
    // Enlarged 1e11 times and moved far off to the left: every destination pixel maps outside.
    const double offLeft[2][3] = {{1e11, 0, 1e12}, {0, 1, 0}};
    Picture out(6, 4, 3, 0, 1);
    ASSERT_EQ(zorvStsNoErr,
              Zorv_ippiWarpAffine_8u_C3R(source.bytes.data(), source.Size(), source.step, source.Rect(),
                                         out.bytes.data(), out.step, out.Rect(), offLeft, ZORVI_INTER_LINEAR));
    EXPECT_EQ(Picture(6, 4, 3, 0, 1).bytes, out.bytes);
    // Shrunk to a sliver of one column: only column 0 shows the source's first column.
    const double sliver[2][3] = {{1e-11, 0, 0}, {0, 1, 0}};
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiWarpAffine_8u_C3R(source.bytes.data(), source.Size(), source.step, source.Rect(),
                                                       out.bytes.data(), out.step, out.Rect(), sliver, ZORVI_INTER_NN));
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(source.At(0, y)[2], out.At(0, y)[2]);
        EXPECT_EQ(1, out.At(1, y)[2]);
    }
}

TEST(WarpAffine, RefusesMatricesItCannotFollowBack)
{
    const Picture source(4, 4, 3, 0, 9);
    Picture out(4, 4, 3, 0, 1);
    const double flat[2][3] = {{1, 2, 0}, {2, 4, 0}};
    const double huge[2][3] = {{1e-14, 0, 0}, {0, 1e-14, 0}};
    const double notANumber[2][3] = {{NAN, 0, 0}, {0, 1, 0}};
    for (const auto* coeffs : {flat, huge, notANumber}) {
        EXPECT_EQ(zorvStsCoeffErr,
                  Zorv_ippiWarpAffine_8u_C3R(source.bytes.data(), source.Size(), source.step, source.Rect(),
                                             out.bytes.data(), out.step, out.Rect(), coeffs, ZORVI_INTER_LINEAR));
    }
    EXPECT_EQ(Picture(4, 4, 3, 0, 1).bytes, out.bytes);
}

} // namespace
} // namespace mervail_test
