// Named pipes between this process and the tools it runs. A pipe name "\\.\pipe\NAME" (or a bare NAME)
// is a FIFO called NAME in the private run folder; the tool is given that path (or has its standard
// input or output redirected onto it by the child-process runner).
//
// This process is always the server: it creates the FIFO and waits until the tool has opened the other
// end ("connected"). It only ever holds its own end, so a tool that dies shows as end of data (reading)
// or EPIPE (writing) instead of a pipe that blocks forever.
#pragma once

#include "core/event.h"
#include "core/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>

// The FIFO path for a pipe name; empty (and ec set) for a name that is empty, holds '/' or '\' after
// the prefix, is "." or "..", or when there is no run folder.
std::filesystem::path NamedPipePath(std::string_view pipeName, std::error_code& ec);

class CNamedPipe {
public:
    enum class Direction {
        ToTool,   // we write, the tool reads (YUV and PCM streams)
        FromTool, // the tool writes, we read (an image written by a tool)
    };
    enum class ConnectResult { Connected, TimedOut, Cancelled, Failed };

    CNamedPipe() = default;
    ~CNamedPipe();
    CNamedPipe(const CNamedPipe&) = delete;
    CNamedPipe& operator=(const CNamedPipe&) = delete;

    // Makes a fresh FIFO for the name (whatever was left under that name in the run folder is replaced).
    // Also ignores SIGPIPE process-wide.
    std::error_code Create(std::string_view pipeName, Direction direction);

    // Waits until the tool has opened its end: polls at a short interval until then, until the time-out
    // (WAIT_INFINITE for none), until pCancel is set, or until fnGiveUp (when given) returns true, e.g.
    // because the tool has already ended. Failed leaves the reason in LastError().
    ConnectResult Connect(uint32_t dwMilliseconds, CEvent* pCancel, const std::function<bool()>& fnGiveUp = nullptr);
    bool IsConnected() const;

    // ToTool: writes all of it, blocking while the pipe is full. EPIPE when the tool has closed its end
    // or died, operation_canceled when pCancel was set first (part of the data may have gone).
    std::error_code Write(const void* pData, size_t cbData, CEvent* pCancel);
    // FromTool: blocks until some data is there; cbRead 0 with no error is the end of the data (the tool
    // closed its end). operation_canceled when pCancel was set first.
    std::error_code Read(void* pBuffer, size_t cbBuffer, size_t& cbRead, CEvent* pCancel);

    // ToTool, once connected: a second, blocking write descriptor onto the pipe for a writer that
    // takes a descriptor (the frame writer), which then owns and closes it. Never waits: -1 at once,
    // with the reason in LastError(), when not connected or when the tool has closed its end already
    // (broken_pipe). The tool sees the end of its input once both this pipe and that descriptor are
    // closed.
    int OpenWriteHandle();

    // Closes our end (the tool then sees the end of its input) and removes the FIFO. Safe to repeat.
    void Close();

    // The FIFO's path, to give to the tool; empty when there is none.
    std::filesystem::path Path() const;
    std::error_code LastError() const;

private:
    std::error_code CreateLocked(std::string_view pipeName, Direction direction);
    std::optional<ConnectResult> TryConnectLocked();
    std::error_code CheckIsOurs(int fd) const;
    std::error_code SetError(std::error_code ec);
    void CloseLocked();

    // Connect may run on a thread of its own (the encode thread) while the producer closes the pipe on
    // cancel. Write and Read run on the producer's thread and use m_fd, which only Close changes then.
    mutable std::mutex m_lock;
    std::filesystem::path m_path;
    UniqueFd m_fdFifo; // the FIFO we made, held without opening either end (O_PATH)
    Direction m_direction = Direction::ToTool;
    UniqueFd m_fd;
    bool m_bConnected = false;
    std::error_code m_lastError;
};
