// The organize step's host: the explore bar's kept height, the rows, and what the page hands its panes.
#include "shell/organize_page.h"

#include "shell/main_window_messages.h"

#include "program_test_folders.h"
#include "recording_widget.h"

#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "ui/command_routing.h"
#include "ui/ctrl_id.h"
#include "ui/explore_bar_state.h"
#include "ui/message_event.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// Clears the album-editor factory after each test. Those factories capture a test's local pointer
// by reference, and one left registered would write through a dangling reference in the next page
// built.
class OrganizePageTest : public ProgramFoldersTest {
protected:
    void TearDown() override { RegisterOrganizePane(CPageEditorNew::IDD_ALBUM_EDITOR, {}); }
};

} // namespace

TEST(ExploreBarHeight, TheStoredHeightHoldsUntilTheBarHasItAndSmallDragsAreNotKept)
{
    // The object keeps state, so the steps are checked in order. Before the bar reaches the stored
    // 148, a current 0 or 30 gives 148. Once there, 80 and 99 still give 148, while 200 replaces
    // it. A later 60 gives 200 and 100 is kept, so the keep limit lies between 99 and 100.
    CExploreBarHeight height(148);
    struct Step {
        int nCurrent;
        int nUse;
    } const steps[] = {{0, 148}, {30, 148}, {148, 148}, {80, 148}, {99, 148}, {200, 200}, {60, 200}, {100, 100}};
    for (const Step& step : steps)
        EXPECT_EQ(height.HeightToUse(step.nCurrent), step.nUse) << step.nCurrent;
}

TEST(OrganizeLayout, RowsFillThePageAndAHiddenBarLeavesItAllToTheEditor)
{
    // Rows from the top: the bar at the given 148, a 4-pixel sizer at 148, and the editor in what
    // is left, 600 - 152 = 448.
    const OrganizeLayout shown = LayoutOrganizePage({800, 600}, 148, true);
    EXPECT_EQ(shown.rcExploreBar, QRect(0, 0, 800, 148));
    EXPECT_EQ(shown.rcSizer, QRect(0, 148, 800, 4));
    EXPECT_EQ(shown.rcAlbumEditor, QRect(0, 152, 800, 448));
    EXPECT_EQ(LayoutOrganizePage({800, 600}, 148, false).rcAlbumEditor, QRect(0, 0, 800, 600));
    // On a 100-pixel page the bar is cut to 100 - 4 = 96, leaving the editor 0.
    const OrganizeLayout tall = LayoutOrganizePage({800, 100}, 148, true);
    EXPECT_EQ(tall.rcExploreBar.height(), 96) << "never taller than the page";
    EXPECT_EQ(tall.rcAlbumEditor.height(), 0);
}

TEST_F(OrganizePageTest, TheBarKeepsItsHeightThroughDragsAndToggles)
{
    // Default window settings make the stored bar height 148, the CWindowSettings default.
    GetAppSettings().m_window = CWindowSettings(); // a first start's settings
    RecordingWidget* pEditor = nullptr;
    RegisterOrganizePane(CPageEditorNew::IDD_ALBUM_EDITOR,
                         [&](QWidget* pParent) { return pEditor = new RecordingWidget(pParent); });
    CPageEditorNew page(nullptr);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(ui::GetCtrlId(pEditor), CPageEditorNew::IDD_ALBUM_EDITOR);
    // No bar factory is registered, yet a control with the bar's id exists.
    ASSERT_NE(ui::FindCtrl(&page, CPageEditorNew::IDD_EXPLORE_BAR), nullptr) << "an empty pane stands in";
    // The word pairs carry the page's position (2, 60) and its size (800, 600), which the geometry
    // check below reads back.
    ui::SendMessage(&page, WM_PAGE_AREA, MakeWordPair(2, 60), MakeWordPair(800, 600));
    page.LayOut(); // the bar now has the stored height, which is kept
    EXPECT_EQ(page.geometry(), QRect(2, 60, 800, 600));
    EXPECT_EQ(page.GetExploreBarHeight(), 148) << "the first start's height";

    // 148 - 68 = 80 for the bar. The editor starts below the 4-pixel sizer at 84 and is 600 - 84 =
    // 516 high.
    page.DragSizer(-68);
    EXPECT_EQ(page.GetExploreBarHeight(), 80);
    EXPECT_EQ(pEditor->geometry(), QRect(0, 84, 800, 516));
    // The next layout drops the 80, since it is under the keep limit.
    page.LayOut();
    EXPECT_EQ(page.GetExploreBarHeight(), 148) << "an 80-pixel drag is not kept";

    // Hiding the bar hands the editor the whole 800 x 600.
    ui::SendMessage(&page, ui::WM_COMMAND, 32803, 0); // View > Show File Folder List Panel
    EXPECT_FALSE(page.IsExploreBarShown());
    EXPECT_EQ(pEditor->geometry(), QRect(0, 0, 800, 600));
    // Showing it again brings back the kept 148, with the editor at 152 and 448 high.
    page.ToggleExploreBar();
    EXPECT_EQ(page.GetExploreBarHeight(), 148);
    EXPECT_EQ(pEditor->geometry(), QRect(0, 152, 800, 448));
    EXPECT_EQ(page.GetExploreBarSize(), QSize(60, 148)) << "a pane without a folder tree";
}

TEST_F(OrganizePageTest, TheBarsTreeWidthAndFolderAreWhatThePlacementKeeps)
{
    GetAppSettings().m_window = CWindowSettings();
    // The bar reports its width from its child with id 1020, here 310, and its folder from the
    // bar's current-folder property. The height 148 comes from the stored settings.
    RegisterOrganizePane(CPageEditorNew::IDD_EXPLORE_BAR, [](QWidget* pParent) {
        auto* pBar = new QWidget(pParent);
        auto* pTree = new QWidget(pBar);
        ui::SetCtrlId(pTree, 1020);
        pTree->resize(310, 90);
        pBar->setProperty(ui::kExploreCurrentFolderProperty, QStringLiteral("/photos/2009"));
        return pBar;
    });
    CPageEditorNew page(nullptr);
    // Unregistered at once, because the page calls the factory only while it is constructed.
    // TearDown clears only the album editor's factory.
    RegisterOrganizePane(CPageEditorNew::IDD_EXPLORE_BAR, {});
    // A plain resize, with no page-area message, is enough for LayOut to place the bar.
    page.resize(800, 600);
    page.LayOut();
    EXPECT_EQ(page.GetExploreBarSize(), QSize(310, 148));
    EXPECT_EQ(page.GetCurrentFolder(), "/photos/2009");
}

TEST_F(OrganizePageTest, ProjectLoadsAndAlbumCommandsReachTheAlbumEditor)
{
    RecordingWidget* pEditor = nullptr;
    RegisterOrganizePane(CPageEditorNew::IDD_ALBUM_EDITOR,
                         [&](QWidget* pParent) { return pEditor = new RecordingWidget(pParent); });
    CPageEditorNew page(nullptr);
    ui::SendMessage(&page, WM_PROJECT_CLOSING, 0, 0);
    ui::SendMessage(&page, WM_PROJECT_LOADED, 1, 0);
    EXPECT_TRUE(ui::RouteCommand(&page, 32789)); // Add Photos
    // An id the page does not route returns false and reaches no pane.
    EXPECT_FALSE(ui::RouteCommand(&page, 32853)) << "the photo page's commands are not the page's";
    // Lets queued deliveries reach the editor before its record is read.
    QCoreApplication::processEvents();
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_PROJECT_CLOSING, 0}, {WM_PROJECT_LOADED, 1}, {ui::WM_COMMAND, 32789}};
    EXPECT_EQ(pEditor->messages, expected);
}
