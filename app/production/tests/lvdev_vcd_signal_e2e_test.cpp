// lvdev vcd cut short by a signal leaves no OUTBASE.work behind when the job kept nothing there.
#include "hand_project.h"

#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(LvdevVcdSignal, NoWorkFolderStaysAfterASignal)
{
    const testsupport::ScratchFolder folder;
    testsupport::MakeTone(folder / "music.wav", 1);
    menutest::WritePicture(folder / "one.png", 320, 240, 0x00335577);
    const fs::path project = folder / "trip.lmv";
    lvdevtest::WriteHandProject(project, folder / "music.wav", {folder / "one.png"}, 1);

    // The album's encoder says it has started and waits at the gate: the signal comes at a known point.
    const fs::path ready = folder / "ready", gate = folder / "gate", bin = folder / "bin";
    ASSERT_EQ(mkfifo(ready.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    fs::create_directories(bin);
    for (const char* pszTool : {"mpeg2enc", "ffmpeg"}) {
        std::ofstream(bin / pszTool) << "#!/bin/sh\nexec 4<> '" << ready.string() << "'\necho started >&4\nread go < '"
                                     << gate.string() << "'\nexit 1\n";
        fs::permissions(bin / pszTool, fs::perms::owner_all);
    }
    const fs::path outbase = folder / "out" / "disc";
    std::vector<std::string> args = {(testsupport::BinDir() / "lvdev").string(), "vcd", project.string(),
                                     outbase.string(), "--svcd"};
    const std::string strLog = (folder / "lvdev.out").string();
    const pid_t pid = testsupport::StartTool(
        args, {"XDG_CACHE_HOME=" + (folder / "cache").string(), "PATH=" + bin.string() + ":/usr/bin:/bin"}, strLog);
    ASSERT_GT(pid, 0);
    int status = 0;
    int guard = -1; // tells the test, when lvdev ends without reaching its encoder, that it did
    std::thread waiter([&] {
        waitpid(pid, &status, 0);
        guard = open(ready.c_str(), O_RDWR | O_CLOEXEC);
        [[maybe_unused]] const ssize_t n = write(guard, "ended\n", 6);
    });
    std::string strSaid;
    std::getline(std::ifstream(ready), strSaid);
    if (strSaid == "started")
        kill(pid, SIGTERM);
    waiter.join();
    close(guard);
    // Lets go of any encoder the job did not stop itself.
    const int gateFd = open(gate.c_str(), O_RDWR | O_CLOEXEC);
    [[maybe_unused]] const ssize_t n = write(gateFd, "go\ngo\ngo\n", 9);
    close(gateFd);
    ASSERT_EQ(strSaid, "started") << testsupport::ReadText(strLog);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM)
        << "status " << status << ": " << testsupport::ReadText(strLog);
    EXPECT_FALSE(fs::exists(outbase.string() + ".work"));
    EXPECT_FALSE(fs::exists(outbase.string() + ".bin"));
}

} // namespace
