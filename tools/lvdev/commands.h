// The subcommands of lvdev. Each takes its parsed arguments and returns the exit status; on failure
// it has written one line to stderr.
#pragma once

#include "arg_parser.h"

#include <span>

struct LvdevCommand {
    LvdevCommandSpec spec;
    int (*run)(const LvdevArgs& args);
};

// Every command, in the order `lvdev help` lists them.
std::span<const LvdevCommand> LvdevCommands();

int RunHelp(const LvdevArgs& args);
int RunTransitions(const LvdevArgs& args);
int RunTransition(const LvdevArgs& args);
int RunPanZoom(const LvdevArgs& args);
int RunSheet(const LvdevArgs& args);
int RunResave(const LvdevArgs& args);
int RunPrepare(const LvdevArgs& args);
int RunAlbumAudio(const LvdevArgs& args);
int RunMenus(const LvdevArgs& args);
int RunVcdImage(const LvdevArgs& args);
int RunDvd(const LvdevArgs& args);
int RunVcd(const LvdevArgs& args);
int RunVideoAlbum(const LvdevArgs& args);
int RunWipeSheet(const LvdevArgs& args);
int RunVideo(const LvdevArgs& args);
int RunWebAlbum(const LvdevArgs& args);
int RunMovie(const LvdevArgs& args);
