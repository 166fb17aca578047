// Runs one tool with its standard output and standard error gathered into one pipe, which a thread of
// its own reads, handing every chunk to WriteStdOut. The tool leads a process group of its own, so
// stopping it stops whatever it started.
#pragma once

#include "core/event.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

class CChildProcess;
class CCmdOpts;
struct CProcessOptions;

class CRedirector {
public:
    // The Windows codes the callers compare with.
    static constexpr uint32_t WAIT_TIMEOUT = 258;
    static constexpr uint32_t STILL_ACTIVE = 259;
    static constexpr uint32_t NO_EXIT_CODE = 0xFFFFFFFF;
    // The most bytes of output one WriteStdOut call gets.
    static constexpr size_t kChunkSize = 255;

    CRedirector();
    // Stops a tool that still runs (as Close does). A derived class calls Close in its own destructor,
    // while its WriteStdOut can still be reached.
    virtual ~CRedirector();
    CRedirector(const CRedirector&) = delete;
    CRedirector& operator=(const CRedirector&) = delete;

    // Starts the command's tool with its arguments, redirections and environment and the reader
    // thread; 1 on success. 0 when the tool cannot be found or started, the reason then reported
    // through WriteStdError. Whatever an earlier run left is closed first.
    int Open(const CCmdOpts& command);
    // Stops the reader thread and the tool's whole process group, and reaps the tool. Safe to repeat
    // and on a runner that never ran. The exit code stays readable. Never call it from WriteStdOut.
    virtual void Close();
    // Ends the tool and everything it started; the reader thread then drains the output and ends.
    // Nothing happens when the tool has already ended.
    void StopCmd();

    // Waits up to dwMilliseconds (WAIT_INFINITE for no limit) for the run to be over: the tool has ended
    // and its output is read, or the reader was stopped. 0 then, or when nothing ran; WAIT_TIMEOUT
    // otherwise.
    uint32_t WaitForConsoleTerminate(uint32_t dwMilliseconds);
    // Waits until the run is over (as WaitForConsoleTerminate) or the event is set, whichever comes
    // first; true when the run is over.
    bool WaitForConsoleTerminateOr(CEvent& event);
    // The longest the reader waits between two reads of the output: it reads as soon as output comes
    // and ends as soon as the tool has ended or it is told to stop, so the wait time bounds neither
    // the delay of the output nor the run. 100 ms after construction; takes effect at the next wait.
    void SetWaitTime(uint32_t dwMilliseconds) { m_dwWaitTime = dwMilliseconds; }
    // 1 while the tool process exists and has not ended.
    int IsChildRunning();
    // 1 while the reader thread runs its loop.
    int IsRunning() const { return m_bRunning.load(); }
    // The tool's exit status (128 + the signal number when a signal ended it); STILL_ACTIVE while it
    // runs; NO_EXIT_CODE when nothing ran.
    uint32_t GetExternalProcessExitCode();
    // Whether StopCmd or Close ended the last run while the tool still ran: its exit status then tells
    // of the stop, not of a failure of its own.
    bool WasStopped() const { return m_bStoppedRunning.load(); }

protected:
    // Starts the tool; 1 on success, else 0 with the reason reported through WriteStdError.
    int LaunchChild(const CProcessOptions& options);
    // Hands what waits in the output pipe to WriteStdOut, in chunks of at most kChunkSize bytes,
    // without waiting for more. 1 when nothing more waits, 0 when the output has ended, -1 on a read
    // error (reported through WriteStdError unless the tool is being stopped).
    int RedirectStdout();
    // Stops and reaps a tool that is still there, closes its output and nulls the handle.
    static void DestroyHandle(std::unique_ptr<CChildProcess>& hChild);
    // The reader thread: drains the output, then waits up to the wait time for more output, the tool's
    // end or a stop; drains again, or once more and ends when the tool has ended.
    void OutputThread();

    // Every chunk of the tool's output, in order, on the reader thread.
    virtual void WriteStdOut(std::string_view chunk) = 0;
    // Called once on the reader thread after the last chunk.
    virtual void OnOutputEnd() {}
    // The runner's own error texts, on whichever thread found the error.
    virtual void WriteStdError(const char* pszText) = 0;

private:
    enum class EWake { Output, Ended, Stopped, TimedOut };
    // Waits up to dwMilliseconds for output, the tool's end or the stop event, whichever comes first.
    EWake WaitForWake(uint32_t dwMilliseconds);
    void JoinReader();

    std::unique_ptr<CChildProcess> m_pChild;
    std::thread m_thread;
    std::mutex m_lock;                        // serialises Open, Close and StopCmd
    CEvent m_stop{CEvent::Mode::ManualReset}; // tells the reader thread to stop
    std::atomic<bool> m_bStopping{false};     // the tool is being stopped: a broken read is expected
    std::atomic<bool> m_bStoppedRunning{false};
    std::atomic<int> m_bRunning{0};
    std::atomic<uint32_t> m_dwWaitTime{100};
    CEvent m_outputDone{CEvent::Mode::ManualReset, true};
};
