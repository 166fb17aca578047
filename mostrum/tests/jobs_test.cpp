// The multiplex, subpicture, DVD-compile and encode jobs with stand-in tools.
#include "mostrum/mpeg_encoder.h"
#include "mostrum/multiplex.h"

#include "core/named_pipe.h"
#include "test_support.h"

#include <chrono>
#include <csignal>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Makes a (sparse) file of the size.
void SizedFile(const fs::path& path, uintmax_t nSize)
{
    // resize_file needs an existing file, so an empty one is written first; the resize then sets
    // the size without writing the bytes.
    std::ofstream(path).close();
    fs::resize_file(path, nSize);
}

} // namespace

// Fixture for the job tests, adding StartFFMpegEncode as the shared setup of the ffmpeg encode
// tests. Its ASSERTs return only from the helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
// stop the test as well.
class Jobs : public ToolTest {
protected:
    // Makes the pipe and starts an ffmpeg encode of it into the folder.
    void StartFFMpegEncode(CMpegEncoder& encoder, CNamedPipe& pipe, CEvent& cancel, CEvent& done)
    {
        // Create reports success as a false value, and the process id in the name keeps test
        // processes running at once from sharing one pipe.
        ASSERT_FALSE(pipe.Create("mostrum_jobs_test_" + std::to_string(getpid()), CNamedPipe::Direction::ToTool));
        _Mpeg2EncThreadParam block;
        block.hPipe = &pipe;
        block.hCancelEvent = &cancel;
        block.hDoneEvent = &done;
        block.strOutputFile = (m_folder / "out.m2v").string();
        // Picks ffmpeg, so each test's FakeTool("ffmpeg") script is what runs, with the pipe as
        // its input.
        block.bUseFFMpeg = 1;
        // A started encode returns 1 and records the encoder in the block.
        ASSERT_EQ(encoder.StartEncode(block), 1);
        EXPECT_EQ(block.pEncoder, &encoder);
    }
};

TEST_F(Jobs, MultiplexProgressIsTheOutputsShareOfTheInputs)
{
    // The stand-in writes 2.5 MB of output at once and then takes two seconds to finish.
    FakeTool("mplex", "while [ \"$1\" != -o ]; do shift; done\ntruncate -s 2621440 \"$2\"\nsleep 2.2\nexit 2");
    // The inputs total 10 MB (6 << 20 plus 4 << 20), and the 2.5 MB (2621440 bytes) the tool
    // writes is a quarter of that, which the progress message below carries as 2500.
    SizedFile(m_folder / "a.m2v", 6 << 20);
    SizedFile(m_folder / "a.ac3", 4 << 20);
    const std::string out = (m_folder / "out.mpg").string();

    CEvent cancel;
    CMultiplex mux;
    mux.SetMessageNotify(WM_DVD_COMPILE_PROGRESS, m_hWnd);
    // Multiplex returns 0 here, while the tool's exit code 2 is kept for GetLastExitCode and
    // written to the log.
    EXPECT_EQ(mux.Multiplex(out.c_str(), (m_folder / "a.m2v").c_str(), (m_folder / "a.ac3").c_str(), 0, &cancel,
                            EMMplexVer::First),
              0);
    // Looked at twice, posted once.
    EXPECT_EQ(Messages(), (std::vector<PostedMessage>{{WM_DVD_COMPILE_PROGRESS, 2500, 0}}));
    EXPECT_EQ(mux.GetLastExitCode(), 2);
    EXPECT_NE(Log().find("mplex ended with exit code 2"), std::string::npos);
}

TEST_F(Jobs, MultiplexWithoutCancelEventWaitsAndPostsNothing)
{
    // The tool writes its output only after sleeping 1.2 s, so a size of 1000 below shows that
    // Multiplex waited for it to end; the audio input none.ac3 does not exist.
    FakeTool("mplex", "while [ \"$1\" != -o ]; do shift; done\nsleep 1.2\ntruncate -s 1000 \"$2\"");
    SizedFile(m_folder / "a.m2v", 1000);
    const std::string out = (m_folder / "out.mpg").string();
    CMultiplex mux;
    mux.SetMessageNotify(WM_DVD_COMPILE_PROGRESS, m_hWnd);
    mux.Multiplex(out.c_str(), (m_folder / "a.m2v").c_str(), (m_folder / "none.ac3").c_str(), 0, nullptr,
                  EMMplexVer::Second);
    EXPECT_EQ(fs::file_size(out), 1000u);
    // With no cancel event nothing is posted, even though a notify window is set.
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(mux.GetLastExitCode(), 0);
}

TEST_F(Jobs, MultiplexVCDTakesTheOutputAndTwoInputsFromItsList)
{
    // The fake records each argument followed by a bar, so the exact argument list can be
    // compared.
    FakeTool("mplex", "printf '%s|' \"$@\" > '" + (m_folder / "arguments").string() + "'");
    const char* files[] = {"mplex_vcd.dll", "/t/out.mpg", "/t/music.mp2", "/t/hi.m1v", "/t/lo.m1v"};
    CMultiplex mux;
    EXPECT_EQ(mux.Multiplex_VCD(5, files, 5, nullptr, EMMplexVer::First), 0);
    // Only files[1] becomes the output and files[3] and files[4] the inputs; files[0] and files[2]
    // are not passed to the tool.
    EXPECT_EQ(ReadText(m_folder / "arguments"), "-f|6|-o|/t/out.mpg|/t/hi.m1v|/t/lo.m1v|");
}

TEST_F(Jobs, SubpictureMuxRedirectsOddlyNamedFiles)
{
    // The folder name holds a single quote, double quotes, an ampersand, $HOME and backticks, and
    // the control file name holds a semicolon command; any shell reading of them would change the
    // argument checked below.
    const fs::path odd = m_folder / "it's \"a\" & $HOME `x`";
    fs::create_directories(odd);
    // The fake saves its first argument, writes SUB, then copies its standard input to its
    // standard output.
    FakeTool("spumux", "printf '%s' \"$1\" > '" + (m_folder / "argument").string() + "'\necho SUB\ncat");
    std::ofstream(odd / "in.mpg") << "program stream";
    const std::string in = (odd / "in.mpg").string(), out = (odd / "out.mpg").string(),
                      control = (odd / "sub; rm -rf x.xml").string();

    CSubpictureMux spumux;
    EXPECT_EQ(spumux.SubPictureMux(1, in.c_str(), out.c_str(), control.c_str(), nullptr), 1);
    EXPECT_EQ(ReadText(m_folder / "argument"), control);
    // SUB followed by the input's text shows that the input file is fed to the tool's standard
    // input and its standard output goes into the output file.
    EXPECT_EQ(ReadText(out), "SUB\nprogram stream");
    EXPECT_EQ(spumux.GetLastExitCode(), 0);
}

TEST_F(Jobs, DVDCompileEndsSoonAfterCancelAndLeavesNothingRunning)
{
    // The fake records its shell's pid, prints one STAT line, then sleeps 30 s both in the
    // foreground and in a background child.
    FakeTool("dvdauthor", "echo $$ > '" + (m_folder / "pid").string() +
                              "'\necho \"STAT: VOBU 3 at 2MB, 1 PGCs\"\nsleep 30 &\nsleep 30");
    CEvent cancel;
    // Sets the cancel 300 ms after WaitForPid returns.
    std::thread canceller([&] {
        WaitForPid();
        std::this_thread::sleep_for(300ms);
        cancel.Set();
    });
    int nExitCode = 0;
    const auto start = std::chrono::steady_clock::now();
    // The STAT line's 2MB is a quarter of the 8 MB (8 << 20) size passed here, which is posted as
    // 2500 below.
    EXPECT_EQ(
        fnDVDCompile("dvd.xml", "DVD_Folder", &cancel, WM_DVD_COMPILE_PROGRESS, m_hWnd, 8 << 20, 10000, 1, &nExitCode),
        0);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    canceller.join();

    // Both sleeps last 30 s, so an end within 1.5 s shows that the cancel stopped the tool instead
    // of waiting for it.
    EXPECT_LT(elapsed, 1500ms);
    // The background sleep must be gone as well, not only the shell.
    EXPECT_TRUE(GroupIsGone(WaitForPid()));
    // 128 plus the signal number is the shell-style status of a process ended by SIGTERM.
    EXPECT_EQ(nExitCode, 128 + SIGTERM);
    EXPECT_EQ(Messages(), (std::vector<PostedMessage>{{WM_DVD_COMPILE_PROGRESS, 2500, 0}}));
}

TEST_F(Jobs, StartEncodeNeedsPipeCancelEventAndOutput)
{
    CNamedPipe pipe;
    CEvent cancel;
    _Mpeg2EncThreadParam complete;
    complete.hPipe = &pipe;
    complete.hCancelEvent = &cancel;
    complete.strOutputFile = "out.m2v";

    // Each copy lacks exactly one of the three fields the check needs.
    _Mpeg2EncThreadParam noPipe = complete, noCancel = complete, noOutput = complete;
    noPipe.hPipe = nullptr;
    noCancel.hCancelEvent = nullptr;
    noOutput.strOutputFile.clear();
    CMpegEncoder encoder;
    for (_Mpeg2EncThreadParam* pBlock : {&noPipe, &noCancel, &noOutput}) {
        // A refused block returns 0 and leaves pEncoder null.
        EXPECT_EQ(encoder.StartEncode(*pBlock), 0);
        EXPECT_EQ(pBlock->pEncoder, nullptr);
    }
}

TEST_F(Jobs, AnEncoderThatEndsBeforeOpeningThePipeFailsTheConnection)
{
    // The fake exits 1 without ever opening the pipe, so the connection can only fail.
    FakeTool("ffmpeg", "echo 'Unrecognized option' >&2\nexit 1");
    CNamedPipe pipe;
    CEvent cancel, done;
    CMpegEncoder encoder;
    ASSERT_NO_FATAL_FAILURE(StartFFMpegEncode(encoder, pipe, cancel, done));
    // done is set even though the pipe was never connected.
    EXPECT_TRUE(done.Wait(3000));
    // The connect finished but did not succeed; the failure text quotes the tool's standard error
    // line.
    EXPECT_EQ(encoder.GetNamedPipeConnectFinished(), 1);
    EXPECT_EQ(encoder.GetNamedPipeConnectSuccess(), 0);
    EXPECT_EQ(encoder.GetLastExitCode(), 1);
    EXPECT_EQ(encoder.GetLastFailure(), "ffmpeg ended with exit code 1, saying: \"Unrecognized option\"");
    EXPECT_NE(Log().find("ffmpeg ended with exit code 1, saying: \"Unrecognized option\""), std::string::npos);
}

TEST_F(Jobs, WaitingForThePipeConnectionEndsWhenTheToolHasOpenedIt)
{
    FakeTool("ffmpeg", "exec cat \"$5\" > /dev/null"); // -y -f yuv4mpegpipe -i PIPE ...
    CNamedPipe pipe;
    CEvent cancel, done;
    CMpegEncoder encoder;
    ASSERT_NO_FATAL_FAILURE(StartFFMpegEncode(encoder, pipe, cancel, done));
    std::thread watchdog([&] { // a wait that never ends fails the test instead of hanging it
        if (!done.Wait(10000))
            cancel.Set();
    });
    // Returns true once the tool has opened the pipe, while the tool keeps running.
    EXPECT_TRUE(encoder.WaitNamedPipeConnect(cancel));
    EXPECT_EQ(encoder.GetNamedPipeConnectSuccess(), 1);
    // A connection alone does not set done, because the tool is still reading.
    EXPECT_FALSE(done.IsSet());
    EXPECT_EQ(encoder.GetLastExitCode(), -1); // still running
    pipe.Close();                             // the tool reads to the end of its input and ends
    EXPECT_TRUE(done.Wait(5000));
    watchdog.join();
    EXPECT_EQ(encoder.GetLastExitCode(), 0);
}

TEST_F(Jobs, AnEncoderThatFailsAfterOpeningThePipeReportsItsExitCode)
{
    FakeTool("ffmpeg", "exec 3< \"$5\"\nexit 2"); // opens its input, then gives up
    CNamedPipe pipe;
    CEvent cancel, done;
    CMpegEncoder encoder;
    ASSERT_NO_FATAL_FAILURE(StartFFMpegEncode(encoder, pipe, cancel, done));
    // Opening the pipe counts as a connection, even though the tool then exits 2.
    EXPECT_TRUE(encoder.WaitNamedPipeConnect(cancel));
    EXPECT_EQ(encoder.GetNamedPipeConnectSuccess(), 1);
    EXPECT_TRUE(done.Wait(5000));
    EXPECT_EQ(encoder.GetLastExitCode(), 2);
    // With nothing on standard error, the failure says so instead of quoting.
    EXPECT_EQ(encoder.GetLastFailure(), "ffmpeg ended with exit code 2 without a word");
}

// An encoder stopped because the producer cancelled has not failed: the producer's own cause is the
// one to tell, not the stopped tool's complaint.
TEST_F(Jobs, AnEncoderStoppedByTheCancelHasNoFailureOfItsOwn)
{
    // On TERM the fake writes its words and exits 255. Waiting on a background sleep lets the trap
    // run at once, because a trapped signal interrupts wait but not a foreground command.
    FakeTool("ffmpeg", "trap 'echo \"Exiting normally, received signal 15.\" >&2; exit 255' TERM\n"
                       "exec 3< \"$5\"\nsleep 30 &\nwait");
    CNamedPipe pipe;
    CEvent cancel, done;
    CMpegEncoder encoder;
    ASSERT_NO_FATAL_FAILURE(StartFFMpegEncode(encoder, pipe, cancel, done));
    EXPECT_TRUE(encoder.WaitNamedPipeConnect(cancel));
    EXPECT_EQ(encoder.GetNamedPipeConnectSuccess(), 1);
    // The cancel ends the tool with signal 15, as its logged words show.
    cancel.Set();
    EXPECT_TRUE(done.Wait(5000));
    EXPECT_EQ(encoder.GetLastExitCode(), 255);
    // Exit code 255 and the tool's words are kept, but no failure is reported because the stop
    // came from the cancel.
    EXPECT_EQ(encoder.GetLastFailure(), "");
    EXPECT_NE(Log().find("Exiting normally, received signal 15."), std::string::npos) << "its words reach the log";
}

TEST_F(Jobs, AFailedMultiplexSaysWhy)
{
    struct Case {
        const char* name;
        const char* script;
        const char* pszFailure; // OUT stands for the output
    };
    // Covers a tool that complains, one that exits 0 without writing, and one that writes its
    // output and so reports no failure.
    const Case cases[] = {
        {"in mplex's words", "echo '**ERROR: [mplex] Could not write: No space left on device' >&2; exit 1",
         "mplex ended with exit code 1, saying: \"**ERROR: [mplex] Could not write: No space left on device\""},
        {"an empty output", "exit 0", "mplex wrote nothing into OUT"},
        {"a written output", "while [ \"$1\" != -o ]; do shift; done\necho stream > \"$2\"", ""},
    };
    const std::string out = (m_folder / "out.mpg").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's output so that it cannot count as written by the next fake.
        fs::remove(out);
        FakeTool("mplex", c.script);
        CMultiplex mux;
        // The input names are never created; the fakes ignore them.
        mux.Multiplex(out.c_str(), "a.m2v", "a.ac3", 0, nullptr, EMMplexVer::First);
        std::string strFailure = c.pszFailure;
        // Puts the real output path in place of OUT in the expected text.
        if (const size_t nAt = strFailure.find("OUT"); nAt != std::string::npos)
            strFailure.replace(nAt, 3, out);
        EXPECT_EQ(mux.GetLastFailure(), strFailure);
    }
}
