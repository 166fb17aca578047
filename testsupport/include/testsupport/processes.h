// Waiting for what another process does, and finding the processes a test left behind.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Polls fnDone every 50 ms; false when the limit passed first.
bool WaitUntil(const std::function<bool()>& fnDone, std::chrono::seconds limit);

// "pid: command line" of every process whose command line names something in the folder.
std::vector<std::string> ProcessesUsing(const std::filesystem::path& folder);

} // namespace testsupport
