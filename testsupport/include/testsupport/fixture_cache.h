// Fixture files that ffmpeg makes from its own generated sources (test patterns, colours, tones) are
// the same for every test that asks for them, and each test program runs its cases as processes of
// their own: the build keeps one copy of each, made by the first test that needs it, in its
// test-fixtures folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// True when the ffmpeg arguments read nothing but generated sources: every input ("-i") is a lavfi
// graph, so that the same arguments always make the same file.
bool IsGeneratedOnly(const std::vector<std::string>& args);

// Writes `output` from the copy kept for these arguments and output extension in `folder`, or runs
// make() to write it and keeps a copy. Tests that ask at once wait for the one making it. make()
// throws when it cannot; nothing is kept then.
void FromFixtureCache(const std::filesystem::path& folder, const std::vector<std::string>& args,
                      const std::filesystem::path& output, const std::function<void()>& make);

} // namespace testsupport
