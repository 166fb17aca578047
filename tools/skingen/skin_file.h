// The skin file that names the generated pictures and gives the bars their geometry.
#pragma once

#include "skin_description.h"

#include <filesystem>

namespace skingen {

// Writes the skin file; false, with a line on stderr, on failure.
bool WriteSkinFile(const SkinDescription& skin, const std::filesystem::path& path);

} // namespace skingen
