/*
 * Drives a reader of a named pipe in tests. A feeder thread writes patterned sectors into the
 * pipe, a message window records every message posted to it, and Finish hands back the recorded
 * message numbers.
 */
#include "testsupport/fifo_writer_fixture.h"

#include <algorithm>

namespace testsupport {

std::vector<uint8_t> PatternSectors(size_t nSectors)
{
    // Sectors are 2048 bytes, and each byte is i*7 + i/2048 cut to eight bits.
    std::vector<uint8_t> data(nSectors * 2048);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7 + i / 2048);
    return data;
}

FifoWriterFixture::FifoWriterFixture(const std::string& strPipeName)
{
    hWnd = CreateMessageWindow(0, [this](CMessage& message) {
        messages.push_back(message.nMessage);
        return LRESULT(0);
    });
    pipeError = pipe.Create(strPipeName, CNamedPipe::Direction::FromTool);
}

FifoWriterFixture::~FifoWriterFixture()
{
    // Releasing first lets a held feeder thread stop waiting, so Join does not sit through the
    // feeder's ten-second wait.
    m_release.Set();
    m_tool.Join();
    DestroyMessageWindow(hWnd);
}

bool FifoWriterFixture::StartTool(std::vector<uint8_t> data, bool bHold)
{
    // If the pipe could not be made, no feeder is started.
    if (pipeError)
        return false;
    m_tool.Start(pipe.Path(), std::move(data), bHold ? &m_release : nullptr);
    return pipe.Connect(5000, &cancel) == CNamedPipe::ConnectResult::Connected;
}

std::vector<UINT> FifoWriterFixture::Finish()
{
    // Waits up to ten seconds for done, then delivers the posted messages to the window so they
    // reach messages.
    done.Wait(10000);
    PumpMessages();
    return messages;
}

bool FifoWriterFixture::Posted(UINT nMessage) const
{
    return std::find(messages.begin(), messages.end(), nMessage) != messages.end();
}

} // namespace testsupport
