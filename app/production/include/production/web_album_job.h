// The web album job without any user interface: one web album per photo album of the project, each in
// its own folder under "WebAlbum" in the style list's output folder.
//
// It reports to the notify window of its CJobControl by posted messages: 1864 (wParam the album's
// index) as an album begins, the generator's progress, and always exactly one result: 9538 with
// wParam 1 on success, 0 after a failure or a cancel. An error in a style's templates lets the job go
// on with the next album, but the job then ends as a failure. A job that fails or is cancelled takes
// away every album folder it made, finished or not, so that the next run writes the albums under their
// own names again; what the output folder held before the run stays.
#pragma once

#include "production/job_control.h"
#include "production/made_folders.h"
#include "production/web_album_generator.h"

#include <filesystem>
#include <string>
#include <vector>

class CDVDAlbumImage;
class CDVDProject;
class CWebAlbumStyleList;

constexpr UINT WM_WEBALBUM_JOB_END = 9538;

class CWebAlbumJob {
public:
    CWebAlbumJob(CDVDProject& project, CJobControl& control, CWebAlbumStyleList& styles, IWebAlbumPrompter& prompter);

    // The whole job on the calling thread (the job thread); 0 on success, -1 after a failure or cancel.
    int WebAlbumJobThread();

    // The first written album's "index.html"; empty when none was written or the job failed.
    const std::string& GetIndexPath() const { return m_strIndexPath; }
    // The written albums' folders; none after a failure or a cancel, which take them away.
    const std::vector<std::string>& GetAlbumFolders() const { return m_albumFolders; }
    // Every error of the run, in order.
    const std::vector<std::string>& GetErrors() const { return m_errors; }
    // The photos left out because they could not be read, one sentence each in the order met.
    const std::vector<std::string>& GetWarnings() const { return m_warnings; }

private:
    void Post(UINT nMessage, WPARAM wParam) const;
    // One album's folder and generation; 1 on success. The folder stays when the album is not finished:
    // the job's end takes it away with the others.
    int EncodeAlbum(CDVDAlbumImage& album);
    // After a failure or a cancel: removes every album folder the run made, finished or not, and the
    // "WebAlbum" folder it made when that is left empty.
    void TakeAwayMadeAlbums();

    CDVDProject& m_project;
    CJobControl& m_control;
    CWebAlbumStyleList& m_styles;
    IWebAlbumPrompter& m_prompter;
    std::string m_strIndexPath;
    std::vector<std::string> m_albumFolders;
    std::vector<std::filesystem::path> m_madeAlbums; // every album folder the run made, in order
    std::vector<std::string> m_errors;
    std::vector<std::string> m_warnings;
    CMadeFolders m_made; // the "WebAlbum" folder, when the run made it
};
