// The whole DVD job with the real tools, checked with lsdvd, ffprobe and isoinfo.
#include "production/dvd_job.h"
#include "production/job_control.h"

#include "test_folder.h"

#include "core/log.h"
#include "core/messages.h"
#include "core/process.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "menu_fixture.h"
#include "orbelle/dvd_menu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>
#include <thread>

namespace {

std::string RunTool(std::vector<std::string> argv, int* pExitCode = nullptr)
{
    CProcessOptions options;
    options.argv = std::move(argv);
    CChildProcess child;
    std::string strOutput;
    if (child.Start(options))
        return strOutput;
    char buffer[4096];
    size_t cbRead = 0;
    for (;;) {
        const auto status = child.ReadOutput(buffer, sizeof buffer, cbRead, 60000);
        if (status == CChildProcess::ReadStatus::Data)
            strOutput.append(buffer, cbRead);
        else if (status != CChildProcess::ReadStatus::TimedOut)
            break;
    }
    child.WaitForExit(60000);
    if (pExitCode)
        *pExitCode = child.ExitCode();
    return strOutput;
}

class RecordingPrompter : public IDVDJobPrompter {
public:
    void ReportError(const std::string& strText) override { errors.push_back(strText); }
    std::vector<std::string> errors;
};

// A project of generated photos with music and a subtitle: two albums of two photos each, every
// photo 1 second of transition and 1 on screen.
class DVDJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The job's log tells what a tool said when a step fails.
        TheLog().Open(m_folder / "jyx.log");
        m_hWnd = CreateMessageWindow(0, [this](CMessage& message) {
            m_messages.push_back(message.nMessage);
            if (message.nMessage == WM_DVD_JOB_FAILED)
                m_strFailure = message.payload;
            return LRESULT{0};
        });
        const std::string strMusic = (m_folder / "music.wav").string();
        int nExit = -1;
        RunTool({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=330:duration=6", "-ac", "2",
                 strMusic}, &nExit);
        ASSERT_EQ(nExit, 0);
        for (int i = 0; i < 4; ++i)
            menutest::WritePicture(m_folder / ("photo" + std::to_string(i) + ".png"), 400, 300,
                                   0x00203040u + 0x00301000u * i, 0x00E0E0E0);
        m_project.Put_strTempFilePathBase((m_folder / "work").string());
        for (int a = 0; a < 2; ++a) {
            CDVDAlbumImage* pAlbum = m_project.AllocImageAlbum();
            m_project.AddAlbum(pAlbum);
            for (int i = 0; i < 2; ++i) {
                auto* pPhoto = new CDVDImage(nullptr);
                pPhoto->Put_strPathName((m_folder / ("photo" + std::to_string(2 * a + i) + ".png")).string());
                pAlbum->AddDVDImage(pPhoto);
                pAlbum->Set_nOneDuration(i, 1);
                pAlbum->Set_nTwoDuration(i, 1);
            }
            pAlbum->RemoveAllBackgroundMusic();
            pAlbum->AddBackgroundMusic(strMusic);
        }
        Album(0).GetDVDImageArray()[1]->Set_strSubtitle("Hello & welcome");
        m_project.GetOrbelleBackgroundMusic().push_back(strMusic);
        _PROJECT_OPTIONS_DATA& options = *m_project.GetOptionsData();
        options.optDiskMenuData.bDeleteTemplateFile = 0;
        options.optDiskMenuData.bFixedDuration = 1;
        options.optDiskMenuData.dwDVDMenuDuration = 10;
        options.optUDFData.szVolumeLabel = "LUMIVANE TEST DISC";
        m_menu.SetProject(&m_project);
        menutest::TemplateOptions menuOptions;
        m_menu.SetBasePath(m_folder.Path().string());
        m_menu.ChangeTemplate(menutest::WriteTemplate(m_folder.Path(), menuOptions).string());
    }
    void TearDown() override
    {
        DestroyMessageWindow(m_hWnd);
        TheLog().Close();
        if (HasFailure())
            std::fprintf(stderr, "%s\n", ReadWholeFile(m_folder / "jyx.log").c_str());
    }

    CDVDAlbumImage& Album(int n) { return static_cast<CDVDAlbumImage&>(*m_project.GetDVDAlbumArray()[n]); }

    int Run(CDVDJob& job)
    {
        m_messages.clear();
        const int nResult = job.DVDJobThread();
        PumpMessages();
        return nResult;
    }
    CDVDJob MakeJob()
    {
        TheJobControl().Begin(m_hWnd);
        DVDJobSettings settings;
        settings.strProjectPath = (m_folder / "project.lmv").string();
        settings.pMenu = &m_menu;
        if (const char* pszBin = std::getenv("LUMIVANE_BIN_DIR")) // CTest's; the data are built there
            settings.strProgramFolder = pszBin;
        settings.strIsoPath = (m_folder / "disc.iso").string();
        return CDVDJob(m_project, TheJobControl(), m_prompter, std::move(settings));
    }

    void CheckDisc(const CDVDJob& job, bool bPAL)
    {
        // One title per album, each as long as its slideshow (4 seconds).
        const std::string strTitles = RunTool({"lsdvd", "-v", job.GetDVDFolder()});
        std::smatch match;
        int nTitles = 0;
        const std::regex title(R"(Title: \d+, Length: (\S+))");
        for (std::sregex_iterator it(strTitles.begin(), strTitles.end(), title), end;
             it != end; ++it) {
            EXPECT_EQ((*it)[1].str().substr(0, 8), "00:00:04") << strTitles;
            ++nTitles;
        }
        EXPECT_EQ(nTitles, 2) << strTitles;
        EXPECT_NE(strTitles.find(bPAL ? "Format: PAL" : "Format: NTSC"), std::string::npos) << strTitles;

        const std::string strFirst = Album(0).Get_strEncodeFileAllName() + ".mpg";
        const std::string strStreams = RunTool({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name", "-of",
                                                "csv=p=0", strFirst});
        for (const char* pszCodec : {"mpeg2video", "ac3", "dvd_subtitle"})
            EXPECT_NE(strStreams.find(pszCodec), std::string::npos) << pszCodec << " in " << strStreams;

        const std::string strInfo = RunTool({"isoinfo", "-d", "-i", job.GetIsoPath()});
        EXPECT_NE(strInfo.find("Volume id: LUMIVANE TEST DISC"), std::string::npos) << strInfo;
        const std::string strSize = RunTool({"mkisofs", "-quiet", "-print-size", "-dvd-video", "-J", "-V",
                                             "LUMIVANE TEST DISC", job.GetDVDFolder()});
        ASSERT_TRUE(std::regex_search(strInfo, match, std::regex(R"(Volume size is: (\d+))"))) << strInfo;
        EXPECT_EQ(std::stoull(match[1].str()), std::stoull(strSize.substr(strSize.find_last_of(" \n", strSize.size() - 2) + 1)));
    }

    TestFolder m_folder;
    CDVDProject m_project;
    CDVDMenu m_menu;
    RecordingPrompter m_prompter;
    HWND m_hWnd = 0;
    std::vector<UINT> m_messages;
    std::string m_strFailure;
};

} // namespace

TEST_F(DVDJob, PalWithMenusThenReusesWhatItEncoded)
{
    m_project.Set_bPAL(1);
    CDVDJob job = MakeJob();
    ASSERT_EQ(Run(job), 0) << m_strFailure;
    EXPECT_EQ(m_messages.back(), WM_DVD_JOB_ENDED);
    EXPECT_TRUE(m_prompter.errors.empty());
    EXPECT_EQ(job.GetEncodedAlbumCount(), 2);
    EXPECT_TRUE(job.GetMenusEncoded());
    CheckDisc(job, true);

    CDVDJob again = MakeJob();
    ASSERT_EQ(Run(again), 0) << m_strFailure;
    EXPECT_EQ(again.GetEncodedAlbumCount(), 0);
    EXPECT_FALSE(again.GetMenusEncoded());
    EXPECT_EQ(m_messages.back(), WM_DVD_JOB_ENDED);
}

TEST_F(DVDJob, NtscWithoutMenusThroughTheSecondEngine)
{
    m_project.Set_bPAL(0);
    m_project.GetOptionsData()->optDiskMenuData.bUseDVDMenu = 0;
    CDVDProject::SetEmVideoEncodeEngine(1); // mpeg2enc
    CDVDJob job = MakeJob();
    const int nResult = Run(job);
    CDVDProject::SetEmVideoEncodeEngine(0);
    ASSERT_EQ(nResult, 0) << m_strFailure;
    EXPECT_EQ(m_messages.back(), WM_DVD_JOB_ENDED);
    CheckDisc(job, false);
}

// The tools this process started and that have not been reaped.
std::vector<std::string> ChildProcesses()
{
    std::vector<std::string> children;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::istringstream list(ReadWholeFile(task.path() / "children"));
        for (std::string strPid; list >> strPid;)
            children.push_back(strPid);
    }
    return children;
}

TEST_F(DVDJob, CancelWhileEncodingEndsPromptlyAndLeavesNoToolRunning)
{
    for (const int nDelayMs : {300, 1500}) {
        CDVDJob job = MakeJob();
        int nResult = 0;
        std::thread worker([&] { nResult = job.DVDJobThread(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(nDelayMs));
        const auto start = std::chrono::steady_clock::now();
        TheJobControl().CancelJobAndWait();
        worker.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << nDelayMs;
        EXPECT_EQ(nResult, -1) << nDelayMs;
        EXPECT_TRUE(m_prompter.errors.empty()); // a cancel is no error to report
        EXPECT_TRUE(ChildProcesses().empty()) << nDelayMs;
        m_messages.clear();
        PumpMessages();
        EXPECT_EQ(m_messages.back(), WM_DVD_JOB_FAILED) << nDelayMs;
    }
}

TEST_F(DVDJob, AProjectWithoutAlbumsFailsWithItsReason)
{
    CDVDProject empty;
    empty.Put_strTempFilePathBase((m_folder / "empty").string());
    TheJobControl().Begin(m_hWnd);
    CDVDJob job(empty, TheJobControl(), m_prompter, DVDJobSettings{});
    m_messages.clear();
    EXPECT_EQ(job.DVDJobThread(), -1);
    PumpMessages();
    ASSERT_EQ(m_messages, std::vector<UINT>{WM_DVD_JOB_FAILED});
    EXPECT_EQ(m_prompter.errors.size(), 1u);
}
