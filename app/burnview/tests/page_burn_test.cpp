// The burn view: its start with each burning engine, the output-format choices and what they show,
// and the quality choice.
#include "page_burn_fixture.h"

#include "burnview/burn_page.h"
#include "burnview/burning_engines.h"
#include "burnview/page_burn.h"
#include "burnview/view_messages.h"

#include "production/web_album_style_list.h"
#include "ui/cool_button_bar.h"
#include "ui/ctrl_id.h"
#include "ui/main_skin.h"
#include "ui/message_event.h"
#include "ui/minor_skin.h"
#include "ui/skin_tool_bar.h"
#include "jobdialogs/encode_video_dlg.h"
#include "jobdialogs/web_album_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <filesystem>
#include <memory>
#include <optional>

namespace {

TEST_F(PageBurnTest, RecorderEngineWithoutRecorderStartsForImageFilesAndAsksOnce)
{
    GetAppSettings().m_recorder.m_nBrevantaBurningEngine = 1;
    // With initialisation failing and no recorders listed, ScriptedEngines::InitializeBurnEngine
    // adds no burner and returns 0, so the view has no engine to keep.
    m_engines.bInitializes = false;
    CPageBurn& view = MakeView();

    EXPECT_FALSE(Checked(1199));
    EXPECT_TRUE(Checked(1203));
    EXPECT_FALSE(view.GetLoadEjectBar()->IsButtonEnabled(1));
    EXPECT_EQ(view.GetSelectedBurner(), -1);
    EXPECT_EQ(GetCurrentBurnEngine(), nullptr);
    const std::vector<CMessage> status = m_main.Posted(WM_STATUS_PANE_TEXT);
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back().payload, "No DVD writer was found");
    EXPECT_EQ(AskedCount(57346), 1);
    EXPECT_EQ(m_shell.asked.front().strCaption, "Question?");
    // The question is put once, and the scripted shell's default answer is No.
    EXPECT_TRUE(m_shell.opened.empty()) << "No declines the support page";
}

// This is the same recorder engine, but it initialises because bInitializes defaults to true. With
// 0 recorders the selection is still 0 (not -1 as when initialisation fails), yet no engine stays
// current and 1203 wins over the project's burn choice. With 2 recorders the engine stays current
// and the combo lists both.
TEST_F(PageBurnTest, RecorderEngineCounts)
{
    struct Case {
        std::vector<std::string> recorders;
        int nExpectedIndex;
        bool bEngineCurrent;
    };
    // The stdio: addresses only go through engine.AddCDBurner; nothing on disk is touched.
    for (const Case& c : {Case{{}, 0, false}, Case{{"stdio:/nonexistent/a", "stdio:/nonexistent/b"}, 0, true}}) {
        SCOPED_TRACE(c.recorders.size());
        GetAppSettings().m_recorder.m_nBrevantaBurningEngine = 1;
        m_engines.recorders = c.recorders;
        m_project.GetOptionsData()->optRecorderData.bOutputBurnDVD = 1;
        m_project.GetOptionsData()->optRecorderData.bOutputDiscImage = 0;
        CPageBurn& view = MakeView();
        EXPECT_EQ(view.GetSelectedBurner(), c.nExpectedIndex);
        EXPECT_EQ(GetCurrentBurnEngine() != nullptr, c.bEngineCurrent);
        EXPECT_EQ(Combo(1028)->count(), static_cast<int>(c.recorders.size()));
        EXPECT_EQ(Checked(1199), !c.recorders.empty()) << "only a recorder keeps the burn choice";
        EXPECT_EQ(Checked(1203), c.recorders.empty());
        // The view is dropped inside the loop, so each case's MakeView builds a fresh view and
        // engine.
        m_pView.reset();
        EXPECT_EQ(GetCurrentBurnEngine(), nullptr) << "the engine goes with the view";
    }
}

// This runs on the fixture's default recorder settings. ScriptedEngines::EnumerateStarBurn always
// fails with "no recorder", so the integrated engine finds no device, and exactly one notice and
// one status text reach the main window.
TEST_F(PageBurnTest, IntegratedEngineWithoutDeviceStartsForImageFiles)
{
    CPageBurn& view = MakeView();
    EXPECT_EQ(m_main.Posted(WM_NO_STARBURN_DEVICE).size(), 1u);
    const std::vector<CMessage> status = m_main.Posted(WM_STATUS_PANE_TEXT);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].payload, "No DVD writer was found");
    EXPECT_TRUE(m_shell.asked.empty()) << "the question about the support page is the other engine's";
    EXPECT_FALSE(Checked(1199));
    EXPECT_TRUE(Checked(1203));
    EXPECT_TRUE(Ctrl(1204)->isEnabled());
    EXPECT_EQ(Combo(1028)->count(), 0);
    EXPECT_EQ(Combo(1028)->currentIndex(), -1);
    EXPECT_FALSE(view.GetLoadEjectBar()->IsButtonEnabled(1));
    EXPECT_EQ(GetAppSettings().m_recorder.m_bInterBurningEngine, 1) << "the external engine did not connect";
}

// The options are written after the view exists, and only WM_PROJECT_LOADED makes the view read
// them. With a recorder, the project's own choice is shown (image in the first case, burn in the
// second). With no recorder, a burn choice falls back to the image and is written back, so
// bOutputBurnDVD ends at 0.
TEST_F(PageBurnTest, AnOpenedProjectShowsItsOwnTargets)
{
    struct Case {
        std::vector<std::string> recorders;
        int bBurn, bImage;
        bool bBurnShown, bImageShown;
    };
    // The ISO path lies in the scratch folder but is never created; only its text is compared.
    const std::string strImage = (m_scratch / "holiday.iso").string();
    GetAppSettings().m_recorder.m_nBrevantaBurningEngine = 1;
    for (const Case& c : {Case{{"stdio:/nonexistent/a"}, 0, 1, false, true},
                          Case{{"stdio:/nonexistent/a"}, 1, 0, true, false}, Case{{}, 1, 0, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.recorders.size() << " recorders, burn " << c.bBurn);
        m_engines.recorders = c.recorders;
        CPageBurn& view = MakeView();
        _RECORDER_OPTIONS_DATA& options = m_project.GetOptionsData()->optRecorderData;
        options.bOutputBurnDVD = c.bBurn;
        options.bOutputDiscImage = c.bImage;
        options.szISOFileName = strImage;
        ui::SendMessage(&view, WM_PROJECT_LOADED, 0, 0);
        EXPECT_EQ(Checked(1199), c.bBurnShown);
        EXPECT_EQ(Checked(1203), c.bImageShown);
        EXPECT_EQ(static_cast<QLineEdit*>(Ctrl(1204))->text().toStdString(), strImage);
        // In every case the edit keeps the path, but it is enabled only while the image output is
        // shown.
        EXPECT_EQ(Ctrl(1204)->isEnabled(), c.bImageShown);
        EXPECT_EQ(options.bOutputBurnDVD, c.bBurnShown ? 1 : 0) << "the project says what the view shows";
        m_pView.reset();
    }
}

// onAsk records the output type at the moment the tip box is open. It must still be DVD there and
// VCD only afterwards, proving the tip comes before the switch.
TEST_F(PageBurnTest, VcdStillsShowTheTipBeforeAnythingChanges)
{
    MakeView();
    std::optional<_EmOutputType> typeWhenAsked;
    m_shell.onAsk = [&](const BurnQuestion&) { typeWhenAsked = CDVDProject::GetEmOutputType(); };
    Choose(1);
    ASSERT_EQ(m_shell.asked.size(), 1u);
    EXPECT_EQ(m_shell.asked[0].nTextId, 57504u);
    EXPECT_EQ(m_shell.asked[0].strCaption, "Tips");
    EXPECT_EQ(typeWhenAsked, _EmOutputType::DVD);
    EXPECT_EQ(CDVDProject::GetEmOutputType(), _EmOutputType::VCD);
    EXPECT_EQ(m_project.GetOutputDiscFormat(), EDiscFormat::VCD);
    EXPECT_EQ(Combo(1058)->currentText().toStdString(), "Max. Speed");
    EXPECT_EQ(m_main.Posted(WM_DISC_CONTENT_CHANGED).size(), 1u);
}

// Types 3, 4 and 5 are file outputs: 4 shows the web-album page, 3 and 5 the parameters page. Each
// one disables all nine disc controls and swaps both toolbars. Choose(0) then restores the disc
// state and the UDF page before the next case.
TEST_F(PageBurnTest, FileOutputsDisableTheDiscControlsAndShowTheirPage)
{
    struct Case {
        int nType;
        int nPage;
    };
    CPageBurn& view = MakeView();
    const int nDiscControls[] = {1036, 1028, 1199, 1203, 1204, 1266, 1037, 1029, 1498};
    for (const Case& c : {Case{3, CPageBurn::kPageParameters}, Case{4, CPageBurn::kPageWebAlbum},
                          Case{5, CPageBurn::kPageParameters}}) {
        SCOPED_TRACE(c.nType);
        Choose(c.nType);
        EXPECT_EQ(CDVDProject::GetEmOutputType(), static_cast<_EmOutputType>(c.nType));
        EXPECT_EQ(view.GetPageContainer().GetCurrentPage(), c.nPage);
        for (int nID : nDiscControls)
            EXPECT_FALSE(Ctrl(nID)->isEnabled()) << nID;
        EXPECT_TRUE(view.GetEncodeToolBar()->isVisible());
        EXPECT_FALSE(view.GetBurnToolBar()->isVisible());
        EXPECT_TRUE(view.GetFileStartBar()->isVisible());
        EXPECT_FALSE(view.GetDiscStartBar()->isVisible());

        Choose(0);
        EXPECT_TRUE(Ctrl(1029)->isEnabled());
        EXPECT_TRUE(view.GetBurnToolBar()->isVisible());
        EXPECT_TRUE(view.GetDiscStartBar()->isVisible());
        EXPECT_EQ(view.GetPageContainer().GetCurrentPage(), CPageBurn::kPageUDF);
    }
    // There are 3 cases with two choices each, and every choice posts one change, giving 6.
    EXPECT_EQ(m_main.Posted(WM_DISC_CONTENT_CHANGED).size(), 6u);
}

// Index 1 comes first so the second case moves back to 0. The encode engine and the saved quality
// setting both follow the index.
TEST_F(PageBurnTest, QualityIndexGivesTheEngineAndMarksAlbums)
{
    struct Case {
        int nIndex;
        int nEngine;
    };
    MakeView();
    AddAlbum();
    for (const Case& c : {Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.nIndex);
        // The flag is cleared before each change, so AllAlbumsMarked can only pass if this change
        // set it again.
        m_project.GetDVDAlbumArray()[0]->Put_bEncodeDirty(0);
        Combo(1029)->setCurrentIndex(c.nIndex);
        EXPECT_EQ(CDVDProject::GetEmVideoEncodeEngine(), static_cast<_EmVideoEncodeEngine>(c.nEngine));
        EXPECT_TRUE(AllAlbumsMarked(m_project));
        EXPECT_EQ(GetAppSettings().m_recorder.m_nVideoEncodingQuality, c.nEngine);
    }
}

TEST_F(PageBurnTest, OpensOnlyExistingFoldersAndFilesAsFileAddresses)
{
    CPageBurn& view = MakeView();
    // Output type 3 makes WM_VIDEO_FILES_MADE open a local file whose parent folder is named
    // Bluray_Folder.
    CDVDProject::SetEmOutputType(3);
    ui::SendMessage(&view, WM_VIDEO_FILES_MADE, 0, 0);
    ASSERT_EQ(m_shell.opened.size(), 1u);
    EXPECT_TRUE(m_shell.opened[0].isLocalFile());
    EXPECT_EQ(std::filesystem::path(m_shell.opened[0].toLocalFile().toStdString()).parent_path().filename(),
              "Bluray_Folder");

    const std::string page = m_scratch.Write("index.html", "<html></html>").string();
    // Three paths are sent: a written page, the scratch folder itself, and a file that was never
    // written. Only the first is opened, as a file URL.
    for (const std::string& path : {page, m_scratch.Path().string(), (m_scratch / "missing.html").string()})
        ui::SendMessage(&view, WM_WEBALBUM_OPEN_INDEX, 0, 0, path);
    ASSERT_EQ(m_shell.opened.size(), 2u) << "a folder or a missing file is not opened";
    EXPECT_EQ(m_shell.opened[1], QUrl::fromLocalFile(QString::fromStdString(page)));
}

// WM_PAGE_AREA packs x and y into wParam and width and height into lParam, low word first. Here
// the page gets (10, 20), 100 wider and 40 taller than the view. The view is then centred inside
// it: x = 100 / 2 = 50 and y = 40 / 2 = 20, in page coordinates.
TEST_F(PageBurnTest, BurnPageCentresTheView)
{
    CBurnPage page(BurnViewServices{m_shell, m_engines, m_mainSkin, m_minorSkin, m_styles, m_host});
    const QSize view = page.GetBurnView()->size();
    ui::SendMessage(&page, WM_PAGE_AREA, 10 | (20 << 16), (view.width() + 100) | ((view.height() + 40) << 16));
    EXPECT_EQ(page.geometry(), QRect(10, 20, view.width() + 100, view.height() + 40));
    EXPECT_EQ(page.GetBurnView()->geometry(), QRect(50, 20, view.width(), view.height()));
}

} // namespace
