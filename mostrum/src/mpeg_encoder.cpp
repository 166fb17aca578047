#include "mostrum/mpeg_encoder.h"

#include "core/log.h"
#include "core/named_pipe.h"
#include "job_commands.h"
#include "mostrum/cmd_encoder.h"
#include "sequence_end.h"
#include "mostrum/tool_run.h"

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
    bool bConnected = false;
    if (runner.Open(command, 1)) {
        // The tool opens the pipe by name once it has started; a tool that ends first never will.
        const auto fnToolEnded = [&runner] { return runner.WaitForConsoleTerminate(0) == 0; };
        const auto result = block.hPipe->Connect(kConnectTimeoutMs, block.hCancelEvent, fnToolEnded);
        bConnected = result == CNamedPipe::ConnectResult::Connected;
    }
    m_bConnectSuccess = bConnected ? 1 : 0;
    m_bConnectFinished = 1;
    m_connectFinished.Set();

    if (bConnected)
        while (!block.hCancelEvent->IsSet() && runner.WaitForConsoleTerminate(kToolRoundMs) != 0) {}
    // On cancel this stops the tool and everything it started.
    int nExitCode = CloseAndLogExit(runner, command);
    if (nExitCode == 0 && UsesFFMpeg(block)) {
        if (const std::error_code ec = EnsureSequenceEndCode(block.strOutputFile)) {
            TheLog().WriteError("Cannot end the video stream %s: %s", block.strOutputFile.c_str(),
                                ec.message().c_str());
            nExitCode = -1;
        }
    }
    m_nLastExitCode = nExitCode;
    if (block.hDoneEvent)
        block.hDoneEvent->Set();
}
