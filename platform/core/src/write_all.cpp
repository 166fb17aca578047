/*
 * Writes a whole buffer to a descriptor, looping over short writes and retrying a write cut off by
 * a signal; any other failure returns its errno.
 */
#include "core/write_all.h"

#include <cerrno>
#include <unistd.h>

std::error_code WriteAll(int fd, const void* pData, size_t cbData)
{
    const auto* p = static_cast<const unsigned char*>(pData);
    while (cbData > 0) {
        const ssize_t n = ::write(fd, p, cbData);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {errno, std::generic_category()};
        }
        p += n;
        cbData -= static_cast<size_t>(n);
    }
    return {};
}
