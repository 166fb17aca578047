// Reading INI files the way the program's language files, "language_lookup.ini", "version.ini" and
// "artclip.ini" were always read: section and key names compare without regard to ASCII case, the
// first section and the first key of a name win, names and values are trimmed, one pair of quotes
// around a value is dropped, a UTF-8 byte order mark is skipped and a value keeps at most 8191
// characters. Lines that are neither a section nor "key=value" are ignored; there are no escapes and
// no continuation lines.
//
// A file is parsed once and kept while its size and modification time stay the same, so that callers
// may read one value at a time as often as they like.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

constexpr size_t kIniMaxValueLength = 8191;

// The value, or `def` when the file, the section or the key is missing.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view def,
                                    const std::filesystem::path& file);

// Forgets every parsed file (tests that rewrite a file within one timestamp tick call it).
void FlushPrivateProfileCache();
