// The resource library's source: its bitmaps and the Qt resource list from which the build makes
// "Resquill_en.rcc", each bitmap under ":/bitmap/<id>".
#pragma once

#include "picture_io.h"
#include "skin_description.h"

#include <filesystem>

namespace skingen {

// Writes the bitmaps and "resquill.qrc" into folder (which must exist); false, with a line on stderr, on
// failure.
bool WriteResourceList(const SkinDescription& skin, Style style, const std::filesystem::path& folder);

} // namespace skingen
