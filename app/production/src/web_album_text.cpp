/*
 * Text helpers for the web album: escaping for HTML, JavaScript strings and URL path segments,
 * shortening labels by UTF-8 characters, making file titles distinct regardless of case, and
 * writing a text file that reports failure as an error code.
 */
#include "production/web_album_text.h"

#include "core/nocase.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <set>

namespace {

// The length of the UTF-8 sequence that starts with this byte; 1 for a stray byte.
size_t SequenceLength(unsigned char c)
{
    // 0xC3 gives 2 and 0xE2 gives 3; a continuation byte such as 0xA9 gives 1.
    return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}

} // namespace

std::string EscapeHtml(std::string_view strText)
{
    std::string strOut;
    strOut.reserve(strText.size());
    for (const char c : strText) {
        switch (c) {
        case '&': strOut += "&amp;"; break;
        case '<': strOut += "&lt;"; break;
        case '>': strOut += "&gt;"; break;
        case '"': strOut += "&quot;"; break;
        default: strOut += c;
        }
    }
    return strOut;
}

// Works byte by byte and keeps only letters, digits and "-._~": "é" in UTF-8 becomes "%C3%A9" and
// a space becomes "%20".
std::string EncodeUrlSegment(std::string_view strText)
{
    std::string strOut;
    for (const char c : strText) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            strOut += c;
        } else {
            char szCode[4];
            std::snprintf(szCode, sizeof szCode, "%%%02X", u);
            strOut += szCode;
        }
    }
    return strOut;
}

std::string EscapeJavaScript(std::string_view strText)
{
    std::string strOut;
    for (size_t i = 0; i < strText.size(); ++i) {
        const auto u = static_cast<unsigned char>(strText[i]);
        // "<", ">" and "&" too, so that "</script>" in a value cannot end the element.
        if (u < 0x20 || u == '"' || u == '\\' || u == '<' || u == '>' || u == '&' || u == '\'') {
            char szCode[8];
            std::snprintf(szCode, sizeof szCode, "\\u%04x", u);
            strOut += szCode;
        } else if (strText.substr(i, 3) == "\xE2\x80\xA8" || strText.substr(i, 3) == "\xE2\x80\xA9") {
            // U+2028 and U+2029 end a line inside older script engines' strings.
            strOut += strText[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            strOut += strText[i];
        }
    }
    return strOut;
}

// Counts characters by their UTF-8 lead bytes: ten or fewer are kept whole, and more are cut to
// the first eight plus "..", so eleven characters give ten.
std::string ShortLabel(std::string_view strLabel)
{
    std::vector<size_t> starts;
    for (size_t i = 0; i < strLabel.size(); i += SequenceLength(static_cast<unsigned char>(strLabel[i])))
        starts.push_back(i);
    if (starts.size() <= 10)
        return std::string(strLabel);
    return std::string(strLabel.substr(0, starts[8])) + "..";
}

// Titles are compared regardless of case; the first of each keeps its title, and later ones get a
// suffix. For "Beach", "beach" and "Beach_0001" this gives "Beach", "beach_0002" and "Beach_0001":
// _0001 is passed over because a later title holds it.
std::vector<std::string> DistinctFileTitles(const std::vector<std::string>& titles)
{
    std::set<std::string> taken;
    for (const std::string& strTitle : titles)
        taken.insert(FoldCase(strTitle));
    std::set<std::string> used;
    std::vector<std::string> distinct;
    for (const std::string& strTitle : titles) {
        std::string strName = strTitle;
        // A suffixed name may not take the title of another photo either, even a later one.
        for (int n = 1; used.contains(FoldCase(strName)) || (n > 1 && taken.contains(FoldCase(strName))); ++n) {
            char szSuffix[16];
            std::snprintf(szSuffix, sizeof szSuffix, "_%04d", n);
            strName = strTitle + szSuffix;
        }
        used.insert(FoldCase(strName));
        distinct.push_back(strName);
    }
    return distinct;
}

std::error_code WriteTextFile(const std::string& strPath, std::string_view strText)
{
    // errno is cleared so that an old value is not reported, and a failure that sets none gives
    // EIO. The file is written in binary and replaces any file already at the path.
    errno = 0;
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(strText.data(), static_cast<std::streamsize>(strText.size()));
    file.close();
    if (!file)
        return std::error_code(errno ? errno : EIO, std::generic_category());
    return {};
}
