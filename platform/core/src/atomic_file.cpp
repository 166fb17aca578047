#include "core/atomic_file.h"

#include "core/unique_fd.h"
#include "core/write_all.h"
#include "last_error.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::error_code WriteAndClose(UniqueFd fd, std::string_view bytes, mode_t mode)
{
    if (std::error_code error = WriteAll(fd.Get(), bytes))
        return error;
    if (fchmod(fd.Get(), mode) != 0 || fsync(fd.Get()) != 0)
        return LastErrno();
    return fd.Close();
}

// The process's file mode mask, read without changing it (umask() can only be read by setting it,
// which would race other threads creating files).
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8) & 0777);
    return 022;
}

// Follows symbolic links from `path` to the file they name, so that saving through a link replaces
// the file it points at rather than the link. Relative links are read against the link's folder.
std::error_code ResolveLinks(fs::path& path)
{
    constexpr int kMaxLinks = 40; // as the kernel's own limit on a path's links
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(path, error);
        if (error || status.type() != fs::file_type::symlink)
            return {};
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return error;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

std::error_code SyncFolder(const fs::path& folder)
{
    const UniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen() || fsync(fd.Get()) != 0)
        return LastErrno();
    return {};
}

} // namespace

std::error_code WriteFileAtomically(const fs::path& pathGiven, std::string_view bytes, mode_t mode,
                                    ExistingMode existing)
{
    fs::path path = pathGiven;
    if (std::error_code error = ResolveLinks(path))
        return error;
    struct stat old {};
    const bool bExists = stat(path.c_str(), &old) == 0;
    // Only a regular file is ever replaced: a device, a pipe or a folder at the path stays as it is.
    if (bExists && !S_ISREG(old.st_mode))
        return std::make_error_code(std::errc::operation_not_supported);

    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.IsOpen())
        return LastErrno();

    if (existing == ExistingMode::Keep && bExists)
        mode = old.st_mode & 07777;
    else
        mode &= ~CurrentUmask();
    std::error_code error = WriteAndClose(std::move(fd), bytes, mode);
    if (!error && rename(temp.c_str(), path.c_str()) != 0)
        error = LastErrno();
    if (error) {
        unlink(temp.c_str());
        return error;
    }
    return SyncFolder(folder);
}
