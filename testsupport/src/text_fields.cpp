#include "testsupport/text_fields.h"

namespace testsupport {

std::vector<std::string> WordsAfter(const std::string& strText, const std::string& strKey)
{
    std::vector<std::string> words;
    if (strKey.empty())
        return words;
    // Searching again from at + 1 also finds keys that overlap. For example, "a=1 a=2" with the
    // key "a=" gives {"1","2"}.
    for (size_t at = strText.find(strKey); at != std::string::npos; at = strText.find(strKey, at + 1)) {
        const size_t nStart = at + strKey.size();
        const size_t nEnd = strText.find_first_of(" \t\r\n", nStart);
        // A key at the very end, or one followed by whitespace, gives an empty word.
        words.push_back(strText.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart));
    }
    return words;
}

std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> lines;
    size_t nStart = 0;
    // A trailing newline adds no empty last line: "x\n" gives {"x"}, "" gives nothing and "\n\n"
    // gives two empty lines.
    while (nStart < strText.size()) {
        const size_t nEnd = strText.find('\n', nStart);
        if (nEnd == std::string::npos) {
            lines.push_back(strText.substr(nStart));
            break;
        }
        lines.push_back(strText.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return lines;
}

} // namespace testsupport
