// lvdev webalbum PROJECT.lmv OUTDIR [--style N]: the web album job on a project file. Each photo album
// becomes a folder under OUTDIR/WebAlbum in style N (a flat index of the styles beside the program,
// 0 by default); the first album's index page is printed.
#include "cmd_project.h"
#include "commands.h"

#include "production/job_control.h"
#include "production/web_album_job.h"
#include "production/web_album_style_list.h"

#include "korrin/dvd_project.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class StderrPrompter : public IWebAlbumPrompter {
public:
    void ShowError(const std::string& strText) override { std::fprintf(stderr, "lvdev: %s\n", strText.c_str()); }
};

bool ParseStyle(const char* szText, int& nStyle)
{
    char* pEnd = nullptr;
    const long nValue = std::strtol(szText, &pEnd, 10);
    if (pEnd == szText || *pEnd != '\0' || nValue < 0 || nValue > 9999)
        return false;
    nStyle = static_cast<int>(nValue);
    return true;
}

} // namespace

int RunWebAlbum(int argc, char** argv)
{
    int nStyle = 0;
    if (!(argc == 2 || (argc == 4 && std::strcmp(argv[2], "--style") == 0 && ParseStyle(argv[3], nStyle)))) {
        std::fprintf(stderr, "usage: lvdev webalbum PROJECT.lmv OUTDIR [--style N]\n");
        return 2;
    }
    CDVDProject project;
    if (!OpenProjectFile(argv[0], project))
        return 1;
    CDVDProject::SetGlobalDVDProject(&project);

    CWebAlbumStyleList styles;
    styles.Load();
    if (!styles.Select(nStyle)) {
        std::fprintf(stderr, "lvdev: there is no web album style %d (%d found)\n", nStyle, styles.GetCount());
        return 1;
    }
    std::error_code ec;
    styles.SetOutputFolder(fs::absolute(argv[1], ec).string());

    StderrPrompter prompter;
    CJobControl& control = TheJobControl();
    control.Begin(0);
    CWebAlbumJob job(project, control, styles, prompter);
    if (job.WebAlbumJobThread() != 0) {
        if (job.GetErrors().empty())
            std::fprintf(stderr, "lvdev: the web album job was cancelled\n");
        return 1;
    }
    std::printf("%s\n", job.GetIndexPath().c_str());
    return 0;
}
