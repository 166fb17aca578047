// lvdev's command line. Each command declares its positionals and options in a table; one parser reads
// every command's arguments from it, and the same table writes the command's help.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct LvdevOption {
    const char* name;  // without the leading "--"
    const char* value; // the value's placeholder in the help ("WxH"); null for an option without a value
    const char* help;
    bool bRepeatable = false; // may be given more than once; Values() has them all
};

struct LvdevCommandSpec {
    const char* name;
    const char* positionals; // as the usage line shows them: "PROJECT.lmv OUTDIR"
    int nMinPositionals;
    int nMaxPositionals; // -1: no limit
    const char* summary; // one line in `lvdev help`
    std::string details; // what the command does and what its positionals mean, for its own help
    std::span<const LvdevOption> options;
};

struct LvdevArgs {
    std::vector<std::string> positionals;
    std::map<std::string, std::string> options;               // name -> value, empty for an option without a value
    std::map<std::string, std::vector<std::string>> repeated; // every value of a repeatable option, in order
    bool bHelp = false; // -h or --help came before any "--": nothing else was read

    bool Has(const std::string& name) const { return options.count(name) != 0; }
    // The option's value, or the fallback when the option was not given.
    std::string Value(const std::string& name, const std::string& fallback = {}) const;
    // Every value of a repeatable option, in the order given.
    std::vector<std::string> Values(const std::string& name) const;
};

// Reads the arguments after the command's name. Options may come before, between and after the
// positionals, as "--name VALUE" or "--name=VALUE"; "--" makes every later argument a positional.
// On a mistake (an unknown option, a value missing or given to an option without one, an option twice,
// the wrong number of positionals) returns nothing and sets `error` to one line without a line break.
std::optional<LvdevArgs> ParseLvdevArgs(const LvdevCommandSpec& spec, std::span<const std::string> args,
                                        std::string& error);

// "lvdev NAME POSITIONALS [--option VALUE] ...".
std::string FormatUsage(const LvdevCommandSpec& spec);
// The usage line, the details and one paragraph an option.
std::string FormatCommandHelp(const LvdevCommandSpec& spec);
