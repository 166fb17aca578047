/*
 * Keeps back and forward lists of visited folders. Each step pops one list and pushes the current
 * folder onto the other.
 */
#include "organizercore/tree_history.h"

namespace {

// Takes the last entry of one list; the folder left goes onto the other.
std::optional<std::string> Step(std::vector<std::string>& from, std::vector<std::string>& to,
                                const std::string& strCurrent)
{
    if (from.empty())
        return std::nullopt;
    std::string target = std::move(from.back());
    from.pop_back();
    to.push_back(strCurrent);
    return target;
}

} // namespace

void CTreeHistory::Record(const std::string& strPrevious)
{
    // The list is trimmed before adding, so it holds at most kLimit + 1 entries, oldest dropped
    // first. The forward list is left as it is.
    if (m_back.size() > kLimit)
        m_back.erase(m_back.begin());
    m_back.push_back(strPrevious);
}

std::optional<std::string> CTreeHistory::Back(const std::string& strCurrent)
{
    return Step(m_back, m_forward, strCurrent);
}

std::optional<std::string> CTreeHistory::Forward(const std::string& strCurrent)
{
    return Step(m_forward, m_back, strCurrent);
}
