// Every job of lvdev takes SIGINT and SIGTERM as the user's cancel at whatever moment they come: before
// the project is opened, while it is read, in the first album, at the job's last step. Each run is held
// at its moment (a signal already pending when lvdev starts, a project file that is a FIFO the test
// writes, a tool that waits at a gate, an album's photo that is a FIFO the test opens), then must end
// soon with the signal's status, its tools stopped and nothing of its output left but its log: no file
// it made, no folder it left empty.
#include "lvdev_run.h"

#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/processes.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fnmatch.h>
#include <fstream>
#include <future>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A stopped job stops its tools (SIGTERM, SIGKILL after 2 s) and removes its files: well within this.
constexpr std::chrono::seconds kEndBound{15};

enum class EMoment { BeforeOpen, WhileOpening, FirstAlbum, LastStep };

// How a run is held at a moment: a tool of that name whose arguments match `pattern` (a shell case
// pattern) and not `passPattern` waits at the gate, other runs are the real tool's; or the first photo
// of the album of that name is a FIFO, which the job waits on while the test holds it open (the album
// has a second photo, so that the job looks at its cancel again before the album is done).
struct Hold {
    std::vector<std::string> tools;
    std::string pattern;
    std::string fifoPhotoAlbum;
    std::string passPattern = "''";
};

struct JobCase {
    const char* name;
    std::vector<std::string> args; // after "lvdev"; PROJECT and OUT stand for the project and the output
    bool bVideoAlbum;              // the project is one video album, else two photo albums
    Hold firstAlbum;
    Hold lastStep;
    // What may stay in OUT (fnmatch patterns): the job's log, and what the open makes (a video album's
    // thumbnail in the project's temporary folder).
    std::vector<std::string> mayStay;
    // What a cancel at the last step keeps besides: the albums already made, each whole.
    std::vector<std::string> keptAtLastStep;
};

const JobCase kJobs[] = {
    {"dvd",
     {"dvd", "PROJECT", "OUT"},
     false,
     {{"mpeg2enc", "ffmpeg"}, "*", {}},
     {{"mkisofs"}, "*", {}, "*-print-size*"},
     {"lvdev.log"},
     {"Temp/*/A0[12]_*"}},
    {"vcd",
     {"vcd", "PROJECT", "OUT/disc"},
     false,
     {{"mpeg2enc", "ffmpeg"}, "*", {}},
     {{"mpeg2enc"}, "*menu*", {}},
     {},
     {}},
    {"video",
     {"video", "PROJECT", "OUT"},
     false,
     {{"ffmpeg"}, "*Trip*", {}},
     {{"ffmpeg"}, "*Home*", {}},
     {"lvdev.log"},
     {"MPEG/trip_Trip.mpg"}},
    {"bluray",
     {"video", "PROJECT", "OUT", "--bluray"},
     false,
     {{"ffmpeg"}, "*Trip*", {}},
     {{"ffmpeg"}, "*Home*", {}},
     {"lvdev.log"},
     {}},
    {"webalbum", {"webalbum", "PROJECT", "OUT"}, false, {{}, {}, "Trip"}, {{}, {}, "Home"}, {}, {"WebAlbum/Trip/*"}},
    {"videoalbum",
     {"videoalbum", "PROJECT", "0", "OUT"},
     true,
     {{"mpeg2enc", "ffmpeg"}, "*", {}},
     {{"mplex"}, "*", {}},
     {"lvdev.log", "Temp/*/*_*.jpg"},
     {}},
};

struct Case {
    const JobCase* job;
    EMoment eMoment;
    int nSignal;
};

std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    static const char* const kMoments[] = {"BeforeOpen", "WhileOpening", "FirstAlbum", "LastStep"};
    return std::string(info.param.job->name) + "_" + kMoments[static_cast<int>(info.param.eMoment)] + "_" +
           (info.param.nSignal == SIGINT ? "SIGINT" : "SIGTERM");
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const JobCase& job : kJobs)
        for (const EMoment eMoment :
             {EMoment::BeforeOpen, EMoment::WhileOpening, EMoment::FirstAlbum, EMoment::LastStep})
            for (const int nSignal : {SIGINT, SIGTERM})
                cases.push_back({&job, eMoment, nSignal});
    return cases;
}

std::string PhotoAlbum(int nId, const char* pszName, const std::vector<fs::path>& photos, const fs::path& music)
{
    std::ostringstream out;
    out << " <Album_Data id=\"" << nId << "\" type=\"stillimage\" name=\"" << pszName << "\" image_count=\""
        << photos.size() << "\" duration_t_one=\"1\" duration_t_two=\"1\" bk_music_count=\"1\">\n"
        << "  <Background_Music id=\"0\">" << music.string() << "</Background_Music>\n";
    for (size_t i = 0; i < photos.size(); ++i)
        out << "  <Image_Data id=\"" << i << "\" angle=\"0\"><File_Name>" << photos[i].string()
            << "</File_Name></Image_Data>\n";
    out << " </Album_Data>\n";
    return out.str();
}

// The moment's hold, when the case has one.
const Hold* HoldOf(const Case& c)
{
    return c.eMoment == EMoment::FirstAlbum ? &c.job->firstAlbum
           : c.eMoment == EMoment::LastStep ? &c.job->lastStep
                                            : nullptr;
}

// Whether the signal has reached lvdev's watcher: it is no longer pending for the process.
bool SignalTaken(pid_t pid, int nSignal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string strLine; std::getline(status, strLine);)
        if (strLine.rfind("ShdPnd:", 0) == 0)
            return !((std::stoull(strLine.substr(7), nullptr, 16) >> (nSignal - 1)) & 1);
    return true; // the process is gone
}

class LvdevSignalTable : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        signal(SIGPIPE, SIG_IGN); // the project's FIFO may have lost its reader when the rest is written
        const fs::path& folder = m_folder.Path();
        m_out = folder / "out";
        m_bin = folder / "bin";
        fs::create_directories(m_bin);
        fs::create_directories(m_out);
        const fs::path music = testsupport::MakeTone(folder / "music.wav", 1);
        std::ostringstream text;
        text << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Pictavo_Project version=\"7.00\" album_count=\"";
        if (GetParam().job->bVideoAlbum) {
            const fs::path clip = testsupport::Ffmpeg(
                folder / "clip.mp4", {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-f", "lavfi", "-i",
                                      "sine=frequency=440", "-t", "1", "-c:v", "mpeg4", "-c:a", "aac"});
            text << "1\">\n <Album_Data id=\"0\" type=\"movie\" name=\"Clips\">\n"
                    "  <Video_Staff_Data id=\"0\" segment_count=\"1\"><File_Name>"
                 << clip.string() << "</File_Name><File_Name_Src>" << clip.string()
                 << "</File_Name_Src><Media_Segment id=\"0\" start=\"0\" end=\"1000\" media_start=\"0\""
                    " media_end=\"1000\"/></Video_Staff_Data>\n </Album_Data>\n";
        } else {
            const fs::path photo = testsupport::Ffmpeg(
                folder / "one.png", {"-f", "lavfi", "-i", "color=c=0x335577:size=320x240", "-frames:v", "1"});
            m_fifoPhoto = folder / "held.png";
            const Hold* pHold = HoldOf(GetParam());
            const auto Photos = [&](const char* pszAlbum) {
                if (!pHold || pHold->fifoPhotoAlbum != pszAlbum)
                    return std::vector<fs::path>{photo};
                return std::vector<fs::path>{m_fifoPhoto, photo};
            };
            if (pHold && !pHold->fifoPhotoAlbum.empty()) {
                ASSERT_EQ(mkfifo(m_fifoPhoto.c_str(), 0600), 0);
            }
            text << "2\">\n"
                 << PhotoAlbum(0, "Trip", Photos("Trip"), music) << PhotoAlbum(1, "Home", Photos("Home"), music);
        }
        text << "</Pictavo_Project>\n";
        m_strProjectText = text.str();
        m_project = folder / "trip.lmv";
        if (GetParam().eMoment == EMoment::WhileOpening)
            ASSERT_EQ(mkfifo(m_project.c_str(), 0600), 0);
        else
            std::ofstream(m_project) << m_strProjectText;
        m_ready = folder / "ready";
        m_gate = folder / "gate";
        ASSERT_EQ(mkfifo(m_ready.c_str(), 0600), 0);
        ASSERT_EQ(mkfifo(m_gate.c_str(), 0600), 0);
    }

    // A stand-in for each of the hold's tools on PATH: a run it matches waits at the gate.
    void WriteHoldingTools(const Hold& hold) const
    {
        for (const std::string& strTool : hold.tools)
            lvdevtest::WriteHoldingTool(m_bin, strTool, hold.pattern, hold.passPattern, m_ready, m_gate);
    }

    // The arguments after "lvdev".
    std::vector<std::string> Args() const
    {
        std::vector<std::string> args;
        for (std::string strArg : GetParam().job->args) {
            if (strArg == "PROJECT")
                strArg = m_project.string();
            else if (strArg.compare(0, 3, "OUT") == 0)
                strArg = m_out.string() + strArg.substr(3);
            args.push_back(strArg);
        }
        return args;
    }

    // Waits for the first "started" (or "ended", which the watcher writes when lvdev ends first).
    std::string WaitForTool() const
    {
        std::string strSaid;
        std::getline(std::ifstream(m_ready), strSaid);
        return strSaid;
    }

    // Every file left under OUTDIR, relative to it.
    // The files left in OUT, and the folders left empty.
    std::vector<std::string> FilesLeft() const
    {
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(m_out))
            if (!entry.is_directory() || fs::is_empty(entry.path()))
                left.push_back(entry.path().lexically_relative(m_out).string());
        return left;
    }

    testsupport::ScratchFolder m_folder;
    fs::path m_out, m_bin, m_project, m_ready, m_gate, m_fifoPhoto;
    std::string m_strProjectText;
};

TEST_P(LvdevSignalTable, TheJobEndsSoonWithNothingLeft)
{
    const Case& c = GetParam();
    const Hold* pHold = HoldOf(c);
    if (pHold)
        WriteHoldingTools(*pHold);
    const bool bFifoPhoto = pHold && !pHold->fifoPhotoAlbum.empty();

    const pid_t pid = lvdevtest::StartLvdev(Args(), m_folder.Path(), m_bin, m_folder / "lvdev.err",
                                            c.eMoment == EMoment::BeforeOpen ? c.nSignal : 0);
    ASSERT_GT(pid, 0);
    // The watcher wakes whatever the test waits on when lvdev ends before its moment.
    std::promise<int> ended;
    std::future<int> status = ended.get_future();
    std::thread watcher([&] {
        int nStatus = 0;
        waitpid(pid, &nStatus, 0);
        ended.set_value(nStatus);
        const int readyFd = open(m_ready.c_str(), O_RDWR | O_CLOEXEC);
        [[maybe_unused]] const ssize_t n = write(readyFd, "ended\n", 6);
        for (const fs::path& fifo : {m_project, m_fifoPhoto})
            close(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        close(readyFd);
    });

    bool bAtMoment = true;
    std::string strRest;
    int projectFd = -1, photoFd = -1;
    switch (c.eMoment) {
    case EMoment::BeforeOpen: break;
    case EMoment::WhileOpening: {
        // The signal comes with half the project read; the other half follows it.
        projectFd = open(m_project.c_str(), O_WRONLY | O_CLOEXEC);
        const size_t nHalf = m_strProjectText.size() / 2;
        bAtMoment = projectFd >= 0 && write(projectFd, m_strProjectText.data(), nHalf) == ssize_t(nHalf);
        strRest = m_strProjectText.substr(nHalf);
        break;
    }
    case EMoment::FirstAlbum:
    case EMoment::LastStep:
        if (bFifoPhoto) {
            // Opened once the job reads the photo, or by the watcher when lvdev ended first.
            photoFd = open(m_fifoPhoto.c_str(), O_WRONLY | O_CLOEXEC);
            bAtMoment = photoFd >= 0 && status.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
        } else {
            bAtMoment = WaitForTool() == "started";
        }
        break;
    }
    if (bAtMoment && c.eMoment != EMoment::BeforeOpen)
        kill(pid, c.nSignal);
    const auto signalled = std::chrono::steady_clock::now();
    // The photo, left without a picture, lets the job go on only once the signal is its cancel.
    if (photoFd >= 0) {
        while (bAtMoment && !SignalTaken(pid, c.nSignal) && std::chrono::steady_clock::now() < signalled + kEndBound)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        close(photoFd);
    }
    if (projectFd >= 0) {
        if (bAtMoment) [[maybe_unused]]
            const ssize_t n = write(projectFd, strRest.data(), strRest.size());
        close(projectFd);
    }
    const bool bEnded = status.wait_until(signalled + kEndBound) == std::future_status::ready;
    if (!bEnded)
        kill(pid, SIGKILL);
    watcher.join();
    const std::vector<std::string> processes = testsupport::ProcessesUsing(m_folder.Path());
    // Lets go of any stand-in the job did not stop itself.
    const int gateFd = open(m_gate.c_str(), O_RDWR | O_CLOEXEC);
    [[maybe_unused]] const ssize_t n = write(gateFd, "go\ngo\ngo\ngo\ngo\ngo\ngo\ngo\n", 24);
    close(gateFd);

    const std::string strLog = testsupport::ReadText(m_folder / "lvdev.err");
    ASSERT_TRUE(bAtMoment) << "lvdev ended before its moment: " << strLog;
    ASSERT_TRUE(bEnded) << "still running " << kEndBound.count() << " s after the signal: " << strLog;
    const int nStatus = status.get();
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 128 + c.nSignal)
        << "status " << nStatus << ": " << strLog;
    EXPECT_EQ(processes, std::vector<std::string>{});
    std::vector<std::string> allowed = c.job->mayStay;
    if (c.eMoment == EMoment::LastStep)
        allowed.insert(allowed.end(), c.job->keptAtLastStep.begin(), c.job->keptAtLastStep.end());
    std::vector<std::string> left = FilesLeft();
    std::erase_if(left, [&](const std::string& s) {
        return std::any_of(allowed.begin(), allowed.end(),
                           [&](const std::string& p) { return fnmatch(p.c_str(), s.c_str(), 0) == 0; });
    });
    EXPECT_EQ(left, std::vector<std::string>{}) << strLog;
}

INSTANTIATE_TEST_SUITE_P(Jobs, LvdevSignalTable, testing::ValuesIn(AllCases()), CaseName);

} // namespace
