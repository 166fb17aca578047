/*
 * Helpers shared by lvdev's project subcommands. They open a project file and report on stderr
 * what the open left out, refuse a project whose video albums have nothing to play, decide whether
 * a lossy open may be saved over its file, find a photo album by index, and load the menu
 * template. Every failure is reported as one stderr line and returned as false or null, and the
 * caller chooses the exit status.
 */
#include "cmd_project.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/break_link_info.h"
#include "korrin/data_folder.h"
#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"
#include "production/job_control.h"

#include <cstdio>
#include <filesystem>
#include <vector>

bool OpenProjectFile(const std::string& strPath, CDVDProject& project, CJobControl* pControl)
{
    // The cancel hook is installed only for the length of the open. It is cleared again once
    // OpenFromFile returns, so later work never calls the job's control through it.
    if (pControl)
        project.SetOpenStop([pControl] { return pControl->IsCancelled(); });
    std::error_code ec;
    // Existence is checked first so that a missing file gets its own message. An error while
    // checking also counts as missing.
    if (!std::filesystem::exists(strPath, ec)) {
        std::fprintf(stderr, "lvdev: the project file %s does not exist\n", strPath.c_str());
        return false;
    }
    // Albums name their themes; the program's themes must be known before the file is read.
    LoadAlbumThemes(project, CDVDProject::GetExeFilePath());
    std::vector<std::string> missing;
    project.OpenFromFile(strPath, missing, false);
    project.SetOpenStop({});
    // A cancelled open returns false with nothing said, and it is tested before the unreadable
    // case so that a cancel is not reported as a bad file.
    if (project.Get_bLastOpenStopped())
        return false;
    if (project.Get_bLastOpenUnreadable()) {
        std::fprintf(stderr, "lvdev: not a readable project file: %s\n", project.Get_strLastOpenError().c_str());
        return false;
    }
    // Losses do not make the open fail: each one is printed as a line and the project is still
    // used.
    for (const std::string& strLost : project.GetLastOpenLosses())
        std::fprintf(stderr, "lvdev: %s: left out %s\n", strPath.c_str(), strLost.c_str());
    return true;
}

void TellNothingToPlay(const CDVDProject& project, const CDVDAlbumBase& album)
{
    // Albums are shown from 1 with two digits, so the album at index 0 prints as "#01".
    const int nAlbum = project.IndexOfAlbum(&album) + 1;
    const auto* pVideos = dynamic_cast<const CDVDAlbumMovie*>(&album);
    // Clips the open left out have segments in the file: the files that cannot be read are the cause.
    if (pVideos && !pVideos->GetUnreadableClipsOnRead().empty()) {
        for (const std::string& strClip : pVideos->GetUnreadableClipsOnRead())
            std::fprintf(stderr, "lvdev: the video album (#%02d) \"%s\" has nothing to play: the clip %s\n", nAlbum,
                         album.Get_strAlbumName().c_str(), strClip.c_str());
        return;
    }
    std::fprintf(stderr, "lvdev: the video album (#%02d) \"%s\" has nothing to play: no clip with a segment\n", nAlbum,
                 album.Get_strAlbumName().c_str());
}

bool RefuseVideoAlbumsWithNothingToPlay(const CDVDProject& project)
{
    // Only the video albums are looked at: the project's whole check of what is missing would also
    // decode every photo to the end, which the job does anyway.
    bool bRefused = false;
    // The loop does not stop at the first bad album, so every offending album is named before true
    // is returned.
    for (const CDVDAlbumBase* pAlbum : project.GetDVDAlbumArray()) {
        const auto* pVideos = dynamic_cast<const CDVDAlbumMovie*>(pAlbum);
        if (pVideos && pVideos->Get_nVideoSegmentCount() == 0) { // as CDVDProject::FindInvalidObject counts it
            TellNothingToPlay(project, *pVideos);
            bRefused = true;
        }
    }
    return bRefused;
}

bool AgreeToSaveOver(CDVDProject& project, const std::string& strPath, bool bAccept)
{
    // When bAccept is given, the losses are accepted before the check, so the check that follows
    // can let the save go ahead.
    if (bAccept)
        project.AcceptLastOpenLosses();
    if (!project.IsSaveOverLossyOpen(strPath))
        return true;
    std::fprintf(stderr, "lvdev: %s is not saved over: it holds what could not be read (--%s saves it without)\n",
                 strPath.c_str(), kAcceptLosses);
    return false;
}

CDVDAlbumImage* PhotoAlbumAt(const CDVDProject& project, int nAlbum)
{
    const CDVDAlbumArray& albums = project.GetDVDAlbumArray();
    // An index out of range and an album that is not a photo album both give null.
    return albums.IsValidIndex(nAlbum) ? dynamic_cast<CDVDAlbumImage*>(albums[nAlbum]) : nullptr;
}

bool LoadProjectMenu(CDVDProject& project, CDVDMenu& menu)
{
    std::string strTemplate = project.GetMenuTemplateName();
    if (strTemplate.empty())
        strTemplate = CDVDProject::GetDefaultDVDMenuTemplate();
    const std::filesystem::path path = std::filesystem::path(CDVDProject::GetExeFilePath()) / "template" / strTemplate;
    std::error_code ec;
    // An empty name means that neither the project nor the program names a template. The name is
    // joined as given, not cut down to its file name, and there is no fixed fallback.
    if (strTemplate.empty() || !std::filesystem::is_regular_file(path, ec)) {
        std::fprintf(stderr, "lvdev: the menu template %s does not exist\n", path.c_str());
        return false;
    }
    menu.SetProject(&project);
    menu.SetBasePath(path.parent_path().string());
    menu.Initialize(path.string());
    return true;
}
