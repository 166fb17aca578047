/*
 * Opens a folder below a base, making each missing level on the way, and checks that a folder can
 * take a file. OpenFolderBeneath walks the path one name at a time with mkdirat and openat
 * relative to the last folder it opened, refusing "." and ".." and any level that is a link.
 * CheckFolderTakesFiles writes one block to an unnamed temporary file.
 */
#include "core/work_folder.h"
#include "last_error.h"

#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::error_code OpenFolderBeneath(const std::filesystem::path& base, const std::filesystem::path& path, UniqueFd& fd)
{
    fd.Reset();
    // Taken apart as written: a ".." must be refused, not resolved.
    const std::filesystem::path relative = path.is_absolute() ? path.lexically_relative(base) : path;
    if (relative.empty() || relative.is_absolute())
        return std::make_error_code(std::errc::invalid_argument);
    UniqueFd current(open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!current.IsOpen())
        return LastErrno();
    for (const std::filesystem::path& part : relative) {
        const std::string name = part.string();
        if (name.empty())
            continue; // a trailing separator
        std::error_code error;
        if (name == "." || name == "..")
            error = std::make_error_code(std::errc::invalid_argument);
        else if (mkdirat(current.Get(), name.c_str(), 0755) != 0 && errno != EEXIST)
            error = LastErrno();
        if (error)
            return error;
        // O_NOFOLLOW: an existing link, or a file, in place of a level fails here.
        UniqueFd next(openat(current.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.IsOpen())
            return LastErrno();
        current = std::move(next);
    }
    fd = std::move(current);
    return {};
}

std::error_code CheckFolderTakesFiles(const std::filesystem::path& folder)
{
    const UniqueFd fd(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!fd.IsOpen())
        return errno == EOPNOTSUPP || errno == EISDIR ? std::error_code() : LastErrno();
    static const std::array<char, 4096> block{};
    std::error_code error;
    const ssize_t nWritten = write(fd.Get(), block.data(), block.size());
    if (nWritten < 0)
        error = LastErrno();
    else if (static_cast<size_t>(nWritten) < block.size())
        error = std::make_error_code(std::errc::no_space_on_device); // room for part of a block only
    return error;
}
