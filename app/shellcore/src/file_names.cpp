/*
 * Replaces in place each reserved punctuation character, and each character coded 1 to 25, with
 * cReplacement.
 */
#include "shellcore/file_names.h"

#include <string_view>

void SanitizeFileName(std::string& strName, char cReplacement)
{
    constexpr std::string_view kRefused = ":/\\*?\"<>|";
    for (char& c : strName)
        if (kRefused.find(c) != std::string_view::npos || (c >= 1 && c <= 25))
            c = cReplacement;
}
