// The temporary folder a production job works in, held for the job's run. It must be a folder of its
// own below the project's temporary base, reached without links: a stored path with a link or ".." in
// it would make the job clear and fill a folder that is not its own. It is taken alone, so that a
// second job on the same folder (the same project run twice at once) is refused rather than mixing its
// files with the first one's.
#pragma once

#include "core/run_folder.h"
#include "core/unique_fd.h"

#include <string>
#include <system_error>
#include <vector>

class CDVDProject;

class CJobTempFolder {
public:
    CJobTempFolder() = default;
    // A folder the job took and leaves empty goes, and the folder of temporary folders it leaves empty.
    ~CJobTempFolder();
    CJobTempFolder(const CJobTempFolder&) = delete;
    CJobTempFolder& operator=(const CJobTempFolder&) = delete;

    // Makes (when missing) and takes strFolder below strBase, and checks that it takes files. On
    // failure strError holds the reason for the user.
    bool Take(const std::string& strBase, const std::string& strFolder, std::string& strError);
    // Removes the entry of that name in the folder, with all it holds; no link is followed.
    std::error_code RemoveEntry(const std::string& strName) const;
    // Notes what the folder holds before the job writes into it.
    std::error_code NoteEntries();
    // What a job that did not finish (cancelled, failed or refused) leaves: every entry made since
    // NoteEntries, but for those whose name begins with one of `keep`, and the entries whose name
    // begins with one of `drop`, made before or not; nothing before NoteEntries. A name begins with a
    // prefix when it is the prefix or goes on after it with "." or "_". The folder, left empty, is
    // removed, and its parent when that is left empty too; a folder that another job holds, or that
    // Take did not find to be the job's own, is never touched.
    std::error_code RemoveUnfinishedWork(const std::vector<std::string>& keep,
                                         const std::vector<std::string>& drop) const;

private:
    std::error_code ListEntries(std::vector<std::string>& names) const;
    void RemoveIfEmpty() const;

    std::string m_strFolder;
    UniqueFd m_fd; // open once the folder is found to be the job's own; holds the job's lock on it
    std::vector<std::string> m_noted;
    bool m_bNoted = false;
    bool m_bHeldElsewhere = false; // another job has claimed the folder
    CRunPathNote m_held;           // what killed runs left is never removed from the folder while the job works there
};

// Removes what a job of the project that did not finish left in its folder: what this run made, except
// the encoded files of albums that are done, and the unfinished files of the albums still to be
// encoded. The encoded albums a run completed stay for the next run to reuse.
std::error_code RemoveUnfinishedJobFiles(const CJobTempFolder& folder, CDVDProject& project);

// Writes the picture file of every video album that has none yet. A disc menu draws these pictures from
// their files: written before the job notes its folder's entries, they are no work of the run that a
// cancel takes away from the albums.
void WriteVideoAlbumPictures(const CDVDProject& project);
