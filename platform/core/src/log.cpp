/*
 * A log file that appends timestamped lines under a mutex, plus the one process-wide instance
 * returned by TheLog. Open accepts a file only after checking it through its descriptor. Append
 * builds each line whole and writes it with one WriteAll call. The printf-style writers format
 * into a string first and then go through Append. Every write reports false when no file is open.
 */
#include "core/log.h"
#include "core/write_all.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// "2026-12-14 06:30:12.345 "
std::string TimeStamp()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char text[40];
    // The milliseconds and the trailing space are appended after the seconds that strftime wrote.
    const size_t length = strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    snprintf(text + length, sizeof text - length, ".%03ld ", now.tv_nsec / 1'000'000);
    return text;
}

} // namespace

CLogFile::~CLogFile()
{
    Close();
}

bool CLogFile::Open(const std::filesystem::path& path)
{
    Close();
    // O_NONBLOCK keeps a FIFO planted at the path from stalling us; it is refused below anyway.
    UniqueFd owner(open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    const int fd = owner.Get();
    if (fd < 0)
        return false;
    struct stat st {};
    // The file is kept only when it is a regular file owned by the effective user. The F_SETFL
    // call also clears O_NONBLOCK, the mode is forced to 0600, and a file larger than
    // kMaxSizeAtOpen is emptied.
    const bool bUsable = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
                         fcntl(fd, F_SETFL, O_APPEND) == 0 && ((st.st_mode & 07777) == 0600 || fchmod(fd, 0600) == 0) &&
                         (static_cast<uint64_t>(st.st_size) <= kMaxSizeAtOpen || ftruncate(fd, 0) == 0);
    // On refusal owner closes the descriptor, and any log open before was already closed at the
    // start.
    if (!bUsable)
        return false;
    std::lock_guard guard(m_lock);
    m_fd = std::move(owner);
    m_path = path;
    return true;
}

void CLogFile::Close()
{
    std::lock_guard guard(m_lock);
    m_fd.Reset();
    m_path.clear();
}

bool CLogFile::IsOpen() const
{
    std::lock_guard guard(m_lock);
    return m_fd.IsOpen();
}

std::filesystem::path CLogFile::GetPath() const
{
    std::lock_guard guard(m_lock);
    return m_path;
}

bool CLogFile::Append(std::string_view marker, std::string_view text)
{
    // Trailing line breaks are stripped so each entry ends in exactly one newline.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    std::string line = TimeStamp();
    line += marker;
    line += text;
    line += '\n';
    // With O_APPEND a single write lands whole at the end even when other processes append too.
    std::lock_guard guard(m_lock);
    return m_fd.IsOpen() && !WriteAll(m_fd.Get(), line);
}

bool CLogFile::WriteFormatted(std::string_view marker, const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, on a copy, because one vsnprintf uses up a va_list. The second
    // pass writes into a buffer one byte longer for the terminating null, which pop_back then
    // drops.
    const int length = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0)
        return false;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    vsnprintf(text.data(), text.size(), format, args);
    text.pop_back();
    return Append(marker, text);
}

bool CLogFile::WriteLine(std::string_view text)
{
    return Append({}, text);
}

bool CLogFile::WriteFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool bWritten = WriteFormatted({}, format, args);
    va_end(args);
    return bWritten;
}

bool CLogFile::WriteError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool bWritten = WriteFormatted("ERROR ", format, args);
    va_end(args);
    return bWritten;
}

CLogFile& TheLog()
{
    // A function-local static, created on first use with thread-safe initialisation.
    static CLogFile log;
    return log;
}
