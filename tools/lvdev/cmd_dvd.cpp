// lvdev dvd PROJECT.lmv OUTDIR [--engine 0|1]: the DVD job on a project file. The project's encoded
// albums, menus and DVD folder go to OUTDIR (its temporary folder), the image to OUTDIR/disc.iso; the
// project file is saved after each encoded album so that the next run reuses it.
#include "cmd_project.h"
#include "commands.h"

#include "production/dvd_job.h"
#include "production/job_control.h"

#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class StderrPrompter : public IDVDJobPrompter {
public:
    void ReportError(const std::string& strText) override { std::fprintf(stderr, "lvdev: %s\n", strText.c_str()); }
};

} // namespace

int RunDvd(const LvdevArgs& args)
{
    const std::string strEngine = args.Value("engine", "0");
    if (strEngine != "0" && strEngine != "1") {
        std::fprintf(stderr, "lvdev dvd: --engine is 0 or 1, not '%s'\n", strEngine.c_str());
        return 2;
    }
    const int nEngine = strEngine[0] - '0';
    const std::string& strProject = args.positionals[0];
    std::error_code ec;
    fs::create_directories(args.positionals[1], ec);
    const std::string strOut = fs::absolute(args.positionals[1], ec).string();
    // Opened with OUTDIR as its temporary base, the project keeps the temporary folder of its last run
    // (and the files encoded there) only when that folder lies in OUTDIR; otherwise it gets a new one
    // there. Either way the work never goes wherever the project file points.
    CDVDProject project;
    project.Put_strTempFilePathBase(strOut);
    if (!OpenProjectFile(strProject, project))
        return 1;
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

    StderrPrompter prompter;
    DVDJobSettings settings;
    settings.strProjectPath = strProject;
    settings.pMenu = &menu;
    settings.strIsoPath = strOut + "/disc.iso";
    CJobControl& control = TheJobControl();
    control.Begin(0);
    CDVDJob job(project, control, prompter, std::move(settings));
    if (job.DVDJobThread() != 0)
        return 1;
    std::printf("%s\n%s\n", job.GetDVDFolder().c_str(), job.GetIsoPath().c_str());
    return 0;
}
