// What lvdev's job commands share: the job's questions and errors on stderr, and the job run as its
// dialog runs it.
#pragma once

#include "production/dvd_job.h"

#include "core/messages.h"

#include <functional>
#include <string>
#include <vector>

class CJobControl;
class CSignalCancel;

class CStderrPrompter : public IDVDJobPrompter {
public:
    void ReportError(const std::string& strText) override;
    EBoxAnswer Ask(const BurnQuestion& question) override;
};

// Makes the process's run folder before the job makes anything: what killed runs left (their pipes,
// partial files and work folders) is removed first, so that nothing this run makes is taken for theirs.
void RemoveWhatKilledRunsLeft();

// Runs the job (fnJob, its job thread) with the messages it posts shown by fnShow, then lists its
// warnings (fnWarnings) on stderr. The exit status: 128 + the signal that cancelled the job, 1 when it
// failed, else 0.
int RunJobCommand(CJobControl& control, CSignalCancel& signals, MessageHandler fnShow,
                  const std::function<int()>& fnJob, const std::function<std::vector<std::string>()>& fnWarnings);
