// lvdev resave IN.lmv OUT.lmv [--accept-losses]: open a project file and save it again. When the open
// left things out, IN is written over only with --accept-losses.
#include "commands.h"
#include "cmd_project.h"

#include "korrin/dvd_project.h"

#include <cstdio>

int RunResave(const LvdevArgs& args)
{
    CDVDProject project;
    if (!OpenProjectFile(args.positionals[0], project))
        return 1;
    if (!AgreeToSaveOver(project, args.positionals[1], args.Has(kAcceptLosses)))
        return 1;
    if (!project.SaveToFile(args.positionals[1])) {
        std::fprintf(stderr, "lvdev: cannot write %s\n", args.positionals[1].c_str());
        return 1;
    }
    return 0;
}
