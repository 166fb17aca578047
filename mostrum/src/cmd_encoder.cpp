/*
 * Runs a tool and reads what it writes, sending progress to a window and recording its complaints.
 * Open matches the tool's name against a table to choose a kind, logs the command and starts the
 * run. On the reader thread, mencoder's chunks go straight to their own parser. Every other tool's
 * output is cut into lines, with the last unfinished line flushed at output end, and each line
 * passes through HandleLine. HandleLine logs the line according to the kind, lets that kind's
 * parser post progress, and keeps lines that were not progress among the last words. DescribeEnd
 * builds a failure text from the exit code and those words; the tool name, last words and error
 * text are shared across threads under m_errorLock.
 */
#include "mostrum/cmd_encoder.h"

#include "core/log.h"
#include "line_assembler.h"
#include "mencoder_output.h"
#include "mostrum/cmd_opts.h"
#include "tool_output.h"

#include <string>

namespace {

struct ToolName {
    const char* pszTool;
    CCmdEncoder::EToolKind eKind;
};

// Names must match exactly, case included, so "mplex_1" matches no entry.
constexpr ToolName kToolNames[] = {
    {"ffmpeg", CCmdEncoder::EToolKind::FFMpeg},     {"mkisofs", CCmdEncoder::EToolKind::Mkisofs},
    {"mpeg2enc", CCmdEncoder::EToolKind::Mpeg2Enc}, {"mplex", CCmdEncoder::EToolKind::Mplex},
    {"spumux", CCmdEncoder::EToolKind::Spumux},     {"dvdauthor", CCmdEncoder::EToolKind::DVDAuthor},
    {"mencoder", CCmdEncoder::EToolKind::MEncoder},
};

// A failed tool's complaint is in its last lines; the rest of its output is in the log.
constexpr size_t kLastWordsLines = 3;
constexpr size_t kLastWordsLineLength = 300;

} // namespace

CCmdEncoder::CCmdEncoder()
    : m_pLines(std::make_unique<CLineAssembler>()), m_pMEncoder(std::make_unique<CMEncoderOutput>())
{}

CCmdEncoder::~CCmdEncoder()
{
    CCmdEncoder::Close();
}

int CCmdEncoder::Open(CCmdOpts& command, int bParse)
{
    Close();
    m_bParse = bParse != 0;
    // The kind is not reset first, so a tool missing from the table keeps the previous Open's
    // kind.
    for (const ToolName& name : kToolNames)
        if (command.GetTool() == name.pszTool)
            m_eKind = name.eKind;
    // In this mode mkisofs lines go to the size parser instead of the percentage parser.
    m_bPrintSizeMode = m_eKind == EToolKind::Mkisofs && command.HasOption("-print-size");
    {
        std::lock_guard guard(m_errorLock);
        m_strTool = command.GetTool();
        m_lastWords.clear();
    }
    // The command is logged before the start, so a tool that cannot be started still has its line
    // in the log.
    TheLog().WriteLine(static_cast<const char*>(command));
    return CRedirector::Open(command);
}

std::string CCmdEncoder::DescribeEnd()
{
    const uint32_t nExitCode = GetExternalProcessExitCode();
    // Example: exit code 2 with words "a" and "b" gives "mplex ended with exit code 2, saying: "a"
    // "b"".
    if (nExitCode == 0 || nExitCode == STILL_ACTIVE)
        return {};
    std::lock_guard guard(m_errorLock);
    std::string strText =
        m_strTool +
        (nExitCode == NO_EXIT_CODE ? " could not be started" : " ended with exit code " + std::to_string(nExitCode));
    if (m_lastWords.empty())
        return nExitCode == NO_EXIT_CODE ? strText : strText + " without a word";
    strText += ", saying:";
    for (const std::string& strLine : m_lastWords)
        strText += " \"" + strLine + "\"";
    return strText;
}

std::string CCmdEncoder::GetToolName() const
{
    std::lock_guard guard(m_errorLock);
    return m_strTool;
}

void CCmdEncoder::RememberWords(std::string_view line)
{
    // Blank lines are dropped and leading blanks trimmed. Only the newest three lines, each cut to
    // 300 bytes, survive.
    const size_t nStart = line.find_first_not_of(" \t");
    if (nStart == std::string_view::npos)
        return;
    line.remove_prefix(nStart);
    std::lock_guard guard(m_errorLock);
    m_lastWords.emplace_back(line.substr(0, kLastWordsLineLength));
    if (m_lastWords.size() > kLastWordsLines)
        m_lastWords.pop_front();
}

void CCmdEncoder::Close()
{
    CRedirector::Close();
    // A line the last run left unfinished must not start the next run's first line.
    *m_pLines = CLineAssembler();
    // Resets mencoder's parser state, because its reports are read across chunks.
    m_pMEncoder->Clear();
}

void CCmdEncoder::SetProgressInfo(HWND hWnd, UINT nMessage)
{
    m_hNotifyWnd = hWnd;
    m_nMessage = nMessage;
}

void CCmdEncoder::SetProgressInfo(HWND hWnd, int nBase, int nRange, UINT nMessage)
{
    m_nProgressBase = nBase;
    m_nProgressRange = nRange;
    SetProgressInfo(hWnd, nMessage);
}

void CCmdEncoder::SetDVDAuthorProgressParam(int64_t nTotal, uint32_t dwRange)
{
    m_nDVDAuthorTotal = nTotal;
    m_dwDVDAuthorRange = dwRange;
}

std::string CCmdEncoder::GetErrorText() const
{
    std::lock_guard guard(m_errorLock);
    return m_strErrorText;
}

void CCmdEncoder::WriteStdOut(std::string_view chunk)
{
    // mencoder's output is read across chunks by its own parser, and not logged.
    if (m_eKind == EToolKind::MEncoder) {
        if (m_bParse)
            ParseMEncoderOutput(chunk);
        return;
    }
    // Feed calls HandleLine for each complete line and holds a partial line until the next chunk
    // or the flush.
    m_pLines->Feed(chunk, [this](std::string_view line) { HandleLine(line); });
}

void CCmdEncoder::OnOutputEnd()
{
    m_pLines->Flush([this](std::string_view line) { HandleLine(line); });
}

void CCmdEncoder::HandleLine(std::string_view line)
{
    const bool bAlwaysLogged = m_eKind == EToolKind::Mplex || m_eKind == EToolKind::Spumux ||
                               m_eKind == EToolKind::DVDAuthor || (m_eKind == EToolKind::None && m_bLogOutput);
    if (bAlwaysLogged)
        TheLog().WriteLine(line);
    bool bProgress = false;
    // With parsing off nothing counts as progress, so every non-blank line becomes a last word.
    if (m_bParse) {
        switch (m_eKind) {
        case EToolKind::FFMpeg: bProgress = ParseFFMpegOutput(line); break;
        case EToolKind::Mkisofs:
            bProgress = m_bPrintSizeMode ? ParseMkisoSizeOutput(line) : ParseMkisoOutput(line);
            break;
        case EToolKind::Mpeg2Enc: bProgress = ParseMpeg2EncOutput(line); break;
        case EToolKind::DVDAuthor: bProgress = ParseDVDAuthorOutput(line); break;
        case EToolKind::None:
        case EToolKind::Mplex:
        case EToolKind::Spumux:
        case EToolKind::MEncoder: break;
        }
    }
    // Progress figures are kept out so they cannot push the tool's complaint out of the three kept
    // lines.
    if (!bProgress)
        RememberWords(line);
}

void CCmdEncoder::ParseMEncoderOutput(std::string_view chunk)
{
    m_bOutputSeen = 1;
    const MEncoderReport report = m_pMEncoder->Feed(chunk);
    if (report.progress)
        Post(report.progress->wParam, report.progress->lParam);
    if (!report.bExiting)
        return;
    // An empty report text leaves the earlier error text in place, while the flag is still set.
    if (!report.strError.empty()) {
        std::lock_guard guard(m_errorLock);
        m_strErrorText = report.strError;
    }
    m_bError = 1;
    // Leading line ends are skipped, and nothing is logged when the text holds only line ends.
    if (const size_t nText = report.strError.find_first_not_of("\r\n"); nText != std::string::npos)
        TheLog().WriteError("Mencoder error: %s", report.strError.c_str() + nText);
}

bool CCmdEncoder::ParseFFMpegOutput(std::string_view line)
{
    const auto progress = ParseFFMpegLine(line);
    if (progress)
        Post(progress->wParam, progress->lParam);
    else
        TheLog().WriteLine(line);
    return progress.has_value();
}

bool CCmdEncoder::ParseMkisoSizeOutput(std::string_view line)
{
    // Size lines are logged as well; a later matching line overwrites the earlier size.
    TheLog().WriteLine(line);
    const auto nSectors = ParseMkisoSizeLine(line);
    if (nSectors)
        m_nPrintSize = *nSectors;
    return nSectors.has_value();
}

bool CCmdEncoder::ParseMkisoOutput(std::string_view line)
{
    const auto nPercent = ParseMkisoProgressLine(line);
    if (nPercent)
        Post(*nPercent, 0);
    else
        TheLog().WriteLine(line);
    return nPercent.has_value();
}

bool CCmdEncoder::ParseMpeg2EncOutput(std::string_view line)
{
    const auto nFrame = ParseMpeg2EncLine(line);
    if (nFrame)
        Post(*nFrame, 0);
    return nFrame.has_value();
}

bool CCmdEncoder::ParseDVDAuthorOutput(std::string_view line)
{
    const auto nProgress = ParseDVDAuthorLine(line, m_nDVDAuthorTotal);
    if (nProgress)
        Post(*nProgress, 0);
    return nProgress.has_value();
}

void CCmdEncoder::Post(WPARAM wParam, LPARAM lParam)
{
    // The window is read once; 0 posts nothing.
    if (const HWND hWnd = m_hNotifyWnd)
        PostMessage(hWnd, m_nMessage, wParam, lParam);
}

const char* CCmdEncoder::Tag() const
{
    switch (m_eKind) {
    case EToolKind::FFMpeg: return "FFMPEG";
    case EToolKind::Mkisofs: return "MKISOFS";
    case EToolKind::Mpeg2Enc: return "MPEG2ENC";
    case EToolKind::Mplex: return "MPLEX";
    case EToolKind::Spumux: return "SPUMUX";
    case EToolKind::MEncoder: return "MENCODER";
    case EToolKind::DVDAuthor:
    case EToolKind::None: break;
    }
    // The None kind shares the "DVDAUTHOR" tag.
    return "DVDAUTHOR";
}

void CCmdEncoder::WriteStdError(const char* pszText)
{
    TheLog().WriteError("[ERROR WHEN %s] %s", Tag(), pszText);
    const std::string_view text(pszText);
    // Trailing CR/LF is cut; a text of only line ends becomes empty and is not remembered.
    RememberWords(text.substr(0, text.find_last_not_of("\r\n") + 1));
}
