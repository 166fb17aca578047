/*
 * This is lvdev's entry point. It looks up the first argument among LvdevCommands, parses the
 * remaining arguments against that command's spec and returns what the command's run returns.
 * Usage mistakes print one line on stderr and give status 2, while help goes to stdout with status
 * 0.
 */
#include "commands.h"

#include "media/av_log_route.h"
#include "orbelle/menu_effect.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Searches linearly by exact name and returns nullptr when no command has it.
const LvdevCommand* FindCommand(const std::string& name)
{
    const std::span<const LvdevCommand> commands = LvdevCommands();
    const auto found =
        std::find_if(commands.begin(), commands.end(), [&](const LvdevCommand& c) { return name == c.spec.name; });
    return found == commands.end() ? nullptr : &*found;
}

void PrintOverview(FILE* out)
{
    std::fprintf(out, "usage: lvdev COMMAND ARGS...\n\nThe developer tool: each library's work on the command line.\n"
                      "Options may come before or after the arguments, as --name VALUE or --name=VALUE.\n\n");
    for (const LvdevCommand& command : LvdevCommands())
        std::fprintf(out, "  %-13s %s\n", command.spec.name, command.spec.summary);
    std::fprintf(out, "\n`lvdev help COMMAND` or `lvdev COMMAND --help` explains a command and its options.\n");
}

} // namespace

int RunHelp(const LvdevArgs& args)
{
    // Help without a command lists them all on stdout. Only the first positional is looked up.
    if (args.positionals.empty()) {
        PrintOverview(stdout);
        return 0;
    }
    const LvdevCommand* command = FindCommand(args.positionals[0]);
    if (!command) {
        std::fprintf(stderr, "lvdev help: no command '%s' (lvdev help lists them)\n", args.positionals[0].c_str());
        return 2;
    }
    std::fputs(FormatCommandHelp(command->spec).c_str(), stdout);
    return 0;
}

int main(int argc, char** argv)
{
    // The decoders' own messages would read as lvdev's; each command reports what matters itself.
    RouteAvLogToLog();
    // Effect backgrounds of disc menus move.
    InstallMovieMenuEffects();
    // With no command, the overview goes to stderr and the status is 2, as for any other mistake.
    if (argc < 2) {
        PrintOverview(stderr);
        return 2;
    }
    std::string name = argv[1];
    // -h or --help in place of a command is run as the command named help.
    if (name == "-h" || name == "--help")
        name = "help";
    const LvdevCommand* command = FindCommand(name);
    if (!command) {
        std::fprintf(stderr, "lvdev: unknown command '%s' (lvdev help lists them)\n", name.c_str());
        return 2;
    }
    const std::vector<std::string> args(argv + 2, argv + argc);
    std::string error;
    const std::optional<LvdevArgs> parsed = ParseLvdevArgs(command->spec, args, error);
    if (!parsed) {
        std::fprintf(stderr, "lvdev %s: %s\n", name.c_str(), error.c_str());
        return 2;
    }
    // The parser reports help even beside other mistakes, so `lvdev dvd --bogus --help` still
    // prints the command's help here.
    if (parsed->bHelp) {
        std::fputs(FormatCommandHelp(command->spec).c_str(), stdout);
        return 0;
    }
    return command->run(*parsed);
}
