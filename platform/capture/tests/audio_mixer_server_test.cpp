// The mixer against a real sound server: a private one started for each test with a null sink and two
// null sources, reached through PULSE_SERVER; what the mixer sets is read back with the server's own
// command-line client.
#include "capture/audio_mixer.h"

#include "testsupport/processes.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The program of that name on PATH; empty when there is none.
std::string FindOnPath(const std::string& name)
{
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(path, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

class AudioMixerServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string server = FindOnPath("pulseaudio");
        if (server.empty() || FindOnPath("pactl").empty())
            GTEST_SKIP() << "pulseaudio or pactl is not installed (tools/install-deps installs both)";
        std::filesystem::create_directories(m_folder / "home");
        std::filesystem::create_directories(m_folder / "run");
        // A session of its own: no D-Bus, no shared memory, no idle exit; root may run it as a user server.
        const std::vector<std::string> args = {
            server,
            "-n",
            "--daemonize=no",
            "--system=false",
            "--exit-idle-time=-1",
            "--use-pid-file=no",
            "--disable-shm=yes",
            "--log-level=error",
            "--log-target=stderr",
            "-L",
            "module-native-protocol-unix auth-anonymous=1 socket=" + m_socket,
            "-L",
            "module-null-sink sink_name=lv_sink sink_properties=device.description=LumivaneSink",
            "-L",
            "module-null-source source_name=lv_source description=LumivaneSource",
            "-L",
            "module-null-source source_name=lv_other description=OtherSource",
        };
        const std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "HOME=" + (m_folder / "home").string(),
                                                      "XDG_RUNTIME_DIR=" + (m_folder / "run").string()};
        std::vector<char*> argv, envp;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        for (const std::string& entry : environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        const int nError = posix_spawn(&m_pid, server.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(nError, 0) << "cannot start " << server;
        const bool bReady =
            testsupport::WaitUntil([] { return CAudioMixer().IsAvailable(); }, std::chrono::seconds(15));
        ASSERT_TRUE(bReady) << "the sound server did not start:\n" << testsupport::ToolAnswer({"cat", m_log});
    }

    void TearDown() override
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        if (!testsupport::WaitUntil([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; },
                                    std::chrono::seconds(5))) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
    }

    // The volume in percent of a source or sink, as the server's client reports it; -1 when it cannot.
    int ServerPercent(const char* pszKind, const char* pszName) const
    {
        const std::string answer =
            testsupport::ToolAnswer({"pactl", std::string("get-") + pszKind + "-volume", pszName});
        std::smatch match;
        return std::regex_search(answer, match, std::regex(R"((\d+)%)")) ? std::stoi(match[1]) : -1;
    }

    bool Pactl(const std::vector<std::string>& args) const
    {
        std::vector<std::string> argv{"pactl"};
        argv.insert(argv.end(), args.begin(), args.end());
        return testsupport::RunTool(argv).exitCode == 0;
    }

    testsupport::ScratchFolder m_folder;
    const std::string m_socket = (m_folder / "native").string();
    const std::string m_log = (m_folder / "server.log").string();
    const std::string m_server = "unix:" + m_socket;
    testsupport::ScopedEnv m_serverEnv{"PULSE_SERVER", m_server.c_str()};
    pid_t m_pid = 0;
};

// The default device's recording and playback volumes are the server's, both ways; fractions beyond
// the range are clamped.
TEST_F(AudioMixerServerTest, VolumesAreTheServersBothWays)
{
    ASSERT_TRUE(Pactl({"set-source-volume", "lv_source", "40%"}));
    ASSERT_TRUE(Pactl({"set-sink-volume", "lv_sink", "70%"}));
    CAudioMixer mixer;
    ASSERT_TRUE(mixer.IsAvailable());
    EXPECT_NEAR(mixer.GetInputVolume(), 0.40, 0.005);
    EXPECT_NEAR(mixer.GetPCMOutputVolume(), 0.70, 0.005);

    struct Case {
        double fSet;
        int nPercent;
    };
    for (const Case& c : {Case{0.25, 25}, Case{1.7, 100}, Case{-0.5, 0}}) {
        SCOPED_TRACE(c.fSet);
        EXPECT_TRUE(mixer.SetInputVolume(c.fSet));
        EXPECT_TRUE(mixer.SetPCMOutputVolume(c.fSet));
        EXPECT_EQ(ServerPercent("source", "lv_source"), c.nPercent);
        EXPECT_EQ(ServerPercent("sink", "lv_sink"), c.nPercent);
        EXPECT_NEAR(CAudioMixer().GetInputVolume(), c.nPercent / 100.0, 0.005);
    }
    // A null source has no ports: nothing to list or choose.
    std::vector<std::string> sources{"left over"};
    mixer.GetInputSourceName(sources);
    EXPECT_TRUE(sources.empty());
    EXPECT_EQ(mixer.GetCurrentInputSource(), -1);
    EXPECT_FALSE(mixer.SetCurrentInputSource(0));
}

// The capture library lists the recording devices (monitors left out) by the names the mixer finds them
// by: a mixer opened on a listed name changes that device only; an unknown name means the default one.
TEST_F(AudioMixerServerTest, DevicesAreFoundByTheNamesTheCaptureListGives)
{
    const testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "pulseaudio");
    std::vector<std::string> names;
    CAudioMixer::GetAudioRecordDevicesName(names);
    EXPECT_EQ(names, (std::vector<std::string>{"LumivaneSource", "OtherSource"}));

    EXPECT_TRUE(CAudioMixer("OtherSource").SetInputVolume(0.3));
    EXPECT_EQ(ServerPercent("source", "lv_other"), 30);
    EXPECT_EQ(ServerPercent("source", "lv_source"), 100);
    EXPECT_TRUE(CAudioMixer("no such device").SetInputVolume(0.6));
    EXPECT_EQ(ServerPercent("source", "lv_source"), 60);
    EXPECT_EQ(ServerPercent("source", "lv_other"), 30);
}

} // namespace
