#include "core/charset.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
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

// Why iconv stopped at the start of `rest`.
std::string Refusal(std::string_view rest, std::string_view strCode, size_t nOffset)
{
    char32_t c = 0;
    const size_t n = FirstLetter(rest, c);
    char text[96];
    if (n == 0) {
        std::snprintf(text, sizeof text, "the text is not UTF-8 at byte %zu", nOffset);
        return text;
    }
    std::snprintf(text, sizeof text, "\" (U+%04X) has no place in character set ", unsigned(c));
    return "the letter \"" + std::string(rest.substr(0, n)) + text + std::string(strCode);
}

} // namespace

std::string IconvCharsetName(std::string_view strCode)
{
    return EqualNoCase(strCode, "iso-8859-8-i") ? "iso-8859-8" : std::string(strCode);
}

bool ConvertFromUtf8(std::string_view text, std::string_view strCode, std::string& strOut, std::string& strError)
{
    strOut.clear();
    const CIconv cd(IconvCharsetName(strCode), "UTF-8");
    if (!cd.IsOpen()) {
        strError = "character set " + std::string(strCode) + " is unknown";
        return false;
    }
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
            const size_t nOffset = text.size() - nIn;
            strError = errno == EILSEQ || errno == EINVAL ? Refusal(text.substr(nOffset), strCode, nOffset)
                                                          : std::string("iconv: ") + std::strerror(errno);
            return false;
        }
    }
}
