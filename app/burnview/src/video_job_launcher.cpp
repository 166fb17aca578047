/*
 * Holds the start helpers shared by the burn view and other pages. A job view pairs the owning
 * widget with a hint bitmap from the skin, and video or Blu-ray jobs run on the global project
 * with paths and estimates from the start host.
 */
#include "burnview/video_job_launcher.h"

#include "burnview/job_start_host.h"

#include "jobdialogs/job_dialog_info.h"
#include "jobdialogs/job_runs.h"

#include "korrin/dvd_project.h"
#include "shellcore/shell_globals.h"
#include "ui/message_event.h"
#include "ui/skin_hint_bitmaps.h"

JobRunView JobViewOf(QWidget* pOwner, const CMinorSkin& skin, int nHintSlot)
{
    // The hint bitmap is looked up in the given skin by slot number.
    return {pOwner, CSkinHintBitmaps(&skin).GetHintBitmap(nHintSlot)};
}

// Does nothing without a global project. The menu's frame count is passed as zero, so only the
// estimated output size reaches the job's figures.
void RunProjectVideoJob(IJobStartHost& host, const CMinorSkin& skin, QWidget* pOwner, bool bBluray)
{
    CDVDProject* pProject = CDVDProject::GetGlobalDVDProject();
    if (!pProject)
        return;
    VideoJobSettings settings;
    settings.strProjectPath = host.GetProjectPath();
    settings.pPhotoCache = &GetPhotoCache();
    settings.bBluray = bBluray;
    const JobDialogInfo info = GetJobDialogInfo(*pProject, 0, host.GetEstimatedOutputMB());
    RunVideoJobDialog(*pProject, std::move(settings), info, ui::WindowHandle(pOwner),
                      JobViewOf(pOwner, skin, kVideoJobHintSlot));
}

void CVideoJobLauncher::ShowInvalidObjects(CDVDAlbumArray& emptyAlbums, CAlbumBreakLinkInfoArray& report)
{
    // Passes no parent widget to the host for the report of empty albums and broken links.
    m_host.ShowInvalidObjects(nullptr, emptyAlbums, report);
}
