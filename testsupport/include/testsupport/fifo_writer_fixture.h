// What the tests of a writer fed through a named pipe share (the recorder engine, the image writer): the
// pipe, the cancel and done events, a stand-in for mkisofs that feeds the pipe, and a window that keeps
// the numbers of the messages it gets.
#pragma once

#include "testsupport/fifo_feeder.h"

#include "core/event.h"
#include "core/messages.h"
#include "core/named_pipe.h"

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

// nSectors 2048-byte sectors of a pattern that differs from sector to sector.
std::vector<uint8_t> PatternSectors(size_t nSectors);

class FifoWriterFixture {
public:
    explicit FifoWriterFixture(const std::string& strPipeName);
    // Ends a stalled stand-in and waits for it.
    ~FifoWriterFixture();
    FifoWriterFixture(const FifoWriterFixture&) = delete;
    FifoWriterFixture& operator=(const FifoWriterFixture&) = delete;

    // Starts the stand-in with the data and connects the pipe (false when the pipe could not be made or
    // connected); with bHold it keeps its end open
    // afterwards (a tool that stalls) until the fixture goes.
    bool StartTool(std::vector<uint8_t> data, bool bHold = false);
    // Waits until a stand-in that does not hold has written all its data and ended.
    void JoinTool() { m_tool.Join(); }
    // Waits until a holding stand-in has written all its data and keeps its end open; false when it did
    // not get there within ten seconds. Its hold lasts until the fixture goes.
    bool WaitUntilToolHolds() { return m_tool.holding.Wait(10000); }
    // Waits for the done event and delivers the messages; the numbers so far.
    std::vector<UINT> Finish();
    bool Posted(UINT nMessage) const;

    CNamedPipe pipe;
    std::error_code pipeError; // why the pipe could not be made
    CEvent cancel, done;
    HWND hWnd = 0;
    std::vector<UINT> messages;

private:
    CEvent m_release;
    FifoFeeder m_tool;
};

} // namespace testsupport
