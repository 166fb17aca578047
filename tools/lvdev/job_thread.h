// Running a job core as its dialog does: the job on a thread of its own while this thread delivers
// the messages it posts, and what the job asks of the user on stderr.
#pragma once

#include "production/dvd_job.h"

#include <functional>
#include <string>

class CStderrPrompter : public IDVDJobPrompter {
public:
    void ReportError(const std::string& strText) override;
};

// Runs fnJob on a thread of its own, pumping this thread's messages until it has ended and once more
// after; returns what fnJob returned.
int RunJobThread(const std::function<int()>& fnJob);
