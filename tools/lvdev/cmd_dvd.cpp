// lvdev dvd PROJECT.lmv OUTDIR [--engine 0|1] [--burn DRIVE] [--accept-losses]: the DVD job on a
// project file. The project's encoded albums, menus and DVD folder go to OUTDIR (its temporary folder),
// the image to OUTDIR/disc.iso, or with --burn onto the disc in DRIVE (a drive address, or stdio:FILE)
// through the recorder engine, and the job's log to OUTDIR/lvdev.log; the project file is saved after
// each encoded album so that the next run reuses it, unless opening it left things out and
// --accept-losses was not given. Progress goes to stderr.
#include "cmd_project.h"
#include "commands.h"
#include "dvd_progress.h"
#include "job_command.h"
#include "signal_cancel.h"
#include "terminal_answer.h"

#include "burn/burn_engine.h"
#include "burn/starburn_devices.h"
#include "production/dvd_job.h"
#include "production/job_control.h"

#include "core/log.h"
#include "korrin/album_base.h"
#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class StderrPrompter : public IDVDJobPrompter {
public:
    explicit StderrPrompter(CDvdProgress& progress) : m_progress(progress) {}
    void ReportError(const std::string& strText) override { m_progress.PrintLine("lvdev: " + strText); }
    EBoxAnswer Ask(const BurnQuestion& question) override
    {
        const EBoxAnswer eAnswer = UnattendedAnswer(question);
        m_progress.PrintLine(TerminalAnswerLine(question, eAnswer));
        return eAnswer;
    }

private:
    CDvdProgress& m_progress;
};

std::vector<std::string> AlbumNames(const CDVDProject& project)
{
    std::vector<std::string> names;
    const CDVDAlbumArray& albums = project.GetDVDAlbumArray();
    for (int i = 0; i < albums.GetCount(); ++i)
        names.push_back(albums[i]->Get_strAlbumName());
    return names;
}

// The job's log lies beside its work, where a failure's details can be looked up.
void OpenJobLog(const std::string& strOut)
{
    const fs::path log = fs::path(strOut) / "lvdev.log";
    if (!TheLog().Open(log))
        std::fprintf(stderr, "lvdev: cannot write the log %s; the job goes on without it\n", log.c_str());
}

} // namespace

int RunDvd(const LvdevArgs& args)
{
    const std::string strEngine = args.Value("engine", "0");
    if (strEngine != "0" && strEngine != "1") {
        std::fprintf(stderr, "lvdev dvd: --engine is 0 or 1, not '%s'\n", strEngine.c_str());
        return 2;
    }
    const std::string strBurnDrive = args.Value("burn");
    const int nEngine = strEngine[0] - '0';
    const std::string& strProject = args.positionals[0];
    // Before anything else starts a thread, so that every thread leaves the signals to the watcher.
    CJobControl& control = TheJobControl();
    control.Begin(0);
    CSignalCancel signals(control);
    RemoveWhatKilledRunsLeft();
    std::error_code ec;
    const std::string strOut = fs::absolute(args.positionals[1], ec).string();
    // Opened with OUTDIR as its temporary base, the project keeps the temporary folder of its last run
    // (and the files encoded there) only when that folder lies in OUTDIR; otherwise it gets a new one
    // there. Either way the work never goes wherever the project file points.
    CDVDProject project;
    project.Put_strTempFilePathBase(strOut);
    if (!OpenProjectFile(strProject, project, &control))
        return signals.ExitStatus(1);
    if (RefuseVideoAlbumsWithNothingToPlay(project))
        return 1;
    // Without the user's word the job runs on what could be read and leaves the file as it is.
    AgreeToSaveOver(project, strProject, args.Has(kAcceptLosses));
    CDVDProject::SetEmVideoEncodeEngine(nEngine);
    CDVDProject::SetGlobalDVDProject(&project);
    // A drive on the command line is the target, whatever the project last chose.
    if (!strBurnDrive.empty())
        project.GetOptionsData()->optRecorderData.bOutputBurnDVD = 1;

    CDVDMenu menu;
    if (project.GetOptionsData()->optDiskMenuData.bUseDVDMenu && !LoadProjectMenu(project, menu))
        return 1;

    CBurnEngine engine;
    CBurnerDeviceList devices;
    const bool bIntegrated = args.Has("integrated");
    if (bIntegrated) {
        std::string strError = "no drive was named with --burn";
        const int nIndex = strBurnDrive.empty() ? -1 : devices.Add(strBurnDrive, strError);
        if (nIndex < 0) {
            std::fprintf(stderr, "lvdev: the integrated engine cannot reach the drive: %s\n", strError.c_str());
            return 1;
        }
        devices.Select(nIndex);
    } else if (!strBurnDrive.empty()) {
        if (!engine.Initialize(0) || !engine.SetWorkCDBurner(engine.AddCDBurner(strBurnDrive))) {
            std::fprintf(stderr, "lvdev: the burning library cannot reach %s\n", strBurnDrive.c_str());
            return 1;
        }
    }

    // Made only for a job that runs: a project refused above leaves nothing behind.
    fs::create_directories(strOut, ec);
    OpenJobLog(strOut);
    CDvdProgress progress(AlbumNames(project), menu.GetPageCount(), stderr);
    StderrPrompter prompter(progress);
    DVDJobSettings settings;
    settings.strProjectPath = strProject;
    settings.pMenu = &menu;
    settings.strIsoPath = strOut + "/disc.iso";
    if (bIntegrated) {
        settings.eWriter = EDvdWriter::Integrated;
        settings.pBurnerDeviceList = &devices;
    } else if (!strBurnDrive.empty()) {
        settings.eWriter = EDvdWriter::Recorder;
        settings.pBurnEngine = &engine;
    }
    // Not Begin: a signal that came since the signals were watched must still cancel the job.
    control.m_hNotifyWnd = progress.GetWindow();
    CDVDJob job(project, control, prompter, std::move(settings));
    const int nResult = progress.RunJob(job);
    for (const std::string& strWarning : job.GetWarnings())
        progress.PrintLine("lvdev: " + strWarning);
    if (const int nSignal = signals.Finish())
        return 128 + nSignal;
    if (nResult != 0)
        return 1;
    std::printf("%s\n%s\n", job.GetDVDFolder().c_str(), job.GetIsoPath().c_str());
    // Remembering the encoded albums is part of the job: the disc is there, but the next run redoes them.
    if (!job.GetSaveError().empty()) {
        std::fprintf(stderr, "lvdev: %s\n", job.GetSaveError().c_str());
        return 1;
    }
    return 0;
}
