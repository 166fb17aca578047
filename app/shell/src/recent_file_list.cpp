/*
 * Keeps a most-recent-first list of project paths, capped at kMaxSize, and stores it in registry
 * values File1 through FileN of one section.
 */
#include "shell/recent_file_list.h"

#include "shellcore/registry.h"

#include "core/log.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "Recent File List";

// Index 0 maps to "File1", so the names are 1-based.
std::string EntryName(int nIndex)
{
    return "File" + std::to_string(nIndex + 1);
}

} // namespace

// An existing copy of the path is removed first, so adding a path moves it to the front instead of
// listing it twice. The oldest entries beyond kMaxSize are dropped.
void CRecentFileList::Add(const std::string& strPath)
{
    if (strPath.empty())
        return;
    std::erase(m_files, strPath);
    m_files.insert(m_files.begin(), strPath);
    if (m_files.size() > kMaxSize)
        m_files.resize(kMaxSize);
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetSize())
        m_files.erase(m_files.begin() + nIndex);
}

std::string CRecentFileList::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetSize() ? m_files[nIndex] : std::string();
}

// A missing section counts as success with an empty list, and 0 comes back only when the section
// exists but cannot be opened. Empty or unreadable slots are skipped, so the list closes up any
// gaps.
int CRecentFileList::ReadList()
{
    m_files.clear();
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = holder.Create(0, 1);
    if (!pRegistry->VerifyKey(kSection))
        return 1;
    if (!pRegistry->OpenKey(kSection))
        return 0;
    for (int i = 0; i < kMaxSize; ++i) {
        std::string strPath;
        if (pRegistry->Read(EntryName(i), strPath) && !strPath.empty())
            m_files.push_back(strPath);
    }
    return 1;
}

// Slots up to the list size are written, and leftover values beyond it are deleted. A failure does
// not stop the loop, so the remaining slots are still tried, and any failure makes the result 0.
int CRecentFileList::WriteList() const
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = holder.Create(0, 0);
    if (!pRegistry->CreateKey(kSection)) {
        TheLog().WriteError("The recent file list could not be saved: %s", pRegistry->GetLastError().message().c_str());
        return 0;
    }
    bool bWritten = true;
    for (int i = 0; i < kMaxSize; ++i) {
        if (i < GetSize())
            bWritten = pRegistry->Write(EntryName(i), m_files[i]) && bWritten;
        else if (pRegistry->VerifyValue(EntryName(i)))
            bWritten = pRegistry->DeleteValue(EntryName(i)) && bWritten;
    }
    if (!bWritten)
        TheLog().WriteError("The recent file list could not be saved: %s", pRegistry->GetLastError().message().c_str());
    return bWritten ? 1 : 0;
}
