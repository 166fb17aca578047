// Runs a program found on PATH from an argument vector (never through a shell) to its end, and keeps
// what it printed.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct ToolOptions {
    std::filesystem::path stdoutPath{};     // standard output into this file instead of ToolRun::output
    std::filesystem::path stdinPath{};      // standard input from this file instead of /dev/null
    bool errorsIntoOutput = false;          // standard error goes where standard output goes (2>&1)
    std::filesystem::path workingDir{};     // the tool's current folder when given
    std::vector<std::string> environment{}; // "NAME=VALUE" entries added to (or replacing) ours
    std::chrono::seconds timeout{600};      // a tool still running then is killed and counts as failed
};

struct ToolRun {
    int exitCode = -1;  // -1 when it could not start, was killed by a signal or ran out of time
    std::string output; // standard output, unless it went to ToolOptions::stdoutPath
    std::string errors; // standard error unless it joined the output, or why the tool did not run
};

ToolRun RunTool(const std::vector<std::string>& argv, const ToolOptions& options = {});

// Starts a program at an absolute path as RunTool does, but does not wait for it: its standard output
// and error go to the log file. Answers its process id, or -1 when it could not start.
int StartTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
              const std::filesystem::path& logPath);

// The tool's standard output with its line breaks dropped (ffprobe's one-line answers); empty when
// the tool failed.
std::string ToolAnswer(const std::vector<std::string>& argv);

} // namespace testsupport
