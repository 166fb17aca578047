#include "production/job_temp_folder.h"

#include "core/files.h"
#include "core/work_folder.h"
#include "korrin/album_base.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool BeginsWith(const std::string& strName, const std::vector<std::string>& prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& strPrefix) {
        if (strPrefix.empty() || strName.compare(0, strPrefix.size(), strPrefix) != 0)
            return false;
        return strName.size() == strPrefix.size() || strName[strPrefix.size()] == '.' ||
               strName[strPrefix.size()] == '_';
    });
}

} // namespace

bool CJobTempFolder::Take(const std::string& strBase, const std::string& strFolder, std::string& strError)
{
    m_strFolder = strFolder;
    // Before the folder is made: noting it first removes what killed runs left, which must not take
    // the folder with it. Without a run folder the job's pipes fail and say why.
    m_held.Note(strFolder, ERunPath::Held);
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
    // The folder itself, however its path is spelled and whatever runtime folder the other job has, is
    // what a second job must not take: the lock is on the folder, and goes with this descriptor.
    if (flock(m_fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        const int nError = errno;
        if (nError == EWOULDBLOCK) {
            m_bHeldElsewhere = true;
            strError = "Another job is using the temporary folder " + strFolder + "; try again when it has ended.";
        } else {
            strError = "The temporary folder " + strFolder +
                       " cannot be claimed for this job: " + std::generic_category().message(nError) + ".";
        }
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

std::error_code CJobTempFolder::ListEntries(std::vector<std::string>& names) const
{
    names.clear();
    const int fd = openat(m_fd.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* pDir = fd < 0 ? nullptr : fdopendir(fd);
    if (!pDir) {
        const std::error_code error(errno, std::generic_category());
        if (fd >= 0)
            close(fd);
        return error;
    }
    while (const dirent* pEntry = readdir(pDir)) {
        const std::string strName = pEntry->d_name;
        if (strName != "." && strName != "..")
            names.push_back(strName);
    }
    closedir(pDir);
    std::sort(names.begin(), names.end());
    return {};
}

std::error_code CJobTempFolder::NoteEntries()
{
    const std::error_code error = ListEntries(m_noted);
    m_bNoted = !error;
    return error;
}

std::error_code CJobTempFolder::RemoveUnfinishedWork(const std::vector<std::string>& keep,
                                                     const std::vector<std::string>& drop) const
{
    if (!m_fd.IsOpen() || m_bHeldElsewhere)
        return {};
    std::vector<std::string> names;
    if (const std::error_code error = ListEntries(names))
        return error;
    std::error_code first;
    size_t nLeft = 0;
    for (const std::string& strName : names) {
        const bool bNew = !std::binary_search(m_noted.begin(), m_noted.end(), strName);
        if (!m_bNoted || (!BeginsWith(strName, drop) && (!bNew || BeginsWith(strName, keep)))) {
            ++nLeft;
            continue;
        }
        if (const std::error_code error = RemoveEntry(strName); error && !first)
            first = error;
    }
    if (!first && nLeft == 0)
        RemoveIfEmpty();
    return first;
}

CJobTempFolder::~CJobTempFolder()
{
    if (m_fd.IsOpen() && !m_bHeldElsewhere)
        RemoveIfEmpty();
}

void CJobTempFolder::RemoveIfEmpty() const
{
    // Only the folder taken, not one made at its path since (rmdir takes only empty folders, and no link).
    struct stat taken {
    }, named{};
    if (fstat(m_fd.Get(), &taken) != 0 || lstat(m_strFolder.c_str(), &named) != 0 || taken.st_dev != named.st_dev ||
        taken.st_ino != named.st_ino)
        return;
    if (rmdir(m_strFolder.c_str()) == 0)
        rmdir(std::filesystem::path(m_strFolder).parent_path().c_str());
}

std::error_code RemoveUnfinishedJobFiles(const CJobTempFolder& folder, CDVDProject& project)
{
    std::vector<std::string> keep, drop;
    // An album that never had a name for its files has none in the folder.
    for (const CDVDAlbumBase* pAlbum : project.GetDVDAlbumArray())
        if (!pAlbum->Get_strAlbumEncodeFileName().empty())
            (pAlbum->IsEncodeFileDirty() ? drop : keep).push_back(pAlbum->Get_strAlbumEncodeFileName());
    return folder.RemoveUnfinishedWork(keep, drop);
}

void WriteVideoAlbumPictures(const CDVDProject& project)
{
    for (const CDVDAlbumBase* pAlbum : project.GetDVDAlbumArray())
        if (const auto* pVideos = dynamic_cast<const CDVDAlbumMovie*>(pAlbum))
            pVideos->Get_strAlbumImageFileName(); // written when first asked for
}
