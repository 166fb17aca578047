// The texts of the shell's report dialogs, built without any window. Every line ends with CR LF.
#pragma once

#include "korrin/album_base.h"
#include "korrin/break_link_info.h"

#include <filesystem>
#include <string>
#include <vector>

class CDVDProject;

// Empty albums and missing files before output: the headings of strings 220 and 222, an album line
// (221, 223) with each album's 1-based position in the project, and a line (224) for each missing
// file, numbered by the photo's 1-based position in its album or 0 for any other file. A null array
// leaves its part out. Photos whose files cannot be read follow under their own heading, when any.
std::string FormatErrorReport(const CDVDProject& project, const CDVDAlbumArray* pEmptyAlbums,
                              CAlbumBreakLinkInfoArray* pBrokenLinks);
// Each path and a line break.
std::string FormatMissingFilesList(const std::vector<std::string>& paths);
// The translators of the given language files of the "Lang" folder: a line break, then for each file
// its "language", " translation version ", its "version", " : ", its "translator" and two line breaks
// (keys of section "General"; a missing one is left out).
std::string FormatTranslationCredits(const std::vector<std::string>& languageFiles,
                                     const std::filesystem::path& langFolder);
