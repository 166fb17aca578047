/*
 * File system helpers: file status in FILETIME form through statx, recursive removal that never
 * follows links, folders private to the effective user, and the per-user home, cache, config and
 * runtime folders. RemoveTreeAt and EmptyFolder work through descriptors and openat, so each step
 * acts on the folder it just opened. Errors come back as std::error_code built from errno by
 * LastErrno. Several path queries fall back to a default instead of failing.
 */
#include "core/files.h"
#include "core/unique_fd.h"
#include "last_error.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

FileTime FromStatx(const struct statx_timestamp& t)
{
    return FileTimeFromUnix(t.tv_sec, t.tv_nsec);
}

// Empties the folder open as dirFd, never following a link.
std::error_code EmptyFolder(UniqueFd dirFd)
{
    // The UniqueFd is released only after fdopendir succeeds; on failure it still closes the
    // descriptor.
    DIR* dir = fdopendir(dirFd.Get());
    if (!dir)
        return LastErrno();
    dirFd.Release(); // the stream owns it now
    // Removal goes on past a failed entry so as much as possible is removed, and the first error
    // met is returned.
    std::error_code firstError;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // Opening with O_NOFOLLOW | O_DIRECTORY either enters a real folder or fails: a link that
        // replaced a folder after readdir is then unlinked as the link it is.
        UniqueFd childFd(openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        std::error_code error;
        if (childFd.IsOpen()) {
            error = EmptyFolder(std::move(childFd));
            if (!error && unlinkat(dirfd(dir), name.c_str(), AT_REMOVEDIR) != 0)
                error = LastErrno();
        } else if (errno == ENOTDIR || errno == ELOOP) {
            // ENOENT means the entry vanished meanwhile, which counts as removed.
            if (unlinkat(dirfd(dir), name.c_str(), 0) != 0 && errno != ENOENT)
                error = LastErrno();
        } else if (errno != ENOENT) {
            error = LastErrno();
        }
        if (error && !firstError)
            firstError = error;
    }
    closedir(dir);
    return firstError;
}

} // namespace

fs::path GetHomeFolder()
{
    // HOME wins, then the password database entry, then / as a last resort.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

namespace {

// An XDG base folder from its variable, which counts only when it holds an absolute path.
fs::path XdgFolder(const char* variable, const char* fallbackBelowHome)
{
    if (const char* value = std::getenv(variable); value && *value == '/')
        return value;
    return GetHomeFolder() / fallbackBelowHome;
}

} // namespace

std::optional<CFileStatus> GetFileStatus(const fs::path& path)
{
    struct statx stx {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
        return std::nullopt;
    CFileStatus status;
    const bool bDirectory = S_ISDIR(stx.stx_mode);
    // Folders always report size 0.
    status.m_size = bDirectory ? 0 : stx.stx_size;
    status.m_mtime = FromStatx(stx.stx_mtime);
    status.m_atime = FromStatx(stx.stx_atime);
    // Birth time is used only when the file system returned it; otherwise creation time falls back
    // to mtime.
    status.m_ctime = (stx.stx_mask & STATX_BTIME) ? FromStatx(stx.stx_btime) : status.m_mtime;
    if (bDirectory)
        status.m_attribute |= kFileAttributeDirectory;
    // Read-only here means the owner lacks write permission; group and other bits are not looked
    // at.
    if (!(stx.stx_mode & S_IWUSR))
        status.m_attribute |= kFileAttributeReadOnly;
    return status;
}

uint64_t FileSize(const fs::path& path)
{
    std::error_code error;
    const uintmax_t nSize = fs::file_size(path, error);
    // Any error, a missing file included, reads as size 0.
    return error ? 0 : nSize;
}

std::error_code CreateAllDirectories(const fs::path& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    // The is_directory check catches a path that already exists but is not a folder; an error from
    // is_directory itself is returned as it is.
    if (!error && !fs::is_directory(path, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    return error;
}

std::error_code RemoveTree(const fs::path& path)
{
    return RemoveTreeAt(AT_FDCWD, path);
}

std::error_code RemoveTreeAt(int dirFd, const fs::path& path)
{
    // A link or non-folder fails this open with ELOOP or ENOTDIR and is then unlinked itself,
    // never the target a link points to; a missing path counts as removed.
    UniqueFd fd(openat(dirFd, path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen()) {
        if (errno == ENOENT)
            return {};
        if (errno != ENOTDIR && errno != ELOOP)
            return LastErrno();
        if (unlinkat(dirFd, path.c_str(), 0) != 0 && errno != ENOENT)
            return LastErrno();
        return {};
    }
    if (std::error_code error = EmptyFolder(std::move(fd)))
        return error;
    if (unlinkat(dirFd, path.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        return LastErrno();
    return {};
}

std::error_code MakePrivateFolder(const fs::path& path)
{
    // An existing path is accepted here and judged below through the descriptor.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return LastErrno();
    // Check what is there through a descriptor, so that the folder we tighten is the one we checked.
    const UniqueFd owner(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const int fd = owner.Get();
    if (fd < 0)
        return errno == ELOOP || errno == ENOTDIR ? std::make_error_code(std::errc::operation_not_permitted)
                                                  : LastErrno();
    std::error_code error;
    struct stat st {};
    if (fstat(fd, &st) != 0)
        error = LastErrno();
    else if (st.st_uid != geteuid())
        error = std::make_error_code(std::errc::operation_not_permitted);
    else if ((st.st_mode & 07777) != 0700 && fchmod(fd, 0700) != 0)
        error = LastErrno();
    return error;
}

fs::path GetExeFilePath()
{
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    // Falls back to the current folder when /proc/self/exe cannot be read.
    return error || !exe.has_parent_path() ? fs::path(".") : exe.parent_path();
}

fs::path GetTempBaseFolder()
{
    return XdgFolder("XDG_CACHE_HOME", ".cache") / "Lumivane";
}

fs::path GetConfigFolder()
{
    if (const char* folder = std::getenv("LUMIVANE_CONFIG_DIR"); folder && *folder)
        return folder;
    return XdgFolder("XDG_CONFIG_HOME", ".config") / "Lumivane";
}

bool IsUsableRuntimeDir(const char* pszRuntimeDir)
{
    struct stat st {};
    // A runtime folder counts only when its path is absolute and it is a folder owned by the
    // effective user with full owner access.
    return pszRuntimeDir && pszRuntimeDir[0] == '/' && stat(pszRuntimeDir, &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == geteuid() && (st.st_mode & S_IRWXU) == S_IRWXU;
}

fs::path UserRuntimeFolderPath()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); IsUsableRuntimeDir(runtime))
        return fs::path(runtime) / "lumivane";
    // The fallback is per effective user, e.g. /tmp/lumivane-1000 for uid 1000;
    // GetUserRuntimeFolder then checks owner and mode through MakePrivateFolder.
    return fs::path("/tmp") / ("lumivane-" + std::to_string(geteuid()));
}

std::error_code GetUserRuntimeFolder(fs::path& folder)
{
    folder = UserRuntimeFolderPath();
    return MakePrivateFolder(folder);
}
