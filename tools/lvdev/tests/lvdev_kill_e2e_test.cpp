// SIGKILL gives a job no say, yet nothing it started may live on: a tool left waiting on a FIFO of the
// dead job would wait for good. Each run of the DVD and the Blu-ray job is held at one of its stages (a
// stand-in of that stage's tool says so, then waits for good on a FIFO nobody opens; the tools before
// it are the real ones, and run on beside it as the job has them), lvdev is killed there, and within
// 5 seconds no process may name the run's folder: no tool, no stand-in, no helper.
#include "lvdev_run.h"

#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/processes.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What the tools of a killed job get to end.
constexpr std::chrono::seconds kEndBound{5};

struct Stage {
    const char* pszName;
    std::vector<std::string> args; // after "lvdev"; PROJECT and OUT stand for the project and the output
    const char* pszTool;           // held when its arguments match pszPattern and not pszPass (shell patterns)
    const char* pszPattern;
    const char* pszPass = "''";
};

const std::vector<std::string> kDvd = {"dvd", "PROJECT", "OUT"};
const std::vector<std::string> kBluray = {"video", "PROJECT", "OUT", "--bluray"};

// The photo album "Trip" (its photo subtitled), then the video album "Clips", then the disc menu.
const Stage kStages[] = {
    {"DvdPhotoAlbum", kDvd, "ffmpeg", "*"},
    {"DvdPhotoAlbumMultiplex", kDvd, "mplex", "*A01_*"},
    {"DvdPhotoAlbumSubtitles", kDvd, "spumux", "*A01_*"},
    {"DvdVideoAlbum", kDvd, "ffmpeg", "*yuv420_pp*"},
    {"DvdMenu", kDvd, "mplex", "*temp_menu*"},
    {"DvdAuthoring", kDvd, "dvdauthor", "*"},
    {"DvdImageSize", kDvd, "mkisofs", "*-print-size*"},
    {"DvdImage", kDvd, "mkisofs", "*", "*-print-size*"},
    {"BlurayPhotoAlbum", kBluray, "ffmpeg", "*Trip*"},
    {"BlurayVideoAlbum", kBluray, "ffmpeg", "*Clips*"},
};

class LvdevKill : public testing::TestWithParam<Stage> {
protected:
    void SetUp() override
    {
        const fs::path& folder = m_folder.Path();
        m_out = folder / "out";
        m_bin = folder / "bin";
        fs::create_directories(m_bin);
        const fs::path music = testsupport::MakeTone(folder / "music.wav", 1);
        const fs::path photo = testsupport::Ffmpeg(
            folder / "one.png", {"-f", "lavfi", "-i", "color=c=0x335577:size=320x240", "-frames:v", "1"});
        const fs::path clip = testsupport::Ffmpeg(
            folder / "clip.mp4", {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-f", "lavfi", "-i",
                                  "sine=frequency=440", "-t", "1", "-c:v", "mpeg4", "-c:a", "aac"});
        m_project = folder / "trip.lmv";
        std::ofstream(m_project)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Pictavo_Project version=\"7.00\" album_count=\"2\">\n"
            << " <Album_Data id=\"0\" type=\"stillimage\" name=\"Trip\" image_count=\"1\" duration_t_one=\"1\""
               " duration_t_two=\"1\" bk_music_count=\"1\">\n"
            << "  <Background_Music id=\"0\">" << music.string() << "</Background_Music>\n"
            << "  <Image_Data id=\"0\" angle=\"0\" subtitle=\"Trip\"><File_Name>" << photo.string()
            << "</File_Name></Image_Data>\n </Album_Data>\n"
            << " <Album_Data id=\"1\" type=\"movie\" name=\"Clips\">\n"
               "  <Video_Staff_Data id=\"0\" segment_count=\"1\"><File_Name>"
            << clip.string() << "</File_Name><File_Name_Src>" << clip.string()
            << "</File_Name_Src><Media_Segment id=\"0\" start=\"0\" end=\"1000\" media_start=\"0\""
               " media_end=\"1000\"/></Video_Staff_Data>\n </Album_Data>\n</Pictavo_Project>\n";
        m_ready = folder / "ready";
        m_gate = folder / "gate";
        ASSERT_EQ(mkfifo(m_ready.c_str(), 0600), 0);
        ASSERT_EQ(mkfifo(m_gate.c_str(), 0600), 0);
        const Stage& stage = GetParam();
        lvdevtest::WriteHoldingTool(m_bin, stage.pszTool, stage.pszPattern, stage.pszPass, m_ready, m_gate);
    }

    void TearDown() override
    {
        // Lets go of stand-ins and ends whatever a failed run left, so that it does not outlive the test.
        const int gateFd = open(m_gate.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        [[maybe_unused]] const ssize_t n = write(gateFd, "go\ngo\ngo\ngo\ngo\ngo\ngo\ngo\n", 24);
        close(gateFd);
        for (const std::string& strProcess : testsupport::ProcessesUsing(m_folder.Path()))
            kill(static_cast<pid_t>(std::atoi(strProcess.c_str())), SIGKILL);
    }

    testsupport::ScratchFolder m_folder;
    fs::path m_out, m_bin, m_project, m_ready, m_gate;
};

TEST_P(LvdevKill, NothingTheJobStartedOutlivesIt)
{
    std::vector<std::string> args;
    for (const std::string& strArg : GetParam().args)
        args.push_back(strArg == "PROJECT" ? m_project.string() : strArg == "OUT" ? m_out.string() : strArg);
    const pid_t pid = lvdevtest::StartLvdev(args, m_folder.Path(), m_bin, m_folder / "lvdev.err");
    ASSERT_GT(pid, 0);
    // Wakes the wait for the stage when lvdev ends before it.
    std::thread watcher([&] {
        waitpid(pid, nullptr, 0);
        const int readyFd = open(m_ready.c_str(), O_RDWR | O_CLOEXEC);
        [[maybe_unused]] const ssize_t n = write(readyFd, "ended\n", 6);
        close(readyFd);
    });
    std::string strSaid;
    std::getline(std::ifstream(m_ready), strSaid);
    if (strSaid == "started")
        kill(pid, SIGKILL);
    watcher.join();
    ASSERT_EQ(strSaid, "started") << "lvdev ended before the stage: " << testsupport::ReadText(m_folder / "lvdev.err");

    std::vector<std::string> left;
    const bool bAllEnded = testsupport::WaitUntil(
        [&] {
            left = testsupport::ProcessesUsing(m_folder.Path());
            return left.empty();
        },
        kEndBound);
    EXPECT_TRUE(bAllEnded) << "still running " << kEndBound.count() << " s after lvdev was killed:\n"
                           << testing::PrintToString(left);
}

INSTANTIATE_TEST_SUITE_P(Stages, LvdevKill, testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
