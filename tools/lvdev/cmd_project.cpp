#include "cmd_project.h"

#include "korrin/album_image.h"
#include "korrin/dvd_project.h"

#include <cstdio>
#include <vector>

bool OpenProjectFile(const std::string& strPath, CDVDProject& project)
{
    std::vector<std::string> missing;
    project.OpenFromFile(strPath, missing, false);
    if (project.Get_bLastOpenUnreadable()) {
        std::fprintf(stderr, "lvdev: %s is not a readable project file\n", strPath.c_str());
        return false;
    }
    for (const std::string& strLost : project.GetLastOpenLosses())
        std::fprintf(stderr, "lvdev: %s: left out %s\n", strPath.c_str(), strLost.c_str());
    return true;
}

CDVDAlbumImage* PhotoAlbumAt(const CDVDProject& project, int nAlbum)
{
    const CDVDAlbumArray& albums = project.GetDVDAlbumArray();
    return albums.IsValidIndex(nAlbum) ? dynamic_cast<CDVDAlbumImage*>(albums[nAlbum]) : nullptr;
}
