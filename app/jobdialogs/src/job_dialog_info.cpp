/*
 * Collects from the project the counts a job dialog shows, together with the menu frames and disc
 * size passed in.
 */
#include "jobdialogs/job_dialog_info.h"

#include "korrin/dvd_project.h"

JobDialogInfo GetJobDialogInfo(CDVDProject& project, uint64_t nMenuFrames, uint64_t nDiscSizeMB)
{
    JobDialogInfo info;
    info.nAlbums = project.GetAlbumCount();
    info.nPhotos = project.GetTotalImages();
    // Converted first so that the sum is done in 64 bits.
    info.nAllFrames = nMenuFrames + static_cast<uint64_t>(project.GetTotalFrames());
    info.nFramesPerSecond = project.Get_nFramesPerSecond();
    info.nDiscSizeMB = nDiscSizeMB;
    info.bShutdown = project.GetOptionsData()->optRecorderData.bShutdown != 0;
    return info;
}
