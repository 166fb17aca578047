// lvdev vcd PROJECT.lmv OUTBASE [--svcd]: the VCD (or SVCD) job on a project file. The image goes to
// OUTBASE.bin with its cue sheet OUTBASE.cue; the encoded albums and menus to OUTBASE.work (the
// project's temporary folder), the job's log to OUTBASE.work/lvdev.log. The stages go to stderr.
#include "cmd_project.h"
#include "commands.h"
#include "job_command.h"
#include "signal_cancel.h"

#include "production/job_control.h"
#include "production/vcd_job.h"

#include "core/log.h"
#include "core/run_folder.h"
#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Shows the job's stage texts on stderr.
LRESULT ShowStage(const CMessage& message)
{
    if (message.nMessage == WM_VCD_JOB_STATUS) {
        const std::string text = FillPlaceholders(LoadLangString(static_cast<uint32_t>(message.wParam)),
                                                  {std::to_string(static_cast<int>(message.lParam))});
        std::fprintf(stderr, "%s\n", text.c_str());
    } else if (message.nMessage == WM_VCD_JOB_MENU_BEGIN) {
        std::fprintf(stderr, "Encoding disc menu....\n");
    }
    return 0;
}

// What a run that stopped early (cut short by a signal, or before its job) leaves of OUTBASE.work:
// the folder goes when all it holds is the run's log and the folder of temporary folders the job left
// empty.
void RemoveUnusedWorkFolder(const fs::path& work)
{
    std::error_code ec;
    fs::remove(work / "Temp", ec); // only when empty
    for (fs::directory_iterator it(work, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() != "lvdev.log")
            return;
    if (ec)
        return;
    TheLog().Close();
    fs::remove(work / "lvdev.log", ec);
    fs::remove(work, ec);
}

} // namespace

int RunVcd(const LvdevArgs& args)
{
    const std::string& strProject = args.positionals[0];
    CJobControl& control = TheJobControl();
    control.Begin(0);
    // Before anything else starts a thread, so that every thread leaves the signals to the watcher.
    CSignalCancel signals(control);
    RemoveWhatKilledRunsLeft();
    std::error_code ec;
    const fs::path outbase = fs::absolute(args.positionals[1], ec);
    const fs::path work = outbase.string() + ".work";
    // A work folder this run makes goes with it when it is killed.
    CRunPathNote madeWork;
    if (fs::create_directories(work, ec))
        madeWork.Note(work, ERunPath::Leftover);
    CDVDProject project;
    project.Put_strTempFilePathBase(work.string());
    if (!OpenProjectFile(strProject, project, &control)) {
        RemoveUnusedWorkFolder(work);
        return signals.ExitStatus(1);
    }
    project.SetOutputDiscFormat(args.Has("svcd") ? 2 : 1);
    CDVDProject::SetGlobalDVDProject(&project);
    CDVDMenu menu;
    if (RefuseVideoAlbumsWithNothingToPlay(project) || !LoadProjectMenu(project, menu)) {
        RemoveUnusedWorkFolder(work);
        return 1;
    }
    if (!TheLog().Open(work / "lvdev.log"))
        std::fprintf(stderr, "lvdev: cannot write the log in %s; the job goes on without it\n", work.c_str());

    CStderrPrompter prompter;
    VcdJobRecord settings;
    settings.strCuePath = outbase.string() + ".cue";
    settings.pMenu = &menu;
    CVCDJob job(project, control, prompter, std::move(settings));
    if (const int nStatus = RunJobCommand(
            control, signals, ShowStage, [&job] { return job.VCDJobThread(); }, [&job] { return job.GetWarnings(); })) {
        if (nStatus > 128)
            RemoveUnusedWorkFolder(work);
        return nStatus;
    }
    std::printf("%s\n%s\n", job.GetCuePath().c_str(), job.GetBinPath().c_str());
    return 0;
}
