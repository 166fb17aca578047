/*
 * Back and forward stacks of visited strings: stepping either way moves the current string onto
 * the other stack and returns nullopt when none is left.
 */
#include "previewcore/tree_history.h"

void CTreeHistory::Record(const std::string& strPrevious)
{
    // Drops the oldest entry first, so Record lets back peak at kLimit + 1.
    if (m_back.size() > kLimit)
        m_back.erase(m_back.begin());
    m_back.push_back(strPrevious);
}

std::optional<std::string> CTreeHistory::Back(const std::string& strCurrent)
{
    if (m_back.empty())
        return std::nullopt;
    std::string target = std::move(m_back.back());
    m_back.pop_back();
    m_forward.push_back(strCurrent);
    return target;
}

std::optional<std::string> CTreeHistory::Forward(const std::string& strCurrent)
{
    if (m_forward.empty())
        return std::nullopt;
    std::string target = std::move(m_forward.back());
    m_forward.pop_back();
    m_back.push_back(strCurrent);
    return target;
}
