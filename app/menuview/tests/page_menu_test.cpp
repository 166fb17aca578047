/*
 * Tests of the menu step page: the layout arithmetic that places the preview, its frame, the list
 * and the option area, the play-time text, the remote control's posted commands, and CPageMenu's
 * answers to messages. PageMenuTest builds on the shared fixture: it makes the project global,
 * lays out the fixture template for two albums, initialises a 1000 x 700 page and lays out once
 * more. Each page test drives the page only through ui::SendMessage. It then reads back the
 * enabled remote-control buttons, the visible preview widget and the current album. Every test
 * that starts the player sends kPreviewStop before it ends.
 */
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

#include "preview/album_preview_dlg.h"
#include "preview/video_album_preview_wnd.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "shellcore/registry.h"
#include "shelldialogs/web_addresses.h"
#include "ui/ctrl_id.h"
#include "ui/message_event.h"

#include <QUrl>

#include "windowtests/message_recorder.h"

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
        // The frame is computed from the area the layout returned, not from the input, so it
        // follows any change to the area's margins.
        const CxRect frame = MenuPreviewFrameRect(out.previewArea, c.bWide);
        // The inner rectangle is the frame less one pixel on every side.
        const int nInnerWidth = frame.Width() - 2;
        const int nInnerHeight = frame.Height() - 2;
        // A tolerance of one numerator lets the inner width miss height x n/d by at most n/d
        // pixels: 1.33 for 4:3, 1.78 for 16:9.
        EXPECT_NEAR(nInnerWidth * c.nDenominator, nInnerHeight * c.nNumerator, c.nNumerator) << c.bWide;
        // The preview is the inner rectangle less its margins, centred alike.
        EXPECT_EQ(out.preview.Width() + 36, nInnerWidth) << c.bWide;
        EXPECT_EQ(out.preview.Height() + 56, nInnerHeight) << c.bWide;
    }
}

// The frame picture is cut at fixed places, so the preview must sit at the same depth inside the frame
// whatever the area's size and aspect: 15 pixels left and top, 23 right, 43 at the bottom (the stand).
TEST(MenuPageLayoutTest, ThePreviewSitsAtTheFramePicturesBorderWidths)
{
    const struct {
        int nWidth;
        int nHeight;
        bool bWide;
    } cases[] = {
        {780, 450, false}, {780, 450, true},  // limited by the height
        {400, 450, false}, {400, 450, true},  // limited by the width
        {601, 333, false}, {601, 333, true},  // odd sizes round alike
        {300, 171, true},  {257, 211, false}, // small areas
    };
    for (const auto& c : cases) {
        MenuPageLayoutInput in;
        // The extra 220 across (10 + 190 + 10 + 10) and 250 down (30 above plus 220 below) are
        // what the layout keeps around the area, so the area comes out exactly nWidth x nHeight,
        // as the two asserts check.
        in.page = {0, 0, c.nWidth + 220, c.nHeight + 250};
        in.list = {0, 30, 190, 400};
        in.previewArea = {10, 30, 0, 0};
        in.bWide = c.bWide;
        const MenuPageLayout out = LayoutMenuPage(in);
        ASSERT_EQ(out.previewArea.Width(), c.nWidth);
        ASSERT_EQ(out.previewArea.Height(), c.nHeight);
        const CxRect frame = MenuPreviewFrameRect(out.previewArea, c.bWide);
        // CxRect carries the four border widths here (left, top, right, bottom), not a rectangle.
        const CxRect border{out.preview.left - frame.left, out.preview.top - frame.top, frame.right - out.preview.right,
                            frame.bottom - out.preview.bottom};
        EXPECT_EQ(border, (CxRect{15, 15, 23, 43})) << c.nWidth << "x" << c.nHeight << " wide " << c.bWide;
    }
}

TEST(MenuPageLayoutTest, MissingBarsLeaveTheListItsHeightAndTheTabRow39Pixels)
{
    MenuPageLayoutInput in;
    in.page = {0, 0, 1000, 700};
    in.list = {0, 30, 190, 400};
    in.previewArea = {10, 30, 0, 0};
    MenuPageLayout out = LayoutMenuPage(in);
    // With no button bar the list sits against the right edge, 10 in from the page (990 - 190 =
    // 800), and runs down to 692, 8 above the page's bottom.
    EXPECT_EQ(out.list, (CxRect{800, 30, 990, 692}));
    EXPECT_EQ(out.tabBar.Height(), kMissingTabBarHeight);
    // The option area starts under the tab row and runs to 790, 10 short of the list, and to 696.
    EXPECT_EQ(out.optionArea, (CxRect{10, out.tabBar.bottom, 790, 696}));

    in.buttonBar = {0, 0, 150, 22};
    in.nTabHeight = 28;
    out = LayoutMenuPage(in);
    // A 22-pixel button bar costs the list 30 pixels: the bar's height plus an 8-pixel gap, the
    // bar then filling 670 to 692 under the list's left edge.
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
    // The control posts to the recorder, which keeps the messages in order, so posted[n - 1]
    // belongs to button n.
    control.SetNotifyMessage(recorder.Handle(), WM_PREVIEW_COMMAND);
    for (int n = 1; n <= CPreviewControl::kCommands; ++n)
        control.GetButton(n)->click();
    const std::vector<CMessage>& posted = recorder.Posted();
    ASSERT_EQ(posted.size(), size_t(CPreviewControl::kCommands));
    for (int n = 1; n <= CPreviewControl::kCommands; ++n) {
        EXPECT_EQ(posted[n - 1].nMessage, WM_PREVIEW_COMMAND);
        EXPECT_EQ(posted[n - 1].wParam, WPARAM(n));
    }
}

class PageMenuTest : public MenuViewTest {
protected:
    void SetUp() override
    {
        // The preview plays the albums of the program's project.
        CDVDProject::SetGlobalDVDProject(&m_project);
        // The menu is laid out before OnInitDialog and again after it; the project holds two
        // albums both times, since the second call adds none.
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

    // The global project points at m_project, so it is cleared before the fixture's members are
    // destroyed.
    void TearDown() override { CDVDProject::SetGlobalDVDProject(nullptr); }

    // m_project, a base member, is built before the page and outlives it; the base destructor
    // cleans g_DVDMenu only after the page is gone.
    CPageMenu m_page{&m_project, nullptr, nullptr};
};

TEST_F(PageMenuTest, StartsOnTheRemoteControlStoppedAndTabsShowOnePageEach)
{
    EXPECT_EQ(m_page.GetCurrentTab(), CPageMenu::kTabPreview);
    // When stopped only buttons 6 and 7 are enabled; the player tests compare against this set
    // after kPreviewStop.
    EXPECT_EQ(EnabledButtons(), (std::vector<int>{6, 7}));
    m_page.show();
    ui::SendMessage(&m_page, WM_MENU_TAB_SELECTED, CPageMenu::kTabNavigation, 0);
    // The text click decides the tab: afterwards only the text page shows, though the navigation
    // tab was chosen just before.
    ui::SendMessage(&m_page, WM_MENU_TEXT_CLICKED, 0, 0);
    const std::vector<QWidget*> pages = {m_page.GetMusicPage(), m_page.GetBackgroundPage(), m_page.GetTextPage(),
                                         m_page.GetNavigator(), m_page.GetPreviewControlPage()};
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i]->isVisible(), i == CPageMenu::kTabText) << i;
    // The still preview stays visible whichever option page is shown.
    EXPECT_TRUE(m_page.GetPreviewStatic()->isVisible());
}

TEST_F(PageMenuTest, EveryOptionPageGetsTheRoomItsControlsNeedInAWindowOf1024By768)
{
    // The step page's share of a 1024 x 768 main window.
    m_page.setGeometry(0, 0, 1016, 620);
    // The page lays its children out again on this message, so the sizes checked below belong to
    // the 1016 x 620 geometry.
    ui::SendMessage(&m_page, WM_TV_ASPECT_CHANGED, 0, 0);
    for (QWidget* pPage : std::initializer_list<QWidget*>{m_page.GetMusicPage(), m_page.GetBackgroundPage(),
                                                          m_page.GetTextPage(), m_page.GetNavigator()}) {
        const QSize needed = pPage->minimumSizeHint();
        // The control id names the page that falls short.
        EXPECT_GE(pPage->width(), needed.width()) << ui::GetCtrlId(pPage);
        EXPECT_GE(pPage->height(), needed.height()) << ui::GetCtrlId(pPage);
    }
}

TEST_F(PageMenuTest, PlayerMessagesSetTheRemoteControl)
{
    ui::SendMessage(&m_page, WM_PREVIEW_PLAY_REQUESTED, 0, 0);
    // A play request alone enables buttons 6 and 8.
    EXPECT_EQ(EnabledButtons(), (std::vector<int>{6, 8}));
    // The menu page holds the project's two albums: album buttons 3 to 9 stay off.
    ui::SendMessage(&m_page, WM_PREVIEW_MENU_RESTART, 0, 0);
    EXPECT_EQ(EnabledButtons(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The position is a frame count: 75600 frames show as 01:03:00, as in the play-time test.
    ui::SendMessage(&m_page, WM_PREVIEW_POSITION, 75600, 0);
    EXPECT_EQ(m_page.GetPreviewControlPage()->GetControl()->GetPlayTime(), "01:03:00");
    // A stop sent as a command brings back the stopped set, buttons 6 and 7.
    ui::SendMessage(&m_page, WM_PREVIEW_COMMAND, kPreviewStop, 0);
    EXPECT_EQ(EnabledButtons(), (std::vector<int>{6, 7}));
}

} // namespace

namespace {

TEST_F(PageMenuTest, PlayMenuShowsThePlayerAndStopBringsBackTheStillMenu)
{
    m_page.show();
    ui::SendMessage(&m_page, WM_PREVIEW_COMMAND, kPreviewPlayMenu, 0);
    // Playing the menu swaps the still preview for the player; the video window stays hidden for
    // the menu.
    EXPECT_TRUE(m_page.GetPreviewPlayer()->isVisible());
    EXPECT_FALSE(m_page.GetPreviewStatic()->isVisible());
    EXPECT_FALSE(m_page.GetVideoPreview()->isVisible());
    EXPECT_TRUE(m_page.GetPreviewPlayer()->IsMenuPlaying());
    EXPECT_EQ(EnabledButtons(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    ui::SendMessage(&m_page, WM_PREVIEW_COMMAND, kPreviewStop, 0);
    EXPECT_FALSE(m_page.GetPreviewPlayer()->IsMenuPlaying());
    EXPECT_FALSE(m_page.GetPreviewPlayer()->isVisible());
    EXPECT_TRUE(m_page.GetPreviewStatic()->isVisible());
    EXPECT_EQ(EnabledButtons(), (std::vector<int>{6, 7}));
}

TEST_F(PageMenuTest, AlbumButtonsWorkOnlyWhileTheMenuPlays)
{
    // Before the menu plays the album button is ignored and album 0 stays current.
    ui::SendMessage(&m_page, WM_PREVIEW_COMMAND, kPreviewFirstAlbum + 1, 0);
    EXPECT_EQ(m_page.GetPreviewAlbum(), 0);
    ui::SendMessage(&m_page, WM_PREVIEW_COMMAND, kPreviewPlayMenu, 0);
    // kPreviewFirstAlbum + n picks album n counted from 0, so + 1 is the second album.
    ui::SendMessage(&m_page, WM_PREVIEW_COMMAND, kPreviewFirstAlbum + 1, 0);
    EXPECT_EQ(m_page.GetPreviewAlbum(), 1);
    // Playing an album takes the player out of the menu.
    EXPECT_FALSE(m_page.GetPreviewPlayer()->IsMenuPlaying());
    ui::SendMessage(&m_page, WM_PREVIEW_COMMAND, kPreviewStop, 0);
}

TEST_F(PageMenuTest, WhatFollowsAnAlbumIsTheProjectsNavigation)
{
    // The second of two albums has just played.
    const struct {
        int bUseMenu;
        int nPlayMode;
        int nNextAlbum;
        bool bMenu;
    } cases[] = {
        {0, 0, 0, false}, // without a menu the albums follow one another, round
        {1, 0, 1, true},  // back to the menu
        {1, 1, 0, true},  // the next album; after the last the menu
        {1, 2, 0, false}, // the next album, round
        {1, 3, 1, false}, // the same album again
    };
    // Albums with a photo play until stopped: an empty one would end at once and its end would lead
    // on by itself.
    const auto photo = m_scratch.Path() / "photo.png";
    menutest::WritePicture(photo, 64, 48, 0x00804020);
    for (int i = 0; i < 2; ++i) {
        // The cast relies on the fixture's albums being image albums.
        auto* pAlbum = static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray()[i]);
        // Both albums get the same picture file as their one photo.
        auto* pImage = new CDVDImage(pAlbum);
        pImage->Put_strPathName(photo.string());
        pAlbum->AddDVDImage(pImage);
    }
    _DISKMENU_OPTIONS_DATA& options = m_project.GetOptionsData()->optDiskMenuData;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nPlayMode);
        ui::SendMessage(&m_page, WM_PREVIEW_COMMAND, kPreviewPlayMenu, 0);
        // Each case starts from the menu and plays album 1, the last of the two, so the play mode
        // alone decides what follows the last album.
        ui::SendMessage(&m_page, WM_PREVIEW_COMMAND, kPreviewFirstAlbum + 1, 0);
        ASSERT_EQ(m_page.GetPreviewAlbum(), 1);
        // The options change while the album plays, before its end is reported, so the end reads
        // the case's navigation.
        options.bUseDVDMenu = c.bUseMenu;
        options.nPlayMode = c.nPlayMode;
        ui::SendMessage(&m_page, WM_PREVIEW_COMMAND, kPreviewAlbumEnded, 0);
        EXPECT_EQ(m_page.GetPreviewAlbum(), c.nNextAlbum);
        EXPECT_EQ(m_page.GetPreviewPlayer()->IsMenuPlaying(), c.bMenu);
        // Stopping returns the page to the still menu for the next case.
        ui::SendMessage(&m_page, WM_PREVIEW_COMMAND, kPreviewStop, 0);
    }
}

TEST_F(PageMenuTest, OnlyAVideoAlbumIsHandedToTheVideoWindow)
{
    m_project.AddAlbum(m_project.AllocMovieAlbum()); // album 2
    m_page.show();
    ui::SendMessage(&m_page, WM_PREVIEW_COMMAND, kPreviewPlayMenu, 0);
    // wParam names the album by index; album 0 is a photo album, so the player keeps the preview.
    ui::SendMessage(&m_page, WM_PREVIEW_PLAY_VIDEO_ALBUM, 0, 0); // a photo album: ignored
    EXPECT_FALSE(m_page.GetVideoPreview()->isVisible());
    EXPECT_TRUE(m_page.GetPreviewPlayer()->isVisible());
    // Album 2, the movie album, moves the preview into the video window and hides both other
    // previews.
    ui::SendMessage(&m_page, WM_PREVIEW_PLAY_VIDEO_ALBUM, 2, 0);
    EXPECT_TRUE(m_page.GetVideoPreview()->isVisible());
    EXPECT_FALSE(m_page.GetPreviewPlayer()->isVisible());
    EXPECT_FALSE(m_page.GetPreviewStatic()->isVisible());
    ui::SendMessage(&m_page, WM_PREVIEW_COMMAND, kPreviewStop, 0);
}

TEST_F(MenuViewTest, FurtherTemplatesAreOpenedOnlyOnTheSetWebSite)
{
    const struct {
        const char* site;
        const char* expected;
    } cases[] = {
        {nullptr, ""},
        {"https://example.org/", "https://example.org/more-dvd-menu-template.html"},
        {"file:///tmp", ""},
    };
    // The first case writes no address, so the answer is empty.
    for (const auto& c : cases) {
        if (c.site) {
            // The registry holder lives only within this block.
            CXKRegistrySP holder;
            CXKRegistry* pRegistry = holder.Create(0, 0);
            ASSERT_TRUE(pRegistry->CreateKey("General"));
            ASSERT_TRUE(pRegistry->Write(kWebsiteAddress, std::string(c.site)));
        }
        // An https site gets the page name more-dvd-menu-template.html appended; the file URL
        // gives an empty address.
        EXPECT_EQ(MoreTemplatesAddress().toString().toStdString(), c.expected) << (c.site ? c.site : "none");
    }
}

} // namespace
