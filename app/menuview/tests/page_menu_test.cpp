#include "menu_view_fixture.h"

#include "menuview/menu_background_page.h"
#include "menuview/menu_messages.h"
#include "menuview/menu_music_page.h"
#include "menuview/menu_page_layout.h"
#include "menuview/menu_preview_static.h"
#include "menuview/menu_text_page.h"
#include "menuview/orbelle_navigator.h"
#include "menuview/preview_control.h"
#include "menuview/page_menu.h"

#include "ui/message_event.h"

#include "../../ui/tests/message_recorder.h"

#include <QToolButton>

namespace {

TEST(MenuPageLayoutTest, ThePreviewAndItsFrameFollowTheTvAspect)
{
    MenuPageLayoutInput in;
    in.page = {0, 0, 1000, 700};
    in.list = {0, 30, 190, 400};
    in.label = {0, 0, 100, 18};
    in.previewArea = {10, 30, 0, 0};
    const struct {
        bool bWide;
        int nNumerator;
        int nDenominator;
    } cases[] = {{false, 4, 3}, {true, 16, 9}};
    for (const auto& c : cases) {
        in.bWide = c.bWide;
        const MenuPageLayout out = LayoutMenuPage(in);
        // The area reaches to 10 left of the list and 220 above the page's bottom.
        EXPECT_EQ(out.previewArea, (CxRect{10, 30, 1000 - 10 - 190 - 10, 700 - 220}));
        const CxRect frame = MenuPreviewFrameRect(out.previewArea, c.bWide);
        const int nInnerWidth = frame.Width() - 2;
        const int nInnerHeight = frame.Height() - 2;
        EXPECT_NEAR(nInnerWidth * c.nDenominator, nInnerHeight * c.nNumerator, c.nNumerator) << c.bWide;
        // The preview is the inner rectangle less its margins, centred alike.
        EXPECT_EQ(out.preview.Width() + 36, nInnerWidth) << c.bWide;
        EXPECT_EQ(out.preview.Height() + 56, nInnerHeight) << c.bWide;
    }
}

TEST(MenuPageLayoutTest, MissingBarsLeaveTheListItsHeightAndTheTabRow39Pixels)
{
    MenuPageLayoutInput in;
    in.page = {0, 0, 1000, 700};
    in.list = {0, 30, 190, 400};
    in.previewArea = {10, 30, 0, 0};
    MenuPageLayout out = LayoutMenuPage(in);
    EXPECT_EQ(out.list, (CxRect{800, 30, 990, 692}));
    EXPECT_EQ(out.tabBar.Height(), kMissingTabBarHeight);
    EXPECT_EQ(out.optionArea, (CxRect{10, out.tabBar.bottom, 790, 696}));

    in.buttonBar = {0, 0, 150, 22};
    in.nTabHeight = 28;
    out = LayoutMenuPage(in);
    EXPECT_EQ(out.list.bottom, 692 - 30);
    EXPECT_EQ(out.buttonBar, (CxRect{800, 670, 950, 692}));
    EXPECT_EQ(out.tabBar.Height(), 28);
}

TEST(PlayTimeTest, FramesAtTwentyASecondShowAsHoursMinutesSeconds)
{
    const struct {
        uint32_t nFrames;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {19, "00:00:00"}, {75600, "01:03:00"}, {17 * 3600 * 20, "17:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatPlayTime(c.nFrames), c.text) << c.nFrames;
}

TEST(PreviewControlTest, EveryButtonPostsItsCommand)
{
    MessageRecorder recorder;
    CPreviewControl control;
    control.SetNotifyMessage(recorder.Handle(), WM_MENU_PREVIEW_COMMAND);
    for (int n = 1; n <= CPreviewControl::kCommands; ++n)
        control.GetButton(n)->click();
    const std::vector<CMessage>& posted = recorder.Posted();
    ASSERT_EQ(posted.size(), size_t(CPreviewControl::kCommands));
    for (int n = 1; n <= CPreviewControl::kCommands; ++n) {
        EXPECT_EQ(posted[n - 1].nMessage, WM_MENU_PREVIEW_COMMAND);
        EXPECT_EQ(posted[n - 1].wParam, WPARAM(n));
    }
}

class PageMenuTest : public MenuViewTest {
protected:
    void SetUp() override
    {
        LayOutMenu(2);
        m_page.resize(1000, 700);
        m_page.OnInitDialog();
        LayOutMenu(0); // no template was found: the fixture's stays, for the same two albums
    }

    std::vector<int> EnabledButtons() const
    {
        std::vector<int> enabled;
        const CPreviewControl* pControl = m_page.GetPreviewControlPage()->GetControl();
        for (int n = 1; n <= CPreviewControl::kCommands; ++n)
            if (pControl->IsButtonEnabled(n))
                enabled.push_back(n);
        return enabled;
    }

    CPageMenu m_page{&m_project, nullptr, nullptr};
};

TEST_F(PageMenuTest, StartsOnTheRemoteControlStoppedAndTabsShowOnePageEach)
{
    EXPECT_EQ(m_page.GetCurrentTab(), CPageMenu::kTabPreview);
    EXPECT_EQ(EnabledButtons(), (std::vector<int>{6, 7}));
    m_page.show();
    ui::SendMessage(&m_page, WM_MENU_TAB_SELECTED, CPageMenu::kTabNavigation, 0);
    ui::SendMessage(&m_page, WM_MENU_TEXT_CLICKED, 0, 0);
    const std::vector<QWidget*> pages = {m_page.GetMusicPage(), m_page.GetBackgroundPage(), m_page.GetTextPage(),
                                         m_page.GetNavigator(), m_page.GetPreviewControlPage()};
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i]->isVisible(), i == CPageMenu::kTabText) << i;
    EXPECT_TRUE(m_page.GetPreviewStatic()->isVisible());
}

TEST_F(PageMenuTest, PlayerMessagesSetTheRemoteControl)
{
    ui::SendMessage(&m_page, WM_MENU_ALBUM_STARTS, 0, 0);
    EXPECT_EQ(EnabledButtons(), (std::vector<int>{6, 8}));
    // The menu page holds the project's two albums: album buttons 3 to 9 stay off.
    ui::SendMessage(&m_page, WM_MENU_MENU_ENTERED, 0, 0);
    EXPECT_EQ(EnabledButtons(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ui::SendMessage(&m_page, WM_MENU_PLAY_POSITION, 75600, 0);
    EXPECT_EQ(m_page.GetPreviewControlPage()->GetControl()->GetPlayTime(), "01:03:00");
    ui::SendMessage(&m_page, WM_MENU_PREVIEW_COMMAND, kPreviewStop, 0);
    EXPECT_EQ(EnabledButtons(), (std::vector<int>{6, 7}));
}

} // namespace
