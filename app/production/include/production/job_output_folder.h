// The folder a job writes what it makes into (the disc image's folder, the video files' folder, the
// web album's folder), held for the job's run. Two jobs writing into one folder at once would mix
// their files (two projects' images under one name) and both report success: a second job, in this
// process or any other, is refused before it makes anything. A job that was refused or did not finish
// leaves no folder it made empty behind.
#pragma once

#include "production/made_folders.h"

#include "core/busyflag.h"

#include <optional>
#include <string>

class CJobOutputFolder {
public:
    CJobOutputFolder() = default;
    CJobOutputFolder(const CJobOutputFolder&) = delete;
    CJobOutputFolder& operator=(const CJobOutputFolder&) = delete;

    // Makes the folder when missing and takes it; false, with the reason for the user in strError, when
    // another job writes there or the folder cannot be made or claimed. The job's temporary folder
    // (strTempFolder, when the output goes there) is left to that folder's own claim.
    bool Take(const std::string& strFolder, std::string& strError, const std::string& strTempFolder = {});
    // For a job that was refused or did not finish: lets the folder go, and removes the folders Take made
    // that the job left empty.
    void Leave();

private:
    std::optional<CBusyFlag> m_claim;
    CMadeFolders m_made;
};
