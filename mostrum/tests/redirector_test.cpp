// The bare runner: every byte the tool writes reaches WriteStdOut in order, as it comes and in chunks of
// at most 255 bytes, and the run ends with the tool, however long the reader may wait between reads.
#include "mostrum/cmd_opts.h"
#include "mostrum/redirector.h"

#include "core/event.h"
#include "test_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Keeps the output; read only once the run is over.
class CKeepingRunner : public CRedirector {
public:
    ~CKeepingRunner() override { Close(); }
    std::string m_strOutput;
    std::vector<size_t> m_chunkSizes;
    std::string m_strErrors;
    CEvent m_outputCame; // set by every chunk

protected:
    void WriteStdOut(std::string_view chunk) override
    {
        m_strOutput.append(chunk);
        m_chunkSizes.push_back(chunk.size());
        m_outputCame.Set();
    }
    void WriteStdError(const char* pszText) override { m_strErrors += pszText; }
};

} // namespace

class Redirector : public ToolTest {};

TEST_F(Redirector, TheRunEndsWithTheToolWhateverTheWaitTime)
{
    struct Case {
        uint32_t dwWaitTime;
        // Something the tool started still holds the output pipe when the tool ends.
        bool bPipeHeldOn;
    };
    // An hour's wait would outlast the test's own limit: the run must end when the tool does.
    const Case cases[] = {{1, true}, {100, true}, {3600000, true}, {3600000, false}};
    for (const Case& c : cases) {
        FakeTool("mplex", std::string("printf first; sleep 0.1; printf ' second'\n") +
                              (c.bPipeHeldOn ? "sleep 30 &\n" : "") + "printf ' third'");
        CKeepingRunner runner;
        runner.SetWaitTime(c.dwWaitTime);
        CCmdOpts cmd("mplex");
        ASSERT_EQ(runner.Open(cmd), 1);
        EXPECT_EQ(runner.WaitForConsoleTerminate(10000), 0u) << c.dwWaitTime;
        EXPECT_EQ(runner.IsRunning(), 0);
        EXPECT_EQ(runner.m_strOutput, "first second third") << c.dwWaitTime;
        EXPECT_EQ(runner.m_strErrors, "") << c.dwWaitTime;
        runner.Close();
        EXPECT_EQ(runner.GetExternalProcessExitCode(), 0u) << c.dwWaitTime;
    }
}

TEST_F(Redirector, OutputComesInChunksOfAtMost255Bytes)
{
    // cat writes the whole file with one write, so the pipe holds all of it at once.
    std::ofstream(m_folder / "out.txt") << std::string(1000, 'x');
    FakeTool("mplex", "cat '" + (m_folder / "out.txt").string() + "'");
    CKeepingRunner runner;
    CCmdOpts cmd("mplex");
    ASSERT_EQ(runner.Open(cmd), 1);
    EXPECT_EQ(runner.WaitForConsoleTerminate(10000), 0u);
    runner.Close();
    EXPECT_EQ(runner.m_strOutput, std::string(1000, 'x'));
    EXPECT_EQ(runner.m_chunkSizes, (std::vector<size_t>{255, 255, 255, 235}));
}

TEST_F(Redirector, OutputIsHandedOnWhileTheToolStillRunsWhateverTheWaitTime)
{
    const std::string strGate = (m_folder / "gate").string();
    ASSERT_EQ(mkfifo(strGate.c_str(), 0600), 0);
    FakeTool("mplex", "printf first\nread line < '" + strGate + "'\nprintf ' second'");
    CKeepingRunner runner;
    runner.SetWaitTime(3600000);
    CCmdOpts cmd("mplex");
    ASSERT_EQ(runner.Open(cmd), 1);
    // The tool waits at its gate until its first output has been handed on.
    ASSERT_TRUE(runner.m_outputCame.Wait(10000));
    const int fd = open(strGate.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, "\n", 1), 1);
    close(fd);
    EXPECT_EQ(runner.WaitForConsoleTerminate(10000), 0u);
    runner.Close();
    EXPECT_EQ(runner.m_strOutput, "first second");
}
