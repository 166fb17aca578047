// What the start of an output job asks of the rest of the program: the main window saves the project
// and keeps the output size estimate, the shell dialogs warn of a full disk and list the project's
// broken parts, the menu step holds the disc menu. The program hands its answers in; tests script them.
#pragma once

#include "korrin/album_base.h"
#include "korrin/break_link_info.h"

#include <cstdint>
#include <string>

class CDVDMenu;
class QWidget;

class IJobStartHost {
public:
    virtual ~IJobStartHost() = default;

    // Saves the project before an output job; false when the job must not start.
    virtual bool SaveProjectBeforeOutput() = 0;
    // The main window's last estimate of the output's size, in megabytes.
    virtual uint64_t GetEstimatedOutputMB() = 0;
    // The disk space warning: true when the user chose to make room (the job then does not start).
    virtual bool WarnDiskSpace(QWidget* pParent) = 0;
    // The project's empty albums and broken links, in the error message dialog.
    virtual void ShowInvalidObjects(QWidget* pParent, const CDVDAlbumArray& emptyAlbums,
                                    CAlbumBreakLinkInfoArray& brokenLinks) = 0;
    // The disc menu of the menu step, its template chosen; null when there is none.
    virtual CDVDMenu* GetDiscMenu() = 0;
    // Gives the disc menu the catalogue's default template; false when the catalogue has none.
    virtual bool SelectDefaultMenuTemplate() = 0;
    // The project file the jobs save the project to as they go; empty for none.
    virtual std::string GetProjectPath() = 0;
};
