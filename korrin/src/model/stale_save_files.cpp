/*
 * Deletes temporary files left by interrupted saves. It scans the target's folder for names of the
 * exact temporary shape and removes the regular files among them whose modification time is older
 * than the idle window. The folder is opened once, and every check and removal goes through that
 * one handle, by name relative to it.
 */
#include "stale_save_files.h"

#include <cctype>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// Whether `strName` is a leftover of a save of the file named `strTarget` (both names without folder).
bool IsStaleSaveFileName(const std::string& strName, const std::string& strTarget)
{
    // For the target "a.xml" the prefix is ".a.xml.", and a match is that prefix plus six letters
    // or digits, 13 characters in all; a seventh character, or a dot among the six, fails.
    constexpr size_t kRandom = 6;
    const std::string strPrefix = "." + strTarget + ".";
    if (strName.size() != strPrefix.size() + kRandom || strName.compare(0, strPrefix.size(), strPrefix) != 0)
        return false;
    for (size_t i = strPrefix.size(); i < strName.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(strName[i])))
            return false;
    return true;
}

} // namespace

std::error_code RemoveStaleSaveFiles(const std::filesystem::path& path, std::chrono::seconds idle)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string strTarget = path.filename().string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return LastError();
    // Once fdopendir succeeds, the DIR owns fd and closing the DIR closes fd as well; fd stays
    // usable for fstatat and unlinkat while dir lives. If fdopendir fails, fd still has to be
    // closed here.
    const std::unique_ptr<DIR, DirCloser> dir(::fdopendir(fd));
    if (!dir) {
        const std::error_code error = LastError();
        ::close(fd);
        return error;
    }
    // Files modified after this moment count as too fresh. With idle 60 and now 1000, latest is
    // 940, so a file with mtime 950 is kept and one with mtime 930 is removed.
    const std::time_t latest = std::time(nullptr) - static_cast<std::time_t>(idle.count());
    std::error_code first;
    for (;;) {
        // errno is cleared so that a null result from readdir can tell the end of the folder apart
        // from a read error.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0 && !first)
                first = LastError();
            break;
        }
        if (!IsStaleSaveFileName(entry->d_name, strTarget))
            continue;
        // Looked at and removed relative to the open folder: no link on the way is followed.
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            // ENOENT means the entry vanished in the meantime, for instance because another save
            // finished, so it is not reported.
            if (!first && errno != ENOENT)
                first = LastError();
            continue;
        }
        if (!S_ISREG(info.st_mode) || info.st_mtime > latest)
            continue;
        if (::unlinkat(fd, entry->d_name, 0) != 0 && !first && errno != ENOENT)
            first = LastError();
    }
    return first;
}
