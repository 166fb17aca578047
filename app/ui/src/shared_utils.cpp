#include "ui/shared_utils.h"

#include "core/files.h"
#include "korrin/dvd_project.h"
#include "shellcore/localization.h"

#include <string_view>

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

std::string GetProductName()
{
    return "Lumivane";
}

size_t SanitizePathName(std::string& strPath, char cReplacement, bool bMakeAbsolute)
{
    // Paths here have no drive letters: every colon goes.
    constexpr std::string_view kRefused = "*?\"<>|:";
    for (char& c : strPath)
        if (kRefused.find(c) != std::string_view::npos)
            c = cReplacement;
    // A leading pair is a network path's and stays.
    for (size_t i = 1; i + 1 < strPath.size(); ++i)
        if (IsSeparator(strPath[i]) && IsSeparator(strPath[i + 1]))
            strPath[i] = cReplacement;
    if (bMakeAbsolute && (strPath.empty() || !IsSeparator(strPath[0]))) {
        std::string strHome = GetHomeFolder().string();
        if (strHome.empty() || strHome.back() != '/')
            strHome += '/';
        strPath.insert(0, strHome);
    }
    for (char& c : strPath) {
        if (c == '\\')
            c = '/';
        else if (c >= 1 && c <= 25)
            c = cReplacement;
    }
    return strPath.size();
}

uint32_t TryGetFileSizeOf(const std::string& strPath, bool bLog)
{
    return CDVDProject::TryGetFileSize(strPath, bLog);
}

std::string GetExeFolder()
{
    return CDVDProject::GetExeFilePath();
}

std::string GetLanguageFileName()
{
    // The settings' name only when it is a plain file name, as the language file is found by it.
    return GetLanguageFilePath().filename().string();
}
