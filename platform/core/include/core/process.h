// Child processes: a tool started from an argument vector (never through a shell), leading a process
// group of its own so that stopping it stops whatever it started, with its standard output and standard
// error merged into one pipe that the caller reads in chunks. The tool is killed when this process ends,
// however it ends (a set-user-ID program excepted, which the system does not let us ask), so that
// nothing is left waiting for good on a job that is gone; what the tool started itself is not.
#pragma once

#include "core/unique_fd.h"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

// The empty braces let callers name only what they need ({.argv = {...}}) without a warning.
struct CProcessOptions {
    // argv[0] is the program: a path, or a name looked up on PATH.
    std::vector<std::string> argv{};
    // "< file": standard input from this file; empty means /dev/null.
    std::string strStdinPath{};
    // "> file": standard output into this file (created or truncated, mode 0644 before the umask);
    // empty means the output pipe. Standard error always goes to the output pipe.
    std::string strStdoutPath{};
    // "NAME=value" entries added to (or replacing those of) this process's environment.
    std::vector<std::string> environment{};
};

// The command as one line for the log: each argument quoted as a POSIX shell would need it, then the
// redirections. Only for showing; nothing ever runs it.
std::string FormatCommandLine(const CProcessOptions& options);

class CChildProcess {
public:
    enum class ReadStatus {
        Data,        // cbRead bytes were read
        TimedOut,    // nothing arrived within the time-out
        EndOfOutput, // every writer of the pipe has closed it (the child and whatever it started)
        Failed,
    };
    static constexpr int NO_EXIT_CODE = -1;

    CChildProcess() = default;
    // Stops and reaps a child that is still there.
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // Starts the child; the call never waits for the other end of a FIFO that a redirection names (the
    // child opens it itself). A program that cannot be found and a redirection file that cannot be
    // opened are errors here. What fails only in the child (opening a FIFO, running the program) is
    // reported by the child into the output pipe, and it exits with 127.
    // One child per object: Start again only after Stop.
    std::error_code Start(const CProcessOptions& options);

    // Waits up to dwMilliseconds for output and reads up to cbBuffer bytes of what is there. May run on a
    // reader thread while another thread calls the members below (except Start and the destructor).
    ReadStatus ReadOutput(char* pBuffer, size_t cbBuffer, size_t& cbRead, uint32_t dwMilliseconds);
    // Waits up to dwMilliseconds for output to read, or for the output's end; true when either came.
    // Reads nothing.
    bool WaitForOutput(uint32_t dwMilliseconds);

    // True while the child has not ended (it stays unreaped until Stop, which keeps its group id ours).
    bool IsRunning();
    // Waits up to dwMilliseconds (WAIT_INFINITE from core/event.h for no limit) for the child to end;
    // true when it has ended.
    bool WaitForExit(uint32_t dwMilliseconds);
    // The exit status once the child has ended; 128 + the signal number when a signal ended it;
    // NO_EXIT_CODE while it runs or when there is none.
    int ExitCode();

    // Stops the whole group: SIGTERM, SIGKILL to what is left after 2 seconds; then reaps the child.
    // Keeps the exit code. The output pipe stays open until the object goes, so a reader thread sees the
    // end of the output. Safe to repeat and without a child.
    void Stop();

    pid_t Pid() const { return m_pid; }

private:
    bool HasExitedLocked();
    bool WaitForGroupEnd(std::chrono::milliseconds limit);

    pid_t m_pid = -1;
    bool m_bExited = false;
    bool m_bReaped = false;
    int m_nExitCode = NO_EXIT_CODE;
    UniqueFd m_fdOutput;
    std::mutex m_lock;
};
