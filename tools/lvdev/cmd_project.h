// What the subcommands that work on a project file share.
#pragma once

#include <string>

class CDVDAlbumImage;
class CDVDProject;

// Opens the project file into `project`; false, with one line on stderr, when it cannot be read.
// What the open left out is listed on stderr, one line each.
bool OpenProjectFile(const std::string& strPath, CDVDProject& project);
// The photo album at a 0-based index of the project; null when that album is not a photo album or
// there is none.
CDVDAlbumImage* PhotoAlbumAt(const CDVDProject& project, int nAlbum);
