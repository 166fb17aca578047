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

// The code point of the UTF-8 sequence at the start of `text` and its length; 0 when it is not a
// well-formed sequence.
size_t DecodeUtf8(std::string_view text, char32_t& c)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t n = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < n)
        return 0;
    for (size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b & 0x3F);
    }
    const bool bShortest = (n == 3 && c >= 0x800) || (n == 4 && c >= 0x10000) || n == 2;
    const bool bScalar = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    return bShortest && bScalar ? n : 0;
}

// Why iconv stopped at the start of `rest`.
std::string Refusal(std::string_view rest, std::string_view strCode, size_t nOffset)
{
    char32_t c = 0;
    const size_t n = DecodeUtf8(rest, c);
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
