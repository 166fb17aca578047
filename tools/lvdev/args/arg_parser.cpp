/*
 * Parses an lvdev command's arguments against the command's spec, and writes its usage and help
 * from the same spec. ParseLvdevArgs first looks for a help flag, then walks the arguments once,
 * sorting them into positionals and options that it checks against the spec, and last checks how
 * many positionals there are. FormatUsage and FormatCommandHelp list the options in the spec's
 * order. LvdevArgs holds each option's last value, and every value of a repeatable one.
 */
#include "arg_parser.h"

#include <algorithm>

namespace {

// A linear search by exact name; null when the spec has no such option.
const LvdevOption* FindOption(const LvdevCommandSpec& spec, const std::string& name)
{
    const auto found = std::find_if(spec.options.begin(), spec.options.end(),
                                    [&](const LvdevOption& option) { return name == option.name; });
    return found == spec.options.end() ? nullptr : &*found;
}

// The text with every line after the first indented.
std::string Indented(const std::string& text, const std::string& indent)
{
    std::string out;
    // With six spaces as indent, "a\nb" becomes "a\n      b"; a final break is also followed by
    // the indent.
    for (const char c : text) {
        out += c;
        if (c == '\n')
            out += indent;
    }
    return out;
}

} // namespace

std::string LvdevArgs::Value(const std::string& name, const std::string& fallback) const
{
    const auto found = options.find(name);
    return found == options.end() ? fallback : found->second;
}

std::vector<std::string> LvdevArgs::Values(const std::string& name) const
{
    const auto found = repeated.find(name);
    // Returns a copy; it is empty for an option that was not given or is not repeatable.
    return found == repeated.end() ? std::vector<std::string>() : found->second;
}

std::optional<LvdevArgs> ParseLvdevArgs(const LvdevCommandSpec& spec, std::span<const std::string> args,
                                        std::string& error)
{
    LvdevArgs parsed;
    // Asking for help is never a mistake, whatever else the line holds.
    for (const std::string& arg : args) {
        // The scan stops at "--" so that a positional spelled "--help" after it does not count as
        // asking for help.
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help") {
            parsed.bHelp = true;
            return parsed;
        }
    }
    bool bOptionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-", anything not starting with '-', and everything after "--" is a positional.
        if (bOptionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.positionals.push_back(arg);
            continue;
        }
        if (arg == "--") {
            bOptionsEnded = true;
            continue;
        }
        const size_t equals = arg.find('=');
        // The name is the text after the two leading characters, up to any '=': "--size=320x240"
        // gives "size".
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        // Only the long form is looked up, so any single-dash argument such as "-x" is reported as
        // unknown.
        const LvdevOption* option = arg[1] == '-' ? FindOption(spec, name) : nullptr;
        if (!option) {
            // The message shows the argument only up to '=', without its value.
            error = "unknown option '" + arg.substr(0, equals) + "'";
            return std::nullopt;
        }
        // A repeatable option gets past this check: its later value overwrites options[name],
        // while repeated keeps every value.
        if (parsed.Has(name) && !option->bRepeatable) {
            error = "--" + name + " given twice";
            return std::nullopt;
        }
        if (!option->value) {
            if (equals != std::string::npos) {
                error = "--" + name + " takes no value";
                return std::nullopt;
            }
            // operator[] inserts an empty value, which is all that Has looks for.
            parsed.options[name];
        } else if (equals != std::string::npos || i + 1 < args.size()) {
            parsed.options[name] = equals != std::string::npos ? arg.substr(equals + 1) : args[++i];
            if (option->bRepeatable)
                parsed.repeated[name].push_back(parsed.options[name]);
        } else {
            error = "--" + name + " needs a value (" + option->value + ")";
            return std::nullopt;
        }
    }
    const int nCount = static_cast<int>(parsed.positionals.size());
    // A negative nMaxPositionals means no upper bound. With a minimum and maximum of 2, three
    // positionals give "wrong number of arguments (3)".
    if (nCount < spec.nMinPositionals || (spec.nMaxPositionals >= 0 && nCount > spec.nMaxPositionals)) {
        error = "wrong number of arguments (" + std::to_string(nCount) + "); usage: " + FormatUsage(spec);
        return std::nullopt;
    }
    return parsed;
}

std::string FormatUsage(const LvdevCommandSpec& spec)
{
    std::string usage = std::string("lvdev ") + spec.name;
    // spec.positionals must not be null; an empty string adds nothing, not even the space.
    if (*spec.positionals)
        usage += std::string(" ") + spec.positionals;
    for (const LvdevOption& option : spec.options) {
        usage += std::string(" [--") + option.name;
        if (option.value)
            usage += std::string(" ") + option.value;
        usage += "]";
    }
    return usage;
}

std::string FormatCommandHelp(const LvdevCommandSpec& spec)
{
    std::string help = "usage: " + FormatUsage(spec) + "\n\n" + spec.details + "\n";
    if (!spec.options.empty())
        help += "\noptions:\n";
    for (const LvdevOption& option : spec.options) {
        std::string head = std::string("  --") + option.name;
        if (option.value)
            head += std::string(" ") + option.value;
        // Each option's help starts on its own line under the head, indented six spaces, and
        // Indented gives its later lines the same indent.
        help += head + "\n      " + Indented(option.help, "      ") + "\n";
    }
    // The help flag is listed for every command even though it is not one of the spec's options,
    // because the parser handles it itself.
    help += "  -h, --help\n      this text\n";
    return help;
}
