#include "core/named_pipe.h"

#include "core/nocase.h"
#include "core/run_folder.h"
#include "core/signals.h"
#include "last_error.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

namespace {

constexpr std::string_view PIPE_PREFIX = "\\\\.\\pipe\\";
// How often a wait looks at the other end, the cancel event and the clock.
constexpr int POLL_INTERVAL_MS = 10;

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// Looks without consuming, whatever kind of event the caller passed.
bool IsCancelled(CEvent* pCancel)
{
    return pCancel && pCancel->IsSet();
}

// Waits up to one poll interval for the descriptor to become ready; errors other than EINTR are left
// for the following read or write to report.
void PollOnce(int fd, short events)
{
    pollfd pfd{fd, events, 0};
    poll(&pfd, 1, POLL_INTERVAL_MS);
}

} // namespace

std::filesystem::path NamedPipePath(std::string_view pipeName, std::error_code& ec)
{
    ec.clear();
    std::string_view name = pipeName;
    if (StartsWithNoCase(name, PIPE_PREFIX))
        name.remove_prefix(PIPE_PREFIX.size());
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        ec = std::make_error_code(std::errc::invalid_argument);
        return {};
    }
    std::filesystem::path folder = GetRunFolder(ec);
    if (folder.empty())
        return {};
    return folder / std::string(name);
}

CNamedPipe::~CNamedPipe()
{
    Close();
}

std::error_code CNamedPipe::Create(std::string_view pipeName, Direction direction)
{
    IgnoreSigPipe();
    std::lock_guard guard(m_lock);
    CloseLocked();
    m_lastError = CreateLocked(pipeName, direction);
    if (m_lastError)
        CloseLocked();
    return m_lastError;
}

std::error_code CNamedPipe::CreateLocked(std::string_view pipeName, Direction direction)
{
    std::error_code ec;
    std::filesystem::path path = NamedPipePath(pipeName, ec);
    if (path.empty())
        return ec;
    // The run folder is ours alone, so whatever holds the name is a leftover of an earlier pipe.
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
        return LastErrno();
    if (mkfifo(path.c_str(), 0600) != 0)
        return LastErrno();
    // Hold on to the FIFO itself without opening either end: its identity then stays unique while we
    // live, and every open of the name can be checked against it.
    m_fdFifo.Reset(open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!m_fdFifo.IsOpen()) {
        ec = LastErrno();
        unlink(path.c_str());
        return ec;
    }
    m_path = std::move(path);
    m_direction = direction;
    if (direction == Direction::FromTool) {
        // Holding the read end from the start lets the tool open its end at once; whether it has is
        // seen in Connect. Non-blocking: with no writer yet, a blocking open would wait for one.
        m_fd.Reset(open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (!m_fd.IsOpen())
            return LastErrno();
        return CheckIsOurs(m_fd.Get());
    }
    return {};
}

// An opened end must be the FIFO we made, never something put in its place.
std::error_code CNamedPipe::CheckIsOurs(int fd) const
{
    struct stat opened {
    }, made{};
    if (fstat(fd, &opened) != 0 || fstat(m_fdFifo.Get(), &made) != 0)
        return LastErrno();
    if (opened.st_dev != made.st_dev || opened.st_ino != made.st_ino)
        return std::make_error_code(std::errc::not_supported);
    return {};
}

std::optional<CNamedPipe::ConnectResult> CNamedPipe::TryConnectLocked()
{
    if (m_path.empty()) { // never created, or closed by another thread meanwhile
        m_lastError = std::make_error_code(std::errc::bad_file_descriptor);
        return ConnectResult::Failed;
    }
    if (m_bConnected)
        return ConnectResult::Connected;
    if (m_direction == Direction::ToTool) {
        // A non-blocking open for writing succeeds only once a reader has the FIFO open.
        UniqueFd fd(open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (!fd.IsOpen()) {
            if (errno == ENXIO || errno == EINTR)
                return std::nullopt;
            m_lastError = LastErrno();
            return ConnectResult::Failed;
        }
        m_lastError = CheckIsOurs(fd.Get());
        if (m_lastError)
            return ConnectResult::Failed;
        m_fd = std::move(fd);
    } else {
        // A writer that has come shows as data or, when it has already gone again, as a hang-up;
        // a FIFO that never had a writer shows neither.
        pollfd pfd{m_fd.Get(), POLLIN, 0};
        if (poll(&pfd, 1, 0) <= 0 || !(pfd.revents & (POLLIN | POLLHUP)))
            return std::nullopt;
    }
    m_bConnected = true;
    return ConnectResult::Connected;
}

CNamedPipe::ConnectResult CNamedPipe::Connect(uint32_t dwMilliseconds, CEvent* pCancel,
                                              const std::function<bool()>& fnGiveUp)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwMilliseconds);
    for (;;) {
        {
            std::lock_guard guard(m_lock);
            if (const auto result = TryConnectLocked())
                return *result;
        }
        if (IsCancelled(pCancel))
            return ConnectResult::Cancelled;
        if (fnGiveUp && fnGiveUp()) {
            std::lock_guard guard(m_lock);
            m_lastError = std::make_error_code(std::errc::broken_pipe);
            return ConnectResult::Failed;
        }
        if (dwMilliseconds != WAIT_INFINITE && std::chrono::steady_clock::now() >= deadline)
            return ConnectResult::TimedOut;
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_INTERVAL_MS));
    }
}

std::filesystem::path CNamedPipe::Path() const
{
    std::lock_guard guard(m_lock);
    return m_path;
}

bool CNamedPipe::IsConnected() const
{
    std::lock_guard guard(m_lock);
    return m_bConnected;
}

int CNamedPipe::OpenWriteHandle()
{
    std::lock_guard guard(m_lock);
    if (!m_bConnected || m_direction != Direction::ToTool) {
        m_lastError = std::make_error_code(std::errc::not_connected);
        return -1;
    }
    // The FIFO is reached through our pinned handle, never by its name. The open must not wait: a
    // tool that has already closed its end (or died) leaves no reader, and a blocking open would then
    // wait for one for ever, with the lock held. Non-blocking, it fails at once with ENXIO instead.
    UniqueFd fd(open(("/proc/self/fd/" + std::to_string(m_fdFifo.Get())).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsOpen()) {
        m_lastError = errno == ENXIO ? std::make_error_code(std::errc::broken_pipe) : LastErrno();
        return -1;
    }
    // The writer it is for expects blocking writes; a reader that goes later shows as EPIPE there.
    const int flags = fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        m_lastError = LastErrno();
        return -1;
    }
    return fd.Release();
}

std::error_code CNamedPipe::LastError() const
{
    std::lock_guard guard(m_lock);
    return m_lastError;
}

std::error_code CNamedPipe::Write(const void* pData, size_t cbData, CEvent* pCancel)
{
    if (m_direction != Direction::ToTool || !IsConnected())
        return SetError(std::make_error_code(std::errc::not_connected));
    auto p = static_cast<const unsigned char*>(pData);
    while (cbData > 0) {
        const ssize_t n = write(m_fd.Get(), p, cbData);
        if (n > 0) {
            p += n;
            cbData -= size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return SetError(LastErrno()); // EPIPE when the reader has gone
        if (IsCancelled(pCancel))
            return SetError(std::make_error_code(std::errc::operation_canceled));
        PollOnce(m_fd.Get(), POLLOUT);
    }
    return {};
}

std::error_code CNamedPipe::Read(void* pBuffer, size_t cbBuffer, size_t& cbRead, CEvent* pCancel)
{
    cbRead = 0;
    if (m_direction != Direction::FromTool || !IsConnected())
        return SetError(std::make_error_code(std::errc::not_connected));
    for (;;) {
        const ssize_t n = read(m_fd.Get(), pBuffer, cbBuffer);
        if (n >= 0) {
            cbRead = size_t(n);
            return {};
        }
        if (errno != EAGAIN && errno != EINTR)
            return SetError(LastErrno());
        if (IsCancelled(pCancel))
            return SetError(std::make_error_code(std::errc::operation_canceled));
        PollOnce(m_fd.Get(), POLLIN);
    }
}

std::error_code CNamedPipe::SetError(std::error_code ec)
{
    std::lock_guard guard(m_lock);
    return m_lastError = ec;
}

void CNamedPipe::Close()
{
    std::lock_guard guard(m_lock);
    CloseLocked();
}

void CNamedPipe::CloseLocked()
{
    m_fd.Reset();
    m_bConnected = false;
    if (m_fdFifo.IsOpen()) {
        // Remove the name only while it is still our FIFO: a newer pipe of the same name may have
        // replaced it.
        struct stat named {
        }, made{};
        if (lstat(m_path.c_str(), &named) == 0 && fstat(m_fdFifo.Get(), &made) == 0 && named.st_dev == made.st_dev &&
            named.st_ino == made.st_ino)
            unlink(m_path.c_str());
        m_fdFifo.Reset();
    }
    m_path.clear();
}
