#include "shelldialogs/path_checker.h"

#include <filesystem>

bool CPathChecker::Exists() const
{
    std::string strPath = m_strPath;
    // The root keeps its separator: without it nothing would be left to look for.
    if (strPath.size() > 1 && (strPath.back() == '/' || strPath.back() == '\\'))
        strPath.pop_back();
    if (strPath.empty())
        return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(strPath, error));
}
