/*
 * Builds a shell-style command line from the argument list and the < and > redirections, wrapping
 * in single quotes any word that is empty or holds a character outside a plain set.
 */
#include "core/process.h"

namespace {

bool NeedsQuotes(const std::string& arg)
{
    // An empty argument still shows as a word, as ''.
    if (arg.empty())
        return true;
    for (unsigned char c : arg) {
        const bool bPlain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            std::string_view("_@%+=:,./-").find(char(c)) != std::string_view::npos;
        if (!bPlain)
            return true;
    }
    return false;
}

// Single quotes keep everything literal; a quote inside closes them, adds an escaped one and reopens.
void AppendQuoted(std::string& line, const std::string& arg)
{
    if (!NeedsQuotes(arg)) {
        line += arg;
        return;
    }
    line += '\'';
    for (char c : arg) {
        // Example: it's becomes 'it'\''s', which a shell reads back as the same single word.
        if (c == '\'')
            line += "'\\''";
        else
            line += c;
    }
    line += '\'';
}

} // namespace

std::string FormatCommandLine(const CProcessOptions& options)
{
    std::string line;
    for (const std::string& arg : options.argv) {
        if (!line.empty())
            line += ' ';
        AppendQuoted(line, arg);
    }
    if (!options.strStdinPath.empty()) {
        line += " < ";
        AppendQuoted(line, options.strStdinPath);
    }
    if (!options.strStdoutPath.empty()) {
        line += " > ";
        AppendQuoted(line, options.strStdoutPath);
    }
    return line;
}
