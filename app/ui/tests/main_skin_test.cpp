/*
 * Exercises CMainSkin loading a skin description from a program folder whose pictures are flat
 * colours. It checks the paths CMainSkin resolves, the global colours GetSkinColor returns, and
 * the tab and step button bars it configures. Bars are sized to their skin sizes and grabbed into
 * images, so the colour of one pixel identifies which picture was drawn. A fixture writes a
 * smaller skin to show the fallbacks for missing colours, a position without x1 and a tab count
 * the bar refuses. One test routes a click notification to a recorder window.
 */
#include "ui/main_skin.h"

#include "windowtests/flat_skin_program.h"
#include "windowtests/message_recorder.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// Renders the toolbar off screen and reads one pixel, so the test sees which flat picture the bar
// painted at that point.
QColor SampleBar(CSkinToolBar& bar, QPoint point)
{
    return bar.grab().toImage().pixelColor(point);
}

TEST(MainSkin, ReadsColoursAndConfiguresEveryTabBar)
{
    CMainSkin skin;
    // The skin file is looked up in the program folder's skins directory, and the picture root is
    // the default folder beside it.
    skin.LoadSkin(kFlatProgramFolder, "pux.xml", false);
    EXPECT_EQ(skin.GetSkinFilePath(), kFlatProgramFolder + "/skins/pux.xml");
    EXPECT_EQ(skin.GetSkinRoot(), kFlatProgramFolder + "/skins/default");

    struct Kind {
        int nKind;
        uint32_t color;
    } const kinds[] = {{0, 0xF3E3D6}, {1, 0xF8EDE4}, {2, 0xF8EDE4}, {3, 0xF3E3D6}, {4, 0xF3E3D6},
                       {5, 0xF0E6DC}, {6, 0xFAF3EE}, {7, 0xF3E3D6}, {-1, 0xF3E3D6}};
    // Kind -1 is outside the listed kinds and yields the same value as kinds 0, 3, 4 and 7.
    for (const Kind& k : kinds)
        EXPECT_EQ(GetSkinColor(k.nKind), k.color) << k.nKind;

    EXPECT_EQ(skin.GetMainToolBar()->GetTabHeight(), 60);
    EXPECT_EQ(skin.GetPhotoToolBar()->GetTabHeight(), 28);
    CSkinToolBar& photo = *skin.GetPhotoToolBar();
    photo.resize(800, 28);
    photo.SetCurSel(-1); // wraps to the last of six
    EXPECT_EQ(SampleBar(photo, {40, 14}), QColor(0x20, 0x25, 0)) << "06-normal.bmp of the photo bar";
    EXPECT_EQ(photo.GetCurSel(), 5);
}

TEST(MainSkin, ReadsTheStepButtonBars)
{
    CMainSkin skin;
    skin.LoadSkin(kFlatProgramFolder, "pux.xml", false);
    EXPECT_EQ(skin.GetAlbumButtonHeight(), 30);
    struct Bar {
        CCoolButtonBar* bar;
        QSize size;
        int nButtons;
    } const bars[] = {{skin.GetAlbumButtonBar(), {190, 30}, 2},
                      {skin.GetEditButtonBar(), {1000, 30}, 9},
                      {skin.GetTransitionButtonBar(), {895, 33}, 11},
                      {skin.GetBurnButtonBar(), {160, 60}, 1}};
    // Each step bar's normal picture is a flat colour whose green channel is the bar's index, so
    // pixel (10, 10) tells which strip was loaded for that bar.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bars[i].bar->GetSize(), bars[i].size) << i;
        EXPECT_EQ(bars[i].bar->GetButtonCount(), bars[i].nButtons) << i;
        bars[i].bar->resize(bars[i].size);
        EXPECT_EQ(bars[i].bar->grab().toImage().pixelColor(10, 10), QColor(0xA0, i, 0)) << "step bar " << i;
    }
}

TEST(MainSkin, TheAlbumAndEditBarsNotifyWithoutTooltips)
{
    MessageRecorder notify;
    CMainSkin skin;
    skin.LoadSkin(kFlatProgramFolder, "pux.xml", false);
    CCoolButtonBar& bar = *skin.GetEditButtonBar();
    // Tooltips are switched on explicitly, so a missing tooltip after the help event is due to the
    // bar itself and not to a disabled setting.
    bar.EnableToolTip(1);
    // Clicks on the edit bar are to be posted to the recorder's handle as message 1921.
    skin.SetEditButtonBarNotify(notify.Handle(), 1921);
    bar.resize(bar.GetSize());
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QHelpEvent help(QEvent::ToolTip, {10, 10}, bar.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&bar, &help);
    EXPECT_FALSE(QToolTip::isVisible());
    // The click at x = 586 lands on the button with index 8, which the posted message carries as
    // wParam.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, {8 * 72 + 10, 10});
    const std::vector<CMessage>& posted = notify.Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].nMessage, 1921u);
    EXPECT_EQ(posted[0].wParam, 8u);
}

// A skin without window colours whose two-tab bar has a position lacking "x1", over the flat pictures.
class MainSkinFixture : public testing::Test {
protected:
    // The video edit bar's position for id 0 gives only x0, and the main tab bar asks for 21 tabs
    // with no child elements.
    MainSkinFixture()
    {
        m_program.WriteSkin("small.xml", R"(<skins><skin folder="default"/>
  <edit_tool_bar_video folder="edit_video_tab" count="2">
    <background split_x="2" split_width="2" button_x0="2" tab_height="28"/>
    <hotspot id="0" x="15" y="0" width="130" height="28"/>
    <hotspot id="1" x="148" y="0" width="130" height="28"/>
    <position id="0" x0="15"/>
  </edit_tool_bar_video>
  <main_tool_bar folder="main_tab" count="21"/>
</skins>)");
    }
    FlatSkinProgram m_program;
};

TEST_F(MainSkinFixture, MissingValuesGiveBlackAndOffsetZeroAndABadCountKeepsTheBar)
{
    CMainSkin skin;
    skin.LoadSkin(kFlatProgramFolder, "pux.xml", false);
    const uint32_t tabPage = skin.GetTabPageColor();
    // Reloading over a loaded skin keeps the colours of the first load when the new file defines
    // none.
    skin.ReloadSkin(m_program.Path(), "small.xml");
    EXPECT_EQ(skin.GetTabPageColor(), tabPage) << "a reload without colours keeps the first ones";

    CMainSkin fresh;
    fresh.LoadSkin(m_program.Path(), "small.xml", false);
    // GetSkinColor is global and follows the last skin loaded, here fresh; kind 7 keeps its value
    // even though small.xml has no colours.
    EXPECT_EQ(GetSkinColor(0), 0u) << "the newest skin is the program's";
    EXPECT_EQ(GetSkinColor(7), 0xF3E3D6u);
    EXPECT_EQ(fresh.GetMainToolBar()->GetTabHeight(), 0) << "21 tabs are refused: the bar stays as made";

    CSkinToolBar& bar = *fresh.GetVideoEditToolBar();
    bar.resize(800, 28);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    // The pointer is at 2 + 148 + 65 = 215, the middle of the second hotspot shifted by button_x0,
    // so button 1 is hovered; its position lacks x1, and its overlay is drawn at offset zero from
    // button_x0.
    QTest::mouseMove(&bar, {2 + 148 + 65, 14});
    EXPECT_EQ(SampleBar(bar, {2, 14}), QColor(0x40, 0, 1)) << "the overlay at button_x0 + 0";
}

} // namespace
