/*
 * Tests the bitmap-painted static widgets: the position bar's layout and percent mapping, the
 * percent bar's presses and painting, a plain bitmap static, a preview hint that depends on two
 * events, and a tab strip's layout and clicks. Layout tests call free functions with sizes and
 * compare rectangles, so they need no widget. Widget tests give each widget a recording parent and
 * compare the messages it received. They check painting by grabbing the widget and reading single
 * pixels of solid-coloured bitmaps, and they send mouse events straight to the widget.
 */
#include "windowtests/message_recorder.h"
#include "ui/bitmap_static.h"
#include "ui/bitmap_statics_layout.h"
#include "ui/bitmap_tab_static.h"
#include "ui/percent_bar_static.h"
#include "ui/preview_hint_static.h"

#include "core/event.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

QImage Filled(QSize size, QColor colour)
{
    // A solid colour lets one pixel show which bitmap was painted at that spot.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QColor PixelOf(QWidget& widget, int x, int y)
{
    // grab() renders off screen, so no window needs to be shown.
    return widget.grab().toImage().pixelColor(x, y);
}

void Mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // Only a press reports its button as held. A release or a move reports no held buttons.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    // sendEvent delivers at once, so its effect can be checked when the call returns.
    QCoreApplication::sendEvent(&widget, &event);
}

// Client 200 x 20; track 10 x 8, range 4 x 6, thumb 8 x 16, each centred vertically.
TEST(PositionBarLayout, RangeAndThumbByPosition)
{
    // Trace of "half way": the range starts at 250/1000 of 200 = 50 and is 500/1000 of 200 = 100
    // wide. Its y of 7 is (20 - 6) / 2, and the thumb sits at 50% of 200 = 100. At 100% the thumb
    // would start at 200, but it is held to 200 - 8 = 192.
    struct Case {
        const char* what;
        int nWidth;
        int nPercent;
        int64_t nStart, nEnd, nTotal;
        QRect range;
        int nThumbX;
    } const cases[] = {
        {"half way", 200, 50, 250, 750, 1000, {50, 7, 100, 6}, 100},
        {"the thumb stays on the bar", 200, 100, 0, 1000, 1000, {0, 7, 200, 6}, 192},
        {"no length: no range", 200, 0, 5, 10, 0, {}, 0},
        // Two hours of milliseconds over 1000 pixels needs more than 32 bits on the way.
        {"long lengths", 1000, 0, 3600000, 7200000, 7200000, {500, 7, 500, 6}, 0},
    };
    for (const Case& c : cases) {
        const ui::PositionBarLayout layout =
            ui::LayOutPositionBar({c.nWidth, 20}, {10, 8}, {4, 6}, {8, 16}, c.nPercent, c.nStart, c.nEnd, c.nTotal);
        // The track spans the whole width whatever its bitmap's width, at y (20 - 8) / 2 = 6. The
        // thumb's y of 2 is (20 - 16) / 2.
        EXPECT_EQ(layout.track, QRect(0, 6, c.nWidth, 8)) << c.what;
        EXPECT_EQ(layout.range, c.range) << c.what;
        EXPECT_EQ(layout.thumb, QRect(c.nThumbX, 2, 8, 16)) << c.what;
    }
    // Pixel 199 of 200 gives 99, as with integer division of 199 * 100 by 200.
    EXPECT_EQ(ui::PositionBarPercentAt(199, 200), 99) << "the rightmost pixel is never 100";
    EXPECT_EQ(ui::PositionBarPercentAt(0, 200), 0);
}

TEST(PercentBarStatic, PressSetsAndPostsThePercent)
{
    WidgetMessageRecorder dialog;
    auto* bar = new CPercentBarStatic(&dialog);
    bar->resize(200, 20);
    const QImage track = Filled({10, 8}, Qt::gray), range = Filled({4, 6}, Qt::blue), thumb = Filled({8, 16}, Qt::red);
    bar->SetBitmaps(&track, &range, &thumb);
    // A total of 0 with a range end of 10 must draw no range, so pixel (100, 10) stays the grey of
    // the track.
    bar->m_nTotal = 0;
    bar->m_nRangeEnd = 10;
    EXPECT_EQ(PixelOf(*bar, 100, 10), QColor(Qt::gray)) << "no range over a length of 0";
    Mouse(*bar, QEvent::MouseButtonPress, {199, 10});
    // The single message expected below shows that this right press neither moves the percent nor
    // posts anything.
    Mouse(*bar, QEvent::MouseButtonPress, {50, 10}, Qt::RightButton);
    EXPECT_EQ(bar->GetPercent(), 99);
    EXPECT_EQ(dialog.Received(), (std::vector<RecordedMessage>{{CPercentBarStatic::kPositionMessage, 99, 0}}));
    // At 99% the thumb is held to x 192, so it covers pixel 197.
    EXPECT_EQ(PixelOf(*bar, 197, 10), QColor(Qt::red)) << "the thumb at the right end";
    // Row 1 lies above both the track (rows 6 to 13) and the thumb (rows 2 to 17).
    EXPECT_EQ(PixelOf(*bar, 100, 1), QColor(0xEC, 0xE9, 0xD8)) << "the background above the track";
}

TEST(BitmapStatic, TakesTheBitmapsSize)
{
    CBitmapStatic bitmapStatic;
    bitmapStatic.resize(50, 40);
    const QImage picture = Filled({12, 7}, Qt::green);
    // Setting a bitmap resizes the widget to the bitmap's 12 x 7, not the 50 x 40 set before.
    bitmapStatic.SetBitmap(&picture);
    EXPECT_EQ(bitmapStatic.size(), QSize(12, 7));
    EXPECT_EQ(PixelOf(bitmapStatic, 11, 6), QColor(Qt::green));
    // A null bitmap keeps the last size and paints the palette's Button colour instead.
    bitmapStatic.SetBitmap(nullptr);
    EXPECT_EQ(bitmapStatic.size(), QSize(12, 7));
    EXPECT_EQ(PixelOf(bitmapStatic, 11, 6), bitmapStatic.palette().color(QPalette::Button));
}

TEST(PreviewHintStatic, PaintsOnlyWhileBothEventsAreSet)
{
    CEvent first, second;
    QWidget window;
    window.resize(100, 60);
    // With the red background filled, any pixel the hint leaves unpainted reads red.
    window.setAutoFillBackground(true);
    QPalette red = window.palette();
    red.setColor(QPalette::Window, Qt::red);
    window.setPalette(red);
    auto* hint = new CPreviewHintStatic(&first, &second, 1, &window);
    hint->setGeometry(10, 10, 80, 40);
    first.Set();
    // Pixel (50, 30) lies inside the hint's 80 x 40 area at (10, 10).
    EXPECT_EQ(PixelOf(window, 50, 30), QColor(Qt::red)) << "one event set: nothing painted";
    second.Set();
    EXPECT_EQ(PixelOf(window, 50, 30), QColor(Qt::black));
}

TEST(TabStripLayout, LabelsSeparatorsAndTheChosenTab)
{
    const ui::TabStripPictures pictures{{40, 30}, {5, 20}, {5, 20}, {2, 14}};
    const std::vector<int> widths{30, 40, 50};
    ui::TabStripLayout layout = ui::LayOutTabStrip({0, 0, 300, 30}, pictures, widths, 14, 1, 5, 4);
    ASSERT_EQ(layout.labels.size(), 3u);
    EXPECT_EQ(layout.labels[0].rect, QRect(18, 4, 30, 17));
    EXPECT_EQ(layout.labels[0].text, QPoint(18, 9));
    EXPECT_EQ(layout.separators, (std::vector<QPoint>{{45, 5}})) << "none beside the chosen tab or after the last";
    EXPECT_TRUE(layout.bChosen);
    EXPECT_EQ(layout.selLeft, QRect(45, 4, 5, 20));
    // 58 is the middle tab's text width of 40 plus 18.
    EXPECT_EQ(layout.selMid, QRect(50, 4, 58, 20)) << "text width + 18 wide";
    EXPECT_EQ(layout.selRight, QRect(108, 4, 5, 20));
    // The chosen label sits 2 pixels higher than the others and is 1 pixel taller.
    EXPECT_EQ(layout.labels[1].rect, QRect(62, 2, 40, 18));
    EXPECT_EQ(layout.labels[1].text, QPoint(62, 9));
    EXPECT_EQ(layout.labels[2].rect, QRect(128, 4, 50, 17));
    // The two 6-pixel end pieces leave 300 - 12 = 288 pixels for the middle.
    EXPECT_EQ(layout.background[1].target, QRect(6, 0, 288, 30)) << "the middle over the width less 12";
    EXPECT_EQ(layout.background[2].target, QRect(294, 0, 6, 30));

    layout = ui::LayOutTabStrip({0, 0, 300, 30}, pictures, widths, 14, 3, 5, 4);
    EXPECT_FALSE(layout.bChosen) << "an index past the labels chooses none";
    // With no tab chosen, separators are drawn between all three labels.
    EXPECT_EQ(layout.separators.size(), 2u);
}

TEST(BitmapTabStatic, ClickingAnotherTabChoosesItAndTellsTheParent)
{
    WidgetMessageRecorder page;
    auto* tabs = new CBitmapTabStatic(&page);
    tabs->resize(300, 30);
    tabs->SetBitmaps(Filled({40, 30}, Qt::white), Filled({5, 20}, Qt::gray), Filled({5, 20}, Qt::gray),
                     Filled({5, 20}, Qt::gray), Filled({2, 14}, Qt::black));
    tabs->SetLabels({"One", "Two", "Three"});
    tabs->m_nNotifyMsg = 0x8010;
    // Moves along the strip until the mouse is over the label, where the button goes up.
    const auto clickLabel = [&tabs](int nLabel) {
        // Label positions come from painting, so GetHover finds nothing before the first grab.
        tabs->grab(); // painting lays out the labels
        for (int x = 0; x < tabs->width(); ++x) {
            Mouse(*tabs, QEvent::MouseMove, {x, 12});
            if (tabs->GetHover() == nLabel) {
                Mouse(*tabs, QEvent::MouseButtonRelease, {x, 12});
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(clickLabel(1));
    EXPECT_EQ(tabs->GetCurSel(), 1);
    ASSERT_TRUE(clickLabel(1)) << "the chosen label is hit too";
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_EQ(page.Received(), (std::vector<RecordedMessage>{{0x8010, 1, 0}}));
}

} // namespace
