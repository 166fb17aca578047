// How a production job ends. A job ends in exactly one of these ways and tells the user by its text.
#pragma once

#include <string>
#include <string_view>

class CJobControl;

enum class EJobEnd {
    Finished,
    Cancelled, // by the user; not an error to report
    Failed,    // the job's own text says why
};

// The fixed text of an end: what the log says of a finished job, what the user sees of a cancelled one.
// Empty for a failure, whose text is its reason.
std::string_view GetJobEndText(EJobEnd eEnd);

// A failure's text followed by how the tool that failed ended, in its words (CCmdEncoder::DescribeEnd),
// when there is such an end.
std::string WithToolEnd(const std::string& strText, const std::string& strToolEnd);

// The end a job is heading for and its text, kept by the DVD, VCD and video-file jobs. The first end
// recorded holds: a stage that fails may set the cancel event to stop its workers, and what follows
// then looks like a cancel.
class CJobEnding {
public:
    // Forgets the tools earlier jobs could not find.
    explicit CJobEnding(const CJobControl& control);

    // Records the end with its text, by default the end's own; false, so a stage can return it. A
    // failure also names the tool that a run of this job could not find (the log alone said so).
    bool Stop(EJobEnd eEnd, const std::string& strText = {});
    bool Fail(const std::string& strText) { return Stop(EJobEnd::Failed, strText); }
    // Fails after a step that writes into strFolder, with the folder's own fault when it has one: the
    // tools' exit codes do not say why they failed, and a folder that takes no more files (a full or
    // read-only disk) is the likeliest cause and the one the user can mend. How the tool that failed
    // ended, in its words (CCmdEncoder::DescribeEnd), follows when given.
    bool FailWriting(const std::string& strText, const std::string& strFolder, const std::string& strToolEnd = {});
    // Whether the job's control is cancelled; a cancel is recorded as the end.
    bool Cancelled();

    EJobEnd GetEnd() const { return m_eEnd; }
    // The failure's reason or the end's own text; empty while the job has not ended.
    const std::string& GetEndReason() const { return m_strText; }

private:
    const CJobControl& m_control;
    EJobEnd m_eEnd = EJobEnd::Finished;
    std::string m_strText;
};
