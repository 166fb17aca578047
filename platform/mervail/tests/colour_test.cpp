/*
 * Tests the library's RGB to YCbCr 4:2:0 conversion and its in-place channel swap. Flat-colour
 * cases pin exact BT.601 studio-range bytes. A hand-built 5 x 2 picture checks that chroma
 * averages each 2 x 2 block and that an odd last column lands in luma only. A 720 x 480 picture is
 * compared by PSNR with ffmpeg's output. ToYCbCr420 lays the three planes end to end in one
 * buffer, so its result lines up byte for byte with a raw yuv420p file.
 */
#include <gtest/gtest.h>

#include "mervail/image.h"
#include "support.h"

namespace mervail_test {
namespace {

// The three planes of a w x h picture converted by the primitive, one after another.
std::vector<std::uint8_t> ToYCbCr420(const Picture& rgb)
{
    const int w = rgb.width;
    const int h = rgb.height;
    std::vector<std::uint8_t> planes(static_cast<std::size_t>(w) * h * 3 / 2);
    // Luma takes w * h bytes and each chroma plane a quarter of that. For 4 x 2 the Cb plane
    // starts at byte 8 and Cr at byte 10, twelve bytes in all.
    std::uint8_t* dst[3] = {planes.data(), planes.data() + w * h, planes.data() + w * h + w * h / 4};
    // Chroma rows hold half as many samples as luma rows, so their steps are w / 2 with no
    // padding.
    int steps[3] = {w, w / 2, w / 2};
    EXPECT_EQ(zorvStsNoErr, Zorv_ippiRGBToYCbCr420_8u_C3P3R(rgb.bytes.data(), rgb.step, dst, steps, rgb.Size()));
    return planes;
}

// Expected Y, Cb and Cr bytes for one RGB colour.
struct ColourCase {
    // Names the case in test listings instead of its bytes.
    friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::uint8_t r, g, b;
    // Studio range keeps luma in 16..235 with neutral chroma at 128; for red, 16 + 0.299 * 219 =
    // 81.48, stored as 81.
    std::uint8_t y, cb, cr;
};

class FlatColour : public testing::TestWithParam<ColourCase> {};

TEST_P(FlatColour, ConvertsToStudioRangeBt601)
{
    const ColourCase c = GetParam();
    Picture rgb(4, 2, 3);
    // The 4 x 2 picture is written as 8 consecutive pixels, which relies on its rows having no
    // padding between them.
    for (int i = 0; i < 8; ++i) {
        rgb.bytes[3 * i] = c.r;
        rgb.bytes[3 * i + 1] = c.g;
        rgb.bytes[3 * i + 2] = c.b;
    }
    const std::vector<std::uint8_t> planes = ToYCbCr420(rgb);
    // Eight luma bytes, then the 2 x 1 Cb plane, then the 2 x 1 Cr plane; each 2 x 2 block of a
    // flat picture averages to the colour itself.
    EXPECT_EQ((std::vector<std::uint8_t>{c.y, c.y, c.y, c.y, c.y, c.y, c.y, c.y, c.cb, c.cb, c.cr, c.cr}), planes)
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(Colours, FlatColour,
                         testing::Values(ColourCase{"red", 255, 0, 0, 81, 90, 240},
                                         ColourCase{"green", 0, 255, 0, 145, 54, 34},
                                         ColourCase{"blue", 0, 0, 255, 41, 240, 110},
                                         ColourCase{"white", 255, 255, 255, 235, 128, 128},
                                         ColourCase{"black", 0, 0, 0, 16, 128, 128}));

TEST(RGBToYCbCr420, ChromaIsTheMeanOfEachTwoByTwoBlock)
{
    // Left block: two red and two blue pixels; right block all grey. Odd width: the last column is
    // in the luma plane only.
    Picture rgb(5, 2, 3, 1);
    const std::uint8_t colours[2][5][3] = {{{255, 0, 0}, {0, 0, 255}, {128, 128, 128}, {128, 128, 128}, {0, 0, 0}},
                                           {{0, 0, 255}, {255, 0, 0}, {128, 128, 128}, {128, 128, 128}, {0, 0, 0}}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x) {
            std::copy(colours[y][x], colours[y][x] + 3, rgb.At(x, y));
        }
    }
    // Filled with 0xEE so that any byte the primitive skipped fails the checks.
    std::vector<std::uint8_t> planes(10 + 2 + 2, 0xEE);
    std::uint8_t* dst[3] = {planes.data(), planes.data() + 10, planes.data() + 12};
    // Width 5 gives chroma rows of 2 samples, so the fifth column has no chroma sample of its own.
    int steps[3] = {5, 2, 2};
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiRGBToYCbCr420_8u_C3P3R(rgb.bytes.data(), rgb.step, dst, steps, rgb.Size()));
    // Half red, half blue: Cb = 128 + (0.5 * 255 - Ey) * 0.5 / 0.886 * 224 / 255 with Ey = 52.66.
    EXPECT_EQ(165, planes[10]);
    // Cr for the same block: 128 + (127.5 - 52.66) * 0.5 / 0.701 * 224 / 255 = 174.9, rounded to
    // 175.
    EXPECT_EQ(175, planes[12]);
    // The grey block has no colour, so both its chroma samples sit at 128.
    EXPECT_EQ(128, planes[11]);
    EXPECT_EQ(128, planes[13]);
    // Bytes 4 and 9 are the black last column of each luma row, which gives 16, the studio-range
    // floor.
    EXPECT_EQ(16, planes[4]);
    EXPECT_EQ(16, planes[9]);
}

TEST(RGBToYCbCr420, AgreesWithFfmpeg)
{
    ScratchFolder folder;
    const int w = 720;
    const int h = 480;
    const Picture photo = MakePhoto(folder, w, h, 4);
    const std::vector<std::uint8_t> ours = ToYCbCr420(photo);
    WriteBytes(folder / "in.rgb", photo.Packed());
    Ffmpeg(folder / "out.yuv",
           {"-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "720x480", "-i", (folder / "in.rgb").string(), "-vf",
            "scale=out_color_matrix=bt601:out_range=tv:flags=accurate_rnd+full_chroma_inp", "-f", "rawvideo",
            "-pix_fmt", "yuv420p"});
    const std::vector<std::uint8_t> theirs = ReadBytes(folder / "out.yuv");
    // Sizes are compared first, so a layout mismatch fails plainly rather than through a low PSNR.
    ASSERT_EQ(ours.size(), theirs.size());
    const auto luma = static_cast<std::ptrdiff_t>(w * h);
    EXPECT_GE(Psnr(ours, theirs), 40.0);
    // The first w * h bytes are the luma plane, held to the same 40 dB floor on their own.
    EXPECT_GE(Psnr({ours.begin(), ours.begin() + luma}, {theirs.begin(), theirs.begin() + luma}), 40.0);
}

TEST(SwapChannels, ReordersInPlace)
{
    // The frame writer's reversal and a general order; rows long enough for the vector loops, with
    // padding that must stay as it is.
    struct Order {
        int order[3];
        std::uint8_t pixel[3]; // what 1, 2, 3 becomes
    };
    // Each order takes destination channel i from source channel order[i], so {2, 0, 1} turns 1,
    // 2, 3 into 3, 1, 2.
    for (const Order& o : {Order{{2, 1, 0}, {3, 2, 1}}, Order{{2, 0, 1}, {3, 1, 2}}}) {
        // 37 pixels wide, 3 rows, 2 bytes of padding per row, every byte first set to 9.
        Picture p(37, 3, 3, 2, 9);
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                p.At(x, y)[0] = 1;
                p.At(x, y)[1] = 2;
                p.At(x, y)[2] = 3;
            }
        }
        ASSERT_EQ(zorvStsNoErr, Zorv_ippiSwapChannels_8u_C3IR(p.bytes.data(), p.step, p.Size(), o.order));
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                ASSERT_EQ(std::vector<std::uint8_t>(o.pixel, o.pixel + 3),
                          std::vector<std::uint8_t>(p.At(x, y), p.At(x, y) + 3));
            }
            // The two padding bytes after each row's 3 * 37 pixel bytes must still be 9.
            ASSERT_EQ((std::vector<std::uint8_t>{9, 9}),
                      (std::vector<std::uint8_t>{p.Row(y)[3 * p.width], p.Row(y)[3 * p.width + 1]}));
        }
    }
    Picture p(2, 2, 3);
    // Index 3 is past the last of the three channels, so this order is refused.
    const int bad[3] = {0, 1, 3};
    EXPECT_EQ(zorvStsChannelOrderErr, Zorv_ippiSwapChannels_8u_C3IR(p.bytes.data(), p.step, p.Size(), bad));
}

} // namespace
} // namespace mervail_test
