/*
 * Tests the bitmap helpers, the two offscreen bitmap holders and the COffscreenDC painter. The
 * helper tests build a known 14 x 3 strip with Strip() and check time formatting, cell extraction,
 * copying from an image list and loading a BMP placed beside the executable. They also check that
 * a failed call leaves the output image as it was. The holder tests paint a bitmap red, call
 * Create again and read whether the red survives, which tells a kept bitmap from a new one. The DC
 * test paints through a COffscreenDC that lives inside a QPainter's scope and checks the target
 * only after the DC is gone.
 */
#include "ui/bitmap_helpers.h"
#include "ui/offscreen_bitmap.h"
#include "ui/offscreen_dc.h"

#include "core/files.h"

#include <QColor>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

TEST(BitmapHelpers, FormatMilliseconds)
{
    // Only whole seconds count and the rest is dropped, so 999 ms is still 00:00. 3723000 ms is
    // 3723 s, which is 1 h 2 min 3 s and gives 01:02:03. Hours appear only from 3600000 on, so
    // 3599999 stays 59:59.
    struct Case {
        int ms;
        const char* text;
    } const cases[] = {{0, "00:00"},          {999, "00:00"},        {61000, "01:01"},      {3599999, "59:59"},
                       {3600000, "01:00:00"}, {3723000, "01:02:03"}, {36000000, "10:00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(ui::FormatMilliseconds(c.ms), c.text) << c.ms;
}

// A strip of three 4-pixel cells, each a colour of its own, plus 2 columns that make no whole cell.
QImage Strip()
{
    // Cells sit at x 0-3 (red), 4-7 (green) and 8-11 (blue); the black fill stays in columns 12
    // and 13.
    QImage strip(14, 3, QImage::Format_RGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    strip.fill(Qt::black);
    for (int cell = 0; cell < 3; ++cell)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                strip.setPixelColor(cell * 4 + x, y, colours[cell]);
    return strip;
}

TEST(BitmapHelpers, ExtractStripCell)
{
    const QImage strip = Strip();
    // Index 2 starts at x = 2 * 4 = 8, the blue cell, and the result keeps the strip's full height
    // of 3.
    const QImage cell = ui::ExtractStripCell(strip, 4, 2);
    ASSERT_EQ(cell.size(), QSize(4, 3));
    EXPECT_EQ(cell.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(cell.pixelColor(3, 2), QColor(Qt::blue));
    EXPECT_EQ(ui::ExtractStripCell(strip, 4, 0).pixelColor(3, 0), QColor(Qt::red));
    // Index 3 would start at x 12 with only 2 columns left, so only 3 whole cells exist and index
    // 3 is out of range. A width of 15 exceeds the strip's 14 columns. Each refusal shows as a
    // null QImage.
    struct Case {
        const char* what;
        int nCellWidth;
        int nIndex;
    } const refused[] = {
        {"index equal to the cell count", 4, 3}, {"negative index", 4, -1},
        {"strip narrower than a cell", 15, 0},   {"cell width 0", 0, 0},
        {"negative cell width", -4, 0},
    };
    for (const Case& c : refused)
        EXPECT_TRUE(ui::ExtractStripCell(strip, c.nCellWidth, c.nIndex).isNull()) << c.what;
}

TEST(BitmapHelpers, CopyImageListImage)
{
    const QImage strip = Strip();
    // The list holds the red cell at index 0 and the green one at index 1, so index 2 is one past
    // the end.
    const ui::ImageList images{ui::ExtractStripCell(strip, 4, 0), ui::ExtractStripCell(strip, 4, 1)};
    QImage bitmap;
    ASSERT_TRUE(ui::CopyImageListImageToBitmap(images, 1, bitmap));
    EXPECT_EQ(bitmap.pixelColor(1, 1), QColor(Qt::green));
    EXPECT_FALSE(ui::CopyImageListImageToBitmap(images, 2, bitmap));
    EXPECT_FALSE(ui::CopyImageListImageToBitmap(images, -1, bitmap));
    EXPECT_EQ(bitmap.pixelColor(1, 1), QColor(Qt::green)) << "a failure leaves the bitmap";
}

TEST(BitmapHelpers, LoadBitmapFromExeFolder)
{
    // The process id in the name keeps concurrent test runs from sharing one file in the
    // executable's folder.
    const std::string name = "offscreen-test-" + std::to_string(getpid()) + ".bmp";
    const std::filesystem::path path = GetExeFilePath() / name;
    ASSERT_TRUE(Strip().save(QString::fromStdString(path.string()), "BMP"));
    QImage bitmap;
    const bool bLoaded = ui::LoadBitmapFromExeFolder(name, bitmap);
    // The file is removed before the assertion, so a failed load does not leave it behind; the
    // later load fails because the file no longer exists.
    std::filesystem::remove(path);
    ASSERT_TRUE(bLoaded);
    EXPECT_EQ(bitmap.size(), QSize(14, 3));
    EXPECT_FALSE(ui::LoadBitmapFromExeFolder(name, bitmap)) << "gone now";
    EXPECT_EQ(bitmap.size(), QSize(14, 3)) << "a failure leaves the bitmap";
}

TEST(OffscreenBitmap, CreateKeepsTheSameSizeAndReplacesAnother)
{
    struct Case {
        const char* what;
        int cx, cy, nBits;
        bool bKept;
    };
    // check first makes an 8 x 6, 24-bit bitmap. For each case it paints that bitmap red and calls
    // Create again. A red pixel at (0, 0) afterwards means the same bitmap was kept; anything else
    // means a fresh one replaced it.
    const auto check = [](COffscreenBitmap& holder, std::initializer_list<Case> cases) {
        ASSERT_EQ(holder.Create(8, 6, 24), 1);
        for (const Case& c : cases) {
            holder.GetBitmap()->fill(Qt::red);
            ASSERT_EQ(holder.Create(c.cx, c.cy, c.nBits), 1) << c.what;
            EXPECT_EQ(holder.GetBitmap()->size(), QSize(c.cx, c.cy)) << c.what;
            EXPECT_EQ(holder.GetBitmap()->pixelColor(0, 0) == QColor(Qt::red), c.bKept) << c.what;
        }
    };
    // The compatible bitmap is kept whenever the size matches, whatever the bit count. The DIB
    // section is replaced as soon as either the size or the bit count changes.
    CCompatibleBitmap compatible;
    check(compatible,
          {{"same size", 8, 6, 24, true}, {"bit count ignored", 8, 6, 32, true}, {"another size", 9, 6, 32, false}});
    CDIBSectionBitmap dib;
    check(dib,
          {{"same size and bits", 8, 6, 24, true}, {"other bits", 8, 6, 32, false}, {"another size", 8, 7, 32, false}});
}

TEST(OffscreenBitmap, CreateSaysWhenNoBitmapCouldBeMade)
{
    CCompatibleBitmap compatible;
    CDIBSectionBitmap dib;
    for (COffscreenBitmap* holder : std::initializer_list<COffscreenBitmap*>{&compatible, &dib}) {
        ASSERT_EQ(holder->Create(4, 4, 32), 1);
        // A zero or negative dimension makes Create return 0 and drop the bitmap it held, leaving
        // a null image.
        EXPECT_EQ(holder->Create(0, 4, 32), 0);
        EXPECT_TRUE(holder->GetBitmap()->isNull()) << "the old bitmap is gone";
        EXPECT_EQ(holder->Create(4, -1, 32), 0);
    }
    EXPECT_EQ(dib.Create(4, 4, 7), 0) << "a bit count no DIB has";
    EXPECT_EQ(dib.GetBits(), nullptr);
}

TEST(OffscreenBitmap, DibSectionBitsAreBlueGreenRed)
{
    CDIBSectionBitmap dib;
    ASSERT_EQ(dib.Create(3, 2, 24), 1);
    dib.GetBitmap()->fill(Qt::black);
    // QColor takes red, green and blue in that order, so the first pixel's bytes read back
    // reversed: 0x30, then 0x20, then 0x10.
    dib.GetBitmap()->setPixelColor(0, 0, QColor(0x10, 0x20, 0x30));
    const uchar* bits = dib.GetBits();
    EXPECT_EQ(bits[0], 0x30);
    EXPECT_EQ(bits[1], 0x20);
    EXPECT_EQ(bits[2], 0x10);
    EXPECT_EQ(dib.Release(), 0);
    EXPECT_EQ(dib.GetBits(), nullptr);
    CCompatibleBitmap compatible;
    EXPECT_EQ(compatible.Release(), 0) << "nothing to drop";
    // The bit count of 0 passes, since the compatible bitmap does not use it, as the size-keeping
    // test shows.
    compatible.Create(2, 2, 0);
    EXPECT_EQ(compatible.Release(), 1);
}

// A paint through COffscreenDC onto a red 40 x 30 target whose background is blue: each case sets up
// the target, draws a white pixel at `drawn` (in the target's coordinates) and checks what the target
// shows afterwards.
TEST(OffscreenDC, APaintLandsInTheBufferedBoxOnlyAndOnlyAtTheEnd)
{
    using Pixel = std::optional<QPoint>;
    // With the clip box (10, 10, 20, 10), the buffered box runs over x 10..29 and y 10..19. It
    // comes back filled with the blue background plus the white pixel, while (30, 20), just
    // outside, stays red. The second form's rectangle is buffered without a background fill, so
    // its other pixels stay red. An empty rectangle falls back to the clip box, also unfilled.
    struct Case {
        const char* what;
        std::optional<QRect> clip;
        QPoint translate;          // the target's own transform
        std::optional<QRect> rect; // the second form's rectangle
        QPoint drawn;
        Pixel white, blue, red;
    } const cases[] = {
        {"clip box", QRect(10, 10, 20, 10), {}, {}, {12, 12}, QPoint(12, 12), QPoint(29, 19), QPoint(30, 20)},
        {"outside the clip box", QRect(10, 10, 20, 10), {}, {}, {5, 5}, {}, QPoint(10, 10), QPoint(5, 5)},
        {"no clipping: the whole target", {}, {}, {}, {0, 0}, QPoint(0, 0), QPoint(39, 29), {}},
        {"the target's transform", {}, {5, 5}, {}, {0, 0}, QPoint(5, 5), QPoint(4, 4), {}},
        {"empty clip box", QRect(10, 10, 0, 0), {}, {}, {10, 10}, {}, {}, QPoint(10, 10)},
        {"a rectangle of its own, unfilled", {}, {}, QRect(10, 10, 5, 5), {11, 11}, QPoint(11, 11), {}, QPoint(14, 14)},
        {"outside the rectangle", {}, {}, QRect(10, 10, 5, 5), {20, 20}, {}, {}, QPoint(20, 20)},
        {"an empty rectangle: the clip box, unfilled",
         QRect(10, 10, 20, 10),
         {},
         QRect(),
         {12, 12},
         QPoint(12, 12),
         {},
         QPoint(11, 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage target(40, 30, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::red);
        {
            QPainter painter(&target);
            painter.setBackground(Qt::blue);
            // With a (5, 5) translation and no clip, the buffered box is the whole target in
            // device pixels. Drawing at (0, 0) therefore lands at (5, 5), and (4, 4) still gets
            // the blue background.
            painter.translate(c.translate);
            if (c.clip)
                painter.setClipRect(*c.clip);
            // Declared after the painter, the DC is destroyed first when the block ends, while the
            // painter is still active. Nothing reaches the target until then, as the check right
            // after the fill shows.
            std::optional<COffscreenDC> dc;
            if (c.rect)
                dc.emplace(&painter, *c.rect);
            else
                dc.emplace(&painter);
            dc->fillRect(QRect(c.drawn, QSize(1, 1)), Qt::white);
            EXPECT_EQ(target.pixelColor(c.drawn + c.translate), QColor(Qt::red)) << "nothing before the end";
        }
        // Each listed pixel is checked against its colour; an absent entry means the case makes no
        // claim for that colour.
        for (const auto& [pixel, colour] : {std::pair{c.white, Qt::white}, {c.blue, Qt::blue}, {c.red, Qt::red}})
            if (pixel) {
                EXPECT_EQ(target.pixelColor(*pixel), QColor(colour)) << pixel->x() << "," << pixel->y();
            }
    }
}

} // namespace
