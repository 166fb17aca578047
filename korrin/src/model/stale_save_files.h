// What a save killed part-way leaves behind: the atomic writer's temporary file beside the target,
// "." + name + ".XXXXXX" (six letters or digits). The next save of the same file clears them away.
#pragma once

#include <chrono>
#include <filesystem>
#include <system_error>

// Removes the leftovers of earlier saves of `path` that are regular files untouched for `idle` (a
// save under way in another process keeps writing to its own). Links and anything else under such a
// name are left alone; nothing is followed. Returns the first error met, after trying every entry.
std::error_code RemoveStaleSaveFiles(const std::filesystem::path& path,
                                     std::chrono::seconds idle = std::chrono::seconds(60));
