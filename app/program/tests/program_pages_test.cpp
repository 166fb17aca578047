/*
 * Checks, against the fixture's main window, that RegisterProgramPages puts the pages in place and
 * wires their callbacks. The explore bar, album editor, menu page and burn page are each found by
 * control id. Each dialog-opening menu command must run exactly one dialog of the right class. The
 * burn view must follow the window's output type and report its option page to the command
 * updates, and its boxes must sit over the main window. The Options dialog's General page must
 * embed the TV page and store its values. SetUp intercepts dialogs and job boxes, so no test waits
 * on a modal window.
 */
#include "program/program_pages.h"

#include "main_window_fixture.h"

#include "shell/command_ids.h"
#include "shell/dialog_runner.h"
#include "shell/organize_page.h"
#include "shell/tool_dialogs.h"

#include "shelldialogs/about_dlg.h"
#include "shelldialogs/new_version_dlg.h"
#include "shelldialogs/options_dlg.h"
#include "shelldialogs/temp_folder_page.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "menuview/page_menu.h"
#include "organizer/album_editor_dlg.h"
#include "organizer/explore_bar_dlg.h"
#include "burnview/burn_option_tv.h"
#include "burnview/burn_page.h"
#include "burnview/page_burn.h"
#include "jobdialogs/job_boxes.h"
#include "shellcore/string_table.h"
#include "audiotools/import_audio_cd_dlg.h"
#include "audiotools/record_sound_dlg.h"
#include "ui/command_routing.h"
#include "ui/ctrl_id.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

class ProgramPagesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        RegisterProgramPages();
        // Dialogs are recorded and cancelled, never shown.
        SetDialogRunner([this](QDialog& dialog) {
            m_dialogs.push_back(&dialog);
            // Each run records whether the current case's matcher accepts the dialog. With no
            // matcher set, false is recorded.
            m_matched.push_back(m_match && m_match(dialog));
            // Rejected is returned, as for a cancelled dialog, so no accept path runs.
            return int(QDialog::Rejected);
        });
        // So are the burn view's boxes (what it refuses, that no recorder was found), answered OK.
        SetJobBoxHandler([this](QWidget* pParent, const BurnQuestion& question) {
            m_boxes.push_back({pParent, question.nTextId});
            return EBoxAnswer::Ok;
        });
    }
    void TearDown() override
    {
        SetDialogRunner({});
        // The organize panes are unregistered here because FreeProgramPages leaves them
        // registered.
        RegisterOrganizePane(CPageEditorNew::IDD_EXPLORE_BAR, {});
        RegisterOrganizePane(CPageEditorNew::IDD_ALBUM_EDITOR, {});
        MainWindowTest::TearDown();
        // FreeProgramPages comes after the fixture's teardown, as the header asks that freeing
        // follow the main window's end.
        FreeProgramPages();
        SetJobBoxHandler({});
    }

    std::function<bool(QDialog&)> m_match;
    std::vector<QDialog*> m_dialogs;
    std::vector<bool> m_matched;
    struct Box {
        QWidget* pParent;
        uint32_t nTextId;
    };
    std::vector<Box> m_boxes;
};

template <class Dialog>
bool Is(QDialog& dialog)
{
    return dynamic_cast<Dialog*>(&dialog) != nullptr;
}

} // namespace

TEST_F(ProgramPagesTest, TheMainWindowHostsTheProgramsPages)
{
    CLumivaneDlg& dlg = Dlg();
    EXPECT_NE(dynamic_cast<CExploreBarDlg*>(ui::FindCtrl(&dlg, CPageEditorNew::IDD_EXPLORE_BAR)), nullptr);
    EXPECT_NE(dynamic_cast<CAlbumEditorDlg*>(ui::FindCtrl(&dlg, CPageEditorNew::IDD_ALBUM_EDITOR)), nullptr);
    EXPECT_NE(dynamic_cast<CPageMenu*>(ui::FindCtrl(&dlg, CPageMenu::IDD)), nullptr);
    EXPECT_NE(dynamic_cast<CBurnPage*>(ui::FindCtrl(&dlg, CBurnPage::IDD)), nullptr);
}

TEST_F(ProgramPagesTest, TheMenuCommandsThatOpenDialogsRunTheirDialog)
{
    const struct {
        int nId;
        std::function<bool(QDialog&)> isIts;
    } cases[] = {
        {cmd::ID_HELP_ABOUT, Is<CAboutDlg>},           {cmd::ID_VIEW_OPTIONS, Is<COptionsDlg>},
        {cmd::ID_HELP_UPGRADE, Is<CNewVersionDlg>},    {cmd::ID_AUDIO_CD_RIPPER, Is<CImportAudioCDDlg>},
        {cmd::ID_SOUND_RECORDER, Is<CRecordSoundDlg>},
    };
    // The test program's folder has no resource library: the box that says so, which the About dialog
    // shows while it is made, is closed.
    QTimer closer;
    // Every 10 ms the timer rejects any QMessageBox that is the active modal widget, so the box
    // the About dialog shows cannot block the loop.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            pBox->reject();
    });
    closer.start(10);
    CLumivaneDlg& dlg = Dlg();
    // The records are cleared and the matcher swapped for each case, so the size check catches a
    // command that runs no dialog or several.
    for (const auto& c : cases) {
        m_dialogs.clear();
        m_matched.clear();
        m_match = c.isIts;
        dlg.RouteMenuCommand(c.nId);
        ASSERT_EQ(m_dialogs.size(), 1U) << c.nId;
        // front() relies on the assert above having required exactly one dialog.
        EXPECT_TRUE(m_matched.front()) << c.nId;
    }
}

TEST_F(ProgramPagesTest, TheBurnViewShowsTheOutputTheWindowChoosesAndTellsItsOptionPage)
{
    CLumivaneDlg& dlg = Dlg();
    auto* pView = dynamic_cast<CPageBurn*>(ui::FindCtrl(&dlg, CPageBurn::IDD));
    ASSERT_NE(pView, nullptr);
    const auto* pFormats = static_cast<QComboBox*>(ui::FindCtrl(pView, 1243));
    dlg.RouteMenuCommand(cmd::ID_CREATE_SVCD);
    EXPECT_EQ(dlg.GetCurrentStep(), 2);
    // After the SVCD command the combo's data is 2, and after the DVD command it is 0. The Create
    // command also switches the window to step 2.
    EXPECT_EQ(pFormats->currentData().toInt(), 2) << "the burn view lists what Create chose";
    dlg.RouteMenuCommand(cmd::ID_CREATE_DVD);
    EXPECT_EQ(pFormats->currentData().toInt(), 0);

    dlg.RouteMenuCommand(cmd::ID_VIEW_TV_SYSTEM);
    // Events are processed before the container is read, so a page switch the command posted has
    // arrived.
    QCoreApplication::processEvents();
    EXPECT_EQ(pView->GetPageContainer().GetCurrentPage(), CPageBurn::kPageTV);
    // The gathered state takes nBurnOptionPage from ProvidePageState through
    // CurrentBurnOptionPage. The two check marks below depend on that value.
    const CommandState state = dlg.GatherCommandState();
    EXPECT_EQ(state.nBurnOptionPage, CPageBurn::kPageTV);
    EXPECT_TRUE(GetCommandUpdate(cmd::ID_VIEW_TV_SYSTEM, state).bChecked);
    EXPECT_FALSE(GetCommandUpdate(cmd::ID_VIEW_RECORDER, state).bChecked);
}

// The burn view's boxes (what it refuses, what a finished job made) sit over the program's window.
TEST_F(ProgramPagesTest, TheBurnViewsBoxesHaveTheMainWindowAsParent)
{
    CLumivaneDlg& dlg = Dlg();
    auto* pView = dynamic_cast<CPageBurn*>(ui::FindCtrl(&dlg, CPageBurn::IDD));
    ASSERT_NE(pView, nullptr);
    m_boxes.clear();
    // The job box handler records the refusal instead of showing it, so exactly one entry is
    // expected.
    pView->OnButtonBurnWrite(); // the new project has no album
    ASSERT_EQ(m_boxes.size(), 1U);
    EXPECT_EQ(m_boxes.front().nTextId, IDS_NO_IMAGES_IN_PROJECT);
    ASSERT_NE(m_boxes.front().pParent, nullptr);
    // The parent may be any widget inside the main window, so only its top-level window is
    // compared.
    EXPECT_EQ(m_boxes.front().pParent->window(), &dlg);
}

TEST_F(ProgramPagesTest, TheOptionsGeneralPageEmbedsTheTVPageAndOkStoresWhatItShows)
{
    CGeneralSettings& general = GetAppSettings().m_general;
    // The stored settings and the project start with the same TV options, so the page's first
    // values come from these.
    general.m_tvOptions = {1, 0, 5, 1, 1, 0};
    Project().GetOptionsData()->optTVData = general.m_tvOptions;
    COptionsDlg dlg;
    QWidget* pTV = ui::FindCtrl(&dlg, CTempFolderPage::IDC_TV_PAGE);
    ASSERT_NE(dynamic_cast<CBurnOptionTV*>(pTV), nullptr);
    auto* pNtsc = static_cast<QRadioButton*>(ui::FindCtrl(pTV, 1050));
    auto* pAspect = static_cast<QComboBox*>(ui::FindCtrl(pTV, 1055));
    auto* pScale = static_cast<QComboBox*>(ui::FindCtrl(pTV, 1057));
    EXPECT_FALSE(pNtsc->isChecked()) << "the page shows the stored PAL";
    EXPECT_EQ(pAspect->currentIndex(), 1);
    pNtsc->setChecked(true);
    pAspect->setCurrentIndex(2);
    pScale->setCurrentIndex(1);
    // accept() is called directly, bypassing the dialog runner, so the OK handling runs and writes
    // the settings.
    dlg.accept();

    CGeneralSettings stored;
    // A fresh CGeneralSettings is loaded, so the checks read what was stored rather than the
    // in-memory copy.
    stored.Load();
    EXPECT_EQ(stored.m_tvOptions.bPAL, 0);
    EXPECT_EQ(stored.m_tvOptions.nCorrection, 2);
    EXPECT_EQ(stored.m_tvOptions.nPhotoScaleMode, 1);
    // The project takes the standard and the correction, bPAL 0 and nCorrection 2, but its photo
    // scale mode is expected to stay 0.
    EXPECT_EQ(Project().GetOptionsData()->optTVData.bPAL, 0);
    EXPECT_EQ(Project().GetOptionsData()->optTVData.nCorrection, 2);
    EXPECT_EQ(Project().GetOptionsData()->optTVData.nPhotoScaleMode, 0) << "the scale is not the project's to take";
    // CorrectionChanged is expected to be true after the aspect combo moved from index 1 to 2.
    EXPECT_TRUE(dlg.CorrectionChanged());
}
