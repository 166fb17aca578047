// A fixed Perl-style pattern, compiled once, searched in one line of tool output.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

typedef struct pcre2_real_code_8 pcre2_code_8;

class CPattern {
public:
    // The pattern must be valid; it is a constant of this library.
    explicit CPattern(const char* pszPattern);
    ~CPattern();
    CPattern(const CPattern&) = delete;
    CPattern& operator=(const CPattern&) = delete;

    // The captured groups (1..n) of the last match in the text, an unset group empty; nothing when the
    // pattern does not occur.
    std::optional<std::vector<std::string_view>> LastMatch(std::string_view text) const;

private:
    pcre2_code_8* m_pCode;
    uint32_t m_nCaptures = 0;
};
