/*
 * Replaces a file through a temporary sibling that is written, flushed and renamed over the
 * target, so readers see either the old content or the new.
 */
#include "atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

std::error_code WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // write may take fewer bytes than asked for; the loop continues from where it stopped and
        // retries after a signal interruption.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

} // namespace

std::error_code WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The temporary sits in the target's folder so that rename stays within one filesystem;
    // mkostemp fills in the six X characters.
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return LastError();

    struct stat old {};
    // Only the permission bits are kept (mask 07777).
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    std::error_code error = WriteAll(fd, bytes);
    if (!error && ::fchmod(fd, mode) != 0)
        error = LastError();
    if (!error && ::fsync(fd) != 0)
        error = LastError();
    // close always runs, but its error is kept only when nothing failed before it.
    if (::close(fd) != 0 && !error)
        error = LastError();
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0)
        error = LastError();
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    // The rename itself reaches the disk only with its folder.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}
