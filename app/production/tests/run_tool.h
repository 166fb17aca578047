// Runs a tool nobody here wrote (ffmpeg, ffprobe, lsdvd, isoinfo, 7zz, ...) and returns what it printed
// on standard output and standard error together.
#pragma once

#include "core/process.h"

#include <string>
#include <vector>

inline std::string RunTool(std::vector<std::string> argv, int* pExitCode = nullptr,
                           std::vector<std::string> environment = {})
{
    CProcessOptions options;
    options.argv = std::move(argv);
    options.environment = std::move(environment);
    CChildProcess child;
    std::string strOutput;
    if (child.Start(options))
        return strOutput;
    char buffer[4096];
    size_t cbRead = 0;
    for (;;) {
        const auto status = child.ReadOutput(buffer, sizeof buffer, cbRead, 60000);
        if (status == CChildProcess::ReadStatus::Data)
            strOutput.append(buffer, cbRead);
        else if (status != CChildProcess::ReadStatus::TimedOut)
            break;
    }
    child.WaitForExit(60000);
    if (pExitCode)
        *pExitCode = child.ExitCode();
    return strOutput;
}
