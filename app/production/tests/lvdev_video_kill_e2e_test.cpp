// lvdev video killed while ffmpeg writes the album's file: what it leaves is not taken for a whole
// video file, and the next run writes the file under its own name.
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

TEST(LvdevVideoKill, AFileCutShortNeverHasTheFinalName)
{
    const testsupport::ScratchFolder folder;
    testsupport::MakeTone(folder / "music.wav", 1);
    menutest::WritePicture(folder / "one.png", 320, 240, 0x00335577);
    const fs::path project = folder / "trip.lmv";
    lvdevtest::WriteHandProject(project, folder / "music.wav", {folder / "one.png"}, 0);
    const fs::path out = folder / "out";

    // An ffmpeg that takes the sound, writes the start of its file, says so and waits at the gate: the
    // job is killed at a known point of the writing.
    const fs::path ready = folder / "ready", gate = folder / "gate", bin = folder / "bin";
    ASSERT_EQ(mkfifo(ready.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    fs::create_directories(bin);
    std::ofstream(bin / "ffmpeg") << "#!/bin/sh\nsound=\nfor a; do\n"
                                     "  [ \"$last\" = -i ] && [ -z \"$sound\" ] && sound=$a\n  last=$a\ndone\n"
                                     "exec 3<> \"$sound\"\nprintf 'cut short' > \"$last\"\necho started > '"
                                  << ready.string() << "'\nread go < '" << gate.string() << "'\nexit 1\n";
    fs::permissions(bin / "ffmpeg", fs::perms::owner_all);

    const std::string strLvdev = (testsupport::BinDir() / "lvdev").string();
    const std::string strCache = "XDG_CACHE_HOME=" + (folder / "cache").string();
    const std::string strConfig = "XDG_CONFIG_HOME=" + (folder / "config").string();
    const std::string strPath = "PATH=" + bin.string() + ":/usr/bin:/bin";
    const pid_t pid = testsupport::StartTool({strLvdev, "video", project.string(), out.string()},
                                             {strCache, strConfig, strPath}, folder / "lvdev.err");
    ASSERT_GT(pid, 0);
    // Told when lvdev ends without reaching ffmpeg, so that the test never waits for ever.
    int guard = -1;
    std::thread watcher([&] {
        int status = 0;
        waitpid(pid, &status, 0);
        guard = open(ready.c_str(), O_RDWR | O_CLOEXEC);
        [[maybe_unused]] const ssize_t n = write(guard, "ended\n", 6);
    });
    std::string strSaid;
    std::getline(std::ifstream(ready), strSaid);
    if (strSaid == "started")
        kill(pid, SIGKILL);
    watcher.join();
    close(guard);
    // The gate lets the fake ffmpeg go, whether or not it still waits there.
    const int gateFd = open(gate.c_str(), O_RDWR | O_CLOEXEC);
    [[maybe_unused]] const ssize_t n = write(gateFd, "go\n", 3);
    ASSERT_EQ(strSaid, "started") << "lvdev ended before ffmpeg wrote: " << testsupport::ReadText(folder / "lvdev.err");

    const fs::path file = out / "MPEG" / "trip_Trip.mpg";
    EXPECT_FALSE(fs::exists(file));
    const testsupport::ToolRun again =
        testsupport::RunTool({strLvdev, "video", project.string(), out.string()},
                             {.errorsIntoOutput = true, .environment = {strCache, strConfig, "PATH=/usr/bin:/bin"}});
    close(gateFd);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find(file.string() + "\n"), std::string::npos) << again.output;
}

} // namespace
