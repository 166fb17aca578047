#include "core/process.h"
#include "core/unique_fd.h"

#include "../src/process_group.h"
#include "core/event.h"
#include "core/named_pipe.h"
#include "testsupport/file_bytes.h"
#include "testsupport/processes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/scoped_env.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using testsupport::ReadText;
using testsupport::ScopedEnv;
using testsupport::ScratchFolder;

namespace {

// Reads the child's output until its end, then waits for it; gives up (with a failure) after 10 s.
std::string Collect(CChildProcess& child, size_t cbChunk = 4096)
{
    std::string output;
    std::vector<char> buffer(cbChunk);
    for (;;) {
        size_t n = 0;
        const auto status = child.ReadOutput(buffer.data(), buffer.size(), n, 10000);
        if (status == CChildProcess::ReadStatus::Data) {
            EXPECT_LE(n, cbChunk);
            output.append(buffer.data(), n);
            continue;
        }
        EXPECT_EQ(status, CChildProcess::ReadStatus::EndOfOutput);
        break;
    }
    EXPECT_TRUE(child.WaitForExit(10000));
    return output;
}

std::string RunToEnd(const CProcessOptions& options, int* pnExitCode = nullptr)
{
    CChildProcess child;
    const std::error_code ec = child.Start(options);
    EXPECT_FALSE(ec) << FormatCommandLine(options) << ": " << ec.message();
    if (ec)
        return {};
    std::string output = Collect(child);
    if (pnExitCode)
        *pnExitCode = child.ExitCode();
    return output;
}

// Names a shell would take apart, expand or run.
const std::vector<std::string> AWKWARD = {
    "it's a \"test\" $(touch pwned) `touch pwned2`.txt",
    "  two  spaces ",
    "semi;colon & amp | pipe > gt < lt",
    "*",
    "back\\slash\nnew line\ttab",
    "",
    "-n",
    "€ ünïcode",
};

// Runs a task that must not block on a FIFO; if it still runs after a few seconds, opens the FIFO's
// other end so that the test fails instead of hanging.
class FifoWatchdog {
public:
    explicit FifoWatchdog(fs::path fifo)
        : m_thread([this, fifo] {
              if (!m_done.Wait(3000)) {
                  m_bFired = true;
                  m_fd.Reset(open(fifo.c_str(), O_RDWR | O_NONBLOCK));
              }
          })
    {}
    // True when the task had to be released.
    bool Finish()
    {
        m_done.Set();
        m_thread.join();
        return m_bFired;
    }

private:
    CEvent m_done;
    std::atomic<bool> m_bFired{false};
    UniqueFd m_fd;
    std::thread m_thread;
};

} // namespace

TEST(ChildProcess, ArgumentsReachTheChildUnchanged)
{
    CProcessOptions options{.argv = {"printf", "%s\\0"}};
    options.argv.insert(options.argv.end(), AWKWARD.begin(), AWKWARD.end());
    std::string expected;
    for (const std::string& arg : AWKWARD)
        expected += arg + '\0';
    EXPECT_EQ(RunToEnd(options), expected);
}

TEST(ChildProcess, AFileNameWithQuotesSpacesAndCommandsIsOpenedAsItIs)
{
    ScratchFolder folder;
    const fs::path oldCwd = fs::current_path();
    fs::current_path(folder.Path()); // where a shell would have run the commands in the name
    const fs::path input = folder.Write(AWKWARD[0], "photo data");
    const fs::path output = folder / "out $(touch pwned3) 'x'.txt";

    EXPECT_EQ(RunToEnd({.argv = {"cat", input.string()}}), "photo data");
    CProcessOptions redirected{.argv = {"cat"}};
    redirected.strStdinPath = input.string();
    redirected.strStdoutPath = output.string();
    EXPECT_EQ(RunToEnd(redirected), "");
    EXPECT_EQ(ReadText(output), "photo data");

    fs::current_path(oldCwd);
    for (const char* planted : {"pwned", "pwned2", "pwned3"})
        EXPECT_FALSE(fs::exists(folder / planted)) << planted;
}

TEST(ChildProcess, CommandLineForTheLogQuotesWhatAShellWouldChange)
{
    CProcessOptions options{.argv = {"mpeg2enc", "-f", "8", "-o", "/tmp/a b/it's.m2v", ""}};
    options.strStdinPath = "/run/lumivane-1/zorv_lmv_yuv420_pp";
    EXPECT_EQ(FormatCommandLine(options),
              "mpeg2enc -f 8 -o '/tmp/a b/it'\\''s.m2v' '' < /run/lumivane-1/zorv_lmv_yuv420_pp");

    // A shell given the line sees the very same arguments.
    CProcessOptions printer{.argv = {"printf", "%s\\0"}};
    printer.argv.insert(printer.argv.end(), AWKWARD.begin(), AWKWARD.end());
    EXPECT_EQ(RunToEnd({.argv = {"sh", "-c", FormatCommandLine(printer)}}), RunToEnd(printer));
}

TEST(ChildProcess, StandardOutputAndErrorArriveTogetherInChunksNoLargerThanAsked)
{
    const std::string expected = std::string(999, '0') + "1|err";
    CChildProcess child;
    ASSERT_FALSE(child.Start({.argv = {"sh", "-c", "printf '%01000d' 1; printf '|err' >&2"}}));
    EXPECT_EQ(Collect(child, 255), expected);
}

TEST(ChildProcess, WaitingForOutputReadsNothingAndEndsWithOutputOrItsEnd)
{
    CChildProcess child;
    ASSERT_FALSE(child.Start({.argv = {"sh", "-c", "printf x; exec sleep 30"}}));
    EXPECT_TRUE(child.WaitForOutput(10000));
    EXPECT_TRUE(child.WaitForOutput(0)) << "the output is still there";
    char c = 0;
    size_t cbRead = 0;
    ASSERT_EQ(child.ReadOutput(&c, 1, cbRead, 0), CChildProcess::ReadStatus::Data);
    EXPECT_EQ(c, 'x');
    EXPECT_FALSE(child.WaitForOutput(0));
    child.Stop();
    EXPECT_TRUE(child.WaitForOutput(10000)) << "the output's end";
}

TEST(ChildProcess, ExitCodeIsKept)
{
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"true"}, 0},
        {{"sh", "-c", "exit 3"}, 3},
        {{"sh", "-c", "kill -KILL $$"}, 128 + SIGKILL},
    };
    for (const auto& [argv, nExpected] : cases) {
        SCOPED_TRACE(argv.back());
        int nExitCode = CChildProcess::NO_EXIT_CODE;
        RunToEnd({.argv = argv}, &nExitCode);
        EXPECT_EQ(nExitCode, nExpected);
    }
    CChildProcess child;
    EXPECT_EQ(child.ExitCode(), CChildProcess::NO_EXIT_CODE);
    ASSERT_FALSE(child.Start({.argv = {"sleep", "30"}}));
    EXPECT_TRUE(child.IsRunning());
    EXPECT_EQ(child.ExitCode(), CChildProcess::NO_EXIT_CODE);
    child.Stop();
    EXPECT_FALSE(child.IsRunning());
    EXPECT_EQ(child.ExitCode(), 128 + SIGTERM);
}

TEST(ChildProcess, EnvironmentAdditionsReplaceInheritedValues)
{
    ScopedEnv home("HOME", "/home/somebody");
    CProcessOptions options{.argv = {"env"}};
    options.environment = {"VIDEO_FORMAT=PAL", "HOME=/nowhere"};
    std::istringstream lines(RunToEnd(options));
    std::vector<std::string> seen;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("HOME=") || line.starts_with("VIDEO_FORMAT="))
            seen.push_back(line);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"HOME=/nowhere", "VIDEO_FORMAT=PAL"}));
}

TEST(ChildProcess, StartReportsWhatKeepsTheChildFromRunning)
{
    CChildProcess child;
    EXPECT_EQ(child.Start({.argv = {"lumivane-no-such-tool"}}), std::errc::no_such_file_or_directory);
    EXPECT_EQ(child.Start({.argv = {"/nonexistent/tool"}}), std::errc::no_such_file_or_directory);
    EXPECT_EQ(child.Start({}), std::errc::invalid_argument);
    CProcessOptions missingInput{.argv = {"cat"}};
    missingInput.strStdinPath = "/nonexistent/input.yuv";
    EXPECT_EQ(child.Start(missingInput), std::errc::no_such_file_or_directory);

    ASSERT_FALSE(child.Start({.argv = {"sleep", "30"}}));
    EXPECT_EQ(child.Start({.argv = {"true"}}), std::errc::device_or_resource_busy);
}

TEST(ChildProcess, StoppingEndsTheWholeGroup)
{
    struct Case {
        const char* what;
        const char* script;
        int nExitCode;
    };
    const Case cases[] = {
        {"a grandchild that ends on SIGTERM", "sleep 60 & echo started; wait", 128 + SIGTERM},
        {"a group that ignores SIGTERM", "trap '' TERM; sleep 60 & echo started; wait", 128 + SIGKILL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CChildProcess child;
        ASSERT_FALSE(child.Start({.argv = {"sh", "-c", c.script}}));
        char buffer[64];
        size_t n = 0;
        ASSERT_EQ(child.ReadOutput(buffer, sizeof(buffer), n, 10000), CChildProcess::ReadStatus::Data);
        ASSERT_EQ(std::string(buffer, n), "started\n");
        // A reader thread waiting without a time-out sees the end once the group is gone.
        std::thread reader([&] {
            size_t cb = 0;
            EXPECT_EQ(child.ReadOutput(buffer, sizeof(buffer), cb, WAIT_INFINITE),
                      CChildProcess::ReadStatus::EndOfOutput);
        });
        const pid_t pgid = child.Pid();
        ASSERT_TRUE(ProcessGroupHasLiveMembers(pgid));
        child.Stop();
        reader.join();
        EXPECT_FALSE(ProcessGroupHasLiveMembers(pgid));
        EXPECT_FALSE(child.IsRunning());
        EXPECT_EQ(child.ExitCode(), c.nExitCode);
    }
}

TEST(ChildProcess, StdinFromAFifoDoesNotBlockTheStart)
{
    ScratchFolder folder;
    CNamedPipe pipe;
    ASSERT_FALSE(pipe.Create("\\\\.\\pipe\\zorv_lmv_yuv420_pp", CNamedPipe::Direction::ToTool));
    CProcessOptions options{.argv = {"cat"}};
    options.strStdinPath = pipe.Path().string();
    options.strStdoutPath = (folder / "encoded").string();
    CChildProcess child;
    FifoWatchdog watchdog(pipe.Path());
    ASSERT_FALSE(child.Start(options));
    ASSERT_FALSE(watchdog.Finish()) << "Start waited for the FIFO's writer";

    CEvent cancel;
    ASSERT_EQ(pipe.Connect(5000, &cancel), CNamedPipe::ConnectResult::Connected);
    ASSERT_FALSE(pipe.Write("frames", 6, &cancel));
    pipe.Close();
    EXPECT_EQ(Collect(child), "");
    EXPECT_EQ(child.ExitCode(), 0);
    EXPECT_EQ(ReadText(folder / "encoded"), "frames");
}

TEST(ChildProcess, StdoutIntoAFifoDoesNotBlockTheStart)
{
    CNamedPipe pipe;
    ASSERT_FALSE(pipe.Create("\\\\.\\pipe\\zorv_lmv_mkiso_pp", CNamedPipe::Direction::FromTool));
    ScratchFolder folder;
    const fs::path bare = folder / "bare";
    ASSERT_EQ(mkfifo(bare.c_str(), 0600), 0); // nobody has either end open yet
    CChildProcess children[2];
    const fs::path fifos[2] = {pipe.Path(), bare};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(fifos[i]);
        FifoWatchdog watchdog(fifos[i]);
        ASSERT_FALSE(children[i].Start({.argv = {"printf", "image"}, .strStdoutPath = fifos[i].string()}));
        ASSERT_FALSE(watchdog.Finish()) << "Start waited for the FIFO's reader";
    }

    ASSERT_EQ(pipe.Connect(5000, nullptr), CNamedPipe::ConnectResult::Connected);
    std::string image;
    char buffer[16];
    size_t n = 0;
    while (!pipe.Read(buffer, sizeof(buffer), n, nullptr) && n > 0)
        image.append(buffer, n);
    EXPECT_EQ(image, "image");
    EXPECT_EQ(ReadText(bare), "image");
    for (CChildProcess& child : children) {
        EXPECT_TRUE(child.WaitForExit(5000));
        EXPECT_EQ(child.ExitCode(), 0);
    }
}

// What fails only once the FIFO's other end has come (here the program, a file that is no program) is
// said in the output, and the child ends with 127.
TEST(ChildProcess, AProgramThatCannotRunBehindAFifoIsReportedInTheOutput)
{
    ScratchFolder folder;
    const fs::path notAProgram = folder / "not-a-program";
    testsupport::WriteText(notAProgram, "neither a program nor a script\n");
    fs::permissions(notAProgram, fs::perms::owner_all);
    CNamedPipe pipe;
    ASSERT_FALSE(pipe.Create("\\\\.\\pipe\\zorv_lmv_not_a_tool_pp", CNamedPipe::Direction::ToTool));
    CChildProcess child;
    ASSERT_FALSE(child.Start({.argv = {notAProgram.string()}, .strStdinPath = pipe.Path().string()}));

    CEvent cancel;
    ASSERT_EQ(pipe.Connect(5000, &cancel), CNamedPipe::ConnectResult::Connected);
    ASSERT_FALSE(pipe.Write("frames", 6, &cancel));
    const std::string output = Collect(child);
    EXPECT_NE(output.find("cannot run '" + notAProgram.string() + "'"), std::string::npos) << output;
    EXPECT_EQ(child.ExitCode(), 127);
}

TEST(ChildProcess, WritingToAFifoWhoseReaderDiedFailsAndWeLive)
{
    CNamedPipe pipe;
    ASSERT_FALSE(pipe.Create("\\\\.\\pipe\\zorv_lmv_mpeg2enc_pp", CNamedPipe::Direction::ToTool));
    CProcessOptions options{.argv = {"sleep", "30"}};
    options.strStdinPath = pipe.Path().string();
    CChildProcess child;
    ASSERT_FALSE(child.Start(options));
    ASSERT_EQ(pipe.Connect(5000, nullptr), CNamedPipe::ConnectResult::Connected);
    ASSERT_FALSE(pipe.Write("frame", 5, nullptr));
    child.Stop();
    EXPECT_EQ(pipe.Write("frame", 5, nullptr), std::errc::broken_pipe);
}

namespace {

// True when the process ends within ten seconds; reaps it (the test must be its reaper).
bool EndsSoon(pid_t pid)
{
    const UniqueFd pidfd(int(syscall(SYS_pidfd_open, pid, 0)));
    if (!pidfd.IsOpen())
        return waitpid(pid, nullptr, WNOHANG) == pid; // gone already
    pollfd exited{pidfd.Get(), POLLIN, 0};
    if (poll(&exited, 1, 10000) != 1)
        return false;
    return waitpid(pid, nullptr, 0) == pid;
}

} // namespace

// A child waits for its FIFO's other end before it runs its tool: meanwhile it holds none of our
// descriptors, so that a pipe we close shows its end to its reader at once.
TEST(ChildProcess, AChildWaitingForItsFifoHoldsNoneOfOurDescriptors)
{
    ScratchFolder folder;
    const fs::path fifo = folder / "frames";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    const UniqueFd readEnd(fds[0]);
    UniqueFd writeEnd(fds[1]);
    CChildProcess child;
    ASSERT_FALSE(child.Start({.argv = {"cat"}, .strStdinPath = fifo.string()}));
    writeEnd.Reset();
    pollfd end{readEnd.Get(), POLLIN, 0};
    ASSERT_EQ(poll(&end, 1, 10000), 1) << "the waiting child keeps our pipe open";
    EXPECT_TRUE(end.revents & POLLHUP);
    child.Stop();
}

// When the process that started them is killed, its children end too: those still waiting for their
// FIFOs, whichever way their FIFO points, and a tool at work. The parent is a fork() of a process that
// has started a child already, as the program's tools are started from one thread that the fork does
// not copy.
TEST(ChildProcess, ChildrenEndWithAKilledParent)
{
    RunToEnd({.argv = {"true"}});
    ScratchFolder folder;
    const fs::path in = folder / "in", out = folder / "out";
    ASSERT_EQ(mkfifo(in.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0); // the orphans come to this process
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t parent = fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
        CChildProcess reader, writer, worker;
        pid_t pids[3] = {-1, -1, -1};
        if (!reader.Start({.argv = {"cat"}, .strStdinPath = in.string()}))
            pids[0] = reader.Pid();
        if (!writer.Start({.argv = {"printf", "x"}, .strStdoutPath = out.string()}))
            pids[1] = writer.Pid();
        if (!worker.Start({.argv = {"sleep", "60"}}))
            pids[2] = worker.Pid();
        (void)!write(report[1], pids, sizeof(pids));
        for (;;)
            pause();
    }
    close(report[1]);
    pid_t pids[3] = {-1, -1, -1};
    ASSERT_EQ(read(report[0], pids, sizeof(pids)), ssize_t(sizeof(pids)));
    close(report[0]);
    ASSERT_EQ(kill(parent, SIGKILL), 0);
    ASSERT_EQ(waitpid(parent, nullptr, 0), parent);
    for (const pid_t pid : pids) {
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(EndsSoon(pid)) << "child " << pid << " outlives its parent";
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

// A child lives on when the thread that started it ends: a job's thread may end before the tools it
// started are stopped by another.
TEST(ChildProcess, AChildOutlivesTheThreadThatStartedIt)
{
    CChildProcess child;
    pid_t starter = 0;
    std::thread([&] {
        starter = pid_t(syscall(SYS_gettid));
        // Once the tool runs, whatever the child asked for before is in force.
        ASSERT_FALSE(child.Start({.argv = {"sh", "-c", "echo started; exec sleep 60"}}));
        char buffer[16];
        size_t n = 0;
        ASSERT_EQ(child.ReadOutput(buffer, sizeof(buffer), n, 10000), CChildProcess::ReadStatus::Data);
    }).join();
    // Gone from the list of threads only after whatever its end sends its children has been sent.
    const fs::path task = "/proc/self/task/" + std::to_string(starter);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !fs::exists(task); }, std::chrono::seconds(10)));
    child.Stop();
    EXPECT_EQ(child.ExitCode(), 128 + SIGTERM) << "ended by something else than Stop";
}
