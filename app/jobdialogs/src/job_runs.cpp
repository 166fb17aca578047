/*
 * Runs each kind of production job behind its modal progress dialog. Every entry point builds the
 * dialog, then a CJobPrompter bound to it, then the job that asks through that prompter, and gives
 * the dialog a callable that runs the job's thread function. Run then sets the hint picture,
 * executes the dialog and shows the job's warnings. JobParts is declared before the dialog, so the
 * prompter and job are destroyed after it.
 */
#include "jobdialogs/job_runs.h"

#include "jobdialogs/encode_dlg.h"
#include "jobdialogs/encode_video_dlg.h"
#include "jobdialogs/job_boxes.h"
#include "jobdialogs/web_album_dlg.h"

#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"
#include "production/job_control.h"
#include "production/web_album_job.h"

#include <memory>

namespace {

// The job and the prompter it asks through outlive the dialog, whose end waits for the job's thread.
template <class Job>
struct JobParts {
    std::unique_ptr<CJobPrompter> pPrompter;
    // Declared after the prompter it refers to, so it is destroyed before that prompter.
    std::unique_ptr<Job> pJob;
};

template <class Job>
int Run(CJobDialog& dialog, const JobRunView& view, const JobParts<Job>& parts)
{
    dialog.SetHintPicture(view.hintPicture);
    // Blocks in the dialog's event loop until it closes; the job's warnings are read only after
    // that.
    const int nResult = dialog.exec();
    // The job's thread has ended with the dialog.
    ShowJobWarnings(view.pParent, parts.pJob->GetWarnings());
    return nResult;
}

} // namespace

int RunDvdJobDialog(CDVDProject& project, DVDJobSettings settings, const JobDialogInfo& info, const JobRunView& view)
{
    JobParts<CDVDJob> parts;
    CEncodeDlg dialog(TheJobControl(), info, view.pParent);
    parts.pPrompter = std::make_unique<CJobPrompter>(&dialog);
    parts.pJob = std::make_unique<CDVDJob>(project, TheJobControl(), *parts.pPrompter, std::move(settings));
    // Captures the raw job pointer, which stays valid because parts outlives the dialog that runs
    // the callable.
    dialog.SetJob([pJob = parts.pJob.get()] { return pJob->DVDJobThread(); });
    return Run(dialog, view, parts);
}

int RunVcdJobDialog(CDVDProject& project, VcdJobRecord settings, const JobRunView& view,
                    const ExternalImageBurn& fnBurnImage)
{
    // The encoders' total: two stills a photo on a VCD; the frames and two a menu page on an SVCD.
    const bool bVcd = project.GetOutputDiscFormat() == EDiscFormat::VCD;
    // No menu counts as zero pages.
    const uint64_t nMenuPages = settings.pMenu ? static_cast<uint64_t>(settings.pMenu->GetPageCount()) : 0;
    // For example, a VCD of 30 photos gives 60, and an SVCD of 1500 frames with 3 menu pages gives
    // 1506.
    const uint64_t nTotal = bVcd ? 2 * static_cast<uint64_t>(project.GetTotalImages())
                                 : static_cast<uint64_t>(project.GetTotalFrames()) + 2 * nMenuPages;
    // These values are read before settings is moved into the job below.
    const bool bShutdown = project.GetOptionsData()->optRecorderData.bShutdown != 0;
    const bool bBurnedByJob = settings.pBurnEngine != nullptr;
    JobParts<CVCDJob> parts;
    // The sector total is read through parts on demand, because the job is made only after the
    // dialog; the lambda must not run before then.
    CDlgProgress dialog(
        TheJobControl(), bVcd, nTotal, bShutdown, settings.strCuePath,
        [&parts] { return parts.pJob->GetTotalSectors(); }, view.pParent);
    parts.pPrompter = std::make_unique<CJobPrompter>(&dialog);
    parts.pJob = std::make_unique<CVCDJob>(project, TheJobControl(), *parts.pPrompter, std::move(settings));
    // A burn engine in the settings means the job burns the disc itself.
    if (bBurnedByJob)
        dialog.SetImageBurnedByJob();
    // An empty function leaves the dialog without an external burner.
    if (fnBurnImage)
        dialog.SetExternalImageBurn(fnBurnImage);
    dialog.SetJob([pJob = parts.pJob.get()] { return pJob->VCDJobThread(); });
    return Run(dialog, view, parts);
}

int RunVideoJobDialog(CDVDProject& project, VideoJobSettings settings, const JobDialogInfo& info, HWND hNotifyPage,
                      const JobRunView& view)
{
    JobParts<CVideoJob> parts;
    CEncodeVideoDlg dialog(TheJobControl(), info, settings.bBluray, view.pParent);
    // The page handle is given before the job is set up and started.
    dialog.SetNotifyPage(hNotifyPage);
    parts.pPrompter = std::make_unique<CJobPrompter>(&dialog);
    parts.pJob = std::make_unique<CVideoJob>(project, TheJobControl(), *parts.pPrompter, std::move(settings));
    dialog.SetJob([pJob = parts.pJob.get()] { return pJob->VideoJobThread(); });
    return Run(dialog, view, parts);
}

int RunWebAlbumJobDialog(CDVDProject& project, CWebAlbumStyleList& styles, HWND hOwnerView, const JobRunView& view)
{
    JobParts<CWebAlbumJob> parts;
    // The index path is read through parts when asked for, since the job doesn't exist yet when
    // the dialog is built.
    CWebAlbumDlg dialog(
        TheJobControl(), project.GetAlbumCount(), [&parts] { return parts.pJob->GetIndexPath(); }, view.pParent);
    dialog.SetOwnerView(hOwnerView);
    parts.pPrompter = std::make_unique<CJobPrompter>(&dialog);
    parts.pJob = std::make_unique<CWebAlbumJob>(project, TheJobControl(), styles, *parts.pPrompter);
    dialog.SetJob([pJob = parts.pJob.get()] { return pJob->WebAlbumJobThread(); });
    return Run(dialog, view, parts);
}
