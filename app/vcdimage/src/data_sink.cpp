/*
 * Writes an output file through a large stdio buffer, opening it on the first Seek, Write or
 * Printf. It tracks the position so that a seek to where the file already stands costs nothing.
 * The first error is latched: every later call fails at once. Close, which the destructor also
 * runs, reports that error, and GetError turns the saved code into a message.
 */
#include "data_sink.h"

#include <cerrno>
#include <cstdarg>
#include <system_error>

namespace {

constexpr size_t kFileBufferSize = 0x20000;
constexpr size_t kLineBufferSize = 4096;

// Why a stream write just failed (errno cleared before it): the system's reason, else an I/O error.
int ErrnoOrIoError()
{
    return errno != 0 ? errno : EIO;
}

} // namespace

VcdDataSink::~VcdDataSink()
{
    Close();
}

bool VcdDataSink::EnsureOpen()
{
    // A failed sink is never reopened.
    if (m_bFailed)
        return false;
    if (!m_file) {
        m_file = std::fopen(m_path.c_str(), "wb");
        if (!m_file)
            return Failed(errno);
        std::setvbuf(m_file, nullptr, _IOFBF, kFileBufferSize);
        m_position = 0;
    }
    return true;
}

bool VcdDataSink::Seek(uint64_t position)
{
    if (!EnsureOpen())
        return false;
    // Relies on m_position having been advanced by every Write since the open.
    if (position != m_position) {
        if (fseeko(m_file, static_cast<off_t>(position), SEEK_SET) != 0)
            return Failed(errno);
        m_position = position;
    }
    return true;
}

bool VcdDataSink::Write(const void* data, size_t count)
{
    if (!EnsureOpen())
        return false;
    errno = 0;
    if (std::fwrite(data, 1, count, m_file) != count)
        return Failed(ErrnoOrIoError());
    m_position += count;
    return true;
}

bool VcdDataSink::Printf(const char* format, ...)
{
    char line[kLineBufferSize];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    // A line that does not fit the 4096-byte buffer fails with EOVERFLOW instead of being cut
    // short.
    if (length < 0 || size_t(length) >= sizeof line)
        return Failed(EOVERFLOW);
    return Write(line, static_cast<size_t>(length));
}

bool VcdDataSink::Close()
{
    // What stays in the buffer is written now: a full disk often shows here first.
    errno = 0;
    if (m_file && std::fclose(m_file) != 0)
        Failed(ErrnoOrIoError());
    m_file = nullptr;
    m_position = 0;
    // Also false for any earlier failure, not just for the close itself.
    return !m_bFailed;
}

bool VcdDataSink::Failed(int nError)
{
    // Only the first error code is kept.
    if (!m_bFailed)
        m_nError = nError;
    m_bFailed = true;
    return false;
}

std::string VcdDataSink::GetError() const
{
    if (!m_bFailed)
        return {};
    return "the file " + m_path + " cannot be written: " + std::generic_category().message(m_nError);
}
