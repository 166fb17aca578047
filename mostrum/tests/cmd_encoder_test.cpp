// The tool runner with stand-in tools: whole progress lines, what is logged, exit codes, waits and
// stopping a tool with everything it started.
#include "mostrum/cmd_encoder.h"
#include "mostrum/cmd_opts.h"

#include "test_support.h"

#include <chrono>
#include <csignal>

using namespace std::chrono_literals;

namespace {

constexpr UINT kProgress = 4526;

} // namespace

class CmdEncoder : public ToolTest {};

// The progress line arrives in two writes 0.2 s apart, so the runner must join the pieces before
// parsing. The line is posted once, and only the stderr line reaches the log.
TEST_F(CmdEncoder, AProgressLineSplitAcrossReadsIsPostedOnceWhole)
{
    FakeTool("ffmpeg", "printf 'frame=  250 fps= 25 q=4.0 si'\n"
                       "sleep 0.2\n"
                       "printf 'ze=    2048kB time=00:00:10.00 bitrate=1677.7kbits/s speed=1x\\r'\n"
                       "echo 'Past duration 0.6 too large' >&2");
    CCmdEncoder runner;
    CFFMpegOpts cmd;
    cmd.Add(0, "-y");
    ASSERT_EQ(runner.Open(cmd, 1), 1);
    runner.SetProgressInfo(m_hWnd, kProgress);
    EXPECT_EQ(runner.WaitForConsoleTerminate(5000), 0u);
    runner.Close();

    // 2048 kB times 1024 gives 2097152 bytes.
    EXPECT_EQ(Messages(), (std::vector<PostedMessage>{{kProgress, 250, 2097152}}));
    EXPECT_NE(Log().find("Past duration 0.6 too large"), std::string::npos);
    EXPECT_EQ(Log().find("frame="), std::string::npos);
}

TEST_F(CmdEncoder, ExitCodeAndWaitsFollowTheRun)
{
    // The exit only comes after 0.3 s, so the checks right after Open see the tool still running.
    FakeTool("mplex", "sleep 0.3\necho 'INFO: [mplex] Multiplex completion'\nexit 3");
    CCmdEncoder runner;
    // A runner that never opened reports no exit code, and its zero-length wait returns 0.
    EXPECT_EQ(runner.GetExternalProcessExitCode(), CRedirector::NO_EXIT_CODE);
    EXPECT_EQ(runner.WaitForConsoleTerminate(0), 0u);

    CCmdOpts cmd("mplex");
    ASSERT_EQ(runner.Open(cmd, 0), 1);
    EXPECT_EQ(runner.WaitForConsoleTerminate(0), CRedirector::WAIT_TIMEOUT);
    EXPECT_EQ(runner.GetExternalProcessExitCode(), CRedirector::STILL_ACTIVE);
    EXPECT_EQ(runner.IsChildRunning(), 1);
    EXPECT_EQ(runner.WaitForConsoleTerminate(WAIT_INFINITE), 0u);
    // The reader clears its running flag before it signals the end of output, so once the wait
    // returns the runner no longer counts as running.
    EXPECT_EQ(runner.IsRunning(), 0);
    runner.Close();
    EXPECT_EQ(runner.GetExternalProcessExitCode(), 3u);
    EXPECT_EQ(runner.IsChildRunning(), 0);
    // Without parsing the multiplexer's output is still logged.
    EXPECT_NE(Log().find("Multiplex completion"), std::string::npos);
}

TEST_F(CmdEncoder, AWaitEndsWithTheRunOrWithTheEventWhicheverComesFirst)
{
    FakeTool("mkisofs", "sleep 30");
    CCmdEncoder runner;
    CEvent cancel;
    // With nothing started, the end of output already counts as signalled, so the wait reports the
    // run rather than the event.
    EXPECT_TRUE(runner.WaitForConsoleTerminateOr(cancel)); // nothing ran

    CCmdOpts cmd("mkisofs");
    ASSERT_EQ(runner.Open(cmd, 0), 1);
    cancel.Set();
    // The tool sleeps for 30 s, so the set event is what ends this wait.
    EXPECT_FALSE(runner.WaitForConsoleTerminateOr(cancel));
    cancel.Reset();
    runner.StopCmd();
    // StopCmd ends the tool, the reader finishes, and the end of output wins over the cleared
    // event.
    EXPECT_TRUE(runner.WaitForConsoleTerminateOr(cancel));
    runner.Close();
}

TEST_F(CmdEncoder, StopCmdEndsTheToolAndEverythingItStarted)
{
    // The script writes its own pid and leaves a background sleep holding the output pipe. The
    // stop must therefore end the whole process group, not only the shell.
    FakeTool("mpeg2enc", "echo $$ > '" + (m_folder / "pid").string() + "'\nsleep 30 &\nsleep 30");
    CCmdEncoder runner;
    CCmdOpts cmd("mpeg2enc");
    ASSERT_EQ(runner.Open(cmd, 1), 1);
    const pid_t pid = WaitForPid();
    ASSERT_GT(pid, 0);

    const auto start = std::chrono::steady_clock::now();
    runner.StopCmd();
    EXPECT_EQ(runner.WaitForConsoleTerminate(1000), 0u);
    // Both sleeps last 30 s, so ending within a second shows the stop did not wait for them.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_TRUE(GroupIsGone(pid));
    runner.Close();
    // The exit code expected for a tool ended by SIGTERM is 128 plus the signal number.
    EXPECT_EQ(runner.GetExternalProcessExitCode(), 128u + SIGTERM);
    // Stopping on purpose is no read error.
    EXPECT_EQ(Log().find("Read stdout pipe error"), std::string::npos);
}

// A tool that fails says why in its last lines: they go with its exit code, progress figures left out,
// also when the runner stopped the tool and it said why on its way out.
TEST_F(CmdEncoder, AFailedRunIsToldInTheToolsLastWords)
{
    struct Case {
        const char* name;
        const char* script;
        bool bStop;
        const char* pszEnd;
    };
    // In the first case the description takes the last stdout and stderr lines in order, drops the
    // progress line and trims the leading spaces of "  three". A clean exit gives an empty
    // description. In the stopped case the trap's message, written after the stop, is still part
    // of the description.
    const Case cases[] = {
        {"its last lines",
         "echo one; echo two >&2\nprintf 'frame=  250 fps= 25 q=4.0 size=    2048kB time=00:00:10.00 "
         "bitrate=1677.7kbits/s speed=1x\\r'\necho '  three'; echo four >&2; exit 3",
         false, "ffmpeg ended with exit code 3, saying: \"two\" \"three\" \"four\""},
        {"nothing", "exit 2", false, "ffmpeg ended with exit code 2 without a word"},
        {"a good end", "echo fine", false, ""},
        // As ffmpeg stopped before it transcodes: its complaint comes after the stop.
        {"stopped", "trap 'echo \"Immediate exit requested\" >&2; exit 1' TERM\nsleep 30 &\necho $$ > pid\nwait", true,
         "ffmpeg ended with exit code 1, saying: \"Immediate exit requested\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's pid file is removed so WaitForPid only sees the current script.
        fs::remove(m_folder / "pid");
        // The script runs in the test folder, so its relative "pid" file lands where WaitForPid
        // looks.
        FakeTool("ffmpeg", std::string("cd '") + m_folder.Path().string() + "'\n" + c.script);
        CCmdEncoder runner;
        CFFMpegOpts cmd;
        ASSERT_EQ(runner.Open(cmd, 1), 1);
        // The pid is written after the trap is set, so waiting for it ensures the stop in Close
        // meets the trap.
        if (c.bStop)
            ASSERT_GT(WaitForPid(), 0);
        else
            EXPECT_EQ(runner.WaitForConsoleTerminate(5000), 0u);
        runner.Close();
        // WasStopped is true only when Close had to stop a tool that was still running.
        EXPECT_EQ(runner.WasStopped(), c.bStop);
        EXPECT_EQ(runner.DescribeEnd(), c.pszEnd);
    }
}

TEST_F(CmdEncoder, AMissingToolIsAClearError)
{
    CCmdEncoder runner;
    CtsMuxeROpts cmd;
    // No tsMuxeR can be found, so Open fails, nothing runs, and the wait returns at once.
    EXPECT_EQ(runner.Open(cmd, 1), 0);
    EXPECT_EQ(runner.WaitForConsoleTerminate(0), 0u);
    EXPECT_NE(Log().find("[ERROR WHEN DVDAUTHOR] Redirect console error: the tool tsMuxeR is neither in"),
              std::string::npos);
}

TEST_F(CmdEncoder, WhatIsLoggedDependsOnTheTool)
{
    FakeTool("mplex", "echo \"mplex says $1\"");
    struct Case {
        const char* pszTool;
        int bParse;
        bool bLogOutput;
        bool bLogged;
    };
    // The second multiplexer build has no tool kind of its own, so its output is not kept unless asked.
    for (const Case c :
         {Case{"mplex", 0, false, true}, Case{"mplex_1", 1, false, false}, Case{"mplex_1", 1, true, true}}) {
        CCmdEncoder runner;
        runner.SetLogOutput(c.bLogOutput);
        CCmdOpts cmd(c.pszTool);
        cmd.Add(0, c.pszTool);
        ASSERT_EQ(runner.Open(cmd, c.bParse), 1);
        runner.WaitForConsoleTerminate(5000);
        runner.Close();
        EXPECT_EQ(Log().find(std::string("mplex says ") + c.pszTool) != std::string::npos, c.bLogged) << c.pszTool;
    }
}

TEST_F(CmdEncoder, MkisofsSizeRunKeepsTheSizeAndPostsNothing)
{
    // The script prints the fixture named by its first argument, taken from the source tree given
    // in LUMIVANE_SOURCE_DIR.
    FakeTool("mkisofs", "cat \"$LUMIVANE_SOURCE_DIR/mostrum/tests/fixtures/$1\"");
    struct Case {
        const char* pszFixture;
        bool bPrintSize;
        uint64_t nSize;
        std::vector<PostedMessage> posts;
    };
    // A -print-size run keeps 1821 and posts nothing. A writing run posts the whole percents 16 to
    // 97 with a zero second figure.
    const Case cases[] = {
        {"mkisofs-print-size.txt", true, 1821, {}},
        {"mkisofs.txt",
         false,
         0,
         {{3124, 16, 0}, {3124, 32, 0}, {3124, 48, 0}, {3124, 64, 0}, {3124, 80, 0}, {3124, 97, 0}}},
    };
    for (const Case& c : cases) {
        // Posts are cleared so each case is checked against only its own messages.
        m_messages.clear();
        CCmdEncoder runner;
        runner.SetProgressInfo(m_hWnd, 3124);
        CMkisoOpts cmd;
        cmd.Add(0, c.pszFixture);
        if (c.bPrintSize)
            cmd.Add(0, "-print-size");
        ASSERT_EQ(runner.Open(cmd, 1), 1);
        runner.WaitForConsoleTerminate(5000);
        runner.Close();
        EXPECT_EQ(runner.GetMkISOPrintSize(), c.nSize) << c.pszFixture;
        EXPECT_EQ(Messages(), c.posts) << c.pszFixture;
    }
}

TEST_F(CmdEncoder, MEncoderPostsItsProgressAndKeepsTheLineItGaveUpWith)
{
    // Progress lines rewrite themselves; the complaint stands two lines above "Exiting...".
    FakeTool("mencoder", "printf 'Pos:   1.0s     25f ( 5%%) 25.00fps Trem:   0min   1mb  A-V:0.000\\r'\n"
                         "printf 'Pos:   2.0s     50f (10%%) 25.00fps Trem:   0min   2mb  A-V:0.000\\r'\n"
                         "if [ \"$1\" = fail ]; then printf '\\nFile not found\\nFailed to open x.avi.\\n\\n"
                         "Exiting... (End of file)\\n'; exit 1; fi");
    struct Case {
        const char* pszArg;
        int bError;
        const char* pszError;
    };
    // In the failing case the error text is the line standing two lines above "Exiting...", with
    // its leading line end.
    for (const Case c : {Case{"work", 0, ""}, Case{"fail", 1, "\nFailed to open x.avi."}}) {
        m_messages.clear();
        CCmdEncoder runner;
        // The four-argument form sets the progress base and range, which are checked as 10 and 90
        // below.
        runner.SetProgressInfo(m_hWnd, 10, 90, kProgress);
        CCmdOpts cmd("mencoder");
        cmd.Add(0, c.pszArg);
        ASSERT_EQ(runner.Open(cmd, 1), 1);
        EXPECT_EQ(runner.WaitForConsoleTerminate(5000), 0u);
        runner.Close();

        EXPECT_EQ(runner.GetToolKind(), CCmdEncoder::EToolKind::MEncoder);
        EXPECT_EQ(runner.GetOutputSeen(), 1);
        EXPECT_EQ(runner.GetErrorFlag(), c.bError) << c.pszArg;
        EXPECT_EQ(runner.GetErrorText(), c.pszError) << c.pszArg;
        EXPECT_EQ(runner.GetProgressBase(), 10);
        EXPECT_EQ(runner.GetProgressRange(), 90);
        // How the output is cut into reads decides how often a line is posted, not what is posted last;
        // a read that holds "Exiting..." posts nothing.
        const std::vector<PostedMessage> posts = Messages();
        if (!c.bError) {
            ASSERT_FALSE(posts.empty());
            // The last progress line reads 50 frames and 2 MB, so 2 * 1048576 bytes.
            EXPECT_EQ(posts.back(), (PostedMessage{kProgress, 50, 2 * 1048576}));
        }
        for (const PostedMessage& post : posts)
            EXPECT_TRUE(post == (PostedMessage{kProgress, 25, 1048576}) ||
                        post == (PostedMessage{kProgress, 50, 2 * 1048576}))
                << post;
        EXPECT_EQ(Log().find("Pos:"), std::string::npos) << "mencoder's output is not logged";
        // The complaint is logged with the "Mencoder error:" prefix only in the failing case.
        EXPECT_EQ(Log().find("Mencoder error: Failed to open x.avi.") != std::string::npos, c.bError != 0);
    }
}

TEST_F(CmdEncoder, MEncoderErrorsCarryItsTag)
{
    // PATH is narrowed to the test's bin folder, which holds no mencoder, so Open fails and the
    // error carries the mencoder tag.
    const testsupport::ScopedEnv onlyStandIns("PATH", (m_folder / "bin").c_str());
    CCmdEncoder runner;
    CCmdOpts cmd("mencoder");
    EXPECT_EQ(runner.Open(cmd, 1), 0);
    EXPECT_NE(Log().find("[ERROR WHEN MENCODER] Redirect console error: the tool mencoder is neither in"),
              std::string::npos);
}
