/*
 * Sorts file extensions into photo, audio and video sets and takes the extension out of a path.
 * Each set is a fixed array of dotted extensions that IsOneOf compares without regard to case, so
 * callers pass the extension with its dot, in the form FileExtOf returns it.
 */
#include "organizer/file_types.h"

#include <algorithm>
#include <array>
#include <strings.h>

namespace {

template <size_t N>
bool IsOneOf(std::string_view ext, const std::array<std::string_view, N>& list)
{
    return std::any_of(list.begin(), list.end(), [ext](std::string_view known) {
        // The lengths must match first because strncasecmp compares only ext.size() characters, so
        // ".tif" would otherwise also match ".tiff".
        return ext.size() == known.size() && strncasecmp(ext.data(), known.data(), ext.size()) == 0;
    });
}

} // namespace

bool IsPhotoFileExt(std::string_view ext)
{
    static constexpr std::array<std::string_view, 7> kList{".jpg", ".bmp", ".pcx", ".jpeg", ".tif", ".tiff", ".png"};
    return IsOneOf(ext, kList);
}

bool IsAudioFileExt(std::string_view ext)
{
    static constexpr std::array<std::string_view, 3> kList{".mp3", ".wav", ".wma"};
    return IsOneOf(ext, kList);
}

bool IsVideoFileExt(std::string_view ext)
{
    static constexpr std::array<std::string_view, 12> kList{".avi",  ".mov", ".vob", ".wmv", ".asf",  ".mpg",
                                                            ".mpeg", ".3gp", ".mp4", ".rm",  ".rmvb", ".flv"};
    return IsOneOf(ext, kList);
}

std::string FileExtOf(std::string_view path)
{
    const size_t nSep = path.find_last_of("/\\");
    const size_t nDot = path.find_last_of('.');
    // A dot before the last separator belongs to a folder. For example, "a.b/file" gives an empty
    // string, while "dir/photo.JPG" gives ".JPG".
    if (nDot == std::string_view::npos || (nSep != std::string_view::npos && nDot < nSep))
        return {};
    return std::string(path.substr(nDot));
}
