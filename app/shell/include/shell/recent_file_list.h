// The recent project files of the File menu: at most twelve paths, the newest first, kept in the
// "Recent File List" section as "File1" to "File12".
#pragma once

#include <string>
#include <vector>

class CRecentFileList {
public:
    static constexpr int kMaxSize = 12;

    // Puts the path first; an entry naming the same file moves rather than doubles. Empty paths are
    // not added.
    void Add(const std::string& strPath);
    // An index outside the list does nothing.
    void Remove(int nIndex);
    int GetSize() const { return static_cast<int>(m_files.size()); }
    // The entry, or an empty text for an index outside the list.
    std::string GetAt(int nIndex) const;

    // 1 on success; a missing section is an empty list.
    int ReadList();
    int WriteList() const;

private:
    std::vector<std::string> m_files;
};
