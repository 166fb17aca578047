// Transition names and the identifiers the shell registers for them at start-up. Names compare
// exactly. Filled once on the GUI thread before any photo exists and only read afterwards.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class CDVDImageMapTransIDManager {
public:
    // Stores the identifier under the name, replacing an earlier one; returns 1.
    int SetTransID(int nID, const std::string& strName);
    // The identifier of the name; for an unknown name -1 when `bFlag` is set, else 0.
    int LookupTransID(const std::string& strName, bool bFlag) const;
    // A random entry, never the first in iteration order unless it is the only one; an empty map
    // gives an empty name and 0. Returns 1.
    int PickRandom(std::string& strName, int& nID) const;
    size_t GetCount() const { return m_entries.size(); }

private:
    std::vector<std::pair<std::string, int>> m_entries; // iteration order: first registration first
    std::unordered_map<std::string, size_t> m_index;
};
