// The program started inside the test, with its own home, settings, cache and runtime folders.
#include "shell/lumivane_app.h"
#include "shell/lumivane_dlg.h"
#include "shell/main_window_layout.h"
#include "shell/main_window_messages.h"
#include "shell/wait_cursor.h"

#include "program_test_folders.h"

#include "core/busyflag.h"
#include "core/unique_fd.h"
#include "ui/ctrl_id.h"
#include "ui/drop_list.h"
#include "ui/message_event.h"
#include "ui/qzn_status_bar.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <functional>
#include <sys/file.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Runs the whole program in-process. Run drives TheApp through InitInstance and ExitInstance, and
// a zero-delay single-shot timer hands the live main window to the test body once events are
// processed.
class LumivaneAppTest : public ProgramFoldersTest {
protected:
    // Starts the program with the arguments; while its main window runs, `whileRunning` gets it, and
    // File > Exit ends it unless `whileRunning` closed it. The exit status.
    int Run(const std::vector<std::string>& args, const std::function<void(CLumivaneDlg&)>& whileRunning)
    {
        QTimer timer; // goes with this scope, so it never fires into a later test
        timer.setSingleShot(true);
        // ASSERT_NE inside the lambda returns only from the lambda, so a missing window skips both
        // whileRunning and the exit call.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            CLumivaneDlg* pDlg = GetLumivaneDlg();
            ASSERT_NE(pDlg, nullptr);
            whileRunning(*pDlg);
            if (pDlg->isVisible())
                pDlg->OnAppExit();
        });
        timer.start(0);
        CLumivaneApp& app = TheApp();
        app.SetCommandLine(args);
        // Starts with an empty project path, so the window opens untitled.
        app.SetProjectPathName({});
        // InitInstance must report 0. The status the caller sees comes from ExitInstance.
        EXPECT_EQ(app.InitInstance(), 0);
        return app.ExitInstance();
    }
};

QString Title(const CLumivaneDlg& dlg)
{
    return dlg.windowTitle();
}

} // namespace

TEST_F(LumivaneAppTest, AStartLogsItsStepsInOrderAndEndsWithStatusZero)
{
    EXPECT_EQ(Run({}, [](CLumivaneDlg&) {}), 0);
    const std::string log = Log();
    size_t nAt = log.find("Software Information:");
    ASSERT_NE(nAt, std::string::npos) << log;
    EXPECT_NE(log.find("\tPlatform = Linux", nAt), std::string::npos) << "uname fills the system lines";
    // Initialize...(1) through (11) must each be found after the one before, so the start-up steps
    // keep their order.
    for (int i = 1; i <= 11; ++i) {
        const std::string line = "Initialize...(" + std::to_string(i) + ")\n";
        const size_t nNext = log.find(line, nAt);
        ASSERT_NE(nNext, std::string::npos) << line << " after the lines before it in\n" << log;
        nAt = nNext;
    }
    // These later lines are searched from where the last match was found, so they must also appear
    // in this order.
    for (const char* pszLater :
         {"Perpare to show main window...", "Main window finish to intialize ...", "Program ExitInstance."}) {
        nAt = log.find(pszLater, nAt);
        ASSERT_NE(nAt, std::string::npos) << pszLater << " in order in\n" << log;
    }
}

TEST_F(LumivaneAppTest, TheWindowShowsTitleTotalsAndTheOrganizeStep)
{
    Run({}, [](CLumivaneDlg& dlg) {
        EXPECT_EQ(Title(dlg), "Untitled - Lumivane");
        // Pane 0 holds the output format caption and pane 3 the totals of the empty project.
        auto* pStatus = dynamic_cast<QZNStatusBar*>(ui::FindCtrl(&dlg, CLumivaneDlg::IDC_STATUS_BAR));
        ASSERT_NE(pStatus, nullptr);
        EXPECT_EQ(pStatus->GetPaneText(0), "Output Format:");
        EXPECT_EQ(pStatus->GetPaneText(3), "Total : 0 Albums, 0 Photos");
        auto* pSelector = dynamic_cast<CDropListButton*>(ui::FindCtrl(&dlg, CLumivaneDlg::IDC_OUTPUT_TYPE));
        ASSERT_NE(pSelector, nullptr);
        EXPECT_EQ(pSelector->text(), "DVD Video Disc");
        EXPECT_NE(ui::FindCtrl(&dlg, CLumivaneDlg::IDC_CAPACITY_GAUGE), nullptr);
        EXPECT_EQ(dlg.GetCurrentStep(), 0);
        EXPECT_TRUE(ui::FindCtrl(&dlg, IDD_PAGE_ORGANIZE)->isVisible());
        EXPECT_FALSE(ui::FindCtrl(&dlg, IDD_PAGE_MENU)->isVisible());
        EXPECT_FALSE(ui::FindCtrl(&dlg, IDD_PAGE_BURN)->isVisible());
        EXPECT_EQ(dlg.minimumSize(), QSize(790, 590));
    });
}

TEST_F(LumivaneAppTest, MessagesSwitchStepsAndFillTheFreePaneAndEscapeNeverCloses)
{
    Run({}, [](CLumivaneDlg& dlg) {
        // Each row sends a step and expects exactly one page visible and the tab bar at that
        // index. Step 3 has no page, and its row expects the menu step from the row before to
        // remain.
        struct Step {
            WPARAM nStep;
            int nShownPage;
            int nTab;
        } const steps[] = {
            {2, IDD_PAGE_BURN, 2}, {1, IDD_PAGE_MENU, 1}, {3, IDD_PAGE_MENU, 1}, {0, IDD_PAGE_ORGANIZE, 0}};
        auto* pTabBar = dynamic_cast<CSkinToolBar*>(ui::FindCtrl(&dlg, CLumivaneDlg::IDC_STEP_TAB_BAR));
        ASSERT_NE(pTabBar, nullptr);
        for (const Step& step : steps) {
            ui::SendMessage(&dlg, WM_MAIN_SWITCH_STEP, step.nStep, 0);
            EXPECT_EQ(pTabBar->GetCurSel(), step.nTab) << step.nStep;
            for (int nPage : {IDD_PAGE_ORGANIZE, IDD_PAGE_MENU, IDD_PAGE_BURN})
                EXPECT_EQ(ui::FindCtrl(&dlg, nPage)->isVisible(), nPage == step.nShownPage) << step.nStep;
        }

        // Posted rather than sent, so the text only arrives once events are processed, hence the
        // wait for pane 4.
        ui::PostMessage(&dlg, WM_STATUS_PANE_TEXT, 0, 0, "Encoding album 1");
        auto* pStatus = dynamic_cast<QZNStatusBar*>(ui::FindCtrl(&dlg, CLumivaneDlg::IDC_STATUS_BAR));
        EXPECT_TRUE(QTest::qWaitFor([&] { return pStatus->GetPaneText(4) == "Encoding album 1"; }, 2000));

        // After the resize settles and pending events run, the burn page and status bar must sit
        // exactly where LayoutMainWindow places them for the central widget's current size.
        dlg.showNormal();
        dlg.resize(900, 700);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.size() == QSize(900, 700); }, 2000));
        QCoreApplication::processEvents();
        const MainWindowLayout layout = LayoutMainWindow(dlg.centralWidget()->size());
        EXPECT_EQ(ui::FindCtrl(&dlg, IDD_PAGE_BURN)->geometry(), layout.rcPageArea);
        EXPECT_EQ(pStatus->geometry(), layout.rcStatusBar);

        // Escape must not close the main window; the short wait gives any close a chance to happen
        // first.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QTest::qWait(50);
        EXPECT_TRUE(dlg.isVisible());
    });
}

TEST_F(LumivaneAppTest, FileExitStoresThePlacementInSettings)
{
    // The placement set here is written out by File > Exit, which Run triggers after the callback;
    // the checks read it back from the stored settings.
    Run({}, [](CLumivaneDlg& dlg) {
        dlg.showNormal();
        dlg.move(10, 20);
        dlg.resize(900, 700);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.size() == QSize(900, 700) && dlg.pos() == QPoint(10, 20); }));
    });
    EXPECT_EQ(StoredSetting("Maximized"), 0);
    EXPECT_EQ(StoredSetting("X"), 10);
    EXPECT_EQ(StoredSetting("Y"), 20);
    EXPECT_EQ(StoredSetting("Width"), 900);
    EXPECT_EQ(StoredSetting("Height"), 700);
}

TEST_F(LumivaneAppTest, AHandedOverProjectWaitsForAModalDialogAndOpens)
{
    const fs::path project = SaveEmptyProject(m_scratch / "trip.lmv");
    Run({}, [&](CLumivaneDlg& dlg) {
        // While an application-modal dialog is open the handed-over project is held back, and
        // closing the dialog lets it open.
        QDialog modal(&dlg);
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
        // Emitting HandedOver directly delivers a path the way a second start would.
        emit dlg.GetSingleInstance().HandedOver(0, QString::fromStdString(project.string()));
        QTest::qWait(300);
        EXPECT_EQ(Title(dlg), "Untitled - Lumivane") << "nothing opens while a modal dialog runs";
        modal.close();
        // The title shows the project's file name without its extension.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Title(dlg) == "trip - Lumivane"; }, 2000));
        EXPECT_EQ(dlg.GetCurrentStep(), 0);
    });
    EXPECT_NE(Log().find("Open project file: " + project.string()), std::string::npos);
}

TEST_F(LumivaneAppTest, NothingHandedOverOpensWhileABurnRuns)
{
    const fs::path project = SaveEmptyProject(m_scratch / "trip.lmv");
    // Holding this user-scoped busy flag makes the window see a burn in progress, so it refuses
    // the handed-over project and logs that the project is not opened.
    CBusyFlag burn("ButtonBurnWritePressed", CBusyFlag::Scope::User); // as another copy of the program
    burn.Enter();
    Run({}, [&](CLumivaneDlg& dlg) {
        emit dlg.GetSingleInstance().HandedOver(0, QString::fromStdString(project.string()));
        QTest::qWait(50);
        EXPECT_EQ(Title(dlg), "Untitled - Lumivane");
    });
    burn.Exit();
    EXPECT_NE(Log().find("is not opened"), std::string::npos);
}

TEST_F(LumivaneAppTest, AStartWhoseFirstInstanceDoesNotAnswerKeepsTheSettingsAndReleasesTheStartUpLock)
{
    // A setting is planted first, so the test can tell whether the failed start resets the
    // settings.
    StoreSetting("ExploreBarHeight", 222);
    // An instance that holds its lock but serves no socket: one that is closing, or hangs.
    fs::create_directories(m_scratch / "lumivane");
    // The non-blocking flock succeeds only while nobody else holds the lock, which makes the test
    // the lock holder for the run below.
    const UniqueFd instance(open((m_scratch / "lumivane" / "instance.lock").c_str(), O_RDWR | O_CREAT, 0600));
    ASSERT_EQ(flock(instance.Get(), LOCK_EX | LOCK_NB), 0);

    std::vector<std::pair<std::string, std::string>> boxes;
    // The start-error box is swapped for a recorder and restored after the run, so later tests get
    // the original.
    const auto showBox = TheApp().m_showStartError;
    TheApp().m_showStartError = [&](const std::string& caption, const std::string& text) {
        boxes.emplace_back(caption, text);
    };
    // The start stops before any window with status 1, so the callback must never run.
    EXPECT_EQ(Run({"trip.lmv"}, [](CLumivaneDlg&) { ADD_FAILURE() << "no window for a second start"; }), 1);
    TheApp().m_showStartError = showBox;

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Error");
    EXPECT_NE(boxes[0].second.find("can not run normally"), std::string::npos);
    EXPECT_EQ(StoredSetting("ExploreBarHeight"), 222) << "the settings are never reset for this";
    const std::string log = Log();
    EXPECT_NE(log.find("Previous instance detected, will now restore it."), std::string::npos);
    EXPECT_NE(log.find("New instance exit."), std::string::npos);
    EXPECT_EQ(log.find("Initialize...(1)"), std::string::npos);
    // Opening without O_CREAT also checks that the start left the lock file in place.
    const UniqueFd startup(open((m_scratch / "lumivane" / "startup.lock").c_str(), O_RDWR));
    ASSERT_TRUE(startup.IsOpen());
    EXPECT_EQ(flock(startup.Get(), LOCK_EX | LOCK_NB), 0) << "the start-up lock is free again";
}

TEST_F(LumivaneAppTest, AWindowThatCannotPublishStillLetsLaterStartsGoOn)
{
    // Nothing can listen where a folder stands in the socket's place.
    fs::create_directories(m_scratch / "lumivane" / "QSX_MMF_Lumivane");
    // The check runs while the window is up, after the socket has failed to serve, so the start-up
    // lock must already be released by then.
    Run({}, [&](CLumivaneDlg&) {
        const UniqueFd startup(open((m_scratch / "lumivane" / "startup.lock").c_str(), O_RDWR));
        ASSERT_TRUE(startup.IsOpen());
        EXPECT_EQ(flock(startup.Get(), LOCK_EX | LOCK_NB), 0) << "the start-up lock is free while the window runs";
    });
    EXPECT_NE(Log().find("cannot serve"), std::string::npos);
}

TEST_F(LumivaneAppTest, ARecentFileOpensThroughTheMainWindowAndTheListCanBeReset)
{
    const fs::path project = SaveEmptyProject(m_scratch / "trip.lmv");
    // Two paths go into the stored list, and the in-memory copy is then emptied, so only the
    // start's read can bring them back.
    TheApp().GetRecentFileList().Add((m_scratch / "older.lmv").string());
    TheApp().AddPathToRecentFiles(project.string());
    TheApp().GetRecentFileList() = {}; // the start reads the stored list
    Run({}, [&](CLumivaneDlg& dlg) {
        // Both entries must have been read back by the start.
        ASSERT_EQ(TheApp().GetRecentFileList().GetSize(), 2);
        dlg.RouteMenuCommand(57616);
        EXPECT_EQ(Title(dlg), "trip - Lumivane");
        dlg.RouteMenuCommand(33988);
        EXPECT_EQ(TheApp().GetRecentFileList().GetSize(), 0);
    });
    // A fresh list read from storage shows the reset was written out, not only applied in memory.
    CRecentFileList stored;
    ASSERT_TRUE(stored.ReadList());
    EXPECT_EQ(stored.GetSize(), 0);
}

// The project commands bracket their work with the wait cursor, some inside others: an inner bracket
// must not take the cursor away while the outer work goes on, and a repeated request is not counted.
TEST(WaitCursorTest, AnInnerBracketLeavesTheOuterOnesCursorAndRepeatsAreNotCounted)
{
    {
        // The inner cursor ending must leave the outer's wait cursor in place, and once both are
        // gone no override cursor remains.
        const CWaitCursor outer;
        {
            const CWaitCursor inner;
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Two show requests followed by one hide leave no override cursor, so a repeated show is not
    // counted twice.
    CLumivaneApp::ShowWaitCursor(true);
    CLumivaneApp::ShowWaitCursor(true);
    CLumivaneApp::ShowWaitCursor(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
