/*
 * Expands tokens such as $[F] in caption text into details of the current photo: file name, stem,
 * extension, parent folder, full path, dates and slide numbers. A table links each token's id and
 * text to the member that expands it. ConvertNormalOutput scans the input, hands each complete
 * token to RunMacro and copies everything else through unchanged. Put_pDVDImage caches the path
 * that the path-based tokens read.
 */
#include "korrin/text_macro.h"

#include "core/files.h"
#include "cximage/ximage.h"
#include "korrin/dvd_image.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace {

struct MacroEntry {
    int nID;
    const char* szText;
    std::string (CTextMacro::*expand)() const;
};

// Tokens match exactly and are case-sensitive, so $[F] and $[f] are different tokens.
const std::array<MacroEntry, 9> kMacros = {{
    {0, "$[F]", &CTextMacro::MacroConvert_F},
    {1, "$[f]", &CTextMacro::MacroConvert_f},
    {2, "$[e]", &CTextMacro::MacroConvert_e},
    {3, "$[t]", &CTextMacro::MacroConvert_t},
    {4, "$[T]", &CTextMacro::MacroConvert_T},
    {5, "$[P]", &CTextMacro::MacroConvert_P},
    {6, "$[p]", &CTextMacro::MacroConvert_p},
    {7, "$[o]", &CTextMacro::MacroConvert_o},
    {8, "$[D]", &CTextMacro::MacroConvert_D},
}};

// Stored paths may use either separator.
constexpr const char* kSeparators = "/\\";

std::string FormatDate(const std::tm& t, bool bWithTime)
{
    // Dates use colons throughout: "YYYY:MM:DD", optionally followed by " HH:MM:SS". tm_year
    // counts from 1900 and tm_mon from 0, hence the additions.
    char szText[64];
    if (bWithTime)
        std::snprintf(szText, sizeof szText, "%04d:%02d:%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                      t.tm_hour, t.tm_min, t.tm_sec);
    else
        std::snprintf(szText, sizeof szText, "%04d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return szText;
}

} // namespace

void CTextMacro::Put_pDVDImage(CDVDImage* pImage)
{
    m_pPhoto = pImage;
    // A null image clears the cached path, after which every path-based token expands to empty
    // text.
    m_strFullPath = pImage ? pImage->Get_strPathName() : std::string();
}

std::string CTextMacro::GetMacroString(int nID)
{
    for (const MacroEntry& entry : kMacros)
        if (entry.nID == nID)
            return entry.szText;
    return {};
}

int CTextMacro::GetMacroIndex(const std::string& strMacro)
{
    for (const MacroEntry& entry : kMacros)
        if (strMacro == entry.szText)
            return entry.nID;
    return -1;
}

// An unknown token appends nothing, so "$[x]" simply disappears from the output.
void CTextMacro::RunMacro(const std::string& strMacro, std::string& strOutput) const
{
    for (const MacroEntry& entry : kMacros)
        if (strMacro == entry.szText) {
            strOutput += (this->*entry.expand)();
            return;
        }
}

// Here i is the next opener, n the opener after it, and c the first closer; a token is expanded
// only when a closer comes before the next opener. So "a$[b$[F]" copies "a$[b" literally and then
// expands "$[F]". A doubled "$$[" writes a literal "$[" and drops one '$', so "x$$[F]" gives
// "x$[F]".
int CTextMacro::ConvertNormalOutput(const std::string& strInput, std::string& strOutput) const
{
    strOutput.clear();
    size_t g = 0;
    while (g < strInput.size()) {
        const size_t i = strInput.find("$[", g);
        if (i == std::string::npos) {
            strOutput.append(strInput, g);
            break;
        }
        const size_t n = strInput.find("$[", i + 1);
        const size_t c = strInput.find(']', i);
        // The '$' must lie in the part not yet scanned (i > g), so a '$' that was already copied
        // cannot escape an opener.
        const bool bEscaped = i > g && strInput[i - 1] == '$';
        if (n == std::string::npos || (c != std::string::npos && n > c)) {
            if (bEscaped) {
                strOutput.append(strInput, g, i - 1 - g);
                strOutput += "$[";
                g = i + 2;
            } else if (c == std::string::npos) {
                strOutput.append(strInput, g);
                break;
            } else {
                strOutput.append(strInput, g, i - g);
                RunMacro(strInput.substr(i, c - i + 1), strOutput);
                g = c + 1;
            }
        } else if (bEscaped) {
            strOutput.append(strInput, g, i - 1 - g);
            strOutput += "$[";
            strOutput.append(strInput, i + 2, n - i - 2);
            g = n;
        } else {
            strOutput.append(strInput, g, n - g);
            g = n;
        }
    }
    return 1;
}

std::string CTextMacro::MacroConvert_F() const
{
    // Either separator counts: "/home/u/a.jpg" gives "a.jpg", and a path with no separator gives
    // empty text.
    const size_t slash = m_strFullPath.find_last_of(kSeparators);
    return slash == std::string::npos ? std::string() : m_strFullPath.substr(slash + 1);
}

std::string CTextMacro::MacroConvert_f() const
{
    const std::string strName = MacroConvert_F();
    // Only the last dot is cut off: "a.b.jpg" gives "a.b", and a name with no dot is returned
    // whole.
    const size_t dot = strName.rfind('.');
    return dot == std::string::npos ? strName : strName.substr(0, dot);
}

std::string CTextMacro::MacroConvert_e() const
{
    const std::string strName = MacroConvert_F();
    const size_t dot = strName.rfind('.');
    return dot == std::string::npos ? std::string() : strName.substr(dot + 1);
}

std::string CTextMacro::MacroConvert_t() const
{
    // The sources are tried in order: m_pImage's date text, then the photo's own date and time,
    // then the file's status on disk.
    if (m_pImage) {
        char szDate[31] = {};
        m_pImage->GetPhotoDataTime(szDate, sizeof szDate);
        const std::string strDate = szDate;
        const size_t space = strDate.find(' ');
        // Keeps the text before the first space; text that has no space gives empty output.
        return space == std::string::npos ? std::string() : strDate.substr(0, space);
    }
    if (m_pPhoto)
        return m_pPhoto->Get_strPhotoDateTime(true);
    if (m_strFullPath.empty())
        return {};
    const std::optional<CFileStatus> status = GetFileStatus(m_strFullPath);
    if (!status)
        return {};
    // The status's m_ctime is converted to Unix seconds and shown in local time, with the time of
    // day included.
    const std::time_t created = static_cast<std::time_t>(UnixSecondsFromFileTime(status->m_ctime));
    std::tm local{};
    localtime_r(&created, &local);
    return FormatDate(local, true);
}

std::string CTextMacro::MacroConvert_T() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatDate(local, false);
}

std::string CTextMacro::MacroConvert_P() const
{
    return std::to_string(m_nSlideCount);
}

std::string CTextMacro::MacroConvert_p() const
{
    // The stored index counts from 0 while the token shows it counting from 1, so index 0 prints
    // "1".
    return std::to_string(m_nSlideIndex + 1);
}

std::string CTextMacro::MacroConvert_o() const
{
    // Gives the name of the folder that holds the file: for "/home/u/a.jpg", last = 7 and before =
    // 5, giving "u". A bare name, a file at the root such as "/a.jpg", and "u/a.jpg" with only one
    // separator all give empty text.
    const size_t last = m_strFullPath.find_last_of(kSeparators);
    if (last == std::string::npos || last == 0)
        return {};
    const size_t before = m_strFullPath.find_last_of(kSeparators, last - 1);
    if (before == std::string::npos)
        return {};
    return m_strFullPath.substr(before + 1, last - before - 1);
}

std::string CTextMacro::MacroConvert_D() const
{
    return m_strFullPath;
}
