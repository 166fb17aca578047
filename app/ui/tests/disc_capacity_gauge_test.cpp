/*
 * Tests the disc capacity gauge in two layers. LayOutGauge is a pure function turning client size,
 * used MB, disc style and a text-width function into the gauge rectangle, capacity mark, green
 * fill, red overflow, ticks and labels. CDiscCapacityGauge paints from it, and its pixels are
 * checked against what the layout says. Layout tests use a fixed-width font so positions come out
 * exact. The painting tests measure text with the widget's own label font.
 */
#include "ui/disc_capacity_gauge.h"
#include "ui/gauge_layout.h"
#include "ui/gdi_geometry.h"
#include "ui/main_skin.h"

#include "windowtests/flat_skin_program.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A font whose letters are all n pixels wide.
ui::TextWidth Monospaced(int n)
{
    // Width is n times the byte count, so "4.8 G" with n = 4 measures 20.
    return [n](const std::string& text) { return n * static_cast<int>(text.size()); };
}

// Client 404 x 40: the gauge R is {2, 0, 402, 28}, W = 400.
TEST(GaugeLayout, FillAndRedEndsByStyleAndSize)
{
    // Style 1 marks its capacity at x 394 and style 0 at 372. 4700 and 740 MB are the largest
    // sizes with no red. One MB more adds a red part at least two columns wide, 9000 and 2000 MB
    // run the red to 400, and zero or negative sizes draw no fill.
    struct Case {
        int nStyle;
        int nSizeMB;
        CxRect fill;
        CxRect red;
    } const cases[] = {
        {1, 0, {}, {}},
        {1, -5, {}, {}},
        {1, 4700, {3, 1, 394, 27}, {}},
        {1, 4701, {3, 1, 394, 27}, {394, 1, 396, 27}}, // the trimmed end (391) would lie left of the mark
        {1, 9000, {3, 1, 394, 27}, {394, 1, 400, 27}},
        {0, 740, {3, 1, 372, 27}, {}},
        {0, 741, {3, 1, 372, 27}, {372, 1, 374, 27}},
        {0, 2000, {3, 1, 372, 27}, {372, 1, 400, 27}},
    };
    for (const Case& c : cases) {
        const ui::GaugeLayout layout = ui::LayOutGauge(404, 40, c.nSizeMB, c.nStyle, Monospaced(4));
        EXPECT_EQ(layout.gauge, (CxRect{2, 0, 402, 28}));
        // The mark depends only on the style, not on the size.
        EXPECT_EQ(layout.nMarkX, c.nStyle == 1 ? 394 : 372);
        EXPECT_EQ(layout.fill, c.fill) << c.nStyle << " " << c.nSizeMB;
        EXPECT_EQ(layout.red, c.red) << c.nStyle << " " << c.nSizeMB;
    }
}

TEST(GaugeLayout, LabelsThinOutOnNarrowGauges)
{
    // At 404 wide the labels stand 100 columns apart and at 204 wide 50 apart. At 154 wide only
    // every other label is kept: 0, 2.4 and 4.8 G.
    struct Case {
        int nClientWidth;
        int nStyle;
        std::vector<int> xs;
        std::vector<std::string> texts;
    } const cases[] = {
        {404, 1, {6, 106, 206, 306, 377}, {"0 MB", "1.2 G", "2.4 G", "3.6 G", "4.8 G"}},
        {204, 1, {6, 56, 106, 156, 177}, {"0 MB", "1.2 G", "2.4 G", "3.6 G", "4.8 G"}},
        {154, 1, {6, 82, 127}, {"0 MB", "2.4 G", "4.8 G"}},
        {404, 0, {6, 106, 206, 306, 372}, {"0 MB", "200 M", "400 M", "600 M", "800 M"}},
    };
    for (const Case& c : cases) {
        const ui::GaugeLayout layout = ui::LayOutGauge(c.nClientWidth, 40, 0, c.nStyle, Monospaced(4));
        std::vector<int> xs;
        std::vector<std::string> texts;
        for (const ui::GaugeLabel& label : layout.labels) {
            xs.push_back(label.x);
            texts.push_back(label.text);
            EXPECT_EQ(label.y, 39) << "the letters stand on the last row but one";
        }
        EXPECT_EQ(xs, c.xs) << c.nClientWidth;
        EXPECT_EQ(texts, c.texts) << c.nClientWidth;
    }
    const ui::GaugeLayout layout = ui::LayOutGauge(404, 40, 0, 1, Monospaced(4));
    // The gauge spans x 2 to 402 exclusive, so 401 is its last column.
    EXPECT_EQ(layout.majorTicks.front(), 2);
    EXPECT_EQ(layout.majorTicks.back(), 401) << "the last tick on R's last column";
    EXPECT_EQ(layout.minorTicks.front(), 27);
}

// The ticks run down into the labels' rows: a tick under a label's text, or right beside it, would read
// as a stroke of its letters.
TEST(GaugeLayout, TicksStayClearOfWideLabels)
{
    // With 7-pixel letters "4.8 G" is 35 wide; the clearance below removes five minor ticks and
    // pulls the last label left to 363.
    const ui::GaugeLayout layout = ui::LayOutGauge(404, 40, 0, 1, Monospaced(7));
    EXPECT_EQ(layout.majorTicks, (std::vector<int>{2, 52, 102, 152, 202, 252, 302, 352, 401}));
    EXPECT_EQ(layout.minorTicks, (std::vector<int>{77, 177, 277})) << "27, 127, 227, 327, 377 lie under labels";
    EXPECT_EQ(layout.labels.back().x, 363) << "\"4.8 G\" ends three columns before the end tick";
    for (const ui::GaugeLabel& label : layout.labels)
        for (const std::vector<int>* ticks : {&layout.majorTicks, &layout.minorTicks})
            for (int x : *ticks)
                EXPECT_TRUE(x < label.x - 3 || x >= label.x + label.width + 3)
                    << label.text << " and the tick at " << x;
}

TEST(DiscCapacityGauge, PaintsMarkFillAndRedWhereTheLayoutSays)
{
    CDiscCapacityGauge gauge;
    gauge.resize(404, 40);
    // The fill and red colours are given as COLORREF values and converted for comparison with
    // grabbed pixels.
    const QColor fill = ui::ToQColor(0x32A03C), red = ui::ToQColor(0x0000FF);
    const auto at = [&gauge](int x, int y = 10) { return gauge.grab().toImage().pixelColor(x, y); };

    // At 4700 MB the fill ends at 393 and only the mark at 394 is red. At 4701 the red reaches
    // 395, and at 9000 it reaches 399. At 0 there is no fill, but the mark is still red.
    gauge.SetUsage(4700, 1);
    EXPECT_EQ(at(393), fill);
    EXPECT_EQ(at(394), red) << "the mark";
    EXPECT_NE(at(395), red);
    gauge.SetUsage(4701, 1);
    EXPECT_EQ(at(395), red);
    EXPECT_NE(at(396), red);
    gauge.SetUsage(9000, 1);
    EXPECT_EQ(at(399), red);
    EXPECT_NE(at(400), red);
    gauge.SetUsage(0, 1);
    EXPECT_NE(at(3), fill);
    EXPECT_EQ(at(394), red);
}

// The labels' letters stand between the base line and the client's lower edge, clear of both, whether the
// gauge stands in a status bar's height or a taller one.
TEST(DiscCapacityGauge, LabelsStandClearOfTheBaseLineAndTheLowerEdge)
{
    // The skin gives the window its light colour; without one it is black and black labels vanish.
    CMainSkin skin;
    skin.LoadSkin(kFlatProgramFolder, "pux.xml", false);
    // 21 is a status-bar height and 40 a taller one; the labels must fit both.
    for (const int nHeight : {21, 40}) {
        CDiscCapacityGauge gauge;
        gauge.resize(404, nHeight);
        gauge.SetUsage(0, 1);
        const QImage shot = gauge.grab().toImage();
        const QFontMetrics metrics(CDiscCapacityGauge::LabelFont());
        // Measuring with the real font's advances gives label widths that match what the widget
        // paints.
        const ui::GaugeLayout layout = ui::LayOutGauge(404, nHeight, 0, 1, [&metrics](const std::string& text) {
            return metrics.horizontalAdvance(QString::fromStdString(text));
        });
        // Ink is any pixel with lightness under 100. Across each label's width, row nBase + 1 and
        // the client's last row must hold none, but some row between must.
        const int nBase = layout.gauge.bottom;
        for (const ui::GaugeLabel& label : layout.labels) {
            const auto inked = [&](int y) {
                for (int x = label.x; x < label.x + label.width; ++x)
                    if (shot.pixelColor(x, y).lightness() < 100)
                        return true;
                return false;
            };
            EXPECT_FALSE(inked(nBase + 1)) << label.text << " at height " << nHeight << " touches the base line";
            EXPECT_FALSE(inked(nHeight - 1)) << label.text << " at height " << nHeight << " sits on the lower edge";
            bool bInk = false;
            for (int y = nBase + 2; y < nHeight; ++y)
                bInk = bInk || inked(y);
            EXPECT_TRUE(bInk) << label.text << " at height " << nHeight << " is drawn";
        }
    }
}

} // namespace
