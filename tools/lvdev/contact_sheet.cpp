/*
 * Builds a PNG contact sheet in which each id gets a cell holding its number and three thumbnails.
 * The caller's drawer makes those thumbnails at quarters 1 to 3 of the way from a fixed dark
 * picture to a light one. Cells sit four to a row on a grey ground. Put and Blit turn the top-down
 * y used here into the image's row number, height - 1 - y. A drawer that returns false stops the
 * sheet before anything is written.
 */
#include "contact_sheet.h"

#include "cximage/ximage.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kThumbWidth = 96; // a multiple of 4, as transitions need
constexpr int kThumbHeight = 64;
constexpr int kGap = 4;
constexpr int kLabelHeight = 14;
constexpr int kCellsPerRow = 4;
// 296 pixels: three 96-wide thumbnails with two 4-pixel gaps.
constexpr int kCellWidth = 3 * kThumbWidth + 2 * kGap;
// 78 pixels: the 14-pixel label band above the 64-pixel thumbnails.
constexpr int kCellHeight = kLabelHeight + kThumbHeight;

struct Rgb {
    uint8_t r, g, b;
};

// Digits 0 to 9 in a 3 x 5 pixel font, one row a byte, the top row first.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

void Put(CxImage& image, int x, int y, Rgb c)
{
    // Pixels are three bytes in blue, green, red order, and callers keep x and y inside the image.
    uint8_t* p = image.GetBits(image.GetHeight() - 1 - static_cast<uint32_t>(y)) + 3 * x;
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
}

CxImage Picture(int w, int h, Rgb (*colour)(int x, int y, int w, int h))
{
    CxImage image;
    image.Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Put(image, x, y, colour(x, y, w, h));
    return image;
}

// A dark blue picture and a light yellow one, each with a gentle gradient so that soft edges show.
Rgb DarkA(int x, int y, int w, int h)
{
    // Red stays within 20-59 and green within 30-59, since x / w and y / h stay below 1.
    return {static_cast<uint8_t>(20 + 40 * x / w), static_cast<uint8_t>(30 + 30 * y / h), 110};
}

Rgb LightB(int x, int y, int w, int h)
{
    return {250, static_cast<uint8_t>(215 + 30 * y / h), static_cast<uint8_t>(90 + 60 * x / w)};
}

// Draws the number in white, each font pixel as 2 x 2, with its top-left corner at (x, y).
void DrawNumber(CxImage& sheet, int x, int y, int number)
{
    const std::string text = std::to_string(number);
    for (char ch : text) {
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (kDigits[ch - '0'][row] & (4 >> col))
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            Put(sheet, x + 2 * col + dx, y + 2 * row + dy, {255, 255, 255});
        // Each digit takes 6 pixels plus 2 of spacing.
        x += 8;
    }
}

void Blit(CxImage& sheet, const CxImage& frame, int x0, int y0)
{
    const int h = static_cast<int>(frame.GetHeight());
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = frame.GetBits(static_cast<uint32_t>(h - 1 - y));
        uint8_t* dst = sheet.GetBits(sheet.GetHeight() - 1 - static_cast<uint32_t>(y0 + y)) + 3 * x0;
        std::copy(src, src + 3 * frame.GetWidth(), dst);
    }
}

} // namespace

int WriteContactSheet(const std::string& strOut, const std::vector<int>& ids, const SheetFrameDrawer& draw)
{
    // Five ids give 2 rows and 4 columns; no ids give a blank 4 x 4 sheet.
    const int rows = (static_cast<int>(ids.size()) + kCellsPerRow - 1) / kCellsPerRow;
    const int columns = std::min(static_cast<int>(ids.size()), kCellsPerRow);
    CxImage sheet;
    // With 4 columns the sheet is 4 + 4 * 308 = 1236 pixels wide. Cells are 12 pixels apart across
    // and 4 down.
    const int sheetWidth = kGap + columns * (kCellWidth + 3 * kGap);
    const int sheetHeight = kGap + rows * (kCellHeight + kGap);
    if (sheet.Create(static_cast<uint32_t>(sheetWidth), static_cast<uint32_t>(sheetHeight), 24) == nullptr) {
        std::fprintf(stderr, "lvdev: cannot create a %dx%d sheet\n", sheetWidth, sheetHeight);
        return 1;
    }
    for (int y = 0; y < sheetHeight; ++y)
        for (int x = 0; x < sheetWidth; ++x)
            Put(sheet, x, y, {48, 48, 48});
    const CxImage a = Picture(kThumbWidth, kThumbHeight, DarkA);
    const CxImage b = Picture(kThumbWidth, kThumbHeight, LightB);
    for (size_t i = 0; i < ids.size(); ++i) {
        const int x0 = kGap + static_cast<int>(i % kCellsPerRow) * (kCellWidth + 3 * kGap);
        const int y0 = kGap + static_cast<int>(i / kCellsPerRow) * (kCellHeight + kGap);
        DrawNumber(sheet, x0, y0 + 1, ids[i]);
        for (int quarter = 1; quarter <= 3; ++quarter) {
            CxImage frame;
            if (!draw(ids[i], quarter, a, b, frame))
                return 1;
            Blit(sheet, frame, x0 + (quarter - 1) * (kThumbWidth + kGap), y0 + kLabelHeight);
        }
    }
    if (!sheet.Save(strOut.c_str(), CXIMAGE_FORMAT_PNG)) {
        // The image library's reason names the file.
        std::fprintf(stderr, "lvdev: %s\n", sheet.GetLastError());
        return 1;
    }
    return 0;
}
