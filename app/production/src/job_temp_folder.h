// The temporary folder a production job works in, held for the job's run. It must be a folder of its
// own below the project's temporary base, reached without links: a stored path with a link or ".." in
// it would make the job clear and fill a folder that is not its own. It is taken alone, so that a
// second job on the same folder (the same project run twice at once) is refused rather than mixing its
// files with the first one's.
#pragma once

#include "core/busyflag.h"
#include "core/unique_fd.h"

#include <optional>
#include <string>
#include <system_error>

class CJobTempFolder {
public:
    CJobTempFolder() = default;
    CJobTempFolder(const CJobTempFolder&) = delete;
    CJobTempFolder& operator=(const CJobTempFolder&) = delete;

    // Makes (when missing) and takes strFolder below strBase, and checks that it takes files. On
    // failure strError holds the reason for the user.
    bool Take(const std::string& strBase, const std::string& strFolder, std::string& strError);
    // Removes the entry of that name in the folder, with all it holds; no link is followed.
    std::error_code RemoveEntry(const std::string& strName) const;

private:
    UniqueFd m_fd;
    std::optional<CBusyFlag> m_claim;
};
