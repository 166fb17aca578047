/*
 * Lists a folder's entries for the explore bar. Entries are read and sorted by NameOrderLess,
 * dot-names are dropped, and the rest are classified by extension into folders, photos and audio.
 * A ".." entry comes first unless the folder is a root, and its path ends in '/', which is the
 * mark CountExploreItems uses to leave it out. The collectors in folder_collect use the same
 * reading order and photo test, so listing and collecting agree.
 */
#include "organizercore/explore_files.h"

#include "korrin/dvd_image.h"
#include "organizercore/folder_collect.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace fs = std::filesystem;

ExploreItem::~ExploreItem() = default;

namespace {

// Each entry is upper-case and starts with its dot, because MatchesExt upper-cases the candidate
// and needs it to equal a whole entry.
constexpr std::array kPhotoExts{".JPG", ".BMP", ".PCX", ".JPEG", ".TIF", ".TIFF", ".PNG"};
constexpr std::array kAudioExts{".MP3", ".WAV", ".WMA"};
constexpr std::array kVideoExts{".AVI",  ".MOV", ".VOB", ".WMV", ".ASF",  ".MPG",
                                ".MPEG", ".3GP", ".MP4", ".RM",  ".RMVB", ".FLV"};

// A whole entry must match: ".JP" or "." alone is no photo.
template <size_t N>
bool MatchesExt(std::string_view ext, const std::array<const char*, N>& list)
{
    if (ext.empty())
        return false;
    std::string upper(ext);
    // Each char is cast to unsigned char first, so bytes above 127 never reach toupper as negative
    // values.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    // Each std::string is compared with a const char* entry by content, not by pointer.
    return std::find(list.begin(), list.end(), upper) != list.end();
}

bool IsHiddenName(const std::string& name)
{
    return !name.empty() && name[0] == '.';
}

// Names as the platform's file search orders them: by their ASCII capitals, so "a" comes before "_"
// and "B" after "a"; names equal but for case in byte order.
bool NameOrderLess(const std::string& a, const std::string& b)
{
    // Only a to z are raised. Every other byte, including the UTF-8 bytes of accented letters,
    // keeps its value, so "été.jpg" sorts after all ASCII names.
    const auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : int(c); };
    const auto byUpper = [&upper](char x, char y) {
        return upper(static_cast<unsigned char>(x)) < upper(static_cast<unsigned char>(y));
    };
    // The two passes decide less and greater by capitals. Only a tie falls through to byte order,
    // where "A.jpg" (0x41) precedes "a.jpg" (0x61).
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), byUpper))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), byUpper))
        return false;
    return a < b;
}

} // namespace

std::vector<fs::directory_entry> ReadFolderInNameOrder(const fs::path& folder, std::error_code& ec)
{
    std::vector<fs::directory_entry> entries;
    // An error while opening or advancing ends the loop with ec set, and the entries read so far
    // are still sorted and returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
        return NameOrderLess(a.path().filename().string(), b.path().filename().string());
    });
    return entries;
}

bool IsPhotoFileExt(std::string_view ext)
{
    return MatchesExt(ext, kPhotoExts);
}

bool IsAudioFileExt(std::string_view ext)
{
    return MatchesExt(ext, kAudioExts);
}

bool IsVideoFileExt(std::string_view ext)
{
    return MatchesExt(ext, kVideoExts);
}

std::string FileExtension(std::string_view name)
{
    // The extension runs from the last dot on, dot included: "a.b.JPG" gives ".JPG", "x." gives
    // ".", and a name without a dot gives an empty string.
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

bool HasVisibleSubfolders(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // is_directory follows symbolic links, so a link to a folder counts, while a dot-named
        // folder never does. A read error ends the scan with false.
        if (!IsHiddenName(it->path().filename().string()) && it->is_directory(ec))
            return true;
    }
    return false;
}

std::vector<ExploreEntry> ListExploreFolder(const fs::path& folder)
{
    std::vector<ExploreEntry> entries;
    std::error_code ec;
    const std::vector<fs::directory_entry> found = ReadFolderInNameOrder(folder, ec);
    // A folder that cannot be opened gives an empty list, without even the parent entry. A folder
    // whose read failed partway is still listed with what was read.
    if (ec && found.empty())
        return entries;
    const fs::path normal = folder.lexically_normal();
    // lexically_normal keeps a trailing separator as an empty filename. Dropping it makes
    // "/home/me/x/" and "/home/me/x" both give the parent "/home/me/".
    const fs::path trimmed = normal.has_filename() ? normal : normal.parent_path();
    // A root such as "/" gets no parent entry.
    if (trimmed != trimmed.root_path()) {
        std::string parent = trimmed.parent_path().string();
        // The trailing '/' marks the parent entry for CountExploreItems. A parent that is the root
        // itself already ends in one.
        if (parent.empty() || parent.back() != '/')
            parent += '/';
        entries.push_back({"..", ExploreFolder, parent, true, {}});
    }
    for (const fs::directory_entry& entry : found) {
        const std::string name = entry.path().filename().string();
        if (IsHiddenName(name))
            continue;
        std::error_code typeError;
        // Folders are checked before extensions, so a folder named "trip.jpg" is listed as a
        // folder. When the type cannot be read, the entry falls through to the extension tests.
        if (entry.is_directory(typeError)) {
            entries.push_back({name, ExploreFolder, entry.path().string(), false, entry});
            continue;
        }
        const std::string ext = FileExtension(name);
        // Video files and files with any other extension are left out of the listing.
        if (IsPhotoFileExt(ext))
            entries.push_back({name, ExplorePhoto, entry.path().string(), false, entry});
        else if (IsAudioFileExt(ext))
            entries.push_back({name, ExploreAudio, entry.path().string(), false, entry});
    }
    return entries;
}

ExploreCounts CountExploreItems(const std::vector<const ExploreItem*>& items, bool bLeaveOutParent)
{
    ExploreCounts counts;
    for (const ExploreItem* pItem : items) {
        switch (pItem->kind) {
        case ExplorePhoto: ++counts.nPhotos; break;
        case ExploreAudio: ++counts.nAudios; break;
        case ExploreVideo: ++counts.nVideos; break;
        // With bLeaveOutParent set, any folder item whose path ends in '/' is skipped, not only a
        // ".." entry.
        case ExploreFolder:
            // The parent entry's path ends in a separator.
            if (!bLeaveOutParent || pItem->strPath.empty() || pItem->strPath.back() != '/')
                ++counts.nFolders;
            break;
        }
    }
    return counts;
}

std::string ExploreDropAlbumName(const std::string& strFirstPath, bool bOneFolder)
{
    // A single folder names the album after itself: "/home/me/Holidays/" gives "Holidays".
    if (bOneFolder)
        return FolderAlbumName(strFirstPath);
    std::string path = strFirstPath;
    // One trailing separator is dropped, so a folder entry such as "/Pics/2009/Sub/" names its
    // container rather than itself.
    if (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    const size_t nSep = path.find_last_of("/\\");
    // The album is named after the folder holding the first entry: "/Pics/2009/a.jpg" gives
    // "2009". For "/a.jpg" that folder name is empty, so the album name is empty too.
    return nSep == std::string::npos ? std::string() : FolderAlbumName(path.substr(0, nSep));
}
