// lvdev dvd --burn when the image stops coming: mkisofs killed part-way fails the burn with its reason,
// and a signal while the burn waits for a stalled mkisofs ends the job within seconds, nothing left.
#include "hand_project.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/processes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;
using testsupport::ProcessesUsing;
using testsupport::RunTool;
using testsupport::ToolRun;
using testsupport::WaitUntil;

extern char** environ;

namespace {

// A mkisofs that measures as the real one does, but streams only the first 200000 bytes of the image,
// then runs `then` (a shell command).
void WriteMkisofs(const fs::path& bin, const std::string& then)
{
    const ToolRun real = RunTool({"sh", "-c", "command -v mkisofs"});
    std::string strReal = real.output.substr(0, real.output.find('\n'));
    fs::create_directories(bin);
    std::ofstream script(bin / "mkisofs");
    script << "#!/bin/sh\n"
              "for a in \"$@\"; do [ \"$a\" = -print-size ] && exec "
           << strReal << " \"$@\"; done\n"
           << strReal << " \"$@\" | head -c 200000\n"
           << then << "\n";
    script.close();
    fs::permissions(bin / "mkisofs", fs::perms::owner_all);
}

} // namespace

TEST(LvdevDvdBurnStop, AKilledMkisofsFailsTheBurnAndACancelEndsAStalledOne)
{
    testsupport::ScratchFolder folder;
    const fs::path music = folder / "music.wav";
    testsupport::MakeTone(music, 3);
    menutest::WritePicture(folder / "one.png", 320, 240, 0x00335577);
    const fs::path project = folder / "trip.lmv";
    lvdevtest::WriteHandProject(project, music, {folder / "one.png"});
    const fs::path out = folder / "out";
    const std::string strPath = "PATH=" + (folder / "bin").string() + ":" + std::getenv("PATH");
    const std::vector<std::string> environment = {"XDG_CACHE_HOME=" + (folder / "cache").string(),
                                                  "XDG_CONFIG_HOME=" + (folder / "config").string(), strPath};
    const std::vector<std::string> args = {
        (testsupport::BinDir() / "lvdev").string(), "dvd", project.string(), out.string(), "--burn",
        "stdio:" + (folder / "drive.iso").string()};

    WriteMkisofs(folder / "bin", "kill -9 $$");
    const ToolRun killed = RunTool(args, {.errorsIntoOutput = true, .environment = environment});
    EXPECT_EQ(killed.exitCode, 1) << killed.output;
    EXPECT_NE(killed.output.find("Burning the disc failed: the data to burn ended after"), std::string::npos)
        << killed.output;

    // The album is encoded now; this run goes straight to the burn, which waits for the stalled tool.
    const fs::path stalled = folder / "stalled";
    WriteMkisofs(folder / "bin", "touch '" + stalled.string() + "'\nsleep 60");
    std::vector<std::string> env = environment;
    for (char** p = environ; *p != nullptr; ++p)
        if (std::string(*p).rfind("PATH=", 0) != 0 && std::string(*p).rfind("XDG_C", 0) != 0)
            env.push_back(*p);
    std::vector<char*> argv, envp;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    for (const std::string& entry : env)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool bStalled = WaitUntil([&] { return fs::exists(stalled); }, std::chrono::seconds(120));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGTERM);
    // The stalled tool sleeps for a minute: a job that waited for it would still be running here.
    ASSERT_TRUE(WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(30)));
    EXPECT_TRUE(bStalled);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << "status " << status;
    EXPECT_EQ(ProcessesUsing(folder.Path()), std::vector<std::string>{});
}
