/*
 * Tests the storage and pixel access of the image class. It covers row padding and size limits in
 * Create and CreateUnset, top-left coordinates over bottom-up rows, 4-bit packing, palette
 * conversions and nearest-colour lookup, copies, and building pictures from CxBitmap views and
 * byte arrays.
 */
#include "cximage/ximage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each row takes width times bpp bits, rounded up to a multiple of 4 bytes. For example, 5 pixels
// at 24 bits is 15 bytes, stored as 16, and 9 pixels at 4 bits is 5 bytes, stored as 8.
TEST(CxImageCreate, RowsArePaddedToFourBytes)
{
    struct Case {
        uint32_t width, bpp, effWidth;
    };
    for (const Case& c : {Case{1, 24, 4}, Case{5, 24, 16}, Case{8, 24, 24}, Case{3, 8, 4}, Case{5, 8, 8}, Case{9, 4, 8},
                          Case{8, 4, 4}}) {
        CxImage image;
        ASSERT_NE(image.Create(c.width, 3, c.bpp), nullptr) << c.width << "x3x" << c.bpp;
        EXPECT_EQ(image.GetEffWidth(), c.effWidth) << c.width << " at " << c.bpp;
        // The size is a fixed 40 bytes, four bytes per palette colour, and three padded rows.
        EXPECT_EQ(image.GetSize(), 40 + image.GetNumColors() * 4 + c.effWidth * 3);
        EXPECT_EQ(image.GetBits(2), image.GetBits(0) + 2 * c.effWidth);
        // Rows are effWidth bytes apart, and a row past the last one gives null.
        EXPECT_EQ(image.GetBits(3), nullptr);
    }
}

TEST(CxImageCreate, RefusesSizesOutsideTheCapBeforeAllocating)
{
    struct Case {
        uint32_t width, height, bpp;
    };
    // Zero sides, a 70000-pixel width, 20000x20000, and depths 16 and 32 are all refused. Each
    // leaves the image invalid with an error text.
    for (const Case& c : {Case{0, 10, 24}, Case{10, 0, 24}, Case{70000, 1, 24}, Case{20000, 20000, 24},
                          Case{10, 10, 16}, Case{10, 10, 32}}) {
        CxImage image;
        EXPECT_EQ(image.Create(c.width, c.height, c.bpp), nullptr) << c.width << "x" << c.height;
        EXPECT_FALSE(image.IsValid());
        EXPECT_STRNE(image.GetLastError(), "");
    }
}

TEST(CxImageCreate, AgainAtTheSameSizeStartsBlackAndPlain)
{
    CxImage image;
    ASSERT_TRUE(image.Create(5, 3, 8));
    image.SetPaletteColor(2, RGBQUAD{1, 2, 3, 0});
    image.SetPixelIndex(4, 2, 2);
    image.SetTransIndex(2);
    // A 5x3 image at 8 bits has rows of 8 bytes, 24 in all, the same as one 24-byte row. Creating
    // again still zeroes the pixels, resets palette entry 2 to the grey {2, 2, 2} and clears the
    // transparency index to -1.
    ASSERT_TRUE(image.Create(24, 1, 8)); // the same number of bytes, another shape
    EXPECT_EQ(image.GetPixelIndex(4, 0), 0);
    EXPECT_EQ(image.GetPaletteColor(2), (RGBQUAD{2, 2, 2, 0}));
    EXPECT_EQ(image.GetTransIndex(), -1);
    // The check runs over the whole row, padding included.
    for (uint32_t i = 0; i < image.GetEffWidth(); ++i)
        ASSERT_EQ(image.GetBits(0)[i], 0) << i;
}

// Made again unset at its size, a picture keeps the bytes its buffer held, all but the rows' padding,
// which no pixel write reaches and which must not carry old bytes on.
TEST(CxImageCreate, UnsetKeepsThePixelsButClearsThePadding)
{
    CxImage image;
    ASSERT_TRUE(image.Create(5, 3, 24)); // 15 bytes of pixels in rows of 16
    for (uint32_t row = 0; row < 3; ++row)
        std::fill_n(image.GetBits(row), image.GetEffWidth(), uint8_t{0xAB});
    // At the same size, each row's 15 pixel bytes keep 0xAB, but byte 15, the padding, must be
    // zero.
    ASSERT_TRUE(image.CreateUnset(5, 3, 24));
    for (uint32_t row = 0; row < 3; ++row) {
        for (uint32_t i = 0; i < 15; ++i)
            ASSERT_EQ(image.GetBits(row)[i], 0xAB) << row << ", " << i;
        EXPECT_EQ(image.GetBits(row)[15], 0) << row;
    }
    // On an empty image, 7 pixels at 8 bits give rows of 8 bytes and a 256-colour palette, and the
    // padding byte is still zero.
    CxImage fresh;
    ASSERT_TRUE(fresh.CreateUnset(7, 2, 8));
    EXPECT_EQ(fresh.GetEffWidth(), 8u);
    EXPECT_EQ(fresh.GetNumColors(), 256u);
    EXPECT_EQ(fresh.GetBits(1)[7], 0);
}

TEST(CxImagePixels, TopLeftCoordinatesMapOntoBottomUpRows)
{
    CxImage image;
    ASSERT_TRUE(image.Create(3, 2, 24));
    image.SetPixelColor(0, 0, RGBQUAD{1, 2, 3, 0}); // top-left: the last row in memory
    // In a 2-row picture, row 1 in memory is the top one.
    const uint8_t* top = image.GetBits(1);
    EXPECT_EQ(top[0], 1);
    EXPECT_EQ(top[1], 2);
    EXPECT_EQ(top[2], 3);
    EXPECT_EQ(image.GetBits(0)[0], 0);
    EXPECT_EQ(image.GetPixelColor(0, 0), (RGBQUAD{1, 2, 3, 0}));
    // A pixel outside the picture reads as all zeros.
    EXPECT_EQ(image.GetPixelColor(5, 0), RGBQUAD{});
}

// The first of each pair of pixels takes the high nibble: 0xA and 0x5 give 0xA5. A lone last pixel
// gives 0xF0, with the low nibble left zero.
TEST(CxImagePixels, FourBitPixelsPackTheLeftPixelHigh)
{
    CxImage image;
    ASSERT_TRUE(image.Create(3, 1, 4));
    image.SetPixelIndex(0, 0, 0xA);
    image.SetPixelIndex(1, 0, 0x5);
    image.SetPixelIndex(2, 0, 0xF);
    image.SetPixelIndex(3, 0, 0x1); // outside: ignored
    image.SetPixelIndex(1, 0, 16);  // not a palette index: ignored
    EXPECT_EQ(image.GetBits(0)[0], 0xA5);
    EXPECT_EQ(image.GetBits(0)[1], 0xF0);
    EXPECT_EQ(image.GetPixelIndex(2, 0), 0xF);
}

TEST(CxImagePalette, ColourValuesConvertBothWays)
{
    // The low byte, red, ends up in RGBQUAD's third field, and blue in its first.
    const RGBQUAD quad = CxImage::RGBtoRGBQUAD(0x00112233); // 0x00BBGGRR
    EXPECT_EQ(quad, (RGBQUAD{0x11, 0x22, 0x33, 0}));
    EXPECT_EQ(CxImage::RGBQUADtoRGB(quad), 0x00112233u);
}

// The nearest index to a mostly red colour is 1, the red entry. Writing a colour into a palette
// picture stores the nearest index, here white at 2, so reading back gives the palette colour, not
// the one written.
TEST(CxImagePalette, NearestIndexAndColourWrites)
{
    CxImage image;
    ASSERT_TRUE(image.Create(2, 1, 4));
    const RGBQUAD palette[16] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}}; // the rest black
    ASSERT_TRUE(image.SetPalette(palette, 16));
    EXPECT_EQ(image.GetNearestIndex(RGBQUAD{10, 20, 200, 0}), 1);
    image.SetPixelColor(1, 0, RGBQUAD{250, 240, 230, 0});
    EXPECT_EQ(image.GetPixelIndex(1, 0), 2);
    EXPECT_EQ(image.GetPixelColor(1, 0), palette[2]);
}

// The copy constructor must not share pixels with its source. Copy with false takes the size but
// leaves every pixel zero.
TEST(CxImageCopy, CopiesAreIndependent)
{
    CxImage a;
    ASSERT_TRUE(a.Create(4, 4, 24));
    a.SetPixelColor(1, 1, RGBQUAD{9, 9, 9, 0});
    CxImage b(a);
    a.SetPixelColor(1, 1, RGBQUAD{1, 1, 1, 0});
    EXPECT_EQ(b.GetPixelColor(1, 1), (RGBQUAD{9, 9, 9, 0}));

    CxImage blank;
    ASSERT_TRUE(blank.Copy(b, false));
    EXPECT_EQ(blank.GetWidth(), 4u);
    EXPECT_EQ(blank.GetPixelColor(1, 1), RGBQUAD{});
}

TEST(CxImageFromBitmap, ReadsTopDownPackedAndThirtyTwoBitRows)
{
    // Two rows of two pixels, 32 bits, top row first.
    const uint8_t bits[] = {1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99, 10, 11, 12, 99};
    // Fields in order: bits, width, height, bytes per row (8 for two 32-bit pixels), depth,
    // top-down flag, palette and palette count.
    CxBitmap view{bits, 2, 2, 8, 32, true, nullptr, 0};
    CxImage image;
    // The 32-bit rows come in as 24 bits and drop each pixel's fourth byte. Because the rows are
    // top-down, the first row is y=0.
    ASSERT_TRUE(image.CreateFromHBITMAP(view));
    EXPECT_EQ(image.GetBpp(), 24u);
    EXPECT_EQ(image.GetPixelColor(0, 0), (RGBQUAD{1, 2, 3, 0}));
    EXPECT_EQ(image.GetPixelColor(1, 1), (RGBQUAD{10, 11, 12, 0}));

    // Packed 24-bit rows (width x 3 bytes, no padding), bottom-up.
    const uint8_t packed[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    // In bottom-up order, the first packed row becomes y=1.
    ASSERT_TRUE(image.CreateFromHBITMAP(CxBitmap{packed, 2, 2, 6, 24, false, nullptr, 0}));
    EXPECT_EQ(image.GetPixelColor(0, 1), (RGBQUAD{1, 1, 1, 0}));
    EXPECT_EQ(image.GetPixelColor(1, 0), (RGBQUAD{4, 4, 4, 0}));

    // A view of the picture's own pixels.
    ASSERT_TRUE(image.CreateFromHBITMAP(image.GetBitmap()));
    EXPECT_EQ(image.GetPixelColor(1, 0), (RGBQUAD{4, 4, 4, 0}));
}

TEST(CxImageFromBitmap, RefusesBrokenViews)
{
    const uint8_t bits[16] = {};
    const RGBQUAD palette[2] = {};
    // Refused views: null bits, 5 bytes per row where two 24-bit pixels need 6, 16 bits, 8 bits
    // with no palette, and 17 palette colours at 4 bits.
    for (const CxBitmap& view :
         {CxBitmap{nullptr, 2, 2, 8, 24, false, nullptr, 0}, CxBitmap{bits, 2, 2, 5, 24, false, nullptr, 0},
          CxBitmap{bits, 2, 2, 4, 16, false, nullptr, 0}, CxBitmap{bits, 2, 2, 4, 8, false, nullptr, 0},
          CxBitmap{bits, 2, 2, 4, 4, false, palette, 17}}) {
        CxImage image;
        EXPECT_FALSE(image.CreateFromHBITMAP(view));
        EXPECT_FALSE(image.IsValid());
    }
}

TEST(CxImageFromArray, TakesRowsBottomUpAndRefusesOtherDepths)
{
    // Two rows of two 24-bit pixels, packed (width x 3 bytes), bottom row first.
    const uint8_t packed[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    CxImage image;
    // The arguments after the bytes are width, height, depth and bytes per row, with the bottom
    // row first.
    ASSERT_TRUE(image.CreateFromArray(packed, 2, 2, 24, 6));
    EXPECT_EQ(image.GetBpp(), 24u);
    EXPECT_EQ(image.GetPixelColor(0, 1), (RGBQUAD{1, 1, 1, 0}));
    EXPECT_EQ(image.GetPixelColor(1, 0), (RGBQUAD{4, 4, 4, 0}));

    const uint8_t wide[] = {1, 2, 3, 99, 4, 5, 6, 99};
    // Like 32-bit views, 32-bit arrays become 24 bits.
    ASSERT_TRUE(image.CreateFromArray(wide, 2, 1, 32, 8));
    EXPECT_EQ(image.GetBpp(), 24u);
    EXPECT_EQ(image.GetPixelColor(1, 0), (RGBQUAD{4, 5, 6, 0}));

    // Refused: 8 bits, a row length of 5 that is too short for two 24-bit pixels, and a width of
    // 0x80000000.
    EXPECT_FALSE(image.CreateFromArray(packed, 4, 1, 8, 4));
    EXPECT_FALSE(image.CreateFromArray(packed, 2, 2, 24, 5));
    EXPECT_FALSE(image.CreateFromArray(packed, 0x80000000u, 1, 24, 6));
}

} // namespace
