/*
 * CPattern compiles a PCRE2 pattern once, in the constructor, which throws std::logic_error for a
 * pattern that does not compile. LastMatch then scans a text for its last match and returns that
 * match's capture groups as views into the text, so they stay valid only as long as the text does.
 */
#include "pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <stdexcept>
#include <string>

CPattern::CPattern(const char* pszPattern)
{
    int nError = 0;
    PCRE2_SIZE nOffset = 0;
    m_pCode =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pszPattern), PCRE2_ZERO_TERMINATED, 0, &nError, &nOffset, nullptr);
    if (!m_pCode)
        throw std::logic_error(std::string("bad tool output pattern: ") + pszPattern);
    // The capture count lets LastMatch hand back a full list of groups even when trailing groups
    // did not take part.
    pcre2_pattern_info(m_pCode, PCRE2_INFO_CAPTURECOUNT, &m_nCaptures);
}

CPattern::~CPattern()
{
    pcre2_code_free(m_pCode);
}

std::optional<std::vector<std::string_view>> CPattern::LastMatch(std::string_view text) const
{
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(m_pCode, nullptr), &pcre2_match_data_free);
    if (!match)
        return std::nullopt;

    std::optional<std::vector<std::string_view>> last;
    const auto* pSubject = reinterpret_cast<PCRE2_SPTR>(text.data());
    PCRE2_SIZE nStart = 0;
    while (nStart <= text.size()) {
        // Each match overwrites last, so the final one is returned. The result is nullopt when
        // nothing matches or when the match data cannot be allocated.
        const int nGroups = pcre2_match(m_pCode, pSubject, text.size(), nStart, 0, match.get(), nullptr);
        if (nGroups <= 0)
            break;
        const PCRE2_SIZE* pOffsets = pcre2_get_ovector_pointer(match.get());
        std::vector<std::string_view> groups;
        for (int i = 1; i < nGroups; ++i) {
            const PCRE2_SIZE nBegin = pOffsets[2 * i];
            // A group that did not take part gives an empty view.
            groups.push_back(nBegin == PCRE2_UNSET ? std::string_view{}
                                                   : text.substr(nBegin, pOffsets[2 * i + 1] - nBegin));
        }
        // pcre2_match counts only up to the highest set group, so groups is padded here. With
        // three groups of which only the first matched, nGroups is 2, one view is filled, and the
        // resize makes three.
        groups.resize(m_nCaptures);
        last = std::move(groups);
        // An empty match must still move the search on.
        nStart = pOffsets[1] > pOffsets[0] ? pOffsets[1] : pOffsets[0] + 1;
    }
    return last;
}
