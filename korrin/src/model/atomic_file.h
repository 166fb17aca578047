// Replacing a file that users keep without ever leaving it half written.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

// Writes `bytes` to a new file beside `path`, flushes it to the disk and renames it over `path`. On
// any failure the temporary file is removed and `path` is left as it was. A new file gets mode 0644,
// a replaced one keeps its mode.
std::error_code WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
