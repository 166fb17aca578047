/*
 * Finds the first movie album whose clips, laid out on a timeline, last less than one frame at the
 * given rate.
 */
#include "production/video_album_picture.h"

#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "korrin/timeline_project.h"

#include <cstdio>

namespace {

std::string CheckVideoAlbumHasAPicture(CDVDAlbumMovie& album, double dFramesPerSecond)
{
    // The clips placed as the encode places them: a transition overlaps them.
    CTimelineProject timeline;
    album.AddStaffToTimeline(timeline, 0, 0);
    uint32_t dwMs = 0;
    timeline.GetCurrentTimelinePosition(dwMs);
    // The album needs at least one frame: at 30 fps, 33 ms gives 990 and fails, while 34 ms gives
    // 1020 and passes.
    if (dwMs * dFramesPerSecond >= 1000)
        return {};
    char szRate[32];
    std::snprintf(szRate, sizeof szRate, "%g", dFramesPerSecond);
    return "The album \"" + album.Get_strAlbumName() + "\" lasts " + std::to_string(dwMs) +
           " ms, less than one picture at " + szRate + " frames a second: its clips are too short to make a video of.";
}

} // namespace

std::string FindVideoAlbumWithoutAPicture(CDVDProject& project, double dFramesPerSecond)
{
    // Albums that are not movie albums are skipped. The first failing album's message is returned,
    // or empty when every album passes.
    for (CDVDAlbumBase* pAlbum : project.GetDVDAlbumArray())
        if (auto* pVideos = dynamic_cast<CDVDAlbumMovie*>(pAlbum))
            if (std::string strWhy = CheckVideoAlbumHasAPicture(*pVideos, dFramesPerSecond); !strWhy.empty())
                return strWhy;
    return {};
}
