// The two file helpers: a file opened with the arguments of the Windows file-open call, and a
// file's status in a fixed 324-byte record. Paths are UTF-8 and taken as they are.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/files.h"

// An open file: a POSIX file descriptor (read, write, fstat and close it as such), or
// ZORV_INVALID_HANDLE_VALUE.
using ZorvHandle = int;
constexpr ZorvHandle ZORV_INVALID_HANDLE_VALUE = -1;

// Access, sharing, creation and flag values of the Windows call.
enum : std::uint32_t {
    ZORV_GENERIC_READ = 0x80000000u,
    ZORV_GENERIC_WRITE = 0x40000000u,

    ZORV_FILE_SHARE_READ = 0x1,
    ZORV_FILE_SHARE_WRITE = 0x2,

    ZORV_CREATE_NEW = 1,    // fails when the file exists
    ZORV_CREATE_ALWAYS = 2, // an existing file is emptied
    ZORV_OPEN_EXISTING = 3,
    ZORV_OPEN_ALWAYS = 4,
    ZORV_TRUNCATE_EXISTING = 5, // needs write access

    ZORV_FILE_ATTRIBUTE_NORMAL = 0x80,
    ZORV_FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000u,
};

// Opens or creates the file as the Windows call would: dwDesiredAccess of ZORV_GENERIC_* bits,
// dwCreationDisposition one of the ZORV_CREATE_* / ZORV_OPEN_* / ZORV_TRUNCATE_EXISTING values, the
// sequential-scan flag passed on as read-ahead advice. A folder is not a file and is refused. POSIX
// files are always shared, so dwShareMode asks for nothing more; the security attributes and the
// template are not used. On failure the result is ZORV_INVALID_HANDLE_VALUE and errno tells why.
// The descriptor is not inherited by child processes.
ZorvHandle Zorv_CreateFile(const char* lpFileName, std::uint32_t dwDesiredAccess, std::uint32_t dwShareMode,
                           const void* lpSecurityAttributes, std::uint32_t dwCreationDisposition,
                           std::uint32_t dwFlagsAndAttributes, ZorvHandle hTemplateFile);

// The status record, laid out byte for byte as callers read it. Times are UTC.
struct ZorvFileStatus {
    SystemTime m_ctime;        // byte 0: creation (the last write where the file system keeps no birth time)
    SystemTime m_mtime;        // byte 16: last write
    SystemTime m_atime;        // byte 32: last access
    std::uint32_t m_sizeHigh;  // byte 48: the size's upper 32 bits
    std::uint32_t m_size;      // byte 52: the size's lower 32 bits; 0 for a folder
    std::uint32_t m_attribute; // byte 56: kFileAttribute* bits of core/files.h
    std::uint32_t m_reserved;  // byte 60: 0
    char m_szFullName[260];    // byte 64: the path as given, cut to 259 bytes, ended by a zero
};
static_assert(sizeof(ZorvFileStatus) == 324);
static_assert(offsetof(ZorvFileStatus, m_mtime) == 16);
static_assert(offsetof(ZorvFileStatus, m_size) == 52);

// Non-zero when the path names an existing file (a folder counts too unless bFilesOnly is set, as it
// is where a project looks for its missing files) whose status could be read; the record is then
// filled. 0 otherwise, the record untouched.
int Zorv_CFileGetStatus(const char* lpszFileName, ZorvFileStatus* pStatus, int bFilesOnly);
