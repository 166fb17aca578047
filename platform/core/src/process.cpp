#include "core/process.h"

#include "core/event.h"
#include "core/signals.h"
#include "process_group.h"
#include "child_spawn.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A stopped group gets this long to end after SIGTERM before SIGKILL.
constexpr auto STOP_GRACE = 2s;
// After SIGKILL processes end at once, unless stuck in the kernel; do not wait for those forever.
constexpr auto KILL_WAIT = 2s;
constexpr auto POLL_INTERVAL = 5ms;

int ExitCodeOf(const siginfo_t& info)
{
    return info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
}

int ExitCodeOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

CChildProcess::~CChildProcess()
{
    Stop();
}

std::error_code CChildProcess::Start(const CProcessOptions& options)
{
    if (m_pid > 0 && !m_bReaped)
        return std::make_error_code(std::errc::device_or_resource_busy);
    if (options.argv.empty())
        return std::make_error_code(std::errc::invalid_argument);
    IgnoreSigPipe();
    SpawnedChild child;
    if (const std::error_code ec = SpawnChildProcess(options, child))
        return ec;

    std::lock_guard guard(m_lock);
    m_fdOutput = std::move(child.fdOutput);
    m_pid = child.pid;
    m_bExited = false;
    m_bReaped = false;
    m_nExitCode = NO_EXIT_CODE;
    return {};
}

CChildProcess::ReadStatus CChildProcess::ReadOutput(char* pBuffer, size_t cbBuffer, size_t& cbRead,
                                                    uint32_t dwMilliseconds)
{
    cbRead = 0;
    if (!m_fdOutput.IsOpen())
        return ReadStatus::EndOfOutput;
    const auto deadline = Clock::now() + std::chrono::milliseconds(dwMilliseconds);
    for (;;) {
        const ssize_t n = read(m_fdOutput.Get(), pBuffer, cbBuffer);
        if (n > 0) {
            cbRead = size_t(n);
            return ReadStatus::Data;
        }
        if (n == 0)
            return ReadStatus::EndOfOutput;
        if (errno != EAGAIN && errno != EINTR)
            return ReadStatus::Failed;
        int nTimeout = -1;
        if (dwMilliseconds != WAIT_INFINITE) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return ReadStatus::TimedOut;
            nTimeout = int(left.count());
        }
        pollfd pfd{m_fdOutput.Get(), POLLIN, 0};
        if (poll(&pfd, 1, nTimeout) < 0 && errno != EINTR)
            return ReadStatus::Failed;
    }
}

bool CChildProcess::WaitForOutput(uint32_t dwMilliseconds)
{
    if (!m_fdOutput.IsOpen())
        return true;
    pollfd pfd{m_fdOutput.Get(), POLLIN, 0};
    const int nTimeout = dwMilliseconds == WAIT_INFINITE ? -1 : int(std::min<uint32_t>(dwMilliseconds, INT32_MAX));
    int n;
    do
        n = poll(&pfd, 1, nTimeout);
    while (n < 0 && errno == EINTR);
    // A failed poll is left for the next read to report.
    return n != 0;
}

// Looks whether the child has ended without reaping it: while it stays a zombie its pid, and so its
// group id, cannot be given to another process, so signalling the group never hits a stranger.
bool CChildProcess::HasExitedLocked()
{
    if (m_pid <= 0)
        return true;
    if (m_bExited)
        return true;
    siginfo_t info{};
    if (waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        if (errno == ECHILD) // reaped behind our back (SIGCHLD ignored): nothing left to wait for
            m_bExited = m_bReaped = true;
        return m_bExited;
    }
    if (info.si_pid != m_pid)
        return false;
    m_bExited = true;
    m_nExitCode = ExitCodeOf(info);
    return true;
}

bool CChildProcess::IsRunning()
{
    std::lock_guard guard(m_lock);
    return m_pid > 0 && !HasExitedLocked();
}

bool CChildProcess::WaitForExit(uint32_t dwMilliseconds)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(dwMilliseconds);
    for (;;) {
        {
            std::lock_guard guard(m_lock);
            if (HasExitedLocked())
                return true;
        }
        if (dwMilliseconds != WAIT_INFINITE && Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
}

int CChildProcess::ExitCode()
{
    std::lock_guard guard(m_lock);
    HasExitedLocked();
    return m_nExitCode;
}

bool CChildProcess::WaitForGroupEnd(std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    for (;;) {
        if (WaitForExit(0) && !ProcessGroupHasLiveMembers(m_pid))
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
}

void CChildProcess::Stop()
{
    {
        std::lock_guard guard(m_lock);
        if (m_pid <= 0 || m_bReaped)
            return;
    }
    // The group id is the child's pid, which stays ours until the reap below.
    kill(-m_pid, SIGTERM);
    if (!WaitForGroupEnd(STOP_GRACE)) {
        kill(-m_pid, SIGKILL);
        WaitForGroupEnd(KILL_WAIT);
    }
    int status = 0;
    pid_t reaped;
    do
        reaped = waitpid(m_pid, &status, 0);
    while (reaped < 0 && errno == EINTR);
    std::lock_guard guard(m_lock);
    if (reaped == m_pid && !m_bExited)
        m_nExitCode = ExitCodeOf(status);
    m_bExited = m_bReaped = true;
}
