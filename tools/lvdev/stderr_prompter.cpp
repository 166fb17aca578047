/*
 * Writes a job's error as one line on stderr, after "lvdev: ".
 */
#include "stderr_prompter.h"

#include <cstdio>

void CStderrPrompter::ReportError(const std::string& strText)
{
    std::fprintf(stderr, "lvdev: %s\n", strText.c_str());
}
