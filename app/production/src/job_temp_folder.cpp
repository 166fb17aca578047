#include "job_temp_folder.h"

#include "core/files.h"
#include "core/work_folder.h"

#include <sys/stat.h>
#include <unistd.h>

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
    // The folder itself, however its path is spelled, is what a second job must not take.
    struct stat st {};
    const std::error_code claimed =
        fstat(m_fd.Get(), &st) != 0
            ? std::error_code(errno, std::generic_category())
            : m_claim
                  .emplace("TempFolder-" + std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino),
                           CBusyFlag::Scope::User)
                  .EnterAlone();
    if (claimed == std::errc::device_or_resource_busy) {
        strError = "Another job is using the temporary folder " + strFolder + "; try again when it has ended.";
        return false;
    }
    if (claimed) {
        strError = "The temporary folder " + strFolder + " cannot be claimed for this job: " + claimed.message() + ".";
        return false;
    }
    if (const std::error_code full = CheckFolderTakesFiles(strFolder)) {
        strError = "The temporary folder " + strFolder + " cannot be written: " + full.message() + ".";
        return false;
    }
    return true;
}

std::error_code CJobTempFolder::RemoveEntry(const std::string& strName) const
{
    return RemoveTreeAt(m_fd.Get(), strName);
}
