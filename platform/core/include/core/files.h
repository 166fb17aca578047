// Files and folders: the pieces of the Windows kernel's file interface that the program relies on,
// over POSIX and std::filesystem. Paths are UTF-8; times are Windows FILETIME values so that stored
// projects and caches keep comparing the numbers they always held.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

// A Windows FILETIME as one number: 100-ns ticks since 1601-01-01 00:00 UTC. Callers that store the
// two 32-bit halves take them with FileTimeLow and FileTimeHigh.
using FileTime = uint64_t;

constexpr uint32_t FileTimeLow(FileTime ft)
{
    return static_cast<uint32_t>(ft);
}
constexpr uint32_t FileTimeHigh(FileTime ft)
{
    return static_cast<uint32_t>(ft >> 32);
}

// Unix time (seconds and nanoseconds since 1970-01-01 UTC) to FILETIME and back. Times before 1601
// clamp to 0; the nanoseconds below 100 are dropped.
FileTime FileTimeFromUnix(int64_t nSeconds, uint32_t nNanoseconds = 0);
// Whole seconds, rounded down.
int64_t UnixSecondsFromFileTime(FileTime ft);

// The broken-down UTC time of the Windows SYSTEMTIME record, field for field.
struct SystemTime {
    uint16_t wYear = 1601;
    uint16_t wMonth = 1;     // 1..12
    uint16_t wDayOfWeek = 1; // 0 = Sunday
    uint16_t wDay = 1;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};

SystemTime SystemTimeFromFileTime(FileTime ft);
// Empty for a date that does not exist or lies before 1601 or after 30827 (the FILETIME range). The
// day of the week is not read.
std::optional<FileTime> FileTimeFromSystemTime(const SystemTime& st);

// Attribute bits with the Windows values.
enum : uint32_t {
    kFileAttributeReadOnly = 0x01, // the owner's write permission is off
    kFileAttributeDirectory = 0x10,
};

// What a file-status query reports. Symbolic links are followed, as a Windows path is.
struct CFileStatus {
    uint64_t m_size = 0;      // bytes; 0 for a folder
    FileTime m_ctime = 0;     // creation: the birth time where the file system keeps one, else m_mtime
    FileTime m_mtime = 0;     // last write
    FileTime m_atime = 0;     // last access
    uint32_t m_attribute = 0; // kFileAttribute* bits
};

// Empty when the path does not exist or cannot be examined.
std::optional<CFileStatus> GetFileStatus(const std::filesystem::path& path);

// The size of a file in bytes; 0 when it does not exist or cannot be examined, which the jobs treat as
// "no output".
uint64_t FileSize(const std::filesystem::path& path);

// Creates the folder and every missing parent. Succeeds when the folder already exists; fails when
// some part of the path exists and is not a folder.
std::error_code CreateAllDirectories(const std::filesystem::path& path);

// Removes a file or a folder with everything in it. Symbolic links are removed themselves; what they
// point to is never entered or touched, even when a link appears while the removal runs. A path that
// does not exist is no error.
std::error_code RemoveTree(const std::filesystem::path& path);
// The same for a path taken from the folder open as dirFd (AT_FDCWD: the working folder).
std::error_code RemoveTreeAt(int dirFd, const std::filesystem::path& path);

// Creates the folder (its parent must exist) with mode 0700, or accepts an existing one, and checks
// that it is a real folder owned by us that no one else may enter; a looser mode of our own folder is
// tightened. Anything else (a link, another owner) is refused with EPERM.
std::error_code MakePrivateFolder(const std::filesystem::path& path);

// The folder of the running program (from /proc/self/exe), without a trailing separator; the data
// folders sit beside it. "." when the program's path cannot be read.
std::filesystem::path GetExeFilePath();

// The user's home folder: $HOME, else the user database's, else "/".
std::filesystem::path GetHomeFolder();

// $XDG_CACHE_HOME/Lumivane, else ~/.cache/Lumivane. Not created here.
std::filesystem::path GetTempBaseFolder();

// $LUMIVANE_CONFIG_DIR when set (tests move the settings there), else $XDG_CONFIG_HOME/Lumivane,
// else ~/.config/Lumivane. Not created here.
std::filesystem::path GetConfigFolder();

// Whether a runtime folder variable's value can hold what this user's processes make there: an absolute
// path of a folder that is there, is this user's and that this user may write in. A relative one, one
// whose folder is gone (a login's, ended with it), another user's (what su leaves) or one this user may
// not write in is as good as none: the folders made from it would fail for a folder the user never named.
bool IsUsableRuntimeDir(const char* pszRuntimeDir);

// The per-user folder for locks and the single-instance socket: $XDG_RUNTIME_DIR/lumivane, or, without
// a usable XDG_RUNTIME_DIR, /tmp/lumivane-<uid>; made private (MakePrivateFolder) on every call.
std::error_code GetUserRuntimeFolder(std::filesystem::path& folder);
// Where that folder is, without making it.
std::filesystem::path UserRuntimeFolderPath();
