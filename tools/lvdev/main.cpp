#include "commands.h"

#include <cstdio>
#include <cstring>

namespace {

int RunHelp(int, char**);

// One row a subcommand, in the order `lvdev help` lists them.
constexpr LvdevCommand kCommands[] = {
    {"help", "help", RunHelp},
    {"transition", "transition ID A B [--size WxH] [--frames N] > OUT.y4m", RunTransition},
    {"panzoom", "panzoom PRESET PHOTO [--size WxH] [--frames N] > OUT.y4m", RunPanZoom},
    {"sheet", "sheet OUT.png [ID ...]", RunSheet},
    {"resave", "resave IN.lmv OUT.lmv", RunResave},
    {"prepare", "prepare PROJECT.lmv ALBUM PHOTO OUT.png [--size WxH]", RunPrepare},
    {"album-audio", "album-audio PROJECT.lmv ALBUM RATE OUT.pcm", RunAlbumAudio},
    {"menus", "menus PROJECT.lmv OUTDIR [--vcd or --svcd]", RunMenus},
    {"vcdimage", "vcdimage OUTBASE [--svcd] MPEG...", RunVcdImage},
    {"dvd", "dvd PROJECT.lmv OUTDIR [--engine 0|1]", RunDvd},
    {"webalbum", "webalbum PROJECT.lmv OUTDIR [--style N]", RunWebAlbum},
};

void PrintUsage(FILE* out)
{
    std::fprintf(out, "usage: lvdev COMMAND ARGS...\n");
    for (const LvdevCommand& command : kCommands)
        std::fprintf(out, "  lvdev %s\n", command.usage);
}

int RunHelp(int, char**)
{
    PrintUsage(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    for (const LvdevCommand& command : kCommands) {
        if (std::strcmp(argv[1], command.name) != 0)
            continue;
        return command.run(argc - 2, argv + 2);
    }
    std::fprintf(stderr, "lvdev: unknown command '%s'\n", argv[1]);
    return 2;
}
