/*
 * Tests the painter helpers that draw into a QImage with 0x00BBGGRR colour values and boxes given
 * as left, top, right, bottom. The pure geometry helpers are checked first. Painting is then
 * checked by reading single pixels back and converting them into the same colour value.
 */
#include "ui/gdi_painter.h"

#include <QImage>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using ui::RectangleAreas;

TEST(GdiGeometry, ColoursAreBlueGreenRed)
{
    const QColor color = ui::ToQColor(0x0030A0F0);
    // The low byte is red: 0xF0 red, 0xA0 green, 0x30 blue. Converting back gives the same value.
    EXPECT_EQ(color, QColor(0xF0, 0xA0, 0x30));
    EXPECT_EQ(ui::ToColorRef(color), 0x0030A0F0u);
}

TEST(GdiGeometry, RectangleAreas)
{
    struct Case {
        const char* what;
        CxRect rect;
        int nPenWidth;
        QRect frame;
        QRect interior;
    } const cases[] = {
        {"thin pen: frame on the box's own edge pixels", {1, 2, 6, 8}, 1, {1, 2, 5, 6}, {2, 3, 3, 4}},
        {"wide pen: drawn inside the box", {0, 0, 10, 10}, 3, {0, 0, 10, 10}, {3, 3, 4, 4}},
        {"pen wider than the box: all frame", {0, 0, 4, 4}, 2, {0, 0, 4, 4}, {}},
        {"no pen: the brush stops a pixel short", {1, 1, 5, 5}, 0, {}, {1, 1, 3, 3}},
        {"upside-down box: nothing", {5, 5, 1, 1}, 1, {}, {}},
    };
    // With box {1, 2, 6, 8} and a 1-pixel pen, the frame is 6-1=5 by 8-2=6 pixels and the interior
    // shrinks by the pen on each side to 3 by 4. A 2-pixel pen on a 4-wide box leaves 4-2*2=0, so
    // there is no interior.
    for (const Case& c : cases) {
        const RectangleAreas areas = ui::RectangleArea(c.rect, c.nPenWidth);
        EXPECT_EQ(areas.frame, c.frame) << c.what;
        EXPECT_EQ(areas.interior, c.interior) << c.what;
    }
    // Right and bottom are exclusive, so {2, 3, 6, 7} covers 4 by 4 pixels and a zero-wide box
    // covers none.
    EXPECT_EQ(ui::FillArea({2, 3, 6, 7}), QRect(2, 3, 4, 4));
    EXPECT_TRUE(ui::FillArea({2, 3, 2, 7}).isEmpty());
}

// Paints on a white image and reads pixels back as 0x00BBGGRR.
class GdiPainterTest : public testing::Test {
protected:
    GdiPainterTest() : m_image(32, 32, QImage::Format_RGB32) { m_image.fill(Qt::white); }
    COLORREF At(int x, int y) const { return ui::ToColorRef(m_image.pixelColor(x, y)); }

    QImage m_image;
    static constexpr COLORREF kWhite = 0xFFFFFF;
    static constexpr COLORREF kRed = 0x0000FF;
    static constexpr COLORREF kGreen = 0x00FF00;
};

TEST_F(GdiPainterTest, FillAndRectanglePaintTheirAreas)
{
    {
        // The painter lives only in this block, so it is gone before any pixel is read.
        ui::GdiPainter painter(&m_image);
        painter.FillRect({2, 3, 6, 7}, kRed);
        // A 2-pixel black pen on the 6-pixel box at 10 puts the frame on 10-11 and 14-15. That is
        // why 11 and 15 read black and 12 reads green.
        painter.SelectPen(2, 0);
        painter.SelectBrush(kGreen);
        painter.Rectangle({10, 10, 16, 16});
        painter.SelectBrush(std::nullopt);
        painter.Rectangle({20, 20, 26, 26});
    }
    EXPECT_EQ(At(2, 3), kRed);
    EXPECT_EQ(At(5, 6), kRed);
    EXPECT_EQ(At(6, 6), kWhite) << "right edge left out";
    EXPECT_EQ(At(5, 7), kWhite) << "bottom edge left out";
    EXPECT_EQ(At(11, 11), 0u);
    EXPECT_EQ(At(15, 15), 0u);
    EXPECT_EQ(At(12, 12), kGreen);
    EXPECT_EQ(At(16, 16), kWhite);
    EXPECT_EQ(At(22, 22), kWhite) << "a hollow brush leaves the inside";
    EXPECT_EQ(At(21, 24), 0u);
}

TEST_F(GdiPainterTest, ThinLinesStopShortWideLinesHaveRoundCaps)
{
    {
        ui::GdiPainter painter(&m_image);
        // With a 1-pixel red pen, each segment leaves out its last pixel, so the corner at (6, 1)
        // comes from the second segment.
        painter.SelectPen(1, kRed);
        painter.MoveTo(1, 1);
        painter.LineTo(6, 1);
        painter.LineTo(6, 4);
        // A 7-pixel pen with round caps reaches about 3 pixels past both ends, to x 7 and 23, and
        // 3 pixels above the line, to y 17.
        painter.SelectPen(7, kGreen);
        painter.MoveTo(10, 20);
        painter.LineTo(20, 20);
    }
    EXPECT_EQ(At(5, 1), kRed);
    EXPECT_EQ(At(6, 1), kRed) << "drawn by the second line, which starts there";
    EXPECT_EQ(At(6, 3), kRed);
    EXPECT_EQ(At(6, 4), kWhite) << "the last pixel is left out";
    EXPECT_EQ(At(7, 20), kGreen) << "the cap reaches past the start";
    EXPECT_EQ(At(23, 20), kGreen) << "and past the end";
    EXPECT_EQ(At(7, 17), kWhite) << "a square cap would cover the corner";
    EXPECT_EQ(At(23, 23), kWhite);
    EXPECT_EQ(At(15, 17), kGreen);
}

} // namespace
