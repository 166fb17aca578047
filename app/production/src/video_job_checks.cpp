#include "production/video_job_checks.h"

#include "korrin/album_movie.h"
#include "korrin/timeline_project.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

std::string CheckVideoFileNameFits(const std::string& strPath, std::size_t nWritingSuffix,
                                   const std::string& strAlbumName)
{
    const fs::path path(strPath);
    const long nFolderMax = ::pathconf(path.parent_path().c_str(), _PC_NAME_MAX);
    const std::size_t nMax = nFolderMax > 0 ? static_cast<std::size_t>(nFolderMax) : NAME_MAX;
    const std::size_t nName = path.filename().string().size();
    if (nName + nWritingSuffix <= nMax)
        return {};
    const std::size_t nTaken = nMax > nWritingSuffix ? nMax - nWritingSuffix : 0;
    return "The album \"" + strAlbumName + "\" cannot become a video file in " + path.parent_path().string() +
           ": its file name would be " + std::to_string(nName) + " bytes long, and that folder takes at most " +
           std::to_string(nTaken) + ". Give the album or the project a shorter name.";
}

std::string CheckVideoAlbumHasAPicture(CDVDAlbumMovie& album, double dFramesPerSecond)
{
    // The clips placed as the encode places them: a transition overlaps them.
    CTimelineProject timeline;
    album.AddStaffToTimeline(timeline, 0, 0);
    uint32_t dwMs = 0;
    timeline.GetCurrentTimelinePosition(dwMs);
    if (dwMs * dFramesPerSecond >= 1000)
        return {};
    char szRate[32];
    std::snprintf(szRate, sizeof szRate, "%g", dFramesPerSecond);
    return "The album \"" + album.Get_strAlbumName() + "\" lasts " + std::to_string(dwMs) +
           " ms, less than one picture at " + szRate + " frames a second: its clips are too short to make a video of.";
}
