// The subcommands of lvdev. Each takes the arguments after its name and returns the exit status;
// on failure it has written one line to stderr.
#pragma once

struct LvdevCommand {
    const char* name;
    const char* usage;
    int (*run)(int argc, char** argv);
};

int RunVcdImage(int argc, char** argv);
int RunResave(int argc, char** argv);
int RunTransition(int argc, char** argv);
int RunPanZoom(int argc, char** argv);
int RunSheet(int argc, char** argv);
int RunPrepare(int argc, char** argv);
int RunAlbumAudio(int argc, char** argv);
int RunMenus(int argc, char** argv);
int RunDvd(int argc, char** argv);
int RunWebAlbum(int argc, char** argv);
