// What the explore bar lists: the file-type tests by extension, a folder's entries (subfolders, photos
// and audio files, the parent entry), and the counts by kind that the album editor reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

class CDVDImage;

enum ExploreItemKind : int32_t {
    ExplorePhoto = 0,
    ExploreAudio = 1,
    ExploreFolder = 2,
    ExploreVideo = 3,
};

// The data of one entry of the explore bar's list: a photo object without album, or a path.
struct ExploreItem {
    ExploreItemKind kind = ExploreFolder;
    std::unique_ptr<CDVDImage> pPhoto; // kind 0
    std::string strPath;               // the other kinds; the parent entry's ends in a separator
    ~ExploreItem();
};

// Each takes an extension with its dot and matches one entry of its list without regard to case; the
// empty extension never matches.
bool IsPhotoFileExt(std::string_view ext);
bool IsAudioFileExt(std::string_view ext);
bool IsVideoFileExt(std::string_view ext);
// The text from the last "." of the name, the dot included; empty without one.
std::string FileExtension(std::string_view name);
// Whether the folder holds a folder whose name does not start with ".".
bool HasVisibleSubfolders(const std::filesystem::path& folder);

// The folder's entries in name order, as the platform's file search returns them: compared by their
// ASCII capitals, names equal but for case in byte order. ec tells why the reading stopped; the entries
// read until then are kept.
std::vector<std::filesystem::directory_entry> ReadFolderInNameOrder(const std::filesystem::path& folder,
                                                                    std::error_code& ec);

// One entry of a folder as the explore bar lists it.
struct ExploreEntry {
    std::string strName;
    ExploreItemKind kind = ExploreFolder;
    std::string strPath;
    bool bParent = false;
    std::filesystem::directory_entry entry; // not for the parent entry
};
// The parent entry (unless the folder is the root), then the subfolders, photos and audio files in
// name order; names starting with "." are hidden. Empty when the folder cannot be read.
std::vector<ExploreEntry> ListExploreFolder(const std::filesystem::path& folder);

// The name of the album a drop of the bar's selection makes: the folder's own name when the one entry
// dropped is a folder, else the name of the folder that holds the first entry (strFirstPath).
std::string ExploreDropAlbumName(const std::string& strFirstPath, bool bOneFolder);

struct ExploreCounts {
    int nPhotos = 0, nAudios = 0, nFolders = 0, nVideos = 0;
    bool operator==(const ExploreCounts&) const = default;
};
// Counts entries by kind. With bLeaveOutParent, the parent entry is not a folder of the list.
ExploreCounts CountExploreItems(const std::vector<const ExploreItem*>& items, bool bLeaveOutParent);
