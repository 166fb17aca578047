#include "core/atomic_file.h"

#include "core/unique_fd.h"
#include "core/write_all.h"
#include "last_error.h"

#include <cerrno>
#include <fcntl.h>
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

std::error_code SyncFolder(const fs::path& folder)
{
    const UniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen() || fsync(fd.Get()) != 0)
        return LastErrno();
    return {};
}

} // namespace

std::error_code WriteFileAtomically(const fs::path& path, std::string_view bytes, mode_t mode, ExistingMode existing)
{
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.IsOpen())
        return LastErrno();

    struct stat old {};
    if (existing == ExistingMode::Keep && stat(path.c_str(), &old) == 0)
        mode = old.st_mode & 07777;
    std::error_code error = WriteAndClose(std::move(fd), bytes, mode);
    if (!error && rename(temp.c_str(), path.c_str()) != 0)
        error = LastErrno();
    if (error) {
        unlink(temp.c_str());
        return error;
    }
    return SyncFolder(folder);
}
