// The program's log: one file that any thread appends whole lines to. Each line starts with the local
// time; error lines are marked "ERROR". The shell opens it at start-up ("jyx.log" in the temporary
// base folder); lines written while it is closed are dropped.
#pragma once

#include "core/unique_fd.h"

#include <cstdarg>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string_view>

class CLogFile {
public:
    // A log that has grown past this is started afresh when opened.
    static constexpr uint64_t kMaxSizeAtOpen = 0x100000;

    CLogFile() = default;
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Opens (creating with mode 0600) the file for appending. A symbolic link or anything but a
    // regular file at the path is refused. Closes a log opened before.
    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const;
    // The open log's path, for showing the log; empty when closed.
    std::filesystem::path GetPath() const;

    // One call is one line, written in one piece: trailing line breaks of the text are replaced by
    // exactly one. False when the log is closed or the write failed.
    bool WriteLine(std::string_view text);
    bool WriteFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool WriteError(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    bool Append(std::string_view marker, std::string_view text);
    bool WriteFormatted(std::string_view marker, const char* format, va_list args);

    mutable std::mutex m_lock;
    UniqueFd m_fd;
    std::filesystem::path m_path;
};

// The process-wide log.
CLogFile& TheLog();
