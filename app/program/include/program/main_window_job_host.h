// The program's answers to what the start of an output job asks, handed to the burn view.
#pragma once

#include "burnview/job_start_host.h"

// The program's: its main window (CLumivaneDlg, as the UI context registers it), the shell's dialogs
// and the menu step's disc menu.
class CMainWindowJobHost : public IJobStartHost {
public:
    bool SaveProjectBeforeOutput() override;
    uint64_t GetEstimatedOutputMB() override;
    bool WarnDiskSpace(QWidget* pParent) override;
    void ShowInvalidObjects(QWidget* pParent, const CDVDAlbumArray& emptyAlbums,
                            CAlbumBreakLinkInfoArray& brokenLinks) override;
    CDVDMenu* GetDiscMenu() override;
    bool SelectDefaultMenuTemplate() override;
    std::string GetProjectPath() override;
};
