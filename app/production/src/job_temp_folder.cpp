#include "job_temp_folder.h"

#include "core/files.h"
#include "core/work_folder.h"

#include <unistd.h>

CJobTempFolder::~CJobTempFolder()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool CJobTempFolder::Take(const std::string& strBase, const std::string& strFolder, std::string& strError)
{
    std::error_code error = CreateAllDirectories(strBase);
    if (!error)
        error = OpenFolderBeneath(strBase, strFolder, m_fd);
    if (error == std::errc::invalid_argument || error == std::errc::not_a_directory) {
        strError = "The temporary folder " + strFolder + " is not a folder of its own in " + strBase +
                   "; the job does not use it.";
        return false;
    }
    if (error) {
        strError = "The temporary folder " + strFolder + " cannot be made: " + error.message() + ".";
        return false;
    }
    return true;
}

std::error_code CJobTempFolder::RemoveEntry(const std::string& strName) const
{
    return RemoveTreeAt(m_fd, strName);
}
