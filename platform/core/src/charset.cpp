#include "core/charset.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/nocase.h"

namespace {

class CIconv {
public:
    CIconv(const std::string& strTo, const char* pszFrom) : m_cd(iconv_open(strTo.c_str(), pszFrom)) {}
    ~CIconv()
    {
        if (IsOpen())
            iconv_close(m_cd);
    }
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;
    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// The letter at the start of `text`: its code point and its length in bytes; 0 when the text does not
// start with a well-formed UTF-8 sequence.
size_t FirstLetter(std::string_view text, char32_t& c)
{
    const CIconv cd("UTF-32LE", "UTF-8");
    if (!cd.IsOpen())
        return 0;
    char* pIn = const_cast<char*>(text.data());
    size_t nIn = text.size();
    unsigned char letter[4];
    char* pOut = reinterpret_cast<char*>(letter);
    size_t nOut = sizeof letter;
    // Room for one letter: the conversion stops after it.
    iconv(cd.Get(), &pIn, &nIn, &pOut, &nOut);
    if (nOut != 0)
        return 0;
    c = char32_t(letter[0]) | char32_t(letter[1]) << 8 | char32_t(letter[2]) << 16 | char32_t(letter[3]) << 24;
    return text.size() - nIn;
}

constexpr size_t kNoLetter = size_t(-1);

// Converts all of `text` with iconv from `pszFrom` to `strTo`, ending a stateful set in its initial
// state. On failure `nStop` is the input offset of the letter it stopped at (kNoLetter when it did not
// stop at a letter, `strError` then saying why; empty when the conversion cannot be opened).
bool Convert(const std::string& strTo, const char* pszFrom, std::string_view text, std::string& strOut, size_t& nStop,
             std::string& strError)
{
    strOut.clear();
    strError.clear();
    nStop = kNoLetter;
    const CIconv cd(strTo, pszFrom);
    if (!cd.IsOpen())
        return false;
    char* pIn = const_cast<char*>(text.data()); // iconv's prototype only; the input is not written
    size_t nIn = text.size();
    char buffer[256];
    // The last round (null input) returns a stateful set such as iso-2022-jp to its initial state.
    for (bool bFlush = false;;) {
        char* pOut = buffer;
        size_t nOut = sizeof buffer;
        const size_t rc =
            bFlush ? iconv(cd.Get(), nullptr, nullptr, &pOut, &nOut) : iconv(cd.Get(), &pIn, &nIn, &pOut, &nOut);
        strOut.append(buffer, size_t(pOut - buffer));
        if (rc != size_t(-1)) {
            if (bFlush)
                return true;
            bFlush = true;
        } else if (errno != E2BIG) {
            if (errno == EILSEQ || errno == EINVAL)
                nStop = text.size() - nIn;
            else
                strError = std::string("iconv: ") + std::strerror(errno);
            return false;
        }
    }
}

// The letters of the set `strCode` nearest to the UTF-8 letter `strLetter` (iconv's transliteration),
// as UTF-8; "?" when the set has none.
std::string NearestLetters(const std::string& strLetter, std::string_view strCode)
{
    const std::string strSet = IconvCharsetName(strCode);
    std::string strInSet, strBack, strError;
    size_t nStop = 0;
    if (!Convert(strSet + "//TRANSLIT", "UTF-8", strLetter, strInSet, nStop, strError) || strInSet.empty() ||
        !Convert("UTF-8", strSet.c_str(), strInSet, strBack, nStop, strError) || strBack.empty())
        return "?";
    return strBack;
}

// Why a conversion into `strCode` failed where no letter could be replaced, from what Convert said:
// stopped at bytes that are no UTF-8 letter, or not stopped at a letter at all.
std::string WhyNot(std::string_view strCode, size_t nStop, const std::string& strIconvError)
{
    if (nStop != kNoLetter)
        return "the text is not UTF-8 at byte " + std::to_string(nStop);
    return strIconvError.empty() ? "character set " + std::string(strCode) + " is unknown" : strIconvError;
}

} // namespace

std::string IconvCharsetName(std::string_view strCode)
{
    return EqualNoCase(strCode, "iso-8859-8-i") ? "iso-8859-8" : std::string(strCode);
}

bool ConvertFromUtf8Nearest(std::string_view text, std::string_view strCode, std::string& strOut,
                            std::vector<std::string>& replaced, std::string& strError, std::string* pstrUtf8)
{
    std::string strText(text);
    for (;;) {
        size_t nStop = 0;
        if (Convert(IconvCharsetName(strCode), "UTF-8", strText, strOut, nStop, strError)) {
            if (pstrUtf8)
                *pstrUtf8 = std::move(strText);
            return true;
        }
        char32_t c = 0;
        const size_t nLetter = nStop == kNoLetter ? 0 : FirstLetter(std::string_view(strText).substr(nStop), c);
        if (nLetter == 0) {
            strError = WhyNot(strCode, nStop, strError);
            return false;
        }
        const std::string strLetter = strText.substr(nStop, nLetter);
        if (std::find(replaced.begin(), replaced.end(), strLetter) == replaced.end())
            replaced.push_back(strLetter);
        // The nearest letters are written back as UTF-8, so that the whole text is converted in one go:
        // a stateful set then shifts only where the converter says.
        strText.replace(nStop, nLetter, NearestLetters(strLetter, strCode));
    }
}
