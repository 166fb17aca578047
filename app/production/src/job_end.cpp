/*
 * Keeps the outcome of a job and the text shown to the user for it. A table gives each end its
 * default text and is indexed by the end's value. Stop records the first end other than Finished,
 * ignores later calls, and adds the missing tool's name to a failure. FailWriting and WithToolEnd
 * append the folder's reason and the tool's reason to a text.
 */
#include "production/job_end.h"

#include "production/job_control.h"

#include "core/work_folder.h"
#include "mostrum/cmd_opts.h"

#include <cstddef>

namespace {

struct JobEndText {
    EJobEnd eEnd;
    std::string_view text;
};

constexpr JobEndText kJobEndTexts[] = {
    {EJobEnd::Finished, "Burn to disc finished!"},
    {EJobEnd::Cancelled, "User cancelled the operation."},
    {EJobEnd::Failed, ""},
};

constexpr bool InEnumOrder()
{
    for (size_t i = 0; i < std::size(kJobEndTexts); ++i) {
        if (kJobEndTexts[i].eEnd != static_cast<EJobEnd>(i))
            return false;
    }
    return true;
}
static_assert(InEnumOrder(), "the table is looked up by the end's value");

} // namespace

std::string_view GetJobEndText(EJobEnd eEnd)
{
    // eEnd must be one of the table's three values.
    return kJobEndTexts[static_cast<size_t>(eEnd)].text;
}

std::string WithToolEnd(const std::string& strText, const std::string& strToolEnd)
{
    // With an empty tool end the text is returned unchanged; otherwise "Done." with "x" gives
    // "Done. x.", and "Saved a.mpg" with "x" gives "Saved a.mpg. x.".
    if (strToolEnd.empty())
        return strText;
    // A text that names a file last ends without a full stop of its own.
    return strText + (strText.ends_with('.') ? " " : ". ") + strToolEnd + ".";
}

CJobEnding::CJobEnding(const CJobControl& control) : m_control(control)
{
    // Takes and discards any missing-tool name noted before this object existed, so Stop can name
    // only a tool noted since.
    Mostrum_TakeMissingTool();
}

bool CJobEnding::Stop(EJobEnd eEnd, const std::string& strText)
{
    // Only the first stop counts: once the end is no longer Finished, later calls change nothing.
    if (m_eEnd == EJobEnd::Finished) {
        m_eEnd = eEnd;
        m_strText = strText.empty() ? std::string(GetJobEndText(eEnd)) : strText;
        // Taking the missing tool's name also clears it; the name is added only to a failure.
        if (const std::string strTool = Mostrum_TakeMissingTool(); !strTool.empty() && eEnd == EJobEnd::Failed)
            m_strText += " The tool " + strTool + " is missing: it is neither in the program's \"gnu\" folder (" +
                         Mostrum_GetExeFilePath() + "/gnu) nor on PATH.";
    }
    // Always returns false.
    return false;
}

bool CJobEnding::FailWriting(const std::string& strText, const std::string& strFolder, const std::string& strToolEnd)
{
    std::string strReason = strText;
    if (const std::error_code error = CheckFolderTakesFiles(strFolder))
        strReason = strText.substr(0, strText.find_last_not_of('.') + 1) + ": " + error.message() + ".";
    return Fail(WithToolEnd(strReason, strToolEnd));
}

bool CJobEnding::Cancelled()
{
    // Records Cancelled only when the control reports a cancel; the return value says whether it
    // did.
    if (!m_control.IsCancelled())
        return false;
    Stop(EJobEnd::Cancelled);
    return true;
}
