// Finding a tool's program file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The program file for a tool: <program folder>/gnu/<tool> when that is an executable file, else the
// first executable <folder>/<tool> for the folders of a PATH-style list; empty when there is none.
// "mplex_1" is looked for as "mplex".
std::string FindToolIn(const std::filesystem::path& programFolder, std::string_view tool, std::string_view searchPath);

// Records a tool that a run could not find, for Mostrum_TakeMissingTool.
void NoteMissingTool(std::string_view tool);
