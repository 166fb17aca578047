// Bitmap and PCX variants that ImageMagick does not write, built byte by byte.

#include <gtest/gtest.h>

#include <cstring>

#include "cximage/ximage.h"
#include "support.h"
#include "testsupport/scratch_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Le16(Bytes& b, uint32_t v)
{
    b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
}
void Le32(Bytes& b, uint32_t v)
{
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}

// A bitmap file: `header` is the information header, then `tables` (palette or masks), then rows.
Bytes Bitmap(const Bytes& header, const Bytes& tables, const Bytes& rows)
{
    Bytes file = {'B', 'M'};
    const uint32_t offset = uint32_t(14 + header.size() + tables.size());
    Le32(file, uint32_t(offset + rows.size()));
    Le32(file, 0);
    Le32(file, offset);
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), tables.begin(), tables.end());
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

Bytes InfoHeader(int32_t width, int32_t height, uint16_t bpp, uint32_t compression, uint32_t colours)
{
    Bytes h;
    Le32(h, 40);
    Le32(h, uint32_t(width));
    Le32(h, uint32_t(height));
    Le16(h, 1);
    Le16(h, bpp);
    Le32(h, compression);
    for (int i = 0; i < 3; ++i)
        Le32(h, 0);
    Le32(h, colours);
    Le32(h, 0);
    return h;
}

CxImage Decoded(const Bytes& file, uint32_t format)
{
    CxImage image;
    EXPECT_TRUE(image.Decode(file.data(), file.size(), format)) << image.GetLastError();
    EXPECT_EQ(image.GetType(), format);
    return image;
}

constexpr RGBQUAD kRed{0, 0, 255, 0};
constexpr RGBQUAD kBlue{255, 0, 0, 0};
constexpr RGBQUAD kWhite{255, 255, 255, 0};

TEST(CxImageHandMadeBitmaps, FourBitsWithAShortPalette)
{
    // 3 x 2, palette of two entries; rows bottom-up, 4 bytes each. Index 7 is beyond the palette.
    const Bytes palette = {255, 0, 0, 0, 0, 0, 255, 0}; // blue, red
    const Bytes rows = {0x01, 0x70, 0, 0,               // bottom: blue, red, beyond
                        0x10, 0x00, 0, 0};              // top: red, blue, blue
    const CxImage image = Decoded(Bitmap(InfoHeader(3, 2, 4, 0, 2), palette, rows), CXIMAGE_FORMAT_BMP);
    EXPECT_EQ(image.GetPixelColor(0, 0), kRed);
    EXPECT_EQ(image.GetPixelColor(1, 0), kBlue);
    EXPECT_EQ(image.GetPixelColor(0, 1), kBlue);
    EXPECT_EQ(image.GetPixelColor(1, 1), kRed);
    EXPECT_EQ(image.GetPixelColor(2, 1), RGBQUAD{});
}

TEST(CxImageHandMadeBitmaps, SixteenBitFieldsStoredTopDown)
{
    Bytes masks;
    Le32(masks, 0xF800); // 5-6-5
    Le32(masks, 0x07E0);
    Le32(masks, 0x001F);
    Bytes rows;
    Le16(rows, 0xF800); // top row: red, white
    Le16(rows, 0xFFFF);
    Le16(rows, 0x001F); // bottom row: blue, black
    Le16(rows, 0x0000);
    const CxImage image = Decoded(Bitmap(InfoHeader(2, -2, 16, 3, 0), masks, rows), CXIMAGE_FORMAT_BMP);
    EXPECT_EQ(image.GetPixelColor(0, 0), kRed);
    EXPECT_EQ(image.GetPixelColor(1, 0), kWhite);
    EXPECT_EQ(image.GetPixelColor(0, 1), kBlue);
    EXPECT_EQ(image.GetPixelColor(1, 1), RGBQUAD{});
}

TEST(CxImageHandMadeBitmaps, OldCoreHeaderWithThreeBytePaletteEntries)
{
    Bytes core;
    Le32(core, 12);
    Le16(core, 2);
    Le16(core, 1);
    Le16(core, 1);
    Le16(core, 8);
    const Bytes palette = {0, 0, 0, 0, 0, 255}; // black, red; then 254 missing entries
    Bytes full = palette;
    full.resize(256 * 3, 0);
    const CxImage image = Decoded(Bitmap(core, full, {1, 0, 0, 0}), CXIMAGE_FORMAT_BMP);
    EXPECT_EQ(image.GetPixelColor(0, 0), kRed);
    EXPECT_EQ(image.GetPixelColor(1, 0), RGBQUAD{});
}

TEST(CxImageHandMadeBitmaps, FourBitRunsWithDeltaAndLiteralPixels)
{
    const Bytes palette = {0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}; // black, red, blue
    const Bytes runs = {
        3, 0x12,             // bottom row: red, blue, red
        0, 0,                // next row
        0, 2,    2,    0,    // two pixels right
        0, 3,    0x21, 0x20, // literally blue, red, blue (two bytes, already a whole word)
        0, 1,                // end of bitmap
    };
    const CxImage image = Decoded(Bitmap(InfoHeader(6, 2, 4, 2, 3), palette, runs), CXIMAGE_FORMAT_BMP);
    EXPECT_EQ(image.GetPixelColor(0, 1), kRed);
    EXPECT_EQ(image.GetPixelColor(1, 1), kBlue);
    EXPECT_EQ(image.GetPixelColor(2, 1), kRed);
    EXPECT_EQ(image.GetPixelColor(3, 1), RGBQUAD{});
    EXPECT_EQ(image.GetPixelColor(1, 0), RGBQUAD{}); // skipped
    EXPECT_EQ(image.GetPixelColor(2, 0), kBlue);
    EXPECT_EQ(image.GetPixelColor(3, 0), kRed);
    EXPECT_EQ(image.GetPixelColor(4, 0), kBlue);

    Bytes endless = runs;
    endless.resize(endless.size() - 2); // no end-of-bitmap code
    CxImage broken;
    const Bytes file = Bitmap(InfoHeader(6, 2, 4, 2, 3), palette, endless);
    EXPECT_FALSE(broken.Decode(file.data(), file.size()));
    EXPECT_FALSE(broken.IsValid());
}

TEST(CxImageHandMadeBitmaps, PalettePicturesAreWrittenWithTheirPalette)
{
    testsupport::ScratchFolder dir;
    for (uint32_t bpp : {4u, 8u}) {
        CxImage image;
        ASSERT_TRUE(image.Create(5, 3, bpp));
        image.SetPaletteColor(1, kRed);
        image.SetPixelIndex(4, 0, 1);
        const std::string file = (dir / ("palette" + std::to_string(bpp) + ".bmp")).string();
        ASSERT_TRUE(image.Save(file.c_str(), CXIMAGE_FORMAT_BMP));
        const cximage_test::RgbPicture seen = cximage_test::ReadWithImageMagick(file, 5, 3);
        EXPECT_EQ(seen.bytes[4 * 3], 255) << bpp;
        EXPECT_EQ(seen.bytes[4 * 3 + 2], 0) << bpp;
        EXPECT_EQ(seen.bytes[0], 0) << bpp;
    }
}

TEST(CxImageHandMadePcx, SixteenColoursInFourPlanesWithRunsAcrossLines)
{
    Bytes file(128, 0);
    file[0] = 0x0A, file[1] = 5, file[2] = 1, file[3] = 1; // 1 bit a plane
    file[8] = 9;                                           // x 0..9: 10 pixels
    file[10] = 1;                                          // y 0..1: 2 lines
    file[65] = 4;
    file[66] = 2; // 2 bytes a plane line
    RGBQUAD colours[16] = {{}, kRed, kBlue, kWhite};
    colours[12] = kBlue;
    for (int i = 0; i < 16; ++i) {
        file[16 + i * 3] = colours[i].rgbRed;
        file[17 + i * 3] = colours[i].rgbGreen;
        file[18 + i * 3] = colours[i].rgbBlue;
    }
    // Line 0: plane 0 = 1000 0000 0100 0000 (bit 0 of pixels 0 and 9), plane 1 = bit 1 of pixel 9,
    // planes 2 and 3 empty. Line 1: planes 0 and 1 empty, planes 2 and 3 full (index 12). The run of
    // eight zeros covers the end of line 0 and the start of line 1.
    const Bytes runs = {0x80, 0x40, 0x00, 0x40, 0xC8, 0x00, 0xC4, 0xFF};
    file.insert(file.end(), runs.begin(), runs.end());
    const CxImage image = Decoded(file, CXIMAGE_FORMAT_PCX);
    ASSERT_EQ(image.GetWidth(), 10u);
    EXPECT_EQ(image.GetPixelColor(0, 0), kRed); // index 1
    EXPECT_EQ(image.GetPixelColor(1, 0), RGBQUAD{});
    EXPECT_EQ(image.GetPixelColor(9, 0), kWhite); // index 3
    EXPECT_EQ(image.GetPixelColor(4, 1), kBlue);  // index 12
    EXPECT_EQ(image.GetPixelColor(4, 0), RGBQUAD{});
}

} // namespace
