/*
 * Tests the skin tool bar in two ways. First come its pure geometry helpers: background slicing,
 * hotspot hit testing, index wrapping and highlight picture names. Then comes a live bar on the
 * flat test skin. The fixture sets the image folder, layout, four buttons, their hotspots and a
 * highlight position table, points notifications at a MessageRecorder and shows the bar. Tests
 * drive the mouse with QTest and read pixel colours from grab(), so each colour tells which
 * picture, selection and hover index was drawn where.
 */
#include "windowtests/message_recorder.h"
#include "ui/skin_tool_bar.h"
#include "ui/skin_tool_bar_geometry.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SkinToolBarGeometry, BackgroundSlicesEndAtTheRightEdge)
{
    struct Case {
        int nClientWidth;
        QRect middleTarget;
        QRect rightTarget;
    } const cases[] = {
        {100, {4, 0, 6, 10}, {10, 0, 90, 10}}, // as wide as the picture
        {150, {4, 0, 56, 10}, {60, 0, 90, 10}},
        {96, {4, 0, 2, 10}, {6, 0, 90, 10}}, // narrower: the middle shrinks
    };
    for (const Case& c : cases) {
        // The picture is 100 x 10, with a 4-pixel left part, a 6-pixel middle and a 90-pixel right
        // part. The right part ends at the client's right edge and the middle fills the rest. At
        // width 150 the right part starts at 150 - 90 = 60 and the middle spans 4 to 60, so it is
        // 56 wide. At 96 the middle is squeezed to 2.
        const auto slices = ui::BackgroundSlices({100, 10}, c.nClientWidth, 4, 6);
        EXPECT_EQ(slices[0].source, QRect(0, 0, 4, 10));
        EXPECT_EQ(slices[0].target, QRect(0, 0, 4, 10));
        EXPECT_EQ(slices[1].source, QRect(4, 0, 6, 10));
        EXPECT_EQ(slices[1].target, c.middleTarget) << c.nClientWidth;
        EXPECT_EQ(slices[2].source, QRect(10, 0, 90, 10));
        EXPECT_EQ(slices[2].target, c.rightTarget) << c.nClientWidth;
    }
}

TEST(SkinToolBarGeometry, HitTestCountsFromButtonX0AndTakesTheFirstHit)
{
    // With button_x0 = 2 the rectangles act as [12, 22) and [17, 32) across, with bottoms
    // excluded.
    const std::vector<CxRect> hotspots{{10, 0, 20, 10}, {15, 0, 30, 10}};
    struct Case {
        QPoint point;
        int button;
    } const cases[] = {{{11, 5}, -1}, {{12, 5}, 0},  {{21, 5}, 0},  {{22, 5}, 1},
                       {{31, 5}, 1},  {{32, 5}, -1}, {{22, 10}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ui::HitTestHotspots(hotspots, 2, c.point), c.button) << c.point.x() << "," << c.point.y();
    // Wrap maps any index into [0, n): -1 becomes 3 and 5 becomes 1 for n = 4.
    EXPECT_EQ(ui::Wrap(-1, 4), 3);
    EXPECT_EQ(ui::Wrap(5, 4), 1);
    // The picture name counts both indexes from one: 0 and 2 give 01 and 03.
    EXPECT_EQ(ui::HighlightPicture(0, 2), "01-highlight-03.bmp");
}

// A bar on the flat test skin's four-tab "edit_tab" folder, shown, with a message window that notes
// what the bar posts. In the flat skin a normal strip is (0x20, 0x20 + s, 0), a highlight (0x40, s, h)
// and a pressed picture (0x80, s, h).
class SkinToolBarTest : public testing::Test {
protected:
    static constexpr int kTabWidth = 130;
    static constexpr UINT kNotify = 1923;

    SkinToolBarTest()
    {
        m_bar.SetImageFolder(FLAT_SKIN_DIR "/default/edit_tab");
        m_bar.SetLayout(2, 2, 2, 28);
        EXPECT_TRUE(m_bar.SetButtonCount(4));
        std::vector<CxRect> hotspots;
        for (int i = 0; i < 4; ++i)
            hotspots.push_back({TabLeft(i), 0, TabLeft(i) + kTabWidth, 28});
        m_bar.SetHotspots(hotspots);
        // The table is indexed by the selected tab s and the hovered tab h. Here every highlight
        // is drawn over its own tab, whatever the selection.
        for (int s = 0; s < 4; ++s)
            for (int h = 0; h < 4; ++h)
                m_bar.SetPosition(s, h, TabLeft(h));
        m_bar.SetNotify(m_notify.Handle(), kNotify);
        m_bar.resize(800, 28);
        m_bar.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_bar));
    }

    // Tabs are 130 wide with 3-pixel gaps, starting at 15. Tab 2 starts at 15 + 2 * 133 = 281.
    static int TabLeft(int i) { return 15 + i * (kTabWidth + 3); }
    // The middle of tab i in bar coordinates.
    static QPoint Centre(int i) { return {2 + TabLeft(i) + kTabWidth / 2, 14}; }
    // Grabs the whole bar on each call, so it always sees the latest paint.
    QColor Sample(int x, int y = 14) { return m_bar.grab().toImage().pixelColor(x, y); }
    const std::vector<CMessage>& Posted() { return m_notify.Posted(); }

    MessageRecorder m_notify;
    CSkinToolBar m_bar;
};

TEST_F(SkinToolBarTest, ASelectionBeyondANewCountWrapsAtThePaint)
{
    // With four buttons, 5 wraps to 1 when painting. The green component of 0x21 is the normal
    // strip for selection 1.
    m_bar.SetCurSel(5);
    EXPECT_EQ(Sample(Centre(2).x()), QColor(0x20, 0x21, 0)) << "02-normal.bmp";
    EXPECT_EQ(m_bar.GetCurSel(), 1);
    EXPECT_EQ(Sample(1), QColor(0x10, 0x10, 0x10)) << "background left of button_x0";
    EXPECT_EQ(Sample(799), QColor(0x10, 0x10, 0x10)) << "background to the right edge";
    EXPECT_TRUE(Posted().empty()) << "SetCurSel never notifies";
}

TEST_F(SkinToolBarTest, HoverDrawsTheHighlightWhereThePositionTableSays)
{
    // With selection 0 and hover 2 the highlight moves to x 40. Its colour (0x40, 0, 2) encodes s
    // = 0 and h = 2.
    m_bar.SetPosition(0, 2, 40); // away from the tab itself, so the sample shows which one is used
    QTest::mouseMove(&m_bar, Centre(0));
    EXPECT_EQ(Sample(Centre(0).x()), QColor(0x20, 0x20, 0)) << "the selected tab shows no overlay";
    QTest::mouseMove(&m_bar, Centre(2));
    EXPECT_EQ(Sample(2 + 40), QColor(0x40, 0, 2));
    EXPECT_EQ(Sample(2 + 40 + kTabWidth - 1), QColor(0x40, 0, 2));
    // One pixel past the highlight's width is the selection-0 normal strip again.
    EXPECT_EQ(Sample(2 + 40 + kTabWidth), QColor(0x20, 0x20, 0));
    QTest::mouseMove(&m_bar, {Centre(2).x(), 27});
    // TabLeft(2) in bar coordinates lies 2 pixels left of the tab's hotspot, inside the gap.
    QTest::mouseMove(&m_bar, {TabLeft(2), 14}); // the gap before tab 2: off the hotspot
    EXPECT_EQ(Sample(2 + 40), QColor(0x20, 0x20, 0)) << "the overlay goes with the mouse";
}

TEST_F(SkinToolBarTest, ReleasingOnAnotherTabSelectsItAndPostsOnce)
{
    QTest::mouseClick(&m_bar, Qt::LeftButton, {}, Centre(0));
    EXPECT_TRUE(Posted().empty()) << "the selected tab posts nothing";
    EXPECT_EQ(m_bar.GetCurSel(), 0);

    QTest::mouseClick(&m_bar, Qt::LeftButton, {}, Centre(3));
    EXPECT_EQ(m_bar.GetCurSel(), 3);
    const std::vector<CMessage> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].nMessage, kNotify);
    EXPECT_EQ(posted[0].wParam, 3u);
    EXPECT_EQ(posted[0].lParam, 0);
    // The green component 0x23 is the normal strip for selection 3, repainted after the release.
    EXPECT_EQ(Sample(Centre(3).x()), QColor(0x20, 0x23, 0));
}

TEST_F(SkinToolBarTest, PressingThenLeavingTheTabPostsNothing)
{
    QTest::mousePress(&m_bar, Qt::LeftButton, {}, Centre(1));
    // Moving into the gap before tab 1 leaves its hotspot before the release, so the release lands
    // on no button.
    QTest::mouseMove(&m_bar, {TabLeft(1), 14});
    QTest::mouseRelease(&m_bar, Qt::LeftButton, {}, {TabLeft(1), 14});
    EXPECT_EQ(m_bar.GetCurSel(), 0);
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(Sample(Centre(1).x()), QColor(0x20, 0x20, 0)) << "no overlay left behind";
}

TEST_F(SkinToolBarTest, CountsOutsideOneToTwentyAreRefused)
{
    for (int nCount : {0, -1, 21})
        EXPECT_FALSE(m_bar.SetButtonCount(nCount)) << nCount;
    EXPECT_TRUE(m_bar.SetButtonCount(20));
}

} // namespace
