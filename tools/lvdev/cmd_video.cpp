// lvdev video PROJECT.lmv OUTDIR [--profile N] [--bluray]: the video-file job on a project file. Each
// album becomes a video file in OUTDIR (in the profile group's folder there); with --bluray the albums
// are joined into a Blu-ray folder in the project's temporary folder in OUTDIR. The job's log goes to
// OUTDIR/lvdev.log, the albums being encoded to stderr.
#include "cmd_project.h"
#include "commands.h"
#include "job_command.h"
#include "signal_cancel.h"

#include "production/job_control.h"
#include "production/video_job.h"

#include "core/log.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

LRESULT ShowAlbum(const CMessage& message)
{
    if (message.nMessage == WM_JOB_ALBUM) {
        const std::string text =
            FillPlaceholders(LoadLangString(IDS_VIDEO_ENCODING_ALBUM), {std::to_string(message.wParam + 1)});
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    return 0;
}

// Profile 0 is the built-in MPEG-1 movie; 1 and up count the profiles beside the program in the order
// listed, which are the built-in MPEG-4 movie alone when there are none. False, with one line on
// stderr, for a number beyond them.
bool ChooseProfile(const std::string& strNumber)
{
    char* pEnd = nullptr;
    const long nProfile = std::strtol(strNumber.c_str(), &pEnd, 10);
    if (strNumber.empty() || *pEnd != '\0' || nProfile < 0) {
        std::fprintf(stderr, "lvdev video: --profile wants a number from 0, not '%s'\n", strNumber.c_str());
        return false;
    }
    CAVOutputProfileManager& manager = GetAVOutputProfileManager();
    manager.InitProfileManager(nProfile == 0);
    long nLeft = nProfile == 0 ? 0 : nProfile - 1;
    for (int g = 0; g < manager.Get_nProfileGroupCount(); ++g) {
        CAVOutputProfileGroup* pGroup = manager.Get_pProfileGroupArray(g);
        if (nLeft >= pGroup->Get_nProfileCount()) {
            nLeft -= pGroup->Get_nProfileCount();
            continue;
        }
        CAVOutputProfile* pProfile = pGroup->Get_pProfileArray(static_cast<int>(nLeft));
        manager.Set_pActiveProfileGroup(pGroup);
        pGroup->Set_pActiveAVOutputProfile(pProfile);
        pProfile->Reset(); // the profile's values become the ones the job reads
        return true;
    }
    std::fprintf(stderr, "lvdev video: there is no profile %ld\n", nProfile);
    return false;
}

} // namespace

int RunVideo(const LvdevArgs& args)
{
    const std::string& strProject = args.positionals[0];
    const bool bBluray = args.Has("bluray");
    CJobControl& control = TheJobControl();
    control.Begin(0);
    // Before anything else starts a thread, so that every thread leaves the signals to the watcher.
    CSignalCancel signals(control);
    RemoveWhatKilledRunsLeft();
    std::error_code ec;
    fs::create_directories(args.positionals[1], ec);
    const std::string strOut = fs::absolute(args.positionals[1], ec).string();
    if (!bBluray) {
        if (!ChooseProfile(args.Value("profile", "0")))
            return 2;
        GetAVOutputProfileManager().Set_strOutputPath(strOut);
    }
    // The project's temporary folder (the Blu-ray job's work) lies in OUTDIR, whatever the file says.
    CDVDProject project;
    project.Put_strTempFilePathBase(strOut);
    if (!OpenProjectFile(strProject, project, &control))
        return signals.ExitStatus(1);
    if (RefuseVideoAlbumsWithNothingToPlay(project))
        return 1;
    CAVOutputProfileBlueRay bluray;
    project.Set_pProfileBlueRay(&bluray);
    CDVDProject::SetGlobalDVDProject(&project);
    const fs::path log = fs::path(strOut) / "lvdev.log";
    if (!TheLog().Open(log))
        std::fprintf(stderr, "lvdev: cannot write the log %s; the job goes on without it\n", log.c_str());

    CStderrPrompter prompter;
    VideoJobSettings settings;
    settings.strProjectPath = strProject;
    settings.bBluray = bBluray;
    CVideoJob job(project, control, prompter, std::move(settings));
    if (const int nStatus = RunJobCommand(
            control, signals, ShowAlbum, [&job] { return job.VideoJobThread(); }, [&job] { return job.GetWarnings(); }))
        return nStatus;
    for (const std::string& strFile : job.GetOutputFiles())
        std::printf("%s\n", strFile.c_str());
    if (bBluray)
        std::printf("%s\n", job.GetBlurayFolder().c_str());
    return 0;
}
