/*
 * Runs a tool to its end. With a cancel event it waits in rounds of kToolRoundMs and calls fnRound
 * after each unfinished round, until the output ends or the event is set. It then closes the
 * runner, which stops a tool still running, and logs success or the runner's description of how
 * the tool ended.
 */
#include "mostrum/tool_run.h"

#include "core/log.h"
#include "mostrum/cmd_encoder.h"
#include "mostrum/cmd_opts.h"

int RunToolToEnd(CCmdEncoder& runner, CCmdOpts& command, CEvent* pCancel, const std::function<void()>& fnRound)
{
    if (!runner.Open(command, 1))
        return -1;
    if (pCancel) {
        while (!pCancel->IsSet() && runner.WaitForConsoleTerminate(kToolRoundMs) != 0)
            if (fnRound)
                fnRound();
    } else {
        runner.WaitForConsoleTerminate(WAIT_INFINITE);
    }
    return CloseAndLogExit(runner, command);
}

int CloseAndLogExit(CCmdEncoder& runner, const CCmdOpts& command)
{
    runner.Close();
    const int nExitCode = static_cast<int>(runner.GetExternalProcessExitCode());
    if (nExitCode == 0)
        TheLog().WriteFormat("%s finished", command.GetTool().c_str());
    else
        TheLog().WriteError("%s", runner.DescribeEnd().c_str());
    return nExitCode;
}
