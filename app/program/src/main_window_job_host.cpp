/*
 * Answers the burn view's questions at the start of an output job from the program's globals: the
 * UI context's main window, the application object, the global project and the disc menu. Each
 * answer copes with a missing main window. It either skips the window-specific work or, for
 * saving, refuses the job and logs why.
 */
#include "program/main_window_job_host.h"

#include "core/log.h"
#include "korrin/dvd_project.h"
#include "menuview/menu_template_list.h"
#include "shell/lumivane_app.h"
#include "shell/lumivane_dlg.h"
#include "shellcore/shell_globals.h"
#include "shelldialogs/disk_space_warning_dlg.h"
#include "shelldialogs/report_dialogs.h"
#include "ui/app_flags.h"
#include "ui/message_event.h"

bool CMainWindowJobHost::SaveProjectBeforeOutput()
{
    CLumivaneDlg* pMain = GetUIContext().m_pMainWindow;
    if (!pMain) {
        TheLog().WriteError("No main window saves the project: the output job does not start.");
        return false;
    }
    // Any save result except cancelling lets the job go on.
    return pMain->SaveProjectBeforeOutput() != CLumivaneDlg::kSaveCancelled;
}

uint64_t CMainWindowJobHost::GetEstimatedOutputMB()
{
    // The menu's pages and its use change without the status being told: estimate anew.
    if (CLumivaneDlg* pMain = GetUIContext().m_pMainWindow)
        pMain->UpdateCapacityGauge();
    return ::GetEstimatedOutputMB();
}

bool CMainWindowJobHost::WarnDiskSpace(QWidget* pParent)
{
    CLumivaneDlg* pMain = GetUIContext().m_pMainWindow;
    // Without a main window the dialog gets a null window handle and only its Qt parent.
    CDiskSpaceWarningDlg dialog(pMain ? ui::WindowHandle(pMain) : HWND{0}, pParent);
    return dialog.exec() == QDialog::Accepted;
}

void CMainWindowJobHost::ShowInvalidObjects(QWidget* pParent, const CDVDAlbumArray& emptyAlbums,
                                            CAlbumBreakLinkInfoArray& brokenLinks)
{
    const CDVDProject* pProject = CDVDProject::GetGlobalDVDProject();
    if (!pProject)
        return;
    CErrorMessageDlg dialog(pParent);
    dialog.SetData(*pProject, &emptyAlbums, &brokenLinks);
    dialog.exec();
}

CDVDMenu* CMainWindowJobHost::GetDiscMenu()
{
    return &g_DVDMenu;
}

bool CMainWindowJobHost::SelectDefaultMenuTemplate()
{
    // Only a return of 1 counts as success.
    return ::SelectDefaultMenuTemplate() == 1;
}

std::string CMainWindowJobHost::GetProjectPath()
{
    const CLumivaneApp& app = TheApp();
    // An unsaved project has an empty path, so the temporary project path is returned instead.
    return app.GetProjectPathName().empty() ? app.GetTempProjectPathName() : app.GetProjectPathName();
}
