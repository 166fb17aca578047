#include "mostrum/redirector.h"

#include "core/process.h"
#include "mostrum/cmd_opts.h"
#include "tool_path.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait for output looks whether the tool has ended or a stop was asked (the platform layer
// polls a child's end the same way).
constexpr uint32_t kLookMs = 5;
// How long Close lets the reader take what the stopped tool left in the pipe.
constexpr uint32_t kDrainMs = 2000;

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

    m_stop.Reset();
    m_bStopping = false;
    m_bStoppedRunning = false;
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
    // A stop ends the drain too, even while something the tool started still writes.
    while (!m_stop.IsSet()) {
        size_t cbRead = 0;
        switch (m_pChild->ReadOutput(buffer, sizeof buffer, cbRead, 0)) {
        case CChildProcess::ReadStatus::Data: WriteStdOut(std::string_view(buffer, cbRead)); break;
        case CChildProcess::ReadStatus::TimedOut: return 1;
        case CChildProcess::ReadStatus::EndOfOutput: return 0;
        case CChildProcess::ReadStatus::Failed:
            if (!m_bStopping)
                WriteStdError("Read stdout pipe error\r\n");
            return -1;
        }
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
    int nDrained;
    while ((nDrained = RedirectStdout()) > 0) {
        const EWake eWake = WaitForWake(m_dwWaitTime);
        if (eWake == EWake::Ended) {
            // What the tool wrote before it ended; what something it started may still write to the
            // pipe afterwards is not waited for.
            RedirectStdout();
            break;
        }
        if (eWake == EWake::Stopped)
            break;
    }
    if (nDrained == 0) {
        // The output pipe is closed while the tool may still run: the run ends with the tool (or a stop).
        while (!m_pChild->WaitForExit(kLookMs) && !m_stop.IsSet()) {}
    }
    OnOutputEnd();
    m_bRunning = 0;
    m_outputDone.Set();
}

CRedirector::EWake CRedirector::WaitForWake(uint32_t dwMilliseconds)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(dwMilliseconds);
    for (;;) {
        if (m_pChild->WaitForExit(0))
            return EWake::Ended;
        if (m_stop.IsSet())
            return EWake::Stopped;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return EWake::TimedOut;
        if (m_pChild->WaitForOutput(static_cast<uint32_t>(std::min<int64_t>(left, kLookMs))))
            return EWake::Output;
    }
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
    m_bStoppedRunning = true;
    m_pChild->Stop();
}

void CRedirector::Close()
{
    std::lock_guard guard(m_lock);
    if (m_pChild) {
        m_bStopping = true;
        if (m_pChild->IsRunning())
            m_bStoppedRunning = true;
        m_pChild->Stop();
    }
    // What the tool wrote before it ended is read first: a tool stopped early has often just said why
    // it could not go on. Something it started that still writes to the pipe is not waited for long.
    m_outputDone.Wait(kDrainMs);
    m_stop.Set();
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
