/*
 * Helps tests that wait on processes: WaitUntil polls a condition until a time limit passes, and
 * ProcessesUsing lists the processes whose command line mentions a folder.
 */
#include "testsupport/processes.h"

#include <fstream>
#include <thread>

namespace testsupport {

bool WaitUntil(const std::function<bool()>& fnDone, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is checked before the deadline, so one that already holds returns true even
    // with a zero limit.
    while (!fnDone()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::vector<std::string> ProcessesUsing(const std::filesystem::path& folder)
{
    std::vector<std::string> found;
    std::error_code ec;
    // If /proc cannot be listed, ec keeps this from throwing and nothing is found.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        std::ifstream in(entry.path() / "cmdline");
        std::string line;
        std::getline(in, line);
        if (line.find(folder.string()) != std::string::npos)
            found.push_back(entry.path().filename().string() + ": " + line);
    }
    return found;
}

} // namespace testsupport
