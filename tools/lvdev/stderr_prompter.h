// What a job asks of the user, for lvdev's job commands: its error on stderr.
#pragma once

#include "production/dvd_job.h"

#include <string>

class CStderrPrompter : public IDVDJobPrompter {
public:
    void ReportError(const std::string& strText) override;
};
