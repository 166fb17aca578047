/*
 * Makes and claims the job's output folder, and undoes both afterwards. Take notes which folders
 * along the path are missing, creates them, and enters a folder-scoped busy flag alone. Leave
 * drops the claim first and then removes the noted folders that are empty.
 */
#include "production/job_output_folder.h"

#include "core/files.h"

#include <filesystem>

namespace {

bool IsSameFolder(const std::string& strA, const std::string& strB)
{
    // Appending an empty part and normalising makes "out", "out/" and "./out/." compare equal;
    // links are not resolved.
    const auto Spelled = [](const std::string& str) { return (std::filesystem::path(str) / "").lexically_normal(); };
    return Spelled(strA) == Spelled(strB);
}

} // namespace

bool CJobOutputFolder::Take(const std::string& strFolder, std::string& strError, const std::string& strTempFolder)
{
    // When the output is the temporary folder, it is neither made nor claimed here.
    if (!strTempFolder.empty() && IsSameFolder(strFolder, strTempFolder))
        return true;
    // Noted before creation, since only folders still missing at this point count as made by the
    // job.
    m_made.Note(strFolder);
    std::error_code error = CreateAllDirectories(strFolder);
    if (error) {
        strError = "The output folder " + strFolder + " cannot be made: " + error.message() + ".";
        return false;
    }
    error = m_claim.emplace(strFolder, CBusyFlag::Scope::Folder).EnterAlone();
    // A busy error means another holder already has the flag; every other error gets the general
    // message.
    if (error == std::errc::device_or_resource_busy) {
        strError = "Another job is writing to the folder " + strFolder + "; try again when it has ended.";
        return false;
    }
    if (error) {
        strError = "The output folder " + strFolder + " cannot be claimed for this job: " + error.message() + ".";
        return false;
    }
    return true;
}

void CJobOutputFolder::Leave()
{
    // The claim's lock file lies in the folder: it goes first.
    m_claim.reset();
    m_made.RemoveEmpty();
}
