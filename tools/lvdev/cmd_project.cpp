#include "cmd_project.h"

#include "korrin/album_image.h"
#include "korrin/dvd_project.h"

#include <cstdio>
#include <filesystem>
#include <vector>

bool OpenProjectFile(const std::string& strPath, CDVDProject& project)
{
    std::error_code ec;
    if (!std::filesystem::exists(strPath, ec)) {
        std::fprintf(stderr, "lvdev: the project file %s does not exist\n", strPath.c_str());
        return false;
    }
    std::vector<std::string> missing;
    project.OpenFromFile(strPath, missing, false);
    if (project.Get_bLastOpenUnreadable()) {
        std::fprintf(stderr, "lvdev: not a readable project file: %s\n", project.Get_strLastOpenError().c_str());
        return false;
    }
    return true;
}

CDVDAlbumImage* PhotoAlbumAt(const CDVDProject& project, int nAlbum)
{
    const CDVDAlbumArray& albums = project.GetDVDAlbumArray();
    return albums.IsValidIndex(nAlbum) ? dynamic_cast<CDVDAlbumImage*>(albums[nAlbum]) : nullptr;
}
