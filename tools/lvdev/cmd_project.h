// What the subcommands that work on a project file share.
#pragma once

#include <string>

class CJobControl;
class CDVDAlbumBase;
class CDVDAlbumImage;
class CDVDMenu;
class CDVDProject;

// The option that lets a command save a project over its file although opening it left things out.
// The option that gives the user's word to save over a file that lost entries when it was read.
inline constexpr const char* kAcceptLosses = "accept-losses";

// Opens the project file into `project`; false, with one line on stderr, when it cannot be read.
// What the open left out is listed on stderr, one line each. With a job's control, its cancel ends
// the open early: false, and nothing said.
bool OpenProjectFile(const std::string& strPath, CDVDProject& project, CJobControl* pControl = nullptr);
// Whether the project may be saved to `strPath`: with `bAccept` (the user's word) the project takes
// it; otherwise a save over the file an open left things out of is refused, and stderr says so.
bool AgreeToSaveOver(CDVDProject& project, const std::string& strPath, bool bAccept);
// A video album with nothing to play (no clip with a segment) would fail its job at the end, after
// every other album: such albums are refused before any encoding. True, with one line on stderr
// naming each, when the project has any.
bool RefuseVideoAlbumsWithNothingToPlay(const CDVDProject& project);
// The line that names one such album.
void TellNothingToPlay(const CDVDProject& project, const CDVDAlbumBase& album);
// The photo album at a 0-based index of the project; null when that album is not a photo album or
// there is none.
CDVDAlbumImage* PhotoAlbumAt(const CDVDProject& project, int nAlbum);
// Loads the project's disc menu template (the default one when it names none) from the program's
// "template" folder into `menu`; false, with one line on stderr, when it does not exist. No page is
// drawn: the job draws each as it encodes it, after refusing what the disc cannot hold, so that a
// refused job has written none of the pictures a page shows.
bool LoadProjectMenu(CDVDProject& project, CDVDMenu& menu);
