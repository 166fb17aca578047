// lvdev dvd PROJECT.lmv OUTDIR [--engine 0|1] [--burn DRIVE] [--accept-losses]: the DVD job on a
// project file. The project's encoded albums, menus and DVD folder go to OUTDIR (its temporary folder),
// the image to OUTDIR/disc.iso, or with --burn onto the disc in DRIVE (a drive address, or stdio:FILE)
// through the recorder engine; the project file is saved after each encoded album so that the next run reuses it,
// unless opening it left things out and --accept-losses was not given.
#include "cmd_project.h"
#include "commands.h"
#include "signal_cancel.h"

#include "burn/burn_engine.h"
#include "production/dvd_job.h"
#include "production/job_control.h"

#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class StderrPrompter : public IDVDJobPrompter {
public:
    void ReportError(const std::string& strText) override { std::fprintf(stderr, "lvdev: %s\n", strText.c_str()); }
};

// Takes "--burn DRIVE" out of the arguments; the drive's address, or empty when the option is not there.
std::string TakeBurnDrive(int& argc, char** argv)
{
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--burn") != 0)
            continue;
        std::string strDrive = argv[i + 1];
        for (int j = i; j + 2 < argc; ++j)
            argv[j] = argv[j + 2];
        argc -= 2;
        return strDrive;
    }
    return {};
}

} // namespace

int RunDvd(int argc, char** argv)
{
    const bool bAccept = TakeFlag(argc, argv, kAcceptLosses);
    const std::string strBurnDrive = TakeBurnDrive(argc, argv);
    // The drive is the engine's only recorder beside the real ones: named to it as a pseudo-drive (while
    // no other thread runs), it comes last in its list.
    if (!strBurnDrive.empty())
        setenv(kPseudoDrivesVariable, strBurnDrive.c_str(), 1);
    int nEngine = 0;
    if (argc == 4 && std::strcmp(argv[2], "--engine") == 0 &&
        (std::strcmp(argv[3], "0") == 0 || std::strcmp(argv[3], "1") == 0))
        nEngine = argv[3][0] - '0';
    else if (argc != 2) {
        std::fprintf(stderr, "usage: lvdev dvd PROJECT.lmv OUTDIR [--engine 0|1] [--burn DRIVE] [%s]\n", kAcceptLosses);
        return 2;
    }
    // Before anything else starts a thread, so that every thread leaves the signals to the watcher.
    CJobControl& control = TheJobControl();
    control.Begin(0);
    CSignalCancel signals(control);
    std::error_code ec;
    fs::create_directories(argv[1], ec);
    const std::string strOut = fs::absolute(argv[1], ec).string();
    // Opened with OUTDIR as its temporary base, the project keeps the temporary folder of its last run
    // (and the files encoded there) only when that folder lies in OUTDIR; otherwise it gets a new one
    // there. Either way the work never goes wherever the project file points.
    CDVDProject project;
    project.Put_strTempFilePathBase(strOut);
    if (!OpenProjectFile(argv[0], project))
        return 1;
    // Without the user's word the job runs on what could be read and leaves the file as it is.
    AgreeToSaveOver(project, argv[0], bAccept);
    CDVDProject::SetEmVideoEncodeEngine(nEngine);
    CDVDProject::SetGlobalDVDProject(&project);

    CDVDMenu menu;
    if (project.GetOptionsData()->optDiskMenuData.bUseDVDMenu) {
        std::string strTemplate = project.GetMenuTemplateName();
        if (strTemplate.empty())
            strTemplate = CDVDProject::GetDefaultDVDMenuTemplate();
        const fs::path path = fs::path(CDVDProject::GetExeFilePath()) / "template" / strTemplate;
        if (strTemplate.empty() || !fs::is_regular_file(path, ec)) {
            std::fprintf(stderr, "lvdev: the menu template %s does not exist\n", path.c_str());
            return 1;
        }
        menu.SetProject(&project);
        menu.SetBasePath(path.parent_path().string());
        menu.ChangeTemplate(path.string());
    }

    CBurnEngine engine;
    if (!strBurnDrive.empty()) {
        if (!engine.Initialize(0) || !engine.SetWorkCDBurner(engine.GetCDBurnerCount() - 1)) {
            std::fprintf(stderr, "lvdev: the burning library cannot reach %s\n", strBurnDrive.c_str());
            return 1;
        }
    }

    StderrPrompter prompter;
    DVDJobSettings settings;
    settings.strProjectPath = argv[0];
    settings.pMenu = &menu;
    settings.strIsoPath = strOut + "/disc.iso";
    if (!strBurnDrive.empty()) {
        settings.pBurnEngine = &engine;
        settings.nBrevantaBurningEngine = 1;
    }
    CDVDJob job(project, control, prompter, std::move(settings));
    const int nResult = job.DVDJobThread();
    for (const std::string& strWarning : job.GetWarnings())
        std::fprintf(stderr, "lvdev: %s\n", strWarning.c_str());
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
