/*
 * Keeps names paired with ids in insertion order, plus an index from each name to its position.
 * Setting a known name again keeps its place and replaces its id.
 */
#include "korrin/trans_id_map.h"

#include <cstdlib>

int CDVDImageMapTransIDManager::SetTransID(int nID, const std::string& strName)
{
    if (const auto found = m_index.find(strName); found != m_index.end()) {
        m_entries[found->second].second = nID;
        return 1;
    }
    m_index.emplace(strName, m_entries.size());
    m_entries.emplace_back(strName, nID);
    return 1;
}

// A missing name gives -1 when bFlag is set, else 0.
int CDVDImageMapTransIDManager::LookupTransID(const std::string& strName, bool bFlag) const
{
    const auto found = m_index.find(strName);
    if (found == m_index.end())
        return bFlag ? -1 : 0;
    return m_entries[found->second].second;
}

int CDVDImageMapTransIDManager::PickRandom(std::string& strName, int& nID) const
{
    strName.clear();
    nID = 0;
    if (m_entries.empty())
        return 1;
    // The first entry is kept out of the draw; with only one entry there is nothing else to draw.
    size_t r = 0;
    // With four entries the draw is 1 + rand() % 3, so one of entries 1 to 3 is picked. An empty
    // list returns "" and 0.
    if (m_entries.size() > 1)
        r = 1 + static_cast<size_t>(std::rand()) % (m_entries.size() - 1);
    strName = m_entries[r].first;
    nID = m_entries[r].second;
    return 1;
}
