#include "mostrum/mpeg_encoder.h"

#include "core/log.h"
#include "core/named_pipe.h"
#include "job_commands.h"
#include "mostrum/cmd_encoder.h"
#include "sequence_end.h"
#include "mostrum/tool_run.h"

namespace {

// Why an encode failed of itself: the tool's own end, or why its input never reached it. Empty when
// the tool encoded its stream, and when the producer gave it up: stopped for the cancel event, or the
// pipe closed before the tool opened it.
std::string DescribeEncodeEnd(CCmdEncoder& runner, const CCmdOpts& command, bool bStarted,
                              CNamedPipe::ConnectResult eConnect, std::error_code pipeError)
{
    if (!bStarted)
        return runner.DescribeEnd();
    if (eConnect != CNamedPipe::ConnectResult::Failed)
        return runner.WasStopped() ? std::string() : runner.DescribeEnd();
    if (pipeError == std::errc::bad_file_descriptor)
        return {};
    // The tool that ended first never opened its input.
    if (pipeError == std::errc::broken_pipe) {
        const std::string strEnd = runner.DescribeEnd();
        return strEnd.empty() ? command.GetTool() + " ended before it opened its input" : strEnd;
    }
    return "the input of " + command.GetTool() + " cannot be opened: " + pipeError.message();
}

} // namespace

CMpegEncoder::~CMpegEncoder()
{
    if (m_thread.joinable())
        m_thread.join();
}

int CMpegEncoder::StartEncode(_Mpeg2EncThreadParam& block)
{
    if (!block.hPipe || !block.hCancelEvent || block.strOutputFile.empty())
        return 0;
    if (m_thread.joinable())
        m_thread.join();

    block.pEncoder = this;
    m_connectFinished.Reset();
    m_bConnectFinished = 0;
    m_bConnectSuccess = 0;
    m_nLastExitCode = -1;
    SetFailure({});
    m_thread = std::thread(&CMpegEncoder::EncodeThread, this, block);
    return 1;
}

bool CMpegEncoder::WaitNamedPipeConnect(CEvent& cancel)
{
    CEvent* const events[] = {&m_connectFinished, &cancel};
    return WaitForAnyEvent(events) == 0;
}

void CMpegEncoder::EncodeThread(_Mpeg2EncThreadParam block)
{
    const std::string pipePath = block.hPipe->Path().string();
    CCmdOpts command = UsesFFMpeg(block) ? FFMpegEncodeCommand(block, pipePath) : Mpeg2EncCommand(block, pipePath);

    CCmdEncoder runner;
    runner.SetProgressInfo(block.hNotifyWnd, WM_MPEG2ENC_PROGRESS);
    auto result = CNamedPipe::ConnectResult::Failed;
    const bool bStarted = runner.Open(command, 1) != 0;
    if (bStarted) {
        // The tool opens the pipe by name once it has started; a tool that ends first never will. A
        // tool that is still starting is waited for however long it takes: on a busy machine loading an
        // encoder takes many seconds, and a slow start is no failure.
        const auto fnToolEnded = [&runner] { return runner.WaitForConsoleTerminate(0) == 0; };
        result = block.hPipe->Connect(WAIT_INFINITE, block.hCancelEvent, fnToolEnded);
    }
    const bool bConnected = result == CNamedPipe::ConnectResult::Connected;
    m_bConnectSuccess = bConnected ? 1 : 0;
    m_bConnectFinished = 1;
    m_connectFinished.Set();

    if (bConnected)
        while (!block.hCancelEvent->IsSet() && runner.WaitForConsoleTerminate(kToolRoundMs) != 0) {}
    // On cancel this stops the tool and everything it started.
    int nExitCode = CloseAndLogExit(runner, command);
    SetFailure(DescribeEncodeEnd(runner, command, bStarted, result, block.hPipe->LastError()));
    if (nExitCode == 0 && UsesFFMpeg(block)) {
        if (const std::error_code ec = EnsureSequenceEndCode(block.strOutputFile)) {
            TheLog().WriteError("Cannot end the video stream %s: %s", block.strOutputFile.c_str(),
                                ec.message().c_str());
            SetFailure("the video stream " + block.strOutputFile + " cannot be ended: " + ec.message());
            nExitCode = -1;
        }
    }
    m_nLastExitCode = nExitCode;
    if (block.hDoneEvent)
        block.hDoneEvent->Set();
}

std::string CMpegEncoder::GetLastFailure() const
{
    std::lock_guard guard(m_failureLock);
    return m_strLastFailure;
}

void CMpegEncoder::SetFailure(std::string strFailure)
{
    std::lock_guard guard(m_failureLock);
    m_strLastFailure = std::move(strFailure);
}
