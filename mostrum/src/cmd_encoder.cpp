#include "mostrum/cmd_encoder.h"

#include "core/log.h"
#include "line_assembler.h"
#include "mostrum/cmd_opts.h"
#include "tool_output.h"

#include <string>

namespace {

struct ToolName {
    const char* pszTool;
    CCmdEncoder::EToolKind eKind;
};

constexpr ToolName kToolNames[] = {
    {"ffmpeg", CCmdEncoder::EToolKind::FFMpeg},     {"mkisofs", CCmdEncoder::EToolKind::Mkisofs},
    {"mpeg2enc", CCmdEncoder::EToolKind::Mpeg2Enc}, {"mplex", CCmdEncoder::EToolKind::Mplex},
    {"spumux", CCmdEncoder::EToolKind::Spumux},     {"dvdauthor", CCmdEncoder::EToolKind::DVDAuthor},
};

} // namespace

CCmdEncoder::CCmdEncoder() : m_pLines(std::make_unique<CLineAssembler>()) {}

CCmdEncoder::~CCmdEncoder()
{
    CCmdEncoder::Close();
}

int CCmdEncoder::Open(CCmdOpts& command, int bParse)
{
    Close();
    m_bParse = bParse != 0;
    for (const ToolName& name : kToolNames)
        if (command.GetTool() == name.pszTool)
            m_eKind = name.eKind;
    m_bPrintSizeMode = m_eKind == EToolKind::Mkisofs && command.HasOption("-print-size");
    TheLog().WriteLine(static_cast<const char*>(command));
    return CRedirector::Open(command);
}

void CCmdEncoder::Close()
{
    CRedirector::Close();
    // A line the last run left unfinished must not start the next run's first line.
    *m_pLines = CLineAssembler();
}

void CCmdEncoder::SetProgressInfo(HWND hWnd, UINT nMessage)
{
    m_hNotifyWnd = hWnd;
    m_nMessage = nMessage;
}

void CCmdEncoder::SetDVDAuthorProgressParam(int64_t nTotal)
{
    m_nDVDAuthorTotal = nTotal;
}

void CCmdEncoder::WriteStdOut(std::string_view chunk)
{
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
    if (!m_bParse)
        return;

    switch (m_eKind) {
    case EToolKind::FFMpeg:
        if (const auto progress = ParseFFMpegLine(line))
            Post(progress->wParam, progress->lParam);
        else
            TheLog().WriteLine(line);
        break;
    case EToolKind::Mkisofs:
        if (m_bPrintSizeMode) {
            TheLog().WriteLine(line);
            if (const auto nSectors = ParseMkisoSizeLine(line))
                m_nPrintSize = *nSectors;
        } else if (const auto nPercent = ParseMkisoProgressLine(line)) {
            Post(*nPercent, 0);
        } else {
            TheLog().WriteLine(line);
        }
        break;
    case EToolKind::Mpeg2Enc:
        if (const auto nFrame = ParseMpeg2EncLine(line))
            Post(*nFrame, 0);
        break;
    case EToolKind::DVDAuthor:
        if (const auto nProgress = ParseDVDAuthorLine(line, m_nDVDAuthorTotal))
            Post(*nProgress, 0);
        break;
    case EToolKind::None:
    case EToolKind::Mplex:
    case EToolKind::Spumux: break;
    }
}

void CCmdEncoder::Post(WPARAM wParam, LPARAM lParam)
{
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
    case EToolKind::DVDAuthor:
    case EToolKind::None: break;
    }
    return "DVDAUTHOR";
}

void CCmdEncoder::WriteStdError(const char* pszText)
{
    TheLog().WriteError("[ERROR WHEN %s] %s", Tag(), pszText);
}
