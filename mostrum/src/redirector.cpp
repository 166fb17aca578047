#include "mostrum/redirector.h"

#include "core/process.h"
#include "mostrum/cmd_opts.h"
#include "tool_path.h"

#include <string>

namespace {

// How long one read waits, and so how soon the reader notices a stop or the tool's end.
constexpr uint32_t kReadSliceMs = 50;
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
    m_pChild.reset();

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

    m_pChild = std::make_unique<CChildProcess>();
    if (const std::error_code ec = m_pChild->Start(options)) {
        const std::string text = "Redirect console error: " + ec.message() + "\r\n";
        WriteStdError(text.c_str());
        m_pChild.reset();
        return 0;
    }

    m_bStop = false;
    m_bStopping = false;
    m_outputDone.Reset();
    m_thread = std::thread(&CRedirector::OutputThread, this);
    return 1;
}

void CRedirector::OutputThread()
{
    m_bRunning = 1;
    char buffer[kChunkSize];
    while (!m_bStop) {
        size_t cbRead = 0;
        const auto status = m_pChild->ReadOutput(buffer, sizeof buffer, cbRead, kReadSliceMs);
        if (status == CChildProcess::ReadStatus::Data) {
            WriteStdOut(std::string_view(buffer, cbRead));
        } else if (status == CChildProcess::ReadStatus::EndOfOutput) {
            // The output pipe is closed; wait for the tool itself to end (or for a stop).
            while (!m_bStop && !m_pChild->WaitForExit(kReadSliceMs)) {}
            break;
        } else if (status == CChildProcess::ReadStatus::Failed) {
            if (!m_bStopping)
                WriteStdError("Read stdout pipe error\r\n");
            break;
        } else if (!m_pChild->IsRunning()) {
            // The tool has ended but something it started still holds the pipe: take what is there.
            while (m_pChild->ReadOutput(buffer, sizeof buffer, cbRead, 0) == CChildProcess::ReadStatus::Data)
                WriteStdOut(std::string_view(buffer, cbRead));
            break;
        }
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
