/*
 * Resolves temporary and resource paths for the current DVD project, falling back to the
 * application-wide temp base when no global project exists. It makes the blank slide image on
 * demand and reports disk space through statvfs. It also removes leftover project folders under
 * Temp whose names form a 12-digit timestamp.
 */
#include "shellcore/shell_paths.h"

#include "core/files.h"
#include "core/log.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sys/statvfs.h>

namespace fs = std::filesystem;

namespace {

constexpr int kBlankWidth = 1024;
constexpr int kBlankHeight = 768;

int TwoDigits(std::string_view name, size_t at)
{
    // The caller must have checked that both characters are digits.
    return (name[at] - '0') * 10 + (name[at + 1] - '0');
}

} // namespace

std::string GetCurrentTempFilePathBase()
{
    if (const CDVDProject* pProject = CDVDProject::GetGlobalDVDProject())
        return pProject->Get_strTempFilePathBase();
    return CDVDProject::g_m_strAppTempPathBase;
}

std::string GetDefaultMusicPath()
{
    return CDVDProject::GetExeFilePath() + "/music/default.mp3";
}

std::string GetBlankImagePath(const CDVDProject& project)
{
    const fs::path folder = fs::path(project.Get_strTempFilePathBase()) / "Images";
    const std::string strPath = (folder / "blank.jpg").string();
    // An existing file is reused; otherwise the Images folder and a 1024 by 768 blank image are
    // made. The path is returned even when either step fails, and the failure is logged.
    if (GetFileStatus(strPath))
        return strPath;
    if (const std::error_code error = CreateAllDirectories(folder))
        TheLog().WriteError("The folder %s cannot be made: %s", folder.c_str(), error.message().c_str());
    else if (!CDVDImage::CreateBlankImage(strPath, 0, kBlankWidth, kBlankHeight))
        TheLog().WriteError("The blank slide %s cannot be written.", strPath.c_str());
    return strPath;
}

std::string GetBlankImagePath()
{
    const CDVDProject* pProject = CDVDProject::GetGlobalDVDProject();
    if (pProject)
        return GetBlankImagePath(*pProject);
    // With no global project, a temporary project carrying the application temp base supplies the
    // folder.
    CDVDProject project;
    project.Put_strTempFilePathBase(CDVDProject::g_m_strAppTempPathBase);
    return GetBlankImagePath(project);
}

int GetDiskSpace(const std::string& strPath, uint64_t* pTotal, uint64_t* pFree)
{
    struct statvfs info {};
    // Empty paths and statvfs failures return 0, leaving both outputs unset.
    if (strPath.empty() || statvfs(strPath.c_str(), &info) != 0)
        return 0;
    if (pTotal)
        *pTotal = static_cast<uint64_t>(info.f_blocks) * info.f_frsize;
    // Free space counts only blocks available to unprivileged users, scaled by the fragment size.
    if (pFree)
        *pFree = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
    return 1;
}

bool IsProjectTempFolderName(std::string_view name)
{
    if (name.size() != 12 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    using namespace std::chrono;
    // The name reads as two-digit year (after 2000), month, day, hour, minute and second; date.ok
    // rejects impossible days, such as February 29 outside leap years.
    const year_month_day date{year(2000 + TwoDigits(name, 0)), month(static_cast<unsigned>(TwoDigits(name, 2))),
                              day(static_cast<unsigned>(TwoDigits(name, 4)))};
    return date.ok() && TwoDigits(name, 6) < 24 && TwoDigits(name, 8) < 60 && TwoDigits(name, 10) < 60;
}

std::error_code CleanTempProjectFolders(const std::string& strBase)
{
    const fs::path temp = fs::path(strBase) / "Temp";
    std::error_code first;
    std::error_code error;
    // Listing stops at the first iteration error; a missing Temp folder is not reported below.
    for (fs::directory_iterator it(temp, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        // Symlinks are not followed, so a link to a folder is skipped. A failed status skips only
        // that entry, because the next increment clears the error.
        if (error || !fs::is_directory(status) || !IsProjectTempFolderName(it->path().filename().string()))
            continue;
        if (const std::error_code removal = RemoveTree(it->path())) {
            TheLog().WriteError("The temporary folder %s cannot be removed: %s", it->path().c_str(),
                                removal.message().c_str());
            // A removal failure is logged and listing goes on; only the first error is returned.
            if (!first)
                first = removal;
        }
    }
    if (error && error != std::errc::no_such_file_or_directory) {
        TheLog().WriteError("The temporary folders in %s cannot be listed: %s", temp.c_str(), error.message().c_str());
        if (!first)
            first = error;
    }
    return first;
}
