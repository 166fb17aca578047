// From the burn view's Start to a finished output: the job dialog runs the real job and closes on its
// success text; what it made is read back by ffprobe and xmllint.
#include "page_burn_fixture.h"

#include "burnview/view_messages.h"

#include "jobdialogs/job_boxes.h"
#include "jobdialogs/job_dialog.h"
#include "jobdialogs/job_runs.h"

#include "korrin/dvd_image.h"
#include "shellcore/photo_cache.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "testsupport/bluray_probe.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/locations.h"
#include "testsupport/probe.h"
#include "testsupport/scoped_env.h"
#include "testsupport/tool_run.h"
#include "ui/message_event.h"

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// This lists the ids of this process's children from each thread's children file under /proc. An
// empty result means no tool started by the job is still running.
std::vector<std::string> ChildProcesses()
{
    std::vector<std::string> children;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::istringstream list(testsupport::ReadText(task.path() / "children"));
        // The file holds ids separated by whitespace, and an empty file adds none.
        for (std::string strPid; list >> strPid;)
            children.push_back(strPid);
    }
    return children;
}

// One album of two small photos over two seconds of music, no menus; every box answered OK.
class PageBurnStartE2ETest : public PageBurnTest {
protected:
    PageBurnStartE2ETest()
    {
        // Every job box is recorded and answered OK, so a job dialog never waits for a user.
        SetJobBoxHandler([this](QWidget*, const BurnQuestion& question) {
            m_boxes.push_back(question.nTextId);
            m_questions.push_back(question);
            return EBoxAnswer::Ok;
        });
        // Shutdown requests are only counted.
        SetShutdownCall([this] { ++m_nShutdowns; });
        // A two-second tone file is the album's only background music.
        const std::string strMusic = testsupport::MakeTone(m_scratch / "music.wav", 2).string();
        CDVDAlbumImage* pAlbum = m_project.AllocImageAlbum();
        m_project.AddAlbum(pAlbum);
        pAlbum->Set_strAlbumName("Holiday");
        pAlbum->Set_bAutoPanZoom(0);
        for (const char* pszName : {"dawn.png", "dusk.png"}) {
            // A 160 by 120 picture is written for each photo.
            menutest::WritePicture(m_scratch / pszName, 160, 120, 0x00203040, 0x00E0E0E0);
            auto* pPhoto = new CDVDImage(nullptr);
            pPhoto->Put_strPathName((m_scratch / pszName).string());
            pAlbum->AddDVDImage(pPhoto);
        }
        pAlbum->Set_nOneDuration(0, 1);
        pAlbum->Set_nTwoDuration(0, 1);
        pAlbum->RemoveAllBackgroundMusic();
        pAlbum->AddBackgroundMusic(strMusic);
        // Saving succeeds, so a start goes on to run its job.
        m_host.bSaves = true;
    }
    ~PageBurnStartE2ETest() override
    {
        SetJobBoxHandler({});
        SetShutdownCall({});
        // The shared photo cache's worker is stopped before the scratch folder is removed.
        GetPhotoCache().StopThread();
    }
    std::vector<fs::path> FilesEndingIn(const std::string& strExt) const
    {
        std::vector<fs::path> files;
        // The whole scratch folder is searched, so outputs in any subfolder are found.
        for (const auto& entry : fs::recursive_directory_iterator(m_scratch.Path()))
            if (entry.is_regular_file() && entry.path().extension() == strExt)
                files.push_back(entry.path());
        return files;
    }

    // The first web album style, writing into "web".
    void UseWebAlbum()
    {
        // This uses the web template folder beside the test program, not the scratch one the
        // fixture set.
        m_styles.SetTemplateFolder((testsupport::BinDir() / "web_template").string());
        m_styles.Load();
        m_styles.Select(0);
        m_styles.SetOutputFolder((m_scratch / "web").string());
    }

    std::vector<uint32_t> m_boxes;
    std::vector<BurnQuestion> m_questions;
    int m_nShutdowns = 0;
};

TEST_F(PageBurnStartE2ETest, VideoFileFromStart)
{
    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    manager.InitProfileManager(true);
    // The profiles are reloaded and the active one is reset to its defaults. Output goes under the
    // videos folder.
    manager.Get_pActiveAVOutputProfile()->Reset();
    manager.Set_strOutputPath((m_scratch / "videos").string());
    MakeView();
    Choose(5);
    // The start is sent as a message and has run its job dialog to the end by the time it returns.
    ui::SendMessage(m_pView.get(), WM_START_BUTTON, 0, 0);

    // The only box seen is the success text, with no warning or error.
    EXPECT_EQ(m_boxes, std::vector<uint32_t>{IDS_VIDEO_FILES_DONE}) << "the dialog closed on its success text";
    EXPECT_EQ(m_nShutdowns, 0);
    EXPECT_TRUE(ChildProcesses().empty()) << "no tool is left running";
    const std::vector<fs::path> files = FilesEndingIn(".mpg");
    ASSERT_EQ(files.size(), 1u);
    auto values = testsupport::Ffprobe(files[0], "format=format_name:stream=codec_name");
    EXPECT_EQ(values["format_name"], std::vector<std::string>{"mpeg"});
    EXPECT_EQ(values["codec_name"], (std::vector<std::string>{"mpeg1video", "mp2"}));
    // Opening the output folder goes through posted messages, so they are delivered before the
    // check.
    PumpMessages();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_shell.opened.size(), 1u) << "the view opens the folder of the files";
    // fs::equivalent compares what both paths point to, so differences in how the paths are
    // spelled don't matter.
    EXPECT_TRUE(fs::equivalent(m_shell.opened[0].toLocalFile().toStdString(), files[0].parent_path()));
}

// What a job went without is told when it has ended, after its success text: here a photo the web album
// leaves out. Start refuses a project with such a photo before any job, so the job's dialog is run
// directly.
TEST_F(PageBurnStartE2ETest, APhotoTheJobCannotReadIsToldWhenTheJobHasEnded)
{
    const fs::path notes = m_scratch / "notes.jpg";
    // A .jpg file holding text, which cannot be read as a picture.
    testsupport::WriteText(notes, "not a picture");
    auto* pPhoto = new CDVDImage(nullptr);
    pPhoto->Put_strPathName(notes.string());
    dynamic_cast<CDVDAlbumImage&>(*m_project.GetDVDAlbumArray()[0]).AddDVDImage(pPhoto);
    UseWebAlbum();
    // The job dialog is run directly, with an empty window handle and a default run view.
    EXPECT_EQ(RunWebAlbumJobDialog(m_project, m_styles, HWND{}, JobRunView{}), QDialog::Accepted);

    // Two boxes are expected: the success box first, then a warning that names the unreadable
    // photo.
    ASSERT_EQ(m_questions.size(), 2u);
    EXPECT_EQ(m_questions[0].nTextId, IDS_WEBALBUM_DONE);
    EXPECT_EQ(m_questions[1].eIcon, EBoxIcon::Warning);
    EXPECT_EQ(m_questions[1].strText,
              "The photo " + notes.string() + " cannot be read; the web album goes without it.");
}

TEST_F(PageBurnStartE2ETest, BlurayFolderFromStart)
{
    // The program finds its Blu-ray tool in the "gnu" folder beside it; this test program is elsewhere.
    testsupport::ScopedEnv path("PATH", ((testsupport::BinDir() / "gnu").string() + ":/usr/bin:/bin").c_str());
    // The job's work files go under the scratch folder, which is where the Blu-ray folder is
    // looked for afterwards.
    m_project.Put_strTempFilePathBase((m_scratch / "work").string());
    MakeView();
    Choose(3);
    ui::SendMessage(m_pView.get(), WM_START_BUTTON, 0, 0);

    EXPECT_EQ(m_boxes, std::vector<uint32_t>{IDS_BLURAY_FOLDER_DONE}) << "the dialog closed on its success text";
    EXPECT_TRUE(ChildProcesses().empty()) << "no tool is left running";
    const fs::path folder = fs::path(m_project.Get_strTempFilePath()) / "Bluray_Folder";
    const testsupport::BlurayFolderReport report = testsupport::ProbeBlurayFolder(folder);
    EXPECT_NE(report.strDiscInfo.find("First Play supported: yes"), std::string::npos) << report.strDiscInfo;
    ASSERT_EQ(report.titles.size(), 1u) << report.strTitleList;
    // The expected length is the project's frame count divided by its frame rate, and the title
    // may differ by up to one second.
    const double dProjectSeconds = static_cast<double>(m_project.GetTotalFrames()) / m_project.Get_nFramesPerSecond();
    EXPECT_NEAR(report.titles[0].nSeconds, dProjectSeconds, 1) << report.strTitleList;
    EXPECT_EQ(report.streams.at("codec_name"), (std::vector<std::string>{"h264", "ac3"}));
    EXPECT_EQ(report.streams.at("width"), std::vector<std::string>{"1440"});
    EXPECT_EQ(report.streams.at("sample_rate"), std::vector<std::string>{"48000"});
    EXPECT_EQ(report.nDecodeExit, 0);
    // Decoding the folder must finish with exit code 0 and print no errors.
    EXPECT_EQ(report.strDecodeErrors, "");
    PumpMessages();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_shell.opened.size(), 1u) << "the view opens the Blu-ray folder";
    EXPECT_TRUE(fs::equivalent(m_shell.opened[0].toLocalFile().toStdString(), folder));
}

TEST_F(PageBurnStartE2ETest, WebAlbumFromStart)
{
    UseWebAlbum();
    MakeView();
    Choose(4);
    ui::SendMessage(m_pView.get(), WM_START_BUTTON, 0, 0);

    EXPECT_EQ(m_boxes, std::vector<uint32_t>{IDS_WEBALBUM_DONE}) << "the dialog closed on its success text";
    const std::vector<fs::path> pages = FilesEndingIn(".html");
    ASSERT_FALSE(pages.empty());
    for (const fs::path& page : pages) {
        const testsupport::ToolRun xmllint =
            testsupport::RunTool({"xmllint", "--html", "--noout", page.string()}, {.errorsIntoOutput = true});
        EXPECT_EQ(xmllint.exitCode, 0) << page << "\n" << xmllint.output;
    }
    PumpMessages();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_shell.opened.size(), 1u) << "the view opens the album's first page";
    // The page opened is the album's index.html.
    EXPECT_EQ(fs::path(m_shell.opened[0].toLocalFile().toStdString()).filename(), "index.html");
}

} // namespace
