// What the whole-job tests share: a prompter that records what the job asked, and the tools the test
// process has started and not reaped.
#pragma once

#include "production/dvd_job.h"

#include "testsupport/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace jobtest {

class RecordingPrompter : public IDVDJobPrompter {
public:
    void ReportError(const std::string& strText) override { errors.push_back(strText); }
    // The jobs under test write image files only: nothing asks.
    EBoxAnswer Ask(const BurnQuestion& question) override
    {
        ADD_FAILURE() << "unexpected question: " << question.strText;
        return EBoxAnswer::Cancel;
    }
    std::vector<std::string> errors;
};

// The process ids of this process's children, in every thread.
inline std::vector<std::string> ChildProcesses()
{
    std::vector<std::string> children;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::istringstream list(testsupport::ReadText(task.path() / "children"));
        for (std::string strPid; list >> strPid;)
            children.push_back(strPid);
    }
    return children;
}

} // namespace jobtest
