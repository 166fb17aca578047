// What the whole-job tests of lvdev share: lvdev run in a process of its own, with its settings, caches
// and run folder in the test's folder and stand-in tools first on PATH, and a stand-in that holds a
// run of a tool at a gate.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lvdevtest {

// The PATH the tests run with, where the real tools are.
std::string RealPath();

// Writes into bin a stand-in for strTool: a run whose arguments match strPattern and not strPass (shell
// case patterns) says "started" on the FIFO ready and waits at the FIFO gate, then fails; any other
// run is the real tool's.
void WriteHoldingTool(const std::filesystem::path& bin, const std::string& strTool, const std::string& strPattern,
                      const std::string& strPass, const std::filesystem::path& ready,
                      const std::filesystem::path& gate);

// lvdev with args (after "lvdev"), its output and errors into log, XDG_CACHE_HOME, XDG_CONFIG_HOME
// and XDG_RUNTIME_DIR in folder and bin first on PATH; with nPendingSignal, that signal is blocked and
// pending from its first instruction. Its process id, or -1.
pid_t StartLvdev(const std::vector<std::string>& args, const std::filesystem::path& folder,
                 const std::filesystem::path& bin, const std::filesystem::path& log, int nPendingSignal = 0);

// Writes a project of one video album, "Clips", that plays the clip from its start to nMediaEndMs.
void WriteOneClipProject(const std::filesystem::path& project, const std::filesystem::path& clip, int nMediaEndMs);

} // namespace lvdevtest
