// Photos of folders handed to albums: one folder (optionally with its subfolders) into one album, or
// each folder of a list into an album of its own, named after it. Links are followed, but a folder
// already met in the walk (the same device and inode) is not walked again, so a link loop ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Called for each photo, in name order within each folder; returns nothing, the caller's album
// takes it. Asked before each entry: true ends the walk.
using CollectPhoto = std::function<void(const std::string& strPhoto)>;
using CollectCancelled = std::function<bool()>;

// The last path component, a trailing separator ignored.
std::string FolderAlbumName(const std::string& strFolder);

// The folder's photos, each subfolder's at the point the walk meets it. False when cancelled.
bool CollectFolderPhotos(const std::string& strFolder, bool bSubfolders, const CollectPhoto& fnAdd,
                         const CollectCancelled& fnCancelled);

// For each folder, in order: fnStartAlbum with its name, then its own photos (no subfolders) through
// fnAdd; the caller makes the album with the first photo, so a folder without photos makes none. A
// cancel ends the batch. False when cancelled.
bool BatchCollectFolders(const std::vector<std::string>& folders,
                         const std::function<void(const std::string& strAlbumName)>& fnStartAlbum,
                         const CollectPhoto& fnAdd, const CollectCancelled& fnCancelled);
