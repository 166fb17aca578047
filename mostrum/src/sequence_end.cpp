/*
 * Makes sure the MPEG video stream in a file finishes with the sequence end code. The file is
 * opened for appending and its last four bytes are read with a positioned read; if the file is not
 * empty and those bytes differ from the code, the code is appended. The first failure of the seek,
 * read, write or close is the one returned, and the descriptor is closed on every path.
 */
#include "sequence_end.h"

#include "core/write_all.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<uint8_t, 4> kSequenceEndCode = {0x00, 0x00, 0x01, 0xB7};

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

// Reads exactly the buffer at the offset; false with errno set otherwise.
bool ReadAt(int fd, uint8_t* p, size_t cb, off_t offset)
{
    while (cb > 0) {
        const ssize_t n = ::pread(fd, p, cb, offset);
        // An interrupted read consumed nothing, so it is retried at the same offset.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO; // the file became shorter meanwhile
            return false;
        }
        p += n;
        cb -= size_t(n);
        offset += n;
    }
    return true;
}

} // namespace

std::error_code EnsureSequenceEndCode(const std::string& strPath)
{
    const int fd = ::open(strPath.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::error_code{} : LastError();
    std::error_code ec;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    std::array<uint8_t, kSequenceEndCode.size()> tail{};
    // A file of one to three bytes skips the read and keeps tail all zero, so it is given the end
    // code too.
    if (size < 0)
        ec = LastError();
    else if (size >= off_t(tail.size()) && !ReadAt(fd, tail.data(), tail.size(), size - off_t(tail.size())))
        ec = LastError();
    else if (size > 0 && tail != kSequenceEndCode && WriteAll(fd, kSequenceEndCode.data(), kSequenceEndCode.size()))
        ec = LastError();
    if (::close(fd) != 0 && !ec)
        ec = LastError();
    return ec;
}
