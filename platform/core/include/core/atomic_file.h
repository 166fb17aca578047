// Replacing a file that users keep without ever leaving it half written.
#pragma once

#include <filesystem>
#include <string_view>
#include <sys/types.h>
#include <system_error>

// Whether a file that is replaced keeps the permissions it had.
enum class ExistingMode { Replace, Keep };

// Writes `bytes` to a new file beside `path` (close-on-exec), flushes it to the disk, renames it over
// `path` and flushes the folder, so that the rename lasts too. A symbolic link at `path` is followed:
// the file it names is replaced and the link stays. Anything at the path that is not a regular file
// (a folder, a pipe, a device) is refused with operation_not_supported. The file gets `mode` less the
// process's umask, or with ExistingMode::Keep the mode of the file it replaces where there is one. On
// a failure before the rename the temporary file is removed and `path` is left as it was.
std::error_code WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                                    ExistingMode existing = ExistingMode::Replace);
