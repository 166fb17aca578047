#include "mencoder_output.h"

namespace {

// Where the nearest line end before nPos starts: "\r\n", "\r" or "\n" (mencoder ends lines as its
// platform does); npos when there is none.
size_t LineEndBefore(std::string_view text, size_t nPos)
{
    const size_t nEnd = nPos == 0 ? std::string_view::npos : text.find_last_of("\r\n", nPos - 1);
    if (nEnd != std::string_view::npos && nEnd > 0 && text[nEnd] == '\n' && text[nEnd - 1] == '\r')
        return nEnd - 1;
    return nEnd;
}

} // namespace

MEncoderReport CMEncoderOutput::Feed(std::string_view chunk)
{
    m_strText.append(chunk);
    if (m_strText.size() > kMaxText)
        m_strText.erase(0, m_strText.size() - kMaxText);

    MEncoderReport report;
    const size_t nExiting = m_strText.find("Exiting...");
    if (nExiting == std::string::npos) {
        report.progress = ParseMEncoderText(m_strText);
        return report;
    }
    report.bExiting = true;
    const size_t nLast = LineEndBefore(m_strText, nExiting);
    const size_t nAbove = nLast == std::string::npos ? nLast : LineEndBefore(m_strText, nLast);
    if (nAbove != std::string::npos) {
        const size_t nStart = LineEndBefore(m_strText, nAbove);
        const size_t nFrom = nStart == std::string::npos ? 0 : nStart;
        report.strError = m_strText.substr(nFrom, nAbove - nFrom);
    }
    m_strText.clear();
    return report;
}
