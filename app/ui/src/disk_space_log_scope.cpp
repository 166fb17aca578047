/*
 * Writes a log line with the total and free space of the project's temporary file folder when a
 * scope object is built and again when it is destroyed. Sizes are whole megabytes (bytes divided
 * by 1024 twice, rounded down) passed through FormatThousands, and a failed query logs both as 0.
 */
#include "ui/disk_space_log_scope.h"

#include "core/log.h"
#include "korrin/dvd_project.h"
#include "shellcore/shell_format.h"
#include "shellcore/shell_paths.h"

std::string DiskSpaceLogLine(const char* pszPrefix, const std::string& folder)
{
    uint64_t ullTotal = 0;
    uint64_t ullFree = 0;
    if (!GetDiskSpace(folder, &ullTotal, &ullFree))
        ullTotal = ullFree = 0;
    return std::string(pszPrefix) + " Hard Disk Space: Total:" + FormatThousands(ullTotal / 1024 / 1024) +
           "MB, Free:" + FormatThousands(ullFree / 1024 / 1024) + "MB in " + folder;
}

CDiskSpaceLogScope::CDiskSpaceLogScope(CDVDProject& project) : m_project(project)
{
    TheLog().WriteLine(DiskSpaceLogLine("Enter:", m_project.Get_strTempFilePath()));
}

CDiskSpaceLogScope::~CDiskSpaceLogScope()
{
    TheLog().WriteLine(DiskSpaceLogLine("Exit:", m_project.Get_strTempFilePath()));
}
