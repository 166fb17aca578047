// The bare runner: every byte the tool writes reaches WriteStdOut in order, and the run ends with the
// tool, however long the reader waits for output between its looks at the tool.
#include "mostrum/cmd_opts.h"
#include "mostrum/redirector.h"

#include "test_support.h"

#include <string>

namespace {

// Keeps the output; read only once the run is over.
class CKeepingRunner : public CRedirector {
public:
    ~CKeepingRunner() override { Close(); }
    std::string m_strOutput;
    std::string m_strErrors;

protected:
    void WriteStdOut(std::string_view chunk) override { m_strOutput.append(chunk); }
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
    const Case cases[] = {{1, true}, {100, true}, {60000, false}};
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
