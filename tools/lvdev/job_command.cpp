#include "job_command.h"

#include "signal_cancel.h"
#include "terminal_answer.h"

#include "production/job_control.h"
#include "production/job_thread.h"

#include "core/run_folder.h"

#include <cstdio>

void CStderrPrompter::ReportError(const std::string& strText)
{
    std::fprintf(stderr, "lvdev: %s\n", strText.c_str());
}

EBoxAnswer CStderrPrompter::Ask(const BurnQuestion& question)
{
    const EBoxAnswer eAnswer = UnattendedAnswer(question);
    std::fprintf(stderr, "%s\n", TerminalAnswerLine(question, eAnswer).c_str());
    return eAnswer;
}

void RemoveWhatKilledRunsLeft()
{
    // A run folder that cannot be made is reported by the first pipe the job makes.
    std::error_code ignored;
    GetRunFolder(ignored);
}

int RunJobCommand(CJobControl& control, CSignalCancel& signals, MessageHandler fnShow,
                  const std::function<int()>& fnJob, const std::function<std::vector<std::string>()>& fnWarnings)
{
    const HWND hWnd = CreateMessageWindow(0, std::move(fnShow));
    // Not Begin: the job's state was begun before the signals were watched, and a signal that came
    // while the project was opened must still cancel the job.
    control.m_hNotifyWnd = hWnd;
    const int nResult = RunJobThread(fnJob);
    DestroyMessageWindow(hWnd);
    for (const std::string& strWarning : fnWarnings())
        std::fprintf(stderr, "lvdev: %s\n", strWarning.c_str());
    if (const int nSignal = signals.Finish())
        return 128 + nSignal;
    return nResult == 0 ? 0 : 1;
}
