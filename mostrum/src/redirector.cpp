#include "mostrum/redirector.h"

#include "core/process.h"
#include "mostrum/cmd_opts.h"
#include "tool_path.h"

#include <string>

namespace {

constexpr size_t kChunkSize = 4096;

} // namespace

CRedirector::CRedirector() = default;

CRedirector::~CRedirector()
{
    CRedirector::Close();
}

int CRedirector::Open(const CCmdOpts& command)
{
    Close();
    std::lock_guard guard(m_lock);
    DestroyHandle(m_pChild);

    const std::string program = Mostrum_FindTool(command.GetTool());
    if (program.empty()) {
        const std::string text = "Redirect console error: the tool " + command.GetTool() + " is neither in " +
                                 Mostrum_GetExeFilePath() + "/gnu nor on PATH\r\n";
        WriteStdError(text.c_str());
        NoteMissingTool(command.GetTool());
        return 0;
    }

    CProcessOptions options;
    options.argv.push_back(program);
    for (std::string& argument : command.GetArguments())
        options.argv.push_back(std::move(argument));
    options.strStdinPath = command.GetStdinFile();
    options.strStdoutPath = command.GetStdoutFile();
    options.environment = command.GetEnvironment();

    if (!LaunchChild(options))
        return 0;

    m_bStop = false;
    m_bStopping = false;
    m_outputDone.Reset();
    m_thread = std::thread(&CRedirector::OutputThread, this);
    return 1;
}

int CRedirector::LaunchChild(const CProcessOptions& options)
{
    m_pChild = std::make_unique<CChildProcess>();
    if (const std::error_code ec = m_pChild->Start(options)) {
        const std::string text = "Redirect console error: " + ec.message() + "\r\n";
        WriteStdError(text.c_str());
        DestroyHandle(m_pChild);
        return 0;
    }
    return 1;
}

int CRedirector::RedirectStdout()
{
    char buffer[kChunkSize];
    uint32_t dwWait = m_dwWaitTime;
    // A stop ends the drain too, even while something the tool started still writes.
    while (!m_bStop) {
        size_t cbRead = 0;
        switch (m_pChild->ReadOutput(buffer, sizeof buffer, cbRead, dwWait)) {
        case CChildProcess::ReadStatus::Data: WriteStdOut(std::string_view(buffer, cbRead)); break;
        case CChildProcess::ReadStatus::TimedOut: return 1;
        case CChildProcess::ReadStatus::EndOfOutput: return 0;
        case CChildProcess::ReadStatus::Failed:
            if (!m_bStopping)
                WriteStdError("Read stdout pipe error\r\n");
            return -1;
        }
        dwWait = 0;
    }
    return 1;
}

void CRedirector::DestroyHandle(std::unique_ptr<CChildProcess>& hChild)
{
    hChild.reset();
}

void CRedirector::OutputThread()
{
    m_bRunning = 1;
    int nDrained = 1;
    bool bEnded = false;
    while (nDrained > 0 && !bEnded && !m_bStop) {
        // Looked at before the drain, so that the last drain takes all the tool wrote before it ended;
        // what something it started may still write to the pipe afterwards is not waited for.
        bEnded = !m_pChild->IsRunning();
        nDrained = RedirectStdout();
    }
    if (nDrained == 0) {
        // The output pipe is closed; wait for the tool itself to end (or for a stop).
        while (!m_bStop && !m_pChild->WaitForExit(m_dwWaitTime)) {}
    }
    OnOutputEnd();
    m_bRunning = 0;
    m_outputDone.Set();
}

void CRedirector::JoinReader()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CRedirector::StopCmd()
{
    std::lock_guard guard(m_lock);
    if (!m_pChild || !m_pChild->IsRunning())
        return;
    m_bStopping = true;
    m_pChild->Stop();
}

void CRedirector::Close()
{
    std::lock_guard guard(m_lock);
    m_bStop = true;
    if (m_pChild) {
        m_bStopping = true;
        m_pChild->Stop();
    }
    JoinReader();
}

uint32_t CRedirector::WaitForConsoleTerminate(uint32_t dwMilliseconds)
{
    return m_outputDone.Wait(dwMilliseconds) ? 0 : WAIT_TIMEOUT;
}

bool CRedirector::WaitForConsoleTerminateOr(CEvent& event)
{
    CEvent* const events[] = {&m_outputDone, &event};
    return WaitForAnyEvent(events) == 0;
}

int CRedirector::IsChildRunning()
{
    return m_pChild && m_pChild->IsRunning() ? 1 : 0;
}

uint32_t CRedirector::GetExternalProcessExitCode()
{
    if (!m_pChild)
        return NO_EXIT_CODE;
    if (m_pChild->IsRunning())
        return STILL_ACTIVE;
    const int nExitCode = m_pChild->ExitCode();
    return nExitCode == CChildProcess::NO_EXIT_CODE ? NO_EXIT_CODE : static_cast<uint32_t>(nExitCode);
}
