/*
 * Reset closes any held descriptor and restores errno so the caller's error survives, then takes
 * the new one; Close reports close's own error.
 */
#include "core/unique_fd.h"

#include "last_error.h"

#include <cerrno>
#include <unistd.h>

void UniqueFd::Reset(int fd)
{
    if (m_fd >= 0) {
        const int nSaved = errno;
        close(m_fd);
        errno = nSaved;
    }
    m_fd = fd;
}

std::error_code UniqueFd::Close()
{
    if (close(Release()) != 0)
        return LastErrno();
    return {};
}
