// Edits and checks of the project files the model tests write.
#pragma once

#include "testsupport/tool_run.h"

#include <filesystem>
#include <string>

// The text with every `from` replaced by `to`.
inline std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Whether xmllint finds the file well-formed.
inline bool XmllintAccepts(const std::filesystem::path& path)
{
    return testsupport::RunTool({"xmllint", "--noout", path.string()}).exitCode == 0;
}
