// lvdev's argument parser against a command that has a value option, a flag and a range of positionals.
#include "arg_parser.h"

#include <gtest/gtest.h>

namespace {

// size has a value name, so it takes a value. svcd has none, so it is a flag, which the parser
// records with an empty value.
constexpr LvdevOption kOptions[] = {
    {"size", "WxH", "the frame size"},
    {"svcd", nullptr, "an SVCD"},
};
// Allows two to three positionals. One and four fail the count, and the usage line follows the
// count in the error.
const LvdevCommandSpec kSpec{"demo", "IN OUT [MORE]", 2, 3, "a demo", "details", kOptions};

struct Case {
    const char* name;
    std::vector<std::string> args;
    bool bOk;
    std::vector<std::string> positionals;
    std::map<std::string, std::string> options;
    const char* error; // a part of the error line
};

} // namespace

TEST(LvdevArgParser, ReadsOptionsAnywhereAndRefusesMistakesWithOneLine)
{
    // Options may stand anywhere, and a value is everything after the first equals sign. The
    // argument after a value option is always its value, even when it starts with --, so a,
    // --size, b leaves one positional.
    const Case cases[] = {
        {"plain", {"a", "b"}, true, {"a", "b"}, {}, ""},
        {"options after", {"a", "b", "--size", "4x3", "--svcd"}, true, {"a", "b"}, {{"size", "4x3"}, {"svcd", ""}}, ""},
        {"options before",
         {"--svcd", "--size", "4x3", "a", "b"},
         true,
         {"a", "b"},
         {{"size", "4x3"}, {"svcd", ""}},
         ""},
        {"options between", {"a", "--size=4x3", "b", "c"}, true, {"a", "b", "c"}, {{"size", "4x3"}}, ""},
        {"value with an equals sign", {"a", "b", "--size=x=y"}, true, {"a", "b"}, {{"size", "x=y"}}, ""},
        {"empty value", {"a", "b", "--size="}, true, {"a", "b"}, {{"size", ""}}, ""},
        {"a dash alone is a positional", {"-", "b"}, true, {"-", "b"}, {}, ""},
        {"after -- everything is positional", {"a", "--", "--size", "-h"}, true, {"a", "--size", "-h"}, {}, ""},
        {"a value may look like an option", {"a", "b", "--size", "--svcd"}, true, {"a", "b"}, {{"size", "--svcd"}}, ""},
        {"unknown long option", {"a", "b", "--bogus"}, false, {}, {}, "unknown option '--bogus'"},
        {"unknown option with a value", {"a", "b", "--bogus=1"}, false, {}, {}, "unknown option '--bogus'"},
        {"unknown short option", {"-x", "a", "b"}, false, {}, {}, "unknown option '-x'"},
        {"single dash long name", {"a", "b", "-size", "4x3"}, false, {}, {}, "unknown option '-size'"},
        {"missing value", {"a", "b", "--size"}, false, {}, {}, "--size needs a value (WxH)"},
        {"value to a flag", {"a", "b", "--svcd=1"}, false, {}, {}, "--svcd takes no value"},
        {"twice", {"a", "b", "--svcd", "--svcd"}, false, {}, {}, "--svcd given twice"},
        {"too few", {"a"}, false, {}, {}, "wrong number of arguments (1); usage: lvdev demo IN OUT [MORE]"},
        {"too many", {"a", "b", "c", "d"}, false, {}, {}, "wrong number of arguments (4)"},
        {"an option's value is no positional", {"a", "--size", "b"}, false, {}, {}, "wrong number of arguments (1)"},
    };
    // Each case is parsed on its own. A failure must contain its part of the error and have no
    // line break inside.
    for (const Case& c : cases) {
        std::string error;
        const std::optional<LvdevArgs> parsed = ParseLvdevArgs(kSpec, c.args, error);
        ASSERT_EQ(parsed.has_value(), c.bOk) << c.name << ": " << error;
        if (parsed) {
            EXPECT_FALSE(parsed->bHelp) << c.name;
            EXPECT_EQ(parsed->positionals, c.positionals) << c.name;
            EXPECT_EQ(parsed->options, c.options) << c.name;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
            // The error has no line break of its own because main adds the one that ends it.
            EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
        }
    }
}

TEST(LvdevArgParser, ARepeatableOptionKeepsEveryValueInOrder)
{
    // The fourth field marks var as repeatable, so giving it three times is no mistake.
    constexpr LvdevOption kVar[] = {{"var", "NAME=VALUE", "a variable", true}};
    const LvdevCommandSpec spec{"movie", "MOVIE", 1, 1, "a movie", "details", kVar};
    std::string error;
    const std::optional<LvdevArgs> parsed =
        ParseLvdevArgs(spec, std::vector<std::string>{"--var", "a=1", "m.xml", "--var=b=2", "--var", "a=3"}, error);
    ASSERT_TRUE(parsed.has_value()) << error;
    // The --var VALUE and --var=VALUE forms keep the order they were given in, and the positional
    // between them does not disturb it.
    EXPECT_EQ(parsed->Values("var"), (std::vector<std::string>{"a=1", "b=2", "a=3"}));
    // An option that was never given has no values, and that is not an error.
    EXPECT_TRUE(parsed->Values("size").empty());
}

TEST(LvdevArgParser, HelpWinsOverEveryOtherMistake)
{
    // -h or --help before any -- makes the parse succeed with bHelp set. This holds even beside an
    // unknown option, or with five positionals against a maximum of three.
    const std::vector<std::vector<std::string>> cases = {
        {"--help"}, {"-h"}, {"a", "b", "-h"}, {"--bogus", "--help"}, {"a", "b", "c", "d", "e", "--help"},
    };
    for (const std::vector<std::string>& args : cases) {
        std::string error;
        const std::optional<LvdevArgs> parsed = ParseLvdevArgs(kSpec, args, error);
        ASSERT_TRUE(parsed.has_value()) << args.back() << ": " << error;
        EXPECT_TRUE(parsed->bHelp);
    }
    // Once the options end, "--help" is a file name.
    std::string error;
    const std::optional<LvdevArgs> parsed = ParseLvdevArgs(kSpec, std::vector<std::string>{"a", "--", "--help"}, error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_FALSE(parsed->bHelp);
    // The -- itself is dropped, and what follows it is kept as positionals.
    EXPECT_EQ(parsed->positionals, (std::vector<std::string>{"a", "--help"}));
}

TEST(LvdevArgParser, HelpNamesEveryOptionWithItsValue)
{
    // Each option follows the usage in brackets, with its value name when it takes one.
    EXPECT_EQ(FormatUsage(kSpec), "lvdev demo IN OUT [MORE] [--size WxH] [--svcd]");
    const std::string help = FormatCommandHelp(kSpec);
    // rfind at position 0 checks that the help starts with the usage line, a blank line and then
    // the details.
    EXPECT_EQ(help.rfind("usage: lvdev demo IN OUT [MORE] [--size WxH] [--svcd]\n\ndetails\n", 0), 0u) << help;
    // Each option gets a line of its own with its value name, and its description is indented six
    // spaces on the line below.
    EXPECT_NE(help.find("  --size WxH\n      the frame size\n"), std::string::npos) << help;
    EXPECT_NE(help.find("  --svcd\n      an SVCD\n"), std::string::npos) << help;
}
