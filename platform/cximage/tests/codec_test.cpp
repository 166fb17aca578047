// Every format against ImageMagick: its files decoded here, our files decoded there, and round trips.

#include <gtest/gtest.h>

#include <iterator>
#include <limits>

#include "cximage/ximage.h"
#include "support.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

namespace {

using cximage_test::FromImage;
using cximage_test::Psnr;
using cximage_test::ReadWithImageMagick;
using cximage_test::RgbPicture;
using testsupport::RunTool;
using testsupport::ScratchFolder;

// Psnr of identical pictures is infinite, so a minimum of infinity demands a bit-exact decode.
constexpr double kExact = std::numeric_limits<double>::infinity();

RgbPicture MonoPattern()
{
    RgbPicture picture = cximage_test::ColourPattern();
    for (size_t i = 0; i < picture.bytes.size(); i += 3) {
        // Thresholding the first channel at 127 leaves only black and white pixels, so bilevel and
        // greyscale files can hold the pattern without loss.
        const uint8_t v = picture.bytes[i] > 127 ? 255 : 0;
        picture.bytes[i] = picture.bytes[i + 1] = picture.bytes[i + 2] = v;
    }
    return picture;
}

// Describes one ImageMagick output to decode: the file suffix, the format prefix, extra convert
// options, the CxImage type expected, whether the black-and-white pattern is used, and the least
// PSNR accepted.
struct ImportCase {
    const char* name;
    const char* target; // ImageMagick's output, with its format prefix
    std::vector<std::string> options;
    uint32_t format;
    bool mono;
    double minPsnr;
};

// Lets GoogleTest print a case by its name rather than as raw bytes.
void PrintTo(const ImportCase& c, std::ostream* os)
{
    *os << c.name;
}

// ImageMagick's PNG options that leave out every chunk telling the samples' gamma.
constexpr const char* kNoGamma = "png:exclude-chunks=gAMA,cHRM,sRGB,iCCP";

class ImportFromImageMagick : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportFromImageMagick, DecodesWhatImageMagickWrote)
{
    const ImportCase& c = GetParam();
    ScratchFolder dir;
    const RgbPicture pattern = c.mono ? MonoPattern() : cximage_test::ColourPattern();
    cximage_test::WritePpm(pattern, (dir / "in.ppm").string());
    std::vector<std::string> argv = {"convert", (dir / "in.ppm").string()};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    const std::string file = (dir / (std::string("out.") + c.name)).string();
    // The prefix fixes ImageMagick's output format whatever the suffix; for example, "PNG8:" +
    // ".../out.palette.png" asks for an 8-bit palette PNG.
    argv.push_back(std::string(c.target) + file);
    ASSERT_EQ(RunTool(argv).exitCode, 0);

    CxImage image;
    // Load without a format finds the type from the file, which the next line checks. Each case
    // must come out as 24 bits a pixel, including the palette, greyscale, 16-bit and alpha ones.
    ASSERT_TRUE(image.Load(file.c_str())) << image.GetLastError();
    EXPECT_EQ(image.GetType(), c.format);
    EXPECT_EQ(image.GetBpp(), 24u);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(image.GetPhotoWidthHeight(w, h));
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 23);
    EXPECT_GE(Psnr(FromImage(image), pattern), c.minPsnr);

    CxImage typed; // the format given instead of found
    // A second load with the type given checks that decoding by an explicit format accepts the
    // same file.
    EXPECT_TRUE(typed.Load(file.c_str(), c.format)) << typed.GetLastError();
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImportFromImageMagick,
    testing::Values(
        ImportCase{"jpg", "JPG:", {"-quality", "95"}, CXIMAGE_FORMAT_JPG, false, 25},
        ImportCase{"progressive.jpg", "JPG:", {"-quality", "95", "-interlace", "Plane"}, CXIMAGE_FORMAT_JPG, false, 25},
        ImportCase{"png", "PNG24:", {}, CXIMAGE_FORMAT_PNG, false, kExact},
        ImportCase{"palette.png", "PNG8:", {}, CXIMAGE_FORMAT_PNG, false, kExact},
        ImportCase{"grey.png", "PNG:", {"-type", "Grayscale"}, CXIMAGE_FORMAT_PNG, true, kExact},
        ImportCase{"deep.png", "PNG48:", {}, CXIMAGE_FORMAT_PNG, false, kExact},
        // Without a gamma or colour space chunk, 16-bit samples are sRGB as 8-bit ones are, not linear
        // light (which would show them far too bright).
        ImportCase{"deep_no_gamma.png", "PNG48:", {"-define", kNoGamma}, CXIMAGE_FORMAT_PNG, false, kExact},
        ImportCase{"bmp", "BMP3:", {"-type", "TrueColor"}, CXIMAGE_FORMAT_BMP, false, kExact},
        ImportCase{"palette.bmp", "BMP3:", {"-type", "Palette"}, CXIMAGE_FORMAT_BMP, false, kExact},
        ImportCase{"rle.bmp", "BMP3:", {"-type", "Palette", "-compress", "RLE"}, CXIMAGE_FORMAT_BMP, false, kExact},
        ImportCase{"mono.bmp", "BMP3:", {"-type", "Bilevel"}, CXIMAGE_FORMAT_BMP, true, kExact},
        ImportCase{"alpha.bmp", "BMP:", {"-alpha", "on"}, CXIMAGE_FORMAT_BMP, false, kExact},
        ImportCase{"tif", "TIFF:", {"-compress", "LZW"}, CXIMAGE_FORMAT_TIF, false, kExact},
        ImportCase{"plain.tif", "TIFF:", {"-compress", "None"}, CXIMAGE_FORMAT_TIF, false, kExact},
        ImportCase{"palette.tif", "TIFF:", {"-type", "Palette"}, CXIMAGE_FORMAT_TIF, false, kExact},
        ImportCase{"pcx", "PCX:", {"-type", "TrueColor"}, CXIMAGE_FORMAT_PCX, false, kExact},
        ImportCase{"palette.pcx", "PCX:", {"-type", "Palette"}, CXIMAGE_FORMAT_PCX, false, kExact}),
    [](const testing::TestParamInfo<ImportCase>& info) {
        // Test names may not hold dots, so "progressive.jpg" becomes "progressive_jpg".
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '.')
                ch = '_';
        return name;
    });

struct ExportCase {
    const char* name;
    uint32_t format;
    double minPsnr;
};

void PrintTo(const ExportCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExportToImageMagick : public testing::TestWithParam<ExportCase> {};

TEST_P(ExportToImageMagick, ImageMagickReadsWhatWeWroteAndSoDoWe)
{
    const ExportCase& c = GetParam();
    ScratchFolder dir;
    const RgbPicture pattern = cximage_test::SmoothPattern(37, 23);
    CxImage image = cximage_test::ToImage(pattern);
    const std::string file = (dir / (std::string("saved.") + c.name)).string();
    ASSERT_TRUE(image.Save(file.c_str(), c.format)) << image.GetLastError();

    // The saved file is decoded twice: by ImageMagick at the known 37 × 23 size, and by CxImage
    // with the type detected. Both decodes are held to the same PSNR bound.
    EXPECT_GE(Psnr(ReadWithImageMagick(file, 37, 23), pattern), c.minPsnr);
    CxImage back(file.c_str(), CXIMAGE_FORMAT_UNKNOWN);
    ASSERT_TRUE(back.IsValid()) << back.GetLastError();
    EXPECT_EQ(back.GetType(), c.format);
    EXPECT_GE(Psnr(FromImage(back), pattern), c.minPsnr);
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportToImageMagick,
                         testing::Values(ExportCase{"jpg", CXIMAGE_FORMAT_JPG, 30},
                                         ExportCase{"png", CXIMAGE_FORMAT_PNG, kExact},
                                         ExportCase{"bmp", CXIMAGE_FORMAT_BMP, kExact},
                                         ExportCase{"tif", CXIMAGE_FORMAT_TIF, kExact},
                                         ExportCase{"pcx", CXIMAGE_FORMAT_PCX, kExact}),
                         [](const testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

TEST(CxImageJpeg, QualityChangesTheFile)
{
    CxImage image = cximage_test::ToImage(cximage_test::SmoothPattern(64, 48));
    std::vector<uint8_t> high, low;
    // The same picture is encoded at quality 95 and 20, and the buffer at 20 must be smaller. The
    // last check ties a fresh object's quality to kDefaultJpegQuality.
    image.SetJpegQuality(95);
    ASSERT_TRUE(image.Encode(high, CXIMAGE_FORMAT_JPG));
    image.SetJpegQuality(20);
    ASSERT_TRUE(image.Encode(low, CXIMAGE_FORMAT_JPG));
    EXPECT_LT(low.size(), high.size());
    EXPECT_EQ(CxImage().GetJpegQuality(), CxImage::kDefaultJpegQuality);
}

// The highlight pictures of disc menus: 4 bits, 16 colours, index 0 transparent.
TEST(CxImagePalettePng, WritesFourBitsWithIndexZeroTransparent)
{
    ScratchFolder dir;
    CxImage image;
    // A 4-bit picture. The test relies on untouched pixels being index 0, the transparent one, as
    // pixel (0, 0) is never set.
    ASSERT_TRUE(image.Create(9, 5, 4));
    RGBQUAD palette[16] = {};
    // The value is packed with red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
    palette[1] = CxImage::RGBtoRGBQUAD(0x0000FF); // red
    palette[2] = CxImage::RGBtoRGBQUAD(0xFF0000); // blue
    ASSERT_TRUE(image.SetPalette(palette, 16));
    image.SetTransIndex(0);
    for (int32_t x = 2; x < 7; ++x)
        image.SetPixelIndex(x, 1, 1);
    image.SetPixelIndex(8, 4, 2);
    const std::string file = (dir / "highlight.png").string();
    ASSERT_TRUE(image.Save(file.c_str(), CXIMAGE_FORMAT_PNG)) << image.GetLastError();

    const std::vector<uint8_t> bytes = testsupport::ReadBytes(file);
    ASSERT_GT(bytes.size(), 26u);
    // A PNG starts with an 8-byte signature, then IHDR's 4-byte length and 4-byte type, then 4
    // bytes each of width and height. So 8 + 4 + 4 + 4 + 4 = 24 puts the bit depth at offset 24
    // and the colour type at 25.
    EXPECT_EQ(bytes[24], 4) << "bit depth";
    EXPECT_EQ(bytes[25], 3) << "colour type: palette";

    // The last argument asks for RGBA, four bytes a pixel, which is why pixel() steps by (y·9 +
    // x)·4.
    const RgbPicture rgba = ReadWithImageMagick(file, 9, 5, true);
    auto pixel = [&](int x, int y) { return &rgba.bytes[(size_t(y) * 9 + x) * 4]; };
    EXPECT_EQ(pixel(0, 0)[3], 0) << "index 0 is transparent";
    // (3, 1) lies in the run x = 2..6 set to index 1, which is red. (8, 4) holds index 2, blue,
    // which is the third RGBA byte.
    EXPECT_EQ(pixel(3, 1)[0], 255);
    EXPECT_EQ(pixel(3, 1)[3], 255);
    EXPECT_EQ(pixel(8, 4)[2], 255);
    EXPECT_EQ(pixel(8, 4)[3], 255);
}

// Pixels: transparent, opaque (200, 100, 50), half-transparent white.
TEST(CxImageAlpha, TransparentPixelsLoadOverTheMatte)
{
    ScratchFolder dir;
    struct Case {
        const char* file;
        std::vector<std::string> options; // ImageMagick's, for the output
    };
    for (const Case& c : {Case{"rgba.png", {}}, Case{"palette.png", {"-type", "PaletteAlpha"}},
                          Case{"unassociated.tif", {"-define", "tiff:alpha=unassociated"}},
                          Case{"associated.tif", {"-define", "tiff:alpha=associated"}}}) {
        SCOPED_TRACE(c.file);
        // A 3 × 1 canvas of fully transparent white, with pixel 1 opaque (200, 100, 50) and pixel
        // 2 white at half alpha.
        std::vector<std::string> argv{
            "convert", "-size",     "3x1",   "xc:rgba(255,255,255,0)", "-fill", "rgba(200,100,50,1)",
            "-draw",   "point 1,0", "-fill", "rgba(255,255,255,0.5)",  "-draw", "point 2,0"};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        const std::string file = (dir / c.file).string();
        argv.push_back(file);
        ASSERT_EQ(RunTool(argv).exitCode, 0);

        // With no matte given, transparent pixels come out black. RGBQUAD is ordered blue, green,
        // red, so {50, 100, 200, 0} is the opaque (200, 100, 50) unchanged.
        const CxImage overBlack(file.c_str(), CXIMAGE_FORMAT_UNKNOWN);
        ASSERT_TRUE(overBlack.IsValid()) << overBlack.GetLastError();
        EXPECT_TRUE(overBlack.GetPhotoHadAlpha());
        EXPECT_EQ(overBlack.GetPixelColor(0, 0), RGBQUAD{});
        EXPECT_EQ(overBlack.GetPixelColor(1, 0), (RGBQUAD{50, 100, 200, 0}));

        // The matte 0xFF0000, packed as above, is blue, so the transparent pixel becomes pure
        // blue. Half white over blue gives blue 255 and red and green near 255 / 2 ≈ 128; the
        // tolerance of 3 covers how half alpha is rounded to 8 bits.
        const CxImage overBlue(file.c_str(), CXIMAGE_FORMAT_UNKNOWN, 0, 0, 0xFF0000);
        ASSERT_TRUE(overBlue.IsValid()) << overBlue.GetLastError();
        EXPECT_EQ(overBlue.GetPixelColor(0, 0), (RGBQUAD{255, 0, 0, 0}));
        EXPECT_EQ(overBlue.GetPixelColor(1, 0), (RGBQUAD{50, 100, 200, 0}));
        const RGBQUAD half = overBlue.GetPixelColor(2, 0);
        EXPECT_EQ(half.rgbBlue, 255);
        EXPECT_NEAR(half.rgbGreen, 128, 3);
        EXPECT_NEAR(half.rgbRed, 128, 3);
    }
}

TEST(CxImageSave, FailureLeavesTheOldFile)
{
    ScratchFolder dir;
    const std::string file = (dir / "keep.bmp").string();
    testsupport::WriteText(file, "old");
    CxImage empty;
    // There are three failing saves: an empty image, an unknown format number, and a folder that
    // does not exist.
    EXPECT_FALSE(empty.Save(file.c_str(), CXIMAGE_FORMAT_BMP));
    CxImage image = cximage_test::ToImage(cximage_test::ColourPattern());
    EXPECT_FALSE(image.Save(file.c_str(), 99));
    EXPECT_FALSE(image.Save((dir / "no/such/folder.bmp").string().c_str(), CXIMAGE_FORMAT_BMP));
    // After them the file still reads "old" and the folder holds that one file alone. So no failed
    // save leaves a partial or temporary file behind.
    EXPECT_EQ(testsupport::ReadText(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

} // namespace
