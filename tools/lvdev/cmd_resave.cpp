// lvdev resave IN.lmv OUT.lmv [--accept-losses]: open a project file and save it again. When the open
// left things out, IN is written over only with --accept-losses.
#include "commands.h"
#include "cmd_project.h"

#include "korrin/dvd_project.h"

#include <cstdio>

int RunResave(int argc, char** argv)
{
    const bool bAccept = TakeFlag(argc, argv, kAcceptLosses);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lvdev resave IN.lmv OUT.lmv [%s]\n", kAcceptLosses);
        return 2;
    }
    CDVDProject project;
    if (!OpenProjectFile(argv[0], project))
        return 1;
    if (!AgreeToSaveOver(project, argv[1], bAccept))
        return 1;
    if (!project.SaveToFile(argv[1])) {
        std::fprintf(stderr, "lvdev: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
