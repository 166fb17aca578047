// The system's TrueType font files, and copies of one that draw some letters with the glyphs of others.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Every ".ttf" file (any case) fontconfig knows, sorted, each once.
std::vector<std::string> ListFontFiles();

// The family and style of the font in a file ("DejaVu Sans Bold"); empty when it cannot be read.
std::string FontFaceName(const std::string& strFile);

// Writes to strCopy the TrueType (or OpenType) font of strFont with one Unicode map in which each
// alias's first code point draws the glyph of its second; every other letter draws as in the font.
// False, with the reason, when the font cannot be read, has no Unicode map, lacks a letter aliased to,
// or the copy cannot be written.
bool WriteFontWithAliases(const std::string& strFont, const std::string& strCopy,
                          const std::vector<std::pair<char32_t, char32_t>>& aliases, std::string& strError);
