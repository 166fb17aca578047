/*
 * Tests the percent bar's layout arithmetic, then the painted CPercentProgressCtrl. In the painted
 * control, SetPos returns the previous position, and the text over each part takes the other
 * part's colours. Colours are compared as COLORREF values through ui::ToColorRef.
 */
#include "ui/gdi_geometry.h"
#include "ui/percent_bar_layout.h"
#include "ui/percent_progress_ctrl.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(PercentBarLayout, BarWidthAndPercentByPosition)
{
    // In a 100 x 20 control the inner box is 98 wide. The bar width is 98 times the held
    // position's share, rounded down: 50 of 100 gives 49, and 1 of 3 gives 32 while its percent
    // rounds to 33. Positions 150 and -5 are held to 100 and 0. A range whose upper bound is not
    // above its lower bound draws nothing.
    struct Case {
        int nPos;
        int nLower;
        int nUpper;
        bool bDrawn;
        int nBarWidth;
        int nPercent;
    } const cases[] = {
        {0, 0, 100, true, 0, 0},  {50, 0, 100, true, 49, 50},   {100, 0, 100, true, 98, 100},
        {1, 0, 3, true, 32, 33},  {150, 0, 100, true, 98, 100}, // held to the range
        {-5, 0, 100, true, 0, 0}, {7, 5, 5, false, 0, 0},       // an empty range draws nothing
        {7, 9, 5, false, 0, 0},
    };
    for (const Case& c : cases) {
        const ui::PercentBarLayout layout = ui::LayOutPercentBar({100, 20}, c.nPos, c.nLower, c.nUpper);
        EXPECT_EQ(layout.bDrawn, c.bDrawn) << c.nPos << " of " << c.nLower << ".." << c.nUpper;
        if (!c.bDrawn)
            continue;
        EXPECT_EQ(layout.inner, QRect(1, 1, 98, 18));
        EXPECT_EQ(layout.bar.width(), c.nBarWidth) << c.nPos;
        EXPECT_EQ(layout.rest.left(), 1 + c.nBarWidth) << c.nPos;
        EXPECT_EQ(layout.rest.right(), 98);
        EXPECT_EQ(layout.nPercent, c.nPercent) << c.nPos;
    }
    EXPECT_EQ(ui::PercentFilledWidth(200, 50, 0, 100), 100);
    EXPECT_EQ(ui::PercentFilledWidth(200, 50, 5, 5), 0) << "no division by an empty range";
}

// Counts the pixels of one colour inside the bar's border.
int CountColour(CPercentProgressCtrl& bar, uint32_t color)
{
    // The loops skip the one-pixel border, so only the 98 x 18 inner area is counted.
    const QImage image = bar.grab().toImage();
    int n = 0;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            n += ui::ToColorRef(image.pixelColor(x, y)) == color;
    return n;
}

TEST(PercentProgressCtrl, TextTakesTheOtherPartsColours)
{
    CPercentProgressCtrl bar;
    bar.resize(100, 20);
    const int nArea = 98 * 18;

    EXPECT_EQ(bar.SetPos(0), 0);
    EXPECT_GT(CountColour(bar, bar.m_clrTextOverRest), 0) << "\"0%\" over the remaining part";
    // At position 0 every inner pixel is in one of the two text colours, so the remaining part is
    // painted in the colour used for text over the bar.
    EXPECT_EQ(CountColour(bar, bar.m_clrTextOverBar) + CountColour(bar, bar.m_clrTextOverRest), nArea)
        << "nothing but the remaining part and its text";

    EXPECT_EQ(bar.SetPos(100), 0);
    EXPECT_GT(CountColour(bar, bar.m_clrTextOverBar), 0);
    EXPECT_LT(CountColour(bar, bar.m_clrBar), nArea) << "the text shows over a full bar";

    EXPECT_EQ(bar.SetPos(50), 100);
    const QImage half = bar.grab().toImage();
    // At 50 the bar covers x 1..49, so (2, 2) lies on the bar and (97, 2) on the remaining part.
    EXPECT_EQ(ui::ToColorRef(half.pixelColor(2, 2)), bar.m_clrBar);
    EXPECT_EQ(ui::ToColorRef(half.pixelColor(97, 2)), bar.m_clrRest);

    bar.SetRange(5, 5);
    EXPECT_EQ(bar.SetPos(7), 50) << "an empty range still answers the previous position";
}

} // namespace
