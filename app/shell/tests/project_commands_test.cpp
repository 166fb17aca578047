// New, Open, Save, Save As and the save before an output job, with the user's answers scripted.
#include "main_window_fixture.h"
#include "recording_widget.h"

#include "shell/main_window_messages.h"

#include "testsupport/file_bytes.h"
#include "testsupport/tool_run.h"

#include "ui/ctrl_id.h"
#include "ui/message_event.h"
#include "ui/progress_popup.h"

#include <QTest>
#include <QWidget>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Short names for the dialog's save results that the case table below expects.
constexpr int kSaveDone = CLumivaneDlg::kSaveDone;
constexpr int kSaveDeclined = CLumivaneDlg::kSaveDeclined;
constexpr int kSaveCancelled = CLumivaneDlg::kSaveCancelled;

class ProjectCommandsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Step page 0 becomes a recording widget with a child carrying the album editor's id.
        // Messages to the organize page and to its album editor are then recorded apart.
        RegisterStepPage(0, [this](QWidget* pParent) {
            m_pOrganize = new RecordingWidget(pParent);
            m_pAlbumEditor = new RecordingWidget(m_pOrganize);
            ui::SetCtrlId(m_pAlbumEditor, IDD_ALBUM_EDITOR);
            return m_pOrganize;
        });
    }

    // Runs pending events first, so that posted messages have arrived. It then looks for a message
    // and wParam pair anywhere in the page's record.
    bool Received(UINT nMessage, WPARAM wParam)
    {
        QCoreApplication::processEvents();
        for (const auto& [nGot, wGot] : m_pOrganize->messages)
            if (nGot == nMessage && wGot == wParam)
                return true;
        return false;
    }

    // A file in the way of a folder: nothing can be written below it, whoever runs the test.
    fs::path Unwritable()
    {
        // The "blocked" path is a regular file, so no folder can be made under it whatever the
        // user's rights.
        std::ofstream(m_scratch / "blocked") << "a file";
        return m_scratch / "blocked" / "trip.lmv";
    }

    RecordingWidget* m_pOrganize = nullptr;
    RecordingWidget* m_pAlbumEditor = nullptr;
};

} // namespace

TEST_F(ProjectCommandsTest, TheSaveQuestionFollowsTheProjectAndTheAnswers)
{
    struct Case {
        const char* pszWhat;
        bool bPhoto;
        bool bDirty;
        bool bTempCopy;
        int nAnswer;
        bool bSaveDialogGivesPath;
        int nResult;
        bool bAsked;
        bool bWritten;
    } const cases[] = {
        {"an empty project is never written", false, true, false, CProjectPrompter::IDYES, true, kSaveDone, false,
         false},
        {"an unchanged project", true, false, false, CProjectPrompter::IDYES, true, kSaveDone, false, false},
        {"saved only as a job's temporary copy", true, false, true, CProjectPrompter::IDYES, true, kSaveDone, true,
         true},
        {"the user answers No", true, true, false, CProjectPrompter::IDNO, true, kSaveDeclined, true, false},
        {"the user cancels the question", true, true, false, CProjectPrompter::IDCANCEL, true, kSaveCancelled, true,
         false},
        {"the user cancels the file dialog", true, true, false, CProjectPrompter::IDYES, false, kSaveCancelled, true,
         false},
        {"the user saves", true, true, false, CProjectPrompter::IDYES, true, kSaveDone, true, true},
    };
    Dlg();
    int nCase = 0;
    // Each case starts from a new project. Its path is cleared so that a save must go through the
    // save dialog, and it writes to its own file, so that the existence check sees only its own
    // write. Not dirty but a job's temporary copy still asks and writes; an empty dirty project
    // neither asks nor writes. No is declined, and Cancel on either the question or the dialog
    // cancels.
    for (const Case& c : cases) {
        Project().NewProject();
        if (c.bPhoto)
            AddPhotoAlbum();
        if (c.bDirty)
            Project().Put_bDirty(1);
        else
            Project().ClearAllDirty();
        TheApp().SetProjectPathName({});
        TheApp().SetTempProjectPathName(c.bTempCopy ? (m_scratch / "copy.lmv").string() : std::string());
        const fs::path target = m_scratch / ("case" + std::to_string(nCase++) + ".lmv");
        m_pPrompter->nAnswer = c.nAnswer;
        m_pPrompter->strSavePath = c.bSaveDialogGivesPath ? target.string() : std::string();
        m_pPrompter->questions.clear();

        EXPECT_EQ(Dlg().SaveProject(true, true, true), c.nResult) << c.pszWhat;
        EXPECT_EQ(!m_pPrompter->questions.empty(), c.bAsked) << c.pszWhat;
        EXPECT_EQ(fs::exists(target), c.bWritten) << c.pszWhat;
        if (c.bWritten) {
            EXPECT_EQ(TheApp().GetProjectPathName(), target.string()) << c.pszWhat;
            EXPECT_EQ(TheApp().GetRecentFileList().GetAt(0), target.string()) << c.pszWhat;
        }
    }
    // The question text is checked on the last case, where the save was answered and the file
    // written.
    EXPECT_EQ(m_pPrompter->questions.back(), "Project file has already been modified, do you want to save it?");
}

TEST_F(ProjectCommandsTest, ASavedProjectIsWellFormedAndNamesTheWindow)
{
    Dlg();
    AddPhotoAlbum();
    // The "&" in the name checks both the window title, which shows the file's stem, and that
    // xmllint still reads the file as well-formed XML.
    const fs::path target = m_scratch / "Summer & Sea.lmv";
    m_pPrompter->strSavePath = target.string();
    Dlg().OnSave();
    // Message 2046 with wParam 0 must reach the pages during the save.
    EXPECT_TRUE(Received(2046, 0)) << "the pages store their pending edits first";
    EXPECT_EQ(Dlg().windowTitle(), "Summer & Sea - Lumivane");
    const testsupport::ToolRun xmllint =
        testsupport::RunTool({"xmllint", "--noout", target.string()}, {.errorsIntoOutput = true});
    EXPECT_EQ(xmllint.exitCode, 0) << xmllint.output;

    // Save writes an unchanged project too, to its own path without asking.
    fs::remove(target);
    // With its path now set, Save rewrites the file without opening the dialog again, so the
    // dialog count stays 1.
    Dlg().OnSave();
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(m_pPrompter->nSaveDialogs, 1);
}

TEST_F(ProjectCommandsTest, AFailedSaveReportsAndStopsTheOutputJob)
{
    Dlg();
    AddPhotoAlbum();
    m_pPrompter->strSavePath = Unwritable().string();
    // A failed write reports one error. It counts as cancelled, keeps the old empty path and
    // leaves the project dirty.
    EXPECT_EQ(Dlg().SaveProject(true, false, true), kSaveCancelled);
    ASSERT_EQ(m_pPrompter->errors.size(), 1u);
    EXPECT_NE(m_pPrompter->errors[0].find("Save project file failed"), std::string::npos);
    EXPECT_TRUE(TheApp().GetProjectPathName().empty()) << "the path stays as it was";
    EXPECT_TRUE(Project().Get_bDirty());

    TheApp().SetTempProjectPathName(Unwritable().string());
    // The same holds for the save before an output job: a temporary path that cannot be written
    // gives kSaveCancelled.
    EXPECT_EQ(Dlg().SaveProjectBeforeOutput(), kSaveCancelled) << "no job starts on a project that was not saved";
}

TEST_F(ProjectCommandsTest, AFileCutShortIsNamedWithItsLineAndNotSavedOver)
{
    Dlg();
    AddPhotoAlbum();
    const fs::path whole = m_scratch / "whole.lmv";
    m_pPrompter->strSavePath = whole.string();
    ASSERT_EQ(Dlg().SaveProject(false, false, true), kSaveDone);
    const std::string text = testsupport::ReadText(whole);
    const fs::path cut = m_scratch / "cut.lmv";
    // Half the text of a well-formed save stands for a file cut short.
    testsupport::WriteText(cut, text.substr(0, text.size() / 2));

    // No answers the save question on the current project before the open.
    m_pPrompter->nAnswer = CProjectPrompter::IDNO;
    Dlg().OpenProjectFile(cut.string());
    ASSERT_EQ(m_pPrompter->errors.size(), 1u) << "the open tells that the file could not be read";
    // rfind at 0 checks a prefix: the message, then the path and a colon, with the rest left free.
    EXPECT_EQ(m_pPrompter->errors[0].rfind("The project file could not be read:\n" + cut.string() + ":", 0), 0u)
        << m_pPrompter->errors[0];

    // The project now holds the path of the file that could not be read. Save refuses with a
    // second error and leaves the cut file as it was.
    Dlg().OnSave();
    ASSERT_EQ(m_pPrompter->errors.size(), 2u);
    EXPECT_EQ(m_pPrompter->errors[1].rfind("The project was not saved: " + cut.string() + " could not be read", 0), 0u)
        << m_pPrompter->errors[1];
    EXPECT_EQ(testsupport::ReadText(cut), text.substr(0, text.size() / 2)) << "the file is left as it was";
}

TEST_F(ProjectCommandsTest, BeforeAnOutputJobAProjectWithoutAPathGoesToATemporaryCopy)
{
    Dlg();
    AddPhotoAlbum();
    // With no project path and no question asked, the project goes to a new temporary .lmv. That
    // path enters the recent list, the pages get 2046 with wParam 1, and the title stays
    // "Untitled".
    EXPECT_EQ(Dlg().SaveProjectBeforeOutput(), 1);
    const std::string strCopy = TheApp().GetTempProjectPathName();
    ASSERT_FALSE(strCopy.empty());
    EXPECT_TRUE(fs::exists(strCopy));
    EXPECT_EQ(fs::path(strCopy).extension(), ".lmv");
    EXPECT_TRUE(Received(2046, 1));
    EXPECT_EQ(TheApp().GetRecentFileList().GetAt(0), strCopy);
    EXPECT_TRUE(m_pPrompter->questions.empty());
    EXPECT_EQ(Dlg().windowTitle(), "Untitled - Lumivane");

    fs::remove(strCopy);
    // A second call reuses the stored temporary path and writes the copy again.
    EXPECT_EQ(Dlg().SaveProjectBeforeOutput(), 1);
    EXPECT_TRUE(fs::exists(strCopy)) << "the copy is written again to the same path";
}

TEST_F(ProjectCommandsTest, OpenAndNewReplaceTheProjectOnlyAfterTheSaveQuestion)
{
    const fs::path trip = SaveEmptyProject(m_scratch / "trip.lmv");
    Dlg();
    AddPhotoAlbum();
    m_pPrompter->strOpenPath = trip.string();
    m_pPrompter->nAnswer = CProjectPrompter::IDCANCEL;
    Dlg().OpenProjectDialog();
    // No open filters were recorded, so Cancel on the save question ended the open before its
    // dialog.
    EXPECT_TRUE(m_pPrompter->openFilters.empty()) << "Cancel leaves the current project";
    EXPECT_EQ(Project().GetAlbumCount(), 1);
    // ... and the album editor shows its list's album again: after Open as it was, after New and a
    // file's open from nothing.
    Dlg().NewProject();
    Dlg().OpenProjectFile(trip.string());
    EXPECT_EQ(Project().GetAlbumCount(), 1);
    std::vector<WPARAM> reselections;
    // The reselection wParams in the order they arrived, over the cancelled open, New and the open
    // of the file.
    for (const auto& [nMessage, wParam] : m_pAlbumEditor->messages)
        if (nMessage == WM_RESELECT_ALBUM)
            reselections.push_back(wParam);
    EXPECT_EQ(reselections, (std::vector<WPARAM>{0, 1, 1}));

    m_pPrompter->nAnswer = CProjectPrompter::IDNO;
    // Moves to step 2 first, so the check below shows that an open returns to step 0.
    ui::SendMessage(&Dlg(), WM_MAIN_SWITCH_STEP, 2, 0);
    Dlg().OpenProjectDialog();
    ASSERT_EQ(m_pPrompter->openFilters.size(), 1u);
    // The filter is in the form "description|patterns||" and lists all six project extensions.
    EXPECT_EQ(m_pPrompter->openFilters[0], "All Supported Project File(*.lmv;*.jyx;*.vyq;*.qex;*.r5w;*.ozb)|"
                                           "*.lmv;*.jyx;*.vyq;*.qex;*.r5w;*.ozb||");
    EXPECT_EQ(Project().GetAlbumCount(), 0);
    EXPECT_EQ(Dlg().windowTitle(), "trip - Lumivane");
    EXPECT_EQ(Dlg().GetCurrentStep(), 0);
    EXPECT_EQ(TheApp().GetRecentFileList().GetAt(0), trip.string());
    EXPECT_TRUE(Received(WM_PROJECT_LOADED, 1));

    AddPhotoAlbum();
    Dlg().NewProject();
    // New empties the project, leaves it clean, resets the title and tells the pages with
    // WM_PROJECT_LOADED 0.
    EXPECT_EQ(Project().GetAlbumCount(), 0);
    EXPECT_FALSE(Project().Get_bDirty());
    EXPECT_EQ(Dlg().windowTitle(), "Untitled - Lumivane");
    EXPECT_TRUE(Received(WM_PROJECT_LOADED, 0));
}

TEST_F(ProjectCommandsTest, ThePagesLetGoOfTheAlbumsBeforeAReadOrANewProjectFreesThem)
{
    const fs::path trip = SaveEmptyProject(m_scratch / "trip.lmv");
    Dlg();
    std::vector<int> albumsAtClosing;
    // Runs while the closing message is being delivered, so it counts the albums the project still
    // holds at that moment.
    m_pOrganize->fnOnMessage = [&](UINT nMessage) {
        if (nMessage == WM_PROJECT_CLOSING)
            albumsAtClosing.push_back(Project().GetAlbumCount());
    };
    AddPhotoAlbum();
    m_pPrompter->nAnswer = CProjectPrompter::IDNO;
    Dlg().OpenProjectFile(trip.string());
    AddPhotoAlbum();
    Dlg().NewProject();
    // One album at each closing, before the open and before New, shows the pages are told before
    // the old albums are freed.
    EXPECT_EQ(albumsAtClosing, (std::vector<int>{1, 1})) << "told while the old albums still lived";
    EXPECT_TRUE(Received(WM_PROJECT_LOADED, 1));
}

TEST_F(ProjectCommandsTest, ClosingAsksAndCancelKeepsTheWindowOpen)
{
    Dlg();
    AddPhotoAlbum();
    m_pPrompter->nAnswer = CProjectPrompter::IDCANCEL;
    // Cancel on the save question makes close() return false and keeps the window shown.
    EXPECT_FALSE(Dlg().close());
    EXPECT_TRUE(Dlg().isVisible());
    m_pPrompter->nAnswer = CProjectPrompter::IDNO;
    EXPECT_TRUE(Dlg().close());
    // No closes the window without offering the save dialog.
    EXPECT_EQ(m_pPrompter->nSaveDialogs, 0);
}

TEST_F(ProjectCommandsTest, TheProgressPopupShowsOnlyForAReadThatTakesLong)
{
    CLumivaneDlg& dlg = Dlg();
    dlg.BeginProjectProgress(true, "Open project file...");
    // Beginning progress for a read installs the dialog's callback in the project's global hook.
    ASSERT_EQ(CDVDProject::g_m_readwrite_callback, &CLumivaneDlg::ProjectReadWriteProgress);
    for (float fFraction : {0.1f, 0.5f, 0.99f})
        CDVDProject::g_m_readwrite_callback(CDVDProject::g_m_readwrite_callback_userdata, fFraction);
    // Three updates within the first 600 ms open no popup.
    EXPECT_EQ(dlg.GetProgressPopup(), nullptr) << "a read within 600 ms shows nothing";

    // 620 ms, just past the 600 ms delay, so the next update opens the popup.
    QTest::qWait(620);
    CDVDProject::g_m_readwrite_callback(CDVDProject::g_m_readwrite_callback_userdata, 0.5f);
    ASSERT_NE(dlg.GetProgressPopup(), nullptr);
    EXPECT_TRUE(dlg.GetProgressPopup()->GetWindow()->windowTitle().startsWith("Open project file..."));
    // A fraction of 1.0 ends the read and removes the popup.
    CDVDProject::g_m_readwrite_callback(CDVDProject::g_m_readwrite_callback_userdata, 1.0f);
    EXPECT_EQ(dlg.GetProgressPopup(), nullptr) << "the popup goes when the read is done";

    dlg.BeginProjectProgress(false, {});
    // Ending progress clears both the callback and its user data.
    EXPECT_EQ(CDVDProject::g_m_readwrite_callback, nullptr);
    EXPECT_EQ(CDVDProject::g_m_readwrite_callback_userdata, nullptr);
}
