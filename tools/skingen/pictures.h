// Pictures drawn from their description (skin_description.h): the misc bitmaps, hint backgrounds,
// output-format pictures, album list rows and the resource library's bitmaps. In the flat test skin
// picture j of a list is (red, 0, j) as red, green, blue, with red naming the list; a flat arrow is four
// bands, the grey tones 0x808080, 0xC0C0C0, 0xDFDFDF and then (red, 0, j), so that a test sees how the
// program maps the grey tones.
#pragma once

#include "picture_io.h"
#include "skin_description.h"

#include <filesystem>
#include <vector>

namespace skingen {

// Writes each picture under its file name into folder (which must exist); false, with a line on stderr,
// on failure.
bool WritePictures(const std::vector<Picture>& pictures, int red, Style style, const std::filesystem::path& folder);

} // namespace skingen
