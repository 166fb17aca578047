// Fixture files that ffmpeg makes from its own generated sources (test patterns, colours, tones) are
// the same for every test that asks for them with one ffmpeg, and each test program runs its cases as
// processes of their own: the build keeps one copy of each, made by the first test that needs it, in
// its test-fixtures folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// True when the ffmpeg arguments read nothing but generated sources, so that the same arguments always
// make the same file: every input ("-i") is a lavfi graph, and no graph or other argument reads a
// file: no movie or amovie source, and no argument, filter option or value naming anything that is in
// the file system.
bool IsGeneratedOnly(const std::vector<std::string>& args);

// What the program found on PATH prints for "-version" (ffmpeg: its version, build and libraries),
// asked once a process for each search path. Throws std::runtime_error when the program cannot tell.
std::string ToolVersion(const std::string& program);

// Writes `output` from the copy kept in `folder` for this version of the tool, these arguments and the
// output's extension, or runs make() to write it and keeps a copy. Tests that ask at once wait for the
// one making it. make() throws when it cannot; nothing is kept then.
void FromFixtureCache(const std::filesystem::path& folder, const std::string& toolVersion,
                      const std::vector<std::string>& args, const std::filesystem::path& output,
                      const std::function<void()>& make);

} // namespace testsupport
