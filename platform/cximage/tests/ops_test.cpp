// Pixel operations, checked against ImageMagick doing the same to the same picture.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "cximage/ximage.h"
#include "support.h"
#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"

namespace {

using cximage_test::FromImage;
using cximage_test::Psnr;
using cximage_test::ReadWithImageMagick;
using cximage_test::RgbPicture;
using testsupport::ScratchFolder;

// Psnr gives infinity only for identical pictures, so expecting this value, or using it as the
// lowest PSNR allowed, demands identical pixels.
constexpr double kExact = std::numeric_limits<double>::infinity();

// ImageMagick's result of `options` applied to `picture`.
RgbPicture ImageMagickDoes(const RgbPicture& picture, const std::vector<std::string>& options, int32_t width,
                           int32_t height)
{
    ScratchFolder dir;
    cximage_test::WritePpm(picture, (dir / "in.ppm").string());
    std::vector<std::string> args = {(dir / "in.ppm").string()};
    args.insert(args.end(), options.begin(), options.end());
    // The "PPM:" prefix picks ImageMagick's output format. The options come after the input file,
    // so they act on it like a convert command line.
    testsupport::Convert("PPM:" + (dir / "out.ppm").string(), args);
    // A raw read carries no size, so the caller passes the size the operation should produce. A
    // different byte count throws.
    return ReadWithImageMagick((dir / "out.ppm").string(), width, height);
}

// The eight colours of the pattern, as a 16-entry palette.
std::vector<RGBQUAD> PatternPalette()
{
    // Sixteen entries make a full 4-bit palette for DecreaseBpp. Any entry not filled by the scan
    // stays zero, which is black.
    std::vector<RGBQUAD> palette(16);
    const RgbPicture p = cximage_test::ColourPattern();
    size_t used = 0;
    // Scans the pixels in order and stops as soon as eight distinct colours are found.
    for (size_t i = 0; i < p.bytes.size() && used < 8; i += 3) {
        // RGBQUAD holds blue, green, red in that order, while the picture bytes hold red, green,
        // blue, so the bytes are swapped.
        const RGBQUAD c{p.bytes[i + 2], p.bytes[i + 1], p.bytes[i], 0};
        // Searches only the entries filled so far, so the zeroed tail never hides black, and each
        // colour is added once.
        if (std::find(palette.begin(), palette.begin() + long(used), c) == palette.begin() + long(used))
            palette[used++] = c;
    }
    return palette;
}

// One turn under test: its name, the call on the image with an optional destination, and the
// ImageMagick options for the same turn.
struct TurnCase {
    const char* name;
    std::function<bool(CxImage&, CxImage*)> turn;
    std::vector<std::string> options;
};

// Every turn of the 37x23 pattern must equal ImageMagick's result exactly at 24, 8 and 4 bits,
// both into a separate image and in place.
TEST(CxImageTurns, MatchImageMagickAtEveryDepth)
{
    const RgbPicture pattern = cximage_test::ColourPattern();
    const TurnCase cases[] = {
        {"right", [](CxImage& i, CxImage* d) { return i.RotateRight(d); }, {"-rotate", "90"}},
        {"left", [](CxImage& i, CxImage* d) { return i.RotateLeft(d); }, {"-rotate", "-90"}},
        {"half", [](CxImage& i, CxImage* d) { return i.Rotate180(d); }, {"-rotate", "180"}},
    };
    const std::vector<RGBQUAD> palette = PatternPalette();
    for (const TurnCase& c : cases) {
        // Quarter turns swap the sides, so 37x23 becomes 23x37, while the half turn keeps 37x23.
        const bool quarter = std::string(c.name) != "half";
        const RgbPicture expected = ImageMagickDoes(pattern, c.options, quarter ? 23 : 37, quarter ? 37 : 23);
        for (uint32_t bpp : {24u, 8u, 4u}) {
            CxImage image = cximage_test::ToImage(pattern);
            // The palette holds every colour of the pattern, so lowering the depth loses nothing
            // and an exact match is still expected.
            if (bpp != 24) {
                ASSERT_TRUE(image.DecreaseBpp(bpp, palette.data(), 16));
            }
            CxImage turned;
            ASSERT_TRUE(c.turn(image, &turned)) << c.name;
            EXPECT_EQ(image.GetWidth(), 37u) << "the source stays as it was";
            EXPECT_EQ(turned.GetBpp(), bpp);
            EXPECT_EQ(Psnr(FromImage(turned), expected), kExact) << c.name << " at " << bpp;
            // With no destination the image itself is turned, and that result is checked against
            // the same expected picture.
            ASSERT_TRUE(c.turn(image, nullptr));
            EXPECT_EQ(Psnr(FromImage(image), expected), kExact) << c.name << " in place at " << bpp;
        }
    }
}

// Crop must clip its rectangle to the picture and then match ImageMagick's crop of the clipped
// rectangle, at 24 and 4 bits.
TEST(CxImageCrop, MatchesImageMagickAndClipsToThePicture)
{
    const RgbPicture pattern = cximage_test::ColourPattern();
    struct Case {
        CxRect rect;
        CxRect clipped;
    };
    const std::vector<RGBQUAD> palette = PatternPalette();
    // The rectangles are left, top, right, bottom. The first lies inside the picture. The second
    // reaches past the left edge and past the bottom (40 against a height of 23), so it becomes
    // {0, 7, 15, 23}. The third is the single last column.
    for (const Case& c : {Case{{3, 2, 20, 11}, {3, 2, 20, 11}}, Case{{-5, 7, 15, 40}, {0, 7, 15, 23}},
                          Case{{36, 0, 37, 23}, {36, 0, 37, 23}}}) {
        const CxRect& r = c.clipped;
        // ImageMagick geometry is WxH+left+top, so {3, 2, 20, 11} becomes 17x9+3+2.
        const std::string geometry = std::to_string(r.Width()) + "x" + std::to_string(r.Height()) + "+" +
                                     std::to_string(r.left) + "+" + std::to_string(r.top);
        const RgbPicture expected = ImageMagickDoes(pattern, {"-crop", geometry}, r.Width(), r.Height());
        for (uint32_t bpp : {24u, 4u}) {
            CxImage image = cximage_test::ToImage(pattern);
            if (bpp != 24) {
                ASSERT_TRUE(image.DecreaseBpp(bpp, palette.data(), 16));
            }
            // Crop gets the unclipped rectangle, while the expected picture comes from the clipped
            // one.
            ASSERT_TRUE(image.Crop(c.rect)) << geometry;
            EXPECT_EQ(Psnr(FromImage(image), expected), kExact) << geometry << " at " << bpp;
        }
    }
    CxImage image = cximage_test::ToImage(pattern);
    // A rectangle wholly right of the 37-pixel width, and one with no width (left equal to right),
    // are both refused. The picture keeps its size.
    EXPECT_FALSE(image.Crop(40, 0, 50, 10));
    EXPECT_FALSE(image.Crop(10, 10, 10, 20));
    EXPECT_EQ(image.GetWidth(), 37u);
}

// One resampling case: the mode, the target size, the matching ImageMagick options and the lowest
// PSNR accepted.
struct ResampleCase {
    int mode;
    int32_t width, height;
    std::vector<std::string> options;
    double minPsnr;
};

TEST(CxImageResample, AgreesWithImageMagick)
{
    // A smooth picture keeps filter differences small, so PSNR is a fair measure for the filtered
    // modes.
    const RgbPicture smooth = cximage_test::SmoothPattern(160, 120);
    // "-sample" is ImageMagick's point sampling and "!" forces the exact size regardless of
    // aspect. Triangle and Catrom are its bilinear and Catmull-Rom filters. Nearest must match
    // exactly, and the filters within 40 dB.
    const ResampleCase cases[] = {
        // Sizes where no destination centre falls on a border between source pixels: there the two
        // choices are equally right.
        {CXIMAGE_RESAMPLE_NEAREST, 64, 48, {"-sample", "64x48!"}, kExact},
        {CXIMAGE_RESAMPLE_NEAREST, 256, 192, {"-sample", "256x192!"}, kExact},
        {CXIMAGE_RESAMPLE_BILINEAR, 61, 47, {"-filter", "Triangle", "-resize", "61x47!"}, 40},
        {CXIMAGE_RESAMPLE_BILINEAR, 400, 250, {"-filter", "Triangle", "-resize", "400x250!"}, 40},
        {CXIMAGE_RESAMPLE_BICUBIC, 61, 47, {"-filter", "Catrom", "-resize", "61x47!"}, 40},
        {CXIMAGE_RESAMPLE_BICUBIC, 400, 250, {"-filter", "Catrom", "-resize", "400x250!"}, 40},
    };
    for (const ResampleCase& c : cases) {
        CxImage image = cximage_test::ToImage(smooth);
        CxImage scaled;
        ASSERT_TRUE(image.Resample(c.width, c.height, c.mode, &scaled)) << image.GetLastError();
        // Resampling into a separate image leaves the 160-pixel source as it was.
        EXPECT_EQ(image.GetWidth(), 160u);
        const RgbPicture expected = ImageMagickDoes(smooth, c.options, c.width, c.height);
        EXPECT_GE(Psnr(FromImage(scaled), expected), c.minPsnr)
            << "mode " << c.mode << " to " << c.width << "x" << c.height;
    }
}

// A picture of one colour must stay that colour under each mode 0 to 2. The check samples every
// seventh row and third column of the 13x71 result.
TEST(CxImageResample, FlatPicturesStayFlatAndPalettesFollowTheMode)
{
    CxImage flat;
    ASSERT_TRUE(flat.Create(50, 30, 24));
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 50; ++x)
            flat.SetPixelColor(x, y, RGBQUAD{200, 100, 7, 0});
    for (int mode : {0, 1, 2}) {
        CxImage scaled;
        ASSERT_TRUE(flat.Resample(13, 71, mode, &scaled));
        for (int32_t y = 0; y < 71; y += 7)
            for (int32_t x = 0; x < 13; x += 3)
                ASSERT_EQ(scaled.GetPixelColor(x, y), (RGBQUAD{200, 100, 7, 0})) << "mode " << mode;
    }

    // A 4-bit picture with transparency index 0 keeps its depth and that index under nearest
    // sampling, but becomes 24-bit under bicubic.
    CxImage palette;
    ASSERT_TRUE(palette.Create(9, 9, 4));
    palette.SetTransIndex(0);
    CxImage nearest, smooth;
    ASSERT_TRUE(palette.Resample(5, 5, CXIMAGE_RESAMPLE_NEAREST, &nearest));
    EXPECT_EQ(nearest.GetBpp(), 4u);
    EXPECT_EQ(nearest.GetTransIndex(), 0);
    ASSERT_TRUE(palette.Resample(5, 5, CXIMAGE_RESAMPLE_BICUBIC, &smooth));
    EXPECT_EQ(smooth.GetBpp(), 24u);

    // A zero width and a mode of 3 are both refused, and the image keeps its 50-pixel width.
    EXPECT_FALSE(flat.Resample(0, 10, 0));
    EXPECT_FALSE(flat.Resample(10, 10, 3));
    EXPECT_EQ(flat.GetWidth(), 50u);
}

// RGBQUAD lists blue first, so {0, 0, 255} is pure red. Mean of a flat picture must equal its
// grey, and GrayScale must make an 8-bit picture whose index is that grey. White gives 255 and
// black gives 0.
TEST(CxImageColour, GreyAndMeanUseTheLuminance)
{
    struct Case {
        RGBQUAD colour;
        uint8_t grey;
    };
    for (const Case& c : {Case{{0, 0, 255, 0}, 76}, Case{{0, 255, 0, 0}, 149}, Case{{255, 0, 0, 0}, 28},
                          Case{{255, 255, 255, 0}, 255}, Case{{0, 0, 0, 0}, 0}}) {
        CxImage image;
        ASSERT_TRUE(image.Create(3, 2, 24));
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x)
                image.SetPixelColor(x, y, c.colour);
        EXPECT_DOUBLE_EQ(image.Mean(), c.grey);
        ASSERT_TRUE(image.GrayScale());
        EXPECT_EQ(image.GetBpp(), 8u);
        EXPECT_EQ(image.GetPixelIndex(2, 1), c.grey);
        // Back at 24 bits, the grey palette entry gives the same value in all three channels.
        ASSERT_TRUE(image.IncreaseBpp(24));
        EXPECT_EQ(image.GetPixelColor(2, 1), (RGBQUAD{c.grey, c.grey, c.grey, 0}));
    }
    // The left two of four columns are white and the rest black, so the mean over all pixels is
    // half of 255.
    CxImage half;
    ASSERT_TRUE(half.Create(4, 3, 24));
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 2; ++x)
            half.SetPixelColor(x, y, RGBQUAD{255, 255, 255, 0});
    EXPECT_DOUBLE_EQ(half.Mean(), 127.5);
}

// The palette is black, red, yellow and white in blue-first order. Each pixel must map to the
// closest of these: near-black to 0, darker red to 1, near-yellow to 2. The 4-bit result still
// reports 16 colours.
TEST(CxImageColour, DecreaseMapsToTheNearestGivenColour)
{
    CxImage image;
    ASSERT_TRUE(image.Create(3, 1, 24));
    image.SetPixelColor(0, 0, RGBQUAD{10, 10, 10, 0});
    image.SetPixelColor(1, 0, RGBQUAD{0, 0, 230, 0});
    image.SetPixelColor(2, 0, RGBQUAD{0, 250, 240, 0});
    const RGBQUAD palette[4] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 255, 0}, {255, 255, 255, 0}};
    ASSERT_TRUE(image.DecreaseBpp(4, palette, 4));
    EXPECT_EQ(image.GetBpp(), 4u);
    EXPECT_EQ(image.GetNumColors(), 16u);
    EXPECT_EQ(image.GetPixelIndex(0, 0), 0);
    EXPECT_EQ(image.GetPixelIndex(1, 0), 1);
    EXPECT_EQ(image.GetPixelIndex(2, 0), 2);

    RGBQUAD many[17] = {};
    // Seventeen colours do not fit 4 bits, and depths 2 (lowering) and 32 (raising) are refused.
    EXPECT_FALSE(image.DecreaseBpp(4, many, 17));
    EXPECT_FALSE(image.DecreaseBpp(2, palette, 4));
    EXPECT_FALSE(image.IncreaseBpp(32));
}

// Records what a drawing context is asked to do.
class RecordingContext : public CxDrawContext {
public:
    // Records one call: how many calls came, the bitmap's depth and row order, the first pixel
    // byte (-1 for no bits), both rectangles, the raster operation, smoothing and the clip, which
    // is an empty rectangle when none is given. It returns accept so that refusal can be tested.
    bool StretchBits(const CxBitmap& bitmap, const CxRect& src, const CxRect& dst, const CxDrawMode& mode) override
    {
        ++calls;
        bpp = bitmap.bpp;
        topDown = bitmap.topDown;
        firstBlue = bitmap.bits ? bitmap.bits[0] : -1;
        this->src = src;
        this->dst = dst;
        rop = mode.rop;
        smooth = mode.smooth;
        clip = mode.clip ? *mode.clip : CxRect{};
        return accept;
    }
    bool accept = true;
    int calls = 0, bpp = 0, firstBlue = 0;
    bool topDown = true, smooth = false;
    CxRect src, dst, clip;
    uint32_t rop = 0;
};

// Drawing a 4-bit picture must hand the context 24-bit bottom-up pixels and must not change the
// picture.
TEST(CxImageDraw, HandsTheContextBottomUpTwentyFourBitPixels)
{
    CxImage image;
    ASSERT_TRUE(image.Create(6, 4, 4));
    image.SetPaletteColor(3, RGBQUAD{77, 0, 0, 0});
    // In a 4-row picture, row 3 from the top is the bottom row, which comes first in bottom-up
    // memory. Its first byte is the blue of palette entry 3, which is 77.
    image.SetPixelIndex(0, 3, 3); // bottom-left: the first pixel in memory

    RecordingContext dc;
    // With no size given, the destination is the picture's own 6x4 size at 10, 20, with SRCCOPY
    // and no smoothing.
    ASSERT_TRUE(image.Draw(dc, 10, 20));
    EXPECT_EQ(dc.bpp, 24);
    EXPECT_FALSE(dc.topDown);
    EXPECT_EQ(dc.firstBlue, 77);
    EXPECT_EQ(dc.src, (CxRect{0, 0, 6, 4}));
    EXPECT_EQ(dc.dst, (CxRect{10, 20, 16, 24}));
    EXPECT_EQ(dc.rop, SRCCOPY);
    EXPECT_FALSE(dc.smooth);

    const CxRect clip{0, 0, 12, 22};
    // A 30x40 size at 1, 2 gives right 31 and bottom 42. The clip rectangle is passed on, and the
    // last argument turns smoothing on.
    ASSERT_TRUE(image.Draw(dc, 1, 2, 30, 40, &clip, true));
    EXPECT_EQ(dc.dst, (CxRect{1, 2, 31, 42}));
    EXPECT_EQ(dc.clip, clip);
    EXPECT_TRUE(dc.smooth);

    // Stretch passes its raster operation to the context unchanged.
    ASSERT_TRUE(image.Stretch(dc, 5, 5, 100, 50, 0x00EE0086));
    EXPECT_EQ(dc.dst, (CxRect{5, 5, 105, 55}));
    EXPECT_EQ(dc.rop, 0x00EE0086u);
    EXPECT_EQ(image.GetBpp(), 4u) << "drawing leaves the picture as it is";

    dc.accept = false;
    EXPECT_FALSE(image.Draw(dc));
    // An empty picture and a zero-width stretch must fail before reaching the context, so the call
    // count stays the same.
    const int calls = dc.calls;
    EXPECT_FALSE(CxImage().Draw(dc));
    EXPECT_FALSE(image.Stretch(dc, 0, 0, 0, 10));
    EXPECT_EQ(dc.calls, calls);
}

} // namespace
