/*
 * Runs an outside command through CChildProcess, copies its output to stderr while reads keep
 * returning data, waits for it to exit, and returns the seconds from just before the start to the
 * exit, or -1 when Start returns true or the exit code isn't 0.
 */
#include "timed_tool.h"

#include "core/event.h"
#include "core/process.h"

#include <chrono>
#include <cstdio>

double TimedToolSeconds(std::vector<std::string> argv)
{
    CProcessOptions options;
    options.argv = std::move(argv);
    CChildProcess child;
    const auto start = std::chrono::steady_clock::now();
    if (child.Start(options))
        return -1;
    char buffer[512];
    size_t read = 0;
    while (child.ReadOutput(buffer, sizeof buffer, read, 600000) == CChildProcess::ReadStatus::Data)
        std::fwrite(buffer, 1, read, stderr);
    child.WaitForExit(WAIT_INFINITE);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return child.ExitCode() == 0 ? seconds : -1;
}
