/*
 * Checks whether a video file's name, plus the bytes of a suffix added while it is being written,
 * fits the name-length limit of its folder. It returns an empty string when the name fits, and
 * otherwise a message naming the album and how many bytes the folder allows.
 */
#include "production/video_job_checks.h"

#include <climits>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

std::string CheckVideoFileNameFits(const std::string& strPath, std::size_t nWritingSuffix,
                                   const std::string& strAlbumName)
{
    const fs::path path(strPath);
    const long nFolderMax = ::pathconf(path.parent_path().c_str(), _PC_NAME_MAX);
    // pathconf returns -1 when the folder sets no limit or the call fails, and NAME_MAX is used
    // then.
    const std::size_t nMax = nFolderMax > 0 ? static_cast<std::size_t>(nFolderMax) : NAME_MAX;
    const std::size_t nName = path.filename().string().size();
    if (nName + nWritingSuffix <= nMax)
        return {};
    const std::size_t nTaken = nMax > nWritingSuffix ? nMax - nWritingSuffix : 0;
    return "The album \"" + strAlbumName + "\" cannot become a video file in " + path.parent_path().string() +
           ": its file name would be " + std::to_string(nName) + " bytes long, and that folder takes at most " +
           std::to_string(nTaken) + ". Give the album or the project a shorter name.";
}
