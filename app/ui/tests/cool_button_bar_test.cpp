/*
 * Checks a skinned button bar end to end through its pixels and the messages it posts. The fixture
 * builds an eleven-button bar, wires it to a message recorder, sizes it to its pictures and shows
 * it. The tests then drive it with mouse moves, presses and help events. Each button must be drawn
 * from its own rectangle of the strip for its state. A press and release on the same enabled
 * button posts one message. Refused button counts leave the bar as it was, a new skin keeps
 * disabled buttons, and tooltips appear only once enabled.
 */
#include "windowtests/message_recorder.h"
#include "ui/cool_button_bar.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The flat test skin's eleven-button "transition_button" bar (the third step bar, so green 2), shown,
// with a message window that notes what the bar posts. Strip k is (0xA0 + k, 2, i) inside button i and
// (0xA0 + k, 2, 0xFF) between buttons; buttons are 62 x 29 at y 2, 64 apart.
class CoolButtonBarTest : public testing::Test {
protected:
    // The message number handed to SetNotifyMessage; a click must post exactly this value.
    static constexpr UINT kNotify = 6318;
    // Red values of the four strips, in the order Strips lists their files, so a sampled red tells
    // which state a button is drawn in.
    enum { kNormal = 0xA0, kHighlighted, kClicked, kDisabled };

    CoolButtonBarTest()
    {
        // Failures here are recorded with EXPECT, so the constructor still runs to the end.
        EXPECT_TRUE(m_bar.Init(Rects(11), Strips("transition_button"), Tips(11)));
        m_bar.SetNotifyMessage(m_notify.Handle(), kNotify);
        // Sizing the widget to GetSize makes it exactly as large as the pictures (895 x 33 for
        // these strips), so every sample lands on a picture pixel.
        m_bar.resize(m_bar.GetSize());
        m_bar.show();
        // The bar must be exposed before tests grab it or send mouse events, or hover state and
        // painting would not be real yet.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_bar));
    }

    // Rectangles are left, top, right, bottom with right and bottom exclusive, as the checks at x
    // 61 and 62 of button 4 show: button 4 covers x 256 to 317 and y 2 to 30.
    static std::vector<CxRect> Rects(int nCount)
    {
        std::vector<CxRect> rects;
        for (int i = 0; i < nCount; ++i)
            rects.push_back({i * 64, 2, i * 64 + 62, 31});
        return rects;
    }
    // Four bitmap paths in normal, highlighted, clicked, disabled order for the named bar; other
    // tests load other bars and tell them apart by green.
    static CCoolButtonBar::StripPaths Strips(const std::string& bar)
    {
        const std::string folder = FLAT_SKIN_DIR "/default/" + bar + "/";
        return {folder + "normal.bmp", folder + "highlighted.bmp", folder + "clicked.bmp", folder + "disabled.bmp"};
    }
    // Button i gets the text "tip i", which the tooltip test reads back.
    static std::vector<std::string> Tips(int nCount)
    {
        std::vector<std::string> tips;
        for (int i = 0; i < nCount; ++i)
            tips.push_back("tip " + std::to_string(i));
        return tips;
    }
    // For i = 4 this is (287, 16).
    static QPoint Centre(int i) { return {i * 64 + 31, 16}; }
    // Each call grabs a fresh picture, so it sees state changed since the last sample.
    QColor Sample(QPoint point) { return m_bar.grab().toImage().pixelColor(point); }
    // The strip shown at the middle of button i, checked to be that button's part of it.
    int StripAt(int i)
    {
        const QColor colour = Sample(Centre(i));
        // A mismatch in blue means the button was drawn from another button's rectangle; the red
        // returned is the state value from kNormal onwards.
        EXPECT_EQ(colour.blue(), i) << "button " << i << " drawn from its own rectangle";
        return colour.red();
    }
    // Returns the recorder's own list; callers that keep it across further events should copy it.
    const std::vector<CMessage>& Posted() { return m_notify.Posted(); }

    MessageRecorder m_notify;
    CCoolButtonBar m_bar;
};

TEST_F(CoolButtonBarTest, EachButtonShowsItsStateFromItsOwnRectangle)
{
    EXPECT_EQ(m_bar.GetSize(), QSize(895, 33));
    // Button 3 is disabled and button 4 hovered; every other button must stay normal, and the
    // pixels just right of and above button 4 must come from the normal strip's between-button
    // colour.
    m_bar.DisableButton(3, true);
    QTest::mouseMove(&m_bar, Centre(4));
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(StripAt(i), i == 3 ? kDisabled : i == 4 ? kHighlighted : kNormal) << i;
    EXPECT_EQ(Sample({4 * 64 + 61, 30}), QColor(kHighlighted, 2, 4)) << "the rectangle's last pixel";
    EXPECT_EQ(Sample({4 * 64 + 62, 16}), QColor(kNormal, 2, 0xFF)) << "the gap after it";
    EXPECT_EQ(Sample({4 * 64 + 31, 1}), QColor(kNormal, 2, 0xFF)) << "above it";

    // Moving onto the disabled button must take the highlight off 4 and give none to 3.
    QTest::mouseMove(&m_bar, Centre(3));
    EXPECT_EQ(StripAt(3), kDisabled) << "a disabled button does not light up";
    EXPECT_EQ(StripAt(4), kNormal);
    m_bar.EnableAllButtons(true);
    EXPECT_EQ(StripAt(3), kNormal);
}

// The strip's last column carries on past the pictures, unless a button reaches the picture's edge.
TEST_F(CoolButtonBarTest, ABarWiderThanItsPicturesCarriesTheBackdropOn)
{
    // For these strips nPicture is 895; the bar is then stretched 300 columns wider.
    const int nPicture = m_bar.GetSize().width();
    m_bar.resize(nPicture + 300, m_bar.height());
    const QImage shot = m_bar.grab().toImage();
    for (const int x : {nPicture, nPicture + 299})
        EXPECT_EQ(shot.pixelColor(x, 16), shot.pixelColor(nPicture - 1, 16)) << "at " << x;

    // The eleventh button here spans x 833 to 895, ending exactly at the picture's right edge.
    std::vector<CxRect> rects = Rects(10);
    rects.push_back({nPicture - 62, 2, nPicture, 31});
    CCoolButtonBar edgeBar;
    ASSERT_TRUE(edgeBar.Init(rects, Strips("transition_button"), Tips(11)));
    edgeBar.resize(nPicture + 300, m_bar.height());
    const QImage edge = edgeBar.grab().toImage();
    EXPECT_NE(edge.pixelColor(nPicture + 150, 16), edge.pixelColor(nPicture - 1, 16))
        << "the button's edge is not drawn again";
}

TEST_F(CoolButtonBarTest, AClickPostsTheButtonIndexOnce)
{
    // The press alone shows the clicked strip on button 5 but posts nothing.
    QTest::mousePress(&m_bar, Qt::LeftButton, {}, Centre(5));
    EXPECT_EQ(StripAt(5), kClicked);
    EXPECT_TRUE(Posted().empty()) << "nothing before the release";
    QTest::mouseRelease(&m_bar, Qt::LeftButton, {}, Centre(5));
    EXPECT_EQ(StripAt(5), kHighlighted) << "still under the mouse";
    // Copied so the checks below look at the messages as they were after the release.
    const std::vector<CMessage> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].nMessage, kNotify);
    EXPECT_EQ(posted[0].wParam, 5u);
    EXPECT_EQ(posted[0].lParam, 0);
}

TEST_F(CoolButtonBarTest, NoClickUnlessPressAndReleaseMeetOnAnEnabledButton)
{
    struct Case {
        const char* what;
        QPoint press;
        QPoint release;
        int disabled;
    } const cases[] = {
        {"released on another button", Centre(1), Centre(2), -1},
        {"released in the gap", Centre(1), {64 + 63, 16}, -1},
        {"pressed in the gap", {63, 16}, Centre(1), -1},
        {"a disabled button", Centre(6), Centre(6), 6},
    };
    for (const Case& c : cases) {
        // Each case starts from all buttons enabled, so the disable in the last case cannot carry
        // into another.
        m_bar.EnableAllButtons(true);
        m_bar.DisableButton(c.disabled, true);
        QTest::mousePress(&m_bar, Qt::LeftButton, {}, c.press);
        // The move before the release lets the bar see the pointer leave the pressed button. x 127
        // is the gap after button 1 and x 63 the gap after button 0.
        QTest::mouseMove(&m_bar, c.release);
        QTest::mouseRelease(&m_bar, Qt::LeftButton, {}, c.release);
        EXPECT_TRUE(Posted().empty()) << c.what;
    }
    EXPECT_FALSE(m_bar.IsButtonEnabled(6));
    // Index 11 is one past the last of eleven buttons.
    EXPECT_FALSE(m_bar.IsButtonEnabled(11)) << "no such button";
}

TEST_F(CoolButtonBarTest, ButtonCountsOutsideTheBarsLimitLeaveItAsItWas)
{
    // With kMaxDialogBarButtons, 50 buttons are accepted while 0 and 51 are refused. A refused
    // Init keeps the earlier count and the transition strips' size, not the burn strips'.
    CCoolButtonBar dialogBar(CCoolButtonBar::kMaxDialogBarButtons);
    EXPECT_TRUE(dialogBar.Init(Rects(50), Strips("transition_button"), {}));
    for (int nCount : {0, 51})
        EXPECT_FALSE(dialogBar.Init(Rects(nCount), Strips("burn_button"), {})) << nCount;
    EXPECT_EQ(dialogBar.GetButtonCount(), 50);
    EXPECT_EQ(dialogBar.GetSize(), QSize(895, 33)) << "still the first strips";
    // The default bar refuses 101 but accepts 100. Empty tip lists are accepted too.
    EXPECT_FALSE(m_bar.Init(Rects(101), Strips("transition_button"), {}));
    EXPECT_TRUE(m_bar.AcceptsButtonCount(100, "test bar"));
}

TEST_F(CoolButtonBarTest, ANewSkinKeepsDisabledButtonsAndInitEnablesThemAll)
{
    m_bar.DisableButton(1, false);
    // OnBitmapChanged swaps in the edit strips (1000 x 30, green 1) but keeps button 1 disabled,
    // whereas Init afterwards enables it again.
    EXPECT_TRUE(m_bar.OnBitmapChanged(Rects(2), Strips("edit_button"), {}));
    EXPECT_EQ(m_bar.GetSize(), QSize(1000, 30));
    EXPECT_FALSE(m_bar.IsButtonEnabled(1));
    EXPECT_EQ(Sample(Centre(0)).green(), 1) << "the edit bar's strips";
    EXPECT_TRUE(m_bar.Init(Rects(2), Strips("edit_button"), {}));
    EXPECT_TRUE(m_bar.IsButtonEnabled(1));
}

TEST_F(CoolButtonBarTest, TooltipsShowOnlyOnceEnabled)
{
    auto askTip = [this](int i) {
        // A help event at the button's centre stands in for the pointer resting there.
        QHelpEvent help(QEvent::ToolTip, Centre(i), m_bar.mapToGlobal(Centre(i)));
        QApplication::sendEvent(&m_bar, &help);
    };
    askTip(2);
    EXPECT_FALSE(QToolTip::isVisible());
    // Tips must then follow the button under the point, 2 and 7 giving their own texts.
    m_bar.EnableToolTip(234);
    for (int i : {2, 7}) {
        askTip(i);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QString("tip %1").arg(i));
    }
    m_bar.EnableToolTip(0);
    askTip(7);
    // After EnableToolTip(0) the next request must let the shown tip go away; qWaitFor polls for
    // up to 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

} // namespace
