// lvdev resave IN.lmv OUT.lmv: open a project file and save it again.
#include "commands.h"

#include "korrin/dvd_project.h"

#include <cstdio>
#include <string>
#include <vector>

int RunResave(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: lvdev resave IN.lmv OUT.lmv\n");
        return 2;
    }
    CDVDProject project;
    std::vector<std::string> missing;
    project.OpenFromFile(argv[0], missing, false);
    if (project.Get_bLastOpenUnreadable()) {
        std::fprintf(stderr, "lvdev: %s is not a readable project file\n", argv[0]);
        return 1;
    }
    if (!project.SaveToFile(argv[1])) {
        std::fprintf(stderr, "lvdev: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
