// The pictures of one tab bar: "background.bmp", "%02d-normal.bmp" for each selection, and for each
// selection s and other tab h "%02d-highlight-%02d.bmp" and "%02d-clicked-%02d.bmp" (one-based), the
// hovered or pressed tab alone. In the flat test skin every picture is one colour naming it:
// background 0x101010, normal (0x20, 0x20 + s, 0), highlight (0x40, s, h), clicked (0x80, s, h) as red,
// green, blue with zero-based s and h.
#pragma once

#include "picture_io.h"
#include "skin_description.h"

#include <filesystem>

namespace skingen {

// Writes the bar's pictures into folder (which must exist); false, with a line on stderr, on failure.
bool WriteTabBarPictures(const TabBar& bar, Style style, const std::filesystem::path& folder);

} // namespace skingen
