// Folders that a job works in, below a base folder the user chose: made and entered one name at a time
// without following links, so that a link or a ".." in a stored path cannot send the work, or the
// removal of old work, anywhere else.
#pragma once

#include "core/unique_fd.h"

#include <filesystem>
#include <system_error>

// Opens the folder `path` below `base` (an absolute path, or one relative to base), making each missing
// folder on the way (mode 0755). `base` is taken as it is; below it every name must be a plain name
// (not "." or "..": invalid_argument, as for a path outside base or base itself) and a real
// folder, not a link (ENOTDIR). On success fd holds the folder open (read-only, close-on-exec).
std::error_code OpenFolderBeneath(const std::filesystem::path& base, const std::filesystem::path& path, UniqueFd& fd);

// Whether a file can be written in the folder now: an unnamed file is made there and one block written
// to it, then dropped. The first failure (EROFS, EACCES, ENOSPC, EDQUOT, ...), or none; none too where
// the file system cannot make unnamed files, as nothing can then be told.
std::error_code CheckFolderTakesFiles(const std::filesystem::path& folder);
