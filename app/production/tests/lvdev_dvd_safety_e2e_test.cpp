// lvdev dvd when something around the job goes wrong: a stored temporary folder that leads elsewhere, a
// second job on the same folder, a signal, a disk that is full or read-only.
#include "hand_project.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/private_mount.h"
#include "testsupport/scoped_env.h"
#include "testsupport/processes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ProcessesUsing;
using testsupport::RunTool;
using testsupport::ToolRun;
using testsupport::WaitUntil;

namespace {

// A stored temporary folder's name, as the program makes them.
constexpr const char* kStamp = "250101120000";

// The album's video encoder has written its first frames into the folder.
bool VideoBegun(const fs::path& folder)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".m2v" && entry.file_size(ec) > 0)
            return true;
    return false;
}

class LvdevDvdSafety : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_folder / "run");
        testsupport::MakeTone(m_folder / "music.wav", 5);
        menutest::WritePicture(m_folder / "one.png", 320, 240, 0x00335577);
        menutest::WritePicture(m_folder / "two.png", 320, 240, 0x00775533);
    }

    // The project, its temporary folder stored as given; each photo is shown `seconds`.
    fs::path WriteProject(const std::string& strTempPath, int seconds = 1)
    {
        const fs::path project = m_folder / "trip.lmv";
        lvdevtest::WriteHandProject(project, m_folder / "music.wav", {m_folder / "one.png", m_folder / "two.png"},
                                    seconds, strTempPath);
        return project;
    }
    std::vector<std::string> LvdevArgs(const fs::path& project, const fs::path& out) const
    {
        return {(testsupport::BinDir() / "lvdev").string(), "dvd", project.string(), out.string()};
    }
    // lvdev's complaints among its answers.
    ToolRun Lvdev(const fs::path& project, const fs::path& out, std::vector<std::string> environment = {})
    {
        return RunTool(LvdevArgs(project, out), {.errorsIntoOutput = true, .environment = std::move(environment)});
    }
    std::string Titles(const fs::path& dvd) { return RunTool({"lsdvd", dvd.string()}).output; }

    testsupport::ScratchFolder m_folder;
    // Settings, caches and run folders of lvdev's own stay in the test's folder.
    testsupport::ScopedEnv m_cache{"XDG_CACHE_HOME", (m_folder / "cache").c_str()};
    testsupport::ScopedEnv m_config{"XDG_CONFIG_HOME", (m_folder / "config").c_str()};
    testsupport::ScopedEnv m_runtime{"XDG_RUNTIME_DIR", (m_folder / "run").c_str()};
};

} // namespace

// A stored temporary folder is used only as a real folder of its own in OUTDIR/Temp: through a link or
// a ".." the job would clear a DVD folder of someone else's and work there.
TEST_F(LvdevDvdSafety, UsesAStoredTemporaryFolderOnlyWhenItIsItsOwn)
{
    struct Case {
        const char* name;
        std::function<std::string(const fs::path& out)> arrange; // makes the folders, returns the stored path
        fs::path keep;                                           // a file of the user's that must stay
        bool bUsed;
    };
    const fs::path victim = m_folder / "victim";
    const Case cases[] = {
        {"a link to another folder",
         [&](const fs::path& out) {
             fs::create_directories(victim / "DVD_Folder");
             std::ofstream(victim / "DVD_Folder/keep.txt") << "mine";
             fs::create_directories(out / "Temp");
             fs::create_directory_symlink(victim, out / "Temp" / kStamp);
             return (out / "Temp" / kStamp).string();
         },
         victim / "DVD_Folder/keep.txt", false},
        {"the output folder through ..",
         [](const fs::path& out) {
             fs::create_directories(out / "DVD_Folder");
             std::ofstream(out / "DVD_Folder/keep.txt") << "mine";
             return (out / "Temp/..").string();
         },
         m_folder / "out1/DVD_Folder/keep.txt", false},
        {"a folder of its own",
         [](const fs::path& out) {
             fs::create_directories(out / "Temp" / kStamp);
             return (out / "Temp" / kStamp).string();
         },
         {},
         true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = m_folder / ("out" + std::to_string(n++));
        const fs::path project = WriteProject(c.arrange(out));
        const ToolRun run = Lvdev(project, out);
        if (!c.bUsed) {
            EXPECT_EQ(run.exitCode, 1) << run.output;
            EXPECT_NE(run.output.find("is not a folder of its own in " + out.string()), std::string::npos)
                << run.output;
            EXPECT_TRUE(fs::exists(c.keep));
            EXPECT_FALSE(fs::exists(out / "disc.iso"));
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const fs::path dvd = out / "Temp" / kStamp / "DVD_Folder";
        EXPECT_NE(run.output.find(dvd.string() + "\n"), std::string::npos) << run.output;
        EXPECT_NE(Titles(dvd).find("Length: 00:00:04"), std::string::npos);
    }
    // Nothing of the job's went where the link pointed.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(victim))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"DVD_Folder"});
}

// Two runs on one project and one OUTDIR share the output folder and its stored temporary folder: the
// second is refused, for the output folder it claims first, while the first works there, and the
// first makes its disc undisturbed.
TEST_F(LvdevDvdSafety, ASecondJobOnTheSameTemporaryFolderIsRefused)
{
    const fs::path out = m_folder / "out";
    const fs::path temp = out / "Temp" / kStamp;
    fs::create_directories(temp);
    const fs::path project = WriteProject(temp.string(), 6); // long enough to be running still
    ToolRun first;
    std::atomic<bool> bFirstEnded{false};
    std::thread firstJob([&] {
        first = Lvdev(project, out);
        bFirstEnded = true;
    });
    const bool bBegun = WaitUntil([&] { return VideoBegun(temp) || bFirstEnded; }, std::chrono::seconds(120));
    const ToolRun second = Lvdev(project, out);
    const bool bOverlapped = !bFirstEnded;
    firstJob.join();
    ASSERT_TRUE(bBegun && bOverlapped) << "the first job was not running when the second came";
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("Another job is writing to the folder " + out.string()), std::string::npos)
        << second.output;
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string strTitles = Titles(temp / "DVD_Folder");
    EXPECT_NE(strTitles.find("Length: 00:00:14"), std::string::npos) << strTitles;
}

// A signal cancels the job as the user's cancel does: its tools are stopped, no partial image and no
// run folder stay, and lvdev ends with the signal's status.
TEST_F(LvdevDvdSafety, ASignalCancelsTheJobAndEndsWithItsStatus)
{
    for (const int nSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(nSignal));
        const fs::path out = m_folder / ("out" + std::to_string(nSignal));
        const fs::path temp = out / "Temp" / kStamp;
        fs::create_directories(temp);
        const fs::path project = WriteProject(temp.string(), 6);
        const pid_t pid = testsupport::StartTool(LvdevArgs(project, out), {}, m_folder / "lvdev.log");
        ASSERT_GT(pid, 0);
        int status = 0;
        const auto ended = [&] { return waitpid(pid, &status, WNOHANG) == pid; };
        const bool bBegun = WaitUntil([&] { return VideoBegun(temp); }, std::chrono::seconds(120));
        kill(pid, nSignal);
        ASSERT_TRUE(WaitUntil(ended, std::chrono::seconds(30)));
        ASSERT_TRUE(bBegun) << "no progress before the signal";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + nSignal) << "status " << status;
        EXPECT_FALSE(fs::exists(out / "disc.iso.part"));
        EXPECT_FALSE(fs::exists(out / "disc.iso"));
        EXPECT_FALSE(fs::exists(out / "Temp")) << "the album was not done: nothing is kept for the next run";
        EXPECT_FALSE(fs::exists(m_folder / "run" / ("lumivane-" + std::to_string(pid))));
        EXPECT_EQ(ProcessesUsing(out), std::vector<std::string>{});
    }
}

// Where a step fails because the disk is full or read-only, the job says so, whichever step it is.
TEST_F(LvdevDvdSafety, FailuresNameAFullOrReadOnlyDisk)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "small disks of the test's own are mounted as root";
    // A tool that fills the disk and fails, as one that meets a full disk does; "only" narrows it to the
    // runs whose arguments hold that text, the others go to the real tool.
    const auto fnFiller = [&](const char* pszTool, const char* pszOnly) {
        const fs::path tools = m_folder / "tools";
        fs::create_directories(tools);
        std::ofstream(tools / pszTool) << "#!/bin/sh\ncase \"$*\" in *" << pszOnly
                                       << "*) head -c 100M /dev/zero > \"$DISK_FILL\"; exit 1;; esac\nexec /usr/bin/"
                                       << pszTool << " \"$@\"\n";
        fs::permissions(tools / pszTool, fs::perms::owner_all);
        return tools.string() + ":" + std::getenv("PATH");
    };
    struct Case {
        const char* name;
        uint64_t nBytes;
        bool bReadOnly;
        std::function<std::string()> fnPath; // PATH for lvdev; empty: ours
        const char* pszSays;
    };
    const Case cases[] = {
        {"a read-only output folder", 1 << 20, true, {}, "Read-only file system"},
        {"a disk too small for the album", 256 << 10, false, {}, "No space left on device"},
        {"a full disk while multiplexing", 32 << 20, false, [&] { return fnFiller("mplex", "A01_"); },
         "Error while multiplex audio and video: No space left on device."},
        {"a full disk while encoding the menu", 32 << 20, false, [&] { return fnFiller("mplex", "temp_menu_"); },
         "Error while encoding the disc menu: No space left on device."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = m_folder / ("out" + std::to_string(n++));
        fs::create_directories(out);
        testsupport::PrivateMount disk(out, c.nBytes);
        disk.SetReadOnly(c.bReadOnly);
        const fs::path project = WriteProject({});
        std::vector<std::string> environment = {"DISK_FILL=" + (out / "fill").string()};
        if (c.fnPath)
            environment.push_back("PATH=" + c.fnPath());
        const ToolRun run = Lvdev(project, out, environment);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.pszSays), std::string::npos) << run.output;
    }
}

// The disc is made, but a project that cannot be saved loses what was encoded for the next run: lvdev
// says so and why.
TEST_F(LvdevDvdSafety, AProjectThatCannotBeSavedIsReported)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "small disks of the test's own are mounted as root";
    const fs::path folder = m_folder / "projects";
    fs::create_directories(folder);
    testsupport::PrivateMount disk(folder, 1 << 20);
    // One photo: the disc is made whole before the save fails, and a small album keeps that quick.
    const fs::path project = folder / "trip.lmv";
    lvdevtest::WriteHandProject(project, m_folder / "music.wav", {m_folder / "one.png"});
    disk.SetReadOnly(true);
    const ToolRun run = Lvdev(project, m_folder / "out");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find((m_folder / "out/disc.iso").string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("The project could not be saved to " + project.string() + ": Read-only file system"),
              std::string::npos)
        << run.output;
}
