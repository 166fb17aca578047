// lvdev webalbum PROJECT.lmv OUTDIR [--style N]: the web album job on a project file. Each photo album
// becomes a folder under OUTDIR/WebAlbum in style N (a flat index of the styles beside the program,
// 0 by default); the first album's index page is printed.
#include "cmd_project.h"
#include "commands.h"
#include "job_command.h"
#include "signal_cancel.h"

#include "production/job_control.h"
#include "production/web_album_job.h"
#include "production/web_album_style_list.h"

#include "korrin/dvd_project.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class StderrPrompter : public IWebAlbumPrompter {
public:
    void ShowError(const std::string& strText) override { std::fprintf(stderr, "lvdev: %s\n", strText.c_str()); }
};

bool ParseStyle(const std::string& strText, int& nStyle)
{
    char* pEnd = nullptr;
    const long nValue = std::strtol(strText.c_str(), &pEnd, 10);
    if (strText.empty() || *pEnd != '\0' || nValue < 0 || nValue > 9999)
        return false;
    nStyle = static_cast<int>(nValue);
    return true;
}

} // namespace

int RunWebAlbum(const LvdevArgs& args)
{
    int nStyle = 0;
    if (!ParseStyle(args.Value("style", "0"), nStyle)) {
        std::fprintf(stderr, "lvdev webalbum: --style is a style number from 0 to 9999, not '%s'\n",
                     args.Value("style").c_str());
        return 2;
    }
    CJobControl& control = TheJobControl();
    control.Begin(0);
    CSignalCancel signals(control); // before any other thread starts
    RemoveWhatKilledRunsLeft();
    CDVDProject project;
    if (!OpenProjectFile(args.positionals[0], project, &control))
        return signals.ExitStatus(1);
    CDVDProject::SetGlobalDVDProject(&project);

    CWebAlbumStyleList styles;
    styles.Load();
    if (!styles.Select(nStyle)) {
        std::fprintf(stderr, "lvdev: there is no web album style %d (%d found)\n", nStyle, styles.GetCount());
        return 1;
    }
    std::error_code ec;
    styles.SetOutputFolder(fs::absolute(args.positionals[1], ec).string());

    StderrPrompter prompter;
    CWebAlbumJob job(project, control, styles, prompter);
    const int nResult = job.WebAlbumJobThread();
    for (const std::string& strWarning : job.GetWarnings())
        std::fprintf(stderr, "lvdev: %s\n", strWarning.c_str());
    if (const int nSignal = signals.Finish())
        return 128 + nSignal;
    if (nResult != 0) {
        if (job.GetErrors().empty())
            std::fprintf(stderr, "lvdev: the web album job was cancelled\n");
        return 1;
    }
    std::printf("%s\n", job.GetIndexPath().c_str());
    return 0;
}
