// The file helpers over POSIX and the platform's file layer.
#include "mervail/files.h"

#include "core/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// The open(2) flags for a Windows access and creation disposition; false for a combination the
// Windows call refuses.
bool OpenFlags(std::uint32_t access, std::uint32_t disposition, int& flags)
{
    // Access with neither bit opens read-only, and O_CLOEXEC keeps the descriptor out of exec'd
    // programs.
    const bool read = (access & ZORV_GENERIC_READ) != 0;
    const bool write = (access & ZORV_GENERIC_WRITE) != 0;
    flags = O_CLOEXEC | (write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY);
    switch (disposition) {
    // O_EXCL makes open fail when the file already exists.
    case ZORV_CREATE_NEW: flags |= O_CREAT | O_EXCL; return true;
    // Truncation is asked only with write access, since POSIX leaves O_TRUNC on a read-only open
    // undefined.
    case ZORV_CREATE_ALWAYS: flags |= O_CREAT | (write ? O_TRUNC : 0); return true;
    case ZORV_OPEN_EXISTING: return true;
    case ZORV_OPEN_ALWAYS: flags |= O_CREAT; return true;
    // Truncating an existing file without write access is refused.
    case ZORV_TRUNCATE_EXISTING: flags |= O_TRUNC; return write;
    default: return false;
    }
}

} // namespace

// The share mode, security attributes and template are ignored. A null name or a refused
// combination sets errno to EINVAL; other failures keep errno from open or fstat.
ZorvHandle Zorv_CreateFile(const char* lpFileName, std::uint32_t dwDesiredAccess, std::uint32_t /*dwShareMode*/,
                           const void* /*lpSecurityAttributes*/, std::uint32_t dwCreationDisposition,
                           std::uint32_t dwFlagsAndAttributes, ZorvHandle /*hTemplateFile*/)
{
    int flags = 0;
    if (lpFileName == nullptr || !OpenFlags(dwDesiredAccess, dwCreationDisposition, flags)) {
        errno = EINVAL;
        return ZORV_INVALID_HANDLE_VALUE;
    }
    // Mode 0666, reduced by the umask, applies only when O_CREAT creates the file.
    UniqueFd fd(open(lpFileName, flags, 0666));
    if (!fd.IsOpen()) {
        return ZORV_INVALID_HANDLE_VALUE;
    }
    struct stat st {};
    // open can succeed on a directory read-only, so fstat rules it out. If fstat itself fails, st
    // stays zeroed and errno is kept. UniqueFd closes the descriptor on each early return.
    if (fstat(fd.Get(), &st) != 0 || S_ISDIR(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            errno = EISDIR;
        return ZORV_INVALID_HANDLE_VALUE;
    }
    if (dwFlagsAndAttributes & ZORV_FILE_FLAG_SEQUENTIAL_SCAN) {
        posix_fadvise(fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL); // advice only: its failure changes nothing
    }
    // Release hands ownership of the descriptor to the caller.
    return fd.Release();
}

int Zorv_CFileGetStatus(const char* lpszFileName, ZorvFileStatus* pStatus, int bFilesOnly)
{
    // Returns 1 on success and 0 for null or empty arguments, a missing status, or a directory
    // when bFilesOnly is set.
    if (lpszFileName == nullptr || pStatus == nullptr || *lpszFileName == '\0') {
        return 0;
    }
    const std::optional<CFileStatus> status = GetFileStatus(lpszFileName);
    if (!status || (bFilesOnly && (status->m_attribute & kFileAttributeDirectory))) {
        return 0;
    }
    ZorvFileStatus record{};
    record.m_ctime = SystemTimeFromFileTime(status->m_ctime);
    record.m_mtime = SystemTimeFromFileTime(status->m_mtime);
    record.m_atime = SystemTimeFromFileTime(status->m_atime);
    // The 64-bit size is split into its high and low 32 bits.
    record.m_sizeHigh = static_cast<std::uint32_t>(status->m_size >> 32);
    record.m_size = static_cast<std::uint32_t>(status->m_size);
    record.m_attribute = status->m_attribute;
    // The name is cut to leave room for a terminator, which the zeroed record supplies. It is
    // stored as given, not made absolute.
    const std::size_t length = std::min(std::strlen(lpszFileName), sizeof record.m_szFullName - 1);
    std::memcpy(record.m_szFullName, lpszFileName, length);
    *pStatus = record;
    return 1;
}
