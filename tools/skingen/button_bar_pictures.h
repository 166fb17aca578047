// The four strips of a button bar, "normal.bmp", "highlighted.bmp", "clicked.bmp" and "disabled.bmp": each
// the whole bar with every button in that state. In the flat test skin strip k (in that order) of bar b
// is (0xA0 + k, b, i) as red, green, blue inside button i and (0xA0 + k, b, 0xFF) outside every button.
#pragma once

#include "picture_io.h"
#include "skin_description.h"

#include <filesystem>

namespace skingen {

// Writes the bar's strips into folder (which must exist); false, with a line on stderr, on failure.
bool WriteButtonBarPictures(const ButtonBar& bar, int barIndex, Style style, const std::filesystem::path& folder);

} // namespace skingen
