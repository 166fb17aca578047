/*
 * Collects photo paths from folders for albums. PhotoWalk visits a folder's entries in name order,
 * passes each photo to the add callback and, when asked, descends into each subfolder where its
 * name falls. Folders already seen in a walk, identified by device and inode, are skipped, which
 * ends link loops. Cancellation is polled before each entry.
 */
#include "organizercore/folder_collect.h"

#include "organizercore/explore_files.h"

#include <set>
#include <sys/stat.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

using FolderId = std::pair<dev_t, ino_t>;

class PhotoWalk {
public:
    // The walk holds references to the callbacks, so it must not outlive them. Each public
    // function builds it as a temporary inside the call.
    PhotoWalk(const CollectPhoto& fnAdd, const CollectCancelled& fnCancelled)
        : m_fnAdd(fnAdd), m_fnCancelled(fnCancelled)
    {}

    // False when cancelled.
    bool Walk(const fs::path& folder, bool bSubfolders)
    {
        struct stat info {};
        // stat follows links, so a link back to a visited folder has that folder's id and is
        // skipped. An unreadable folder is skipped too, and neither case counts as a cancel.
        if (::stat(folder.c_str(), &info) != 0 || !m_visited.insert({info.st_dev, info.st_ino}).second)
            return true;
        std::error_code ec;
        for (const fs::directory_entry& entry : ReadFolderInNameOrder(folder, ec)) {
            // An empty fnCancelled means the walk is never cancelled.
            if (m_fnCancelled && m_fnCancelled())
                return false;
            const std::string name = entry.path().filename().string();
            if (name.empty() || name[0] == '.')
                continue;
            std::error_code typeError;
            if (entry.is_directory(typeError)) {
                if (bSubfolders && !Walk(entry.path(), true))
                    return false;
                continue;
            }
            if (IsPhotoFileExt(FileExtension(name)))
                m_fnAdd(entry.path().string());
        }
        return true;
    }

private:
    const CollectPhoto& m_fnAdd;
    const CollectCancelled& m_fnCancelled;
    // The set lives for one walk, so BatchCollectFolders starts each folder with an empty set.
    std::set<FolderId> m_visited;
};

} // namespace

std::string FolderAlbumName(const std::string& strFolder)
{
    std::string folder = strFolder;
    // Every trailing separator is stripped, but at least one character is kept, so "/" stays as it
    // is and yields an empty name.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    const size_t sep = folder.find_last_of("/\\");
    return sep == std::string::npos ? std::string() : folder.substr(sep + 1);
}

bool CollectFolderPhotos(const std::string& strFolder, bool bSubfolders, const CollectPhoto& fnAdd,
                         const CollectCancelled& fnCancelled)
{
    return PhotoWalk(fnAdd, fnCancelled).Walk(strFolder, bSubfolders);
}

bool BatchCollectFolders(const std::vector<std::string>& folders,
                         const std::function<void(const std::string& strAlbumName)>& fnStartAlbum,
                         const CollectPhoto& fnAdd, const CollectCancelled& fnCancelled)
{
    for (const std::string& folder : folders) {
        // Every folder starts an album before its photos are sought, even a folder that yields
        // none. Subfolders are not walked in a batch.
        fnStartAlbum(FolderAlbumName(folder));
        if (!PhotoWalk(fnAdd, fnCancelled).Walk(folder, false))
            return false;
    }
    return true;
}
