// The project file commands of the main window: New, Open, Save, Save As, the save before an output
// job, and the progress popup of long reads and writes.
#include "shell/lumivane_dlg.h"

#include "shell/lumivane_app.h"
#include "shell/main_window_messages.h"
#include "shell/wait_cursor.h"

#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"

#include "core/log.h"
#include "korrin/dvd_project.h"
#include "ui/message_event.h"
#include "ui/progress_popup.h"

namespace {

// A read or write shows its popup only after it has run longer than this many milliseconds, as
// checked in ProjectReadWriteProgress.
constexpr uint32_t kPopupDelayMs = 600;
// Progress fractions are scaled to this many steps for the popup.
constexpr int kProgressRange = 1000;
// OpenProjectDialog fills both %s placeholders with kProjectPatterns.
constexpr const char* kOpenFilter = "All Supported Project File(%s)|%s||";
constexpr const char* kProjectPatterns = "*.lmv;*.jyx;*.vyq;*.qex;*.r5w;*.ozb";

} // namespace

// Stores the popup text and, when bOn, installs the static callback with this window as its user
// data; otherwise the callback is cleared. Either way the tick timer restarts, so the popup delay
// counts from this call.
void CLumivaneDlg::BeginProjectProgress(bool bOn, const std::string& strText)
{
    m_strProgressText = strText;
    if (bOn) {
        CDVDProject::g_m_readwrite_callback = &CLumivaneDlg::ProjectReadWriteProgress;
        CDVDProject::g_m_readwrite_callback_userdata = this;
    } else {
        CDVDProject::ClearReadWriteCallback();
    }
    StartTickTimer();
}

void CLumivaneDlg::BeginProjectProgressID(bool bOn, uint32_t nStringId)
{
    // A string id of 0 gives empty text without a lookup.
    BeginProjectProgress(bOn, nStringId ? LoadLangString(nStringId) : std::string());
}

// Called by the project during reads and writes, and it always returns 0. Before the delay has
// passed nothing is shown; after that the popup is created once and reused.
int CLumivaneDlg::ProjectReadWriteProgress(void* pUserData, float fFraction)
{
    auto* pDlg = static_cast<CLumivaneDlg*>(pUserData);
    // For example, a fraction of 0.25 gives 250, which is shown as position 251.
    const int n = static_cast<int>(fFraction * kProgressRange);
    if (!pDlg->m_pProgressPopup) {
        if (GetElapsedTicks(0) <= kPopupDelayMs)
            return 0;
        pDlg->m_pProgressPopup =
            std::make_unique<CProgressPopup>(pDlg, QString::fromStdString(pDlg->m_strProgressText), true, true);
        pDlg->m_pProgressPopup->ShowModal(QStringLiteral("Progress"), true);
        pDlg->m_pProgressPopup->SetRange(0, kProgressRange, 1);
        pDlg->m_pProgressPopup->SetText(QString::fromStdString(LoadLangString(IDS_PROCESSING_PROJECT)));
    }
    pDlg->m_pProgressPopup->SetPos(1 + n);
    // Pumping messages lets the popup repaint while the read or write is still running.
    pDlg->m_pProgressPopup->PumpMessages(true);
    // The popup closes once the fraction reaches 1; a read or write that ends earlier leaves the
    // reset to its caller.
    if (n >= kProgressRange)
        pDlg->m_pProgressPopup.reset();
    return 0;
}

bool CLumivaneDlg::WriteProject(const std::string& strPath)
{
    BeginProjectProgress(true, "Save project file...");
    bool bSaved = false;
    {
        const CWaitCursor wait;
        TheLog().WriteFormat("Save project file: %s", strPath.c_str());
        // SaveToFile reports success only with 1. The wait cursor's scope ends before any error
        // prompt appears.
        bSaved = Project().SaveToFile(strPath) == 1;
    }
    // A write that ended early leaves no popup behind.
    m_pProgressPopup.reset();
    if (!bSaved) {
        TheLog().WriteError("The project could not be saved to %s", strPath.c_str());
        // A refusal is no failure of the disk: the user learns why and what to do instead.
        TheApp().GetPrompter().ShowError(this,
                                         Project().IsSaveOverLossyOpen(strPath)
                                             ? FillPlaceholders(LoadLangString(IDS_SAVE_OVER_UNREADABLE), {strPath})
                                             : LoadLangString(IDS_SAVE_PROJECT_FAILED));
    }
    CLumivaneApp::FlushInputMessages();
    return bSaved;
}

// Returns kSaveDone, kSaveDeclined or kSaveCancelled. bCheckModified skips the write for a clean
// or empty project, bAsk asks first, and bNotify picks the flag sent with WM_STORE_PENDING_EDITS:
// 0 when notifying, 1 otherwise.
int CLumivaneDlg::SaveProject(bool bCheckModified, bool bAsk, bool bNotify)
{
    ui::SendMessageToDescendants(this, WM_STORE_PENDING_EDITS, bNotify ? 0 : 1, 0);
    CLumivaneApp& app = TheApp();
    CDVDProject& project = Project();
    if (bCheckModified) {
        // A project saved only as an output job's temporary copy has never been saved by the user.
        const bool bOnlyTempCopy = app.GetProjectPathName().empty() && !app.GetTempProjectPathName().empty();
        if (!project.Get_bDirty() && !bOnlyTempCopy)
            return kSaveDone;
        // A project with neither images nor video clips is not written, even when dirty.
        if (project.GetTotalImages() == 0 && project.GetTotalVidepClips() == 0)
            return kSaveDone;
        if (bAsk) {
            const int nAnswer = app.GetPrompter().AskYesNoCancel(this, LoadLangString(IDS_SAVE_MODIFIED_PROJECT));
            // Any answer other than yes or no counts as a cancel.
            if (nAnswer != CProjectPrompter::IDYES)
                return nAnswer == CProjectPrompter::IDNO ? kSaveDeclined : kSaveCancelled;
        }
    }
    int nResult = kSaveDone;
    std::string strPath = app.GetProjectPathName();
    // Without a path the user chooses one. The path is stored only after the write succeeds, so a
    // failed first save leaves the project without a path.
    if (strPath.empty()) {
        if (!app.PromptSaveAsPath(strPath))
            nResult = kSaveCancelled;
        else if (WriteProject(strPath))
            app.SetProjectPathName(strPath);
        else
            nResult = kSaveCancelled;
    } else if (!WriteProject(strPath)) {
        nResult = kSaveCancelled;
    }
    // Only a completed save enters the recent files list.
    if (nResult == kSaveDone)
        app.AddProjectToRecentFiles();
    UpdateTitle();
    return nResult;
}

void CLumivaneDlg::OnSave()
{
    // bCheckModified is false, so Save writes even a clean or empty project; the result is not
    // used.
    SaveProject(false, true, true);
    UpdateTitle();
}

void CLumivaneDlg::SaveProjectAs()
{
    ui::SendMessageToDescendants(this, WM_STORE_PENDING_EDITS, 0, 0);
    CLumivaneApp& app = TheApp();
    std::string strPath;
    // Cancelling the prompt returns at once, without updating the title.
    if (!app.PromptSaveAsPath(strPath))
        return;
    if (WriteProject(strPath)) {
        app.SetProjectPathName(strPath);
        app.AddProjectToRecentFiles();
    }
    UpdateTitle();
}

// Handles three cases. A project with a user path goes through SaveProject without asking, and an
// earlier temporary copy is rewritten in place. Otherwise a temporary path is derived from the
// project's temp file path. The last two cases return 1 on success.
int CLumivaneDlg::SaveProjectBeforeOutput()
{
    CLumivaneApp& app = TheApp();
    if (!app.GetProjectPathName().empty())
        return SaveProject(true, false, true);
    int nResult = 1;
    if (!app.GetTempProjectPathName().empty()) {
        const std::string strPath = app.GetTempProjectPathName();
        if (WriteProject(strPath))
            app.AddPathToRecentFiles(strPath);
        else
            nResult = kSaveCancelled; // no job starts without its project saved
    } else {
        std::string strPath = Project().Get_strTempFilePath();
        // Trailing slashes and backslashes are dropped before the extension is added, so
        // "/tmp/job/" becomes "/tmp/job" followed by a dot and kProjectFileExt.
        while (!strPath.empty() && (strPath.back() == '/' || strPath.back() == '\\'))
            strPath.pop_back();
        strPath += std::string(".") + kProjectFileExt;
        ui::SendMessageToDescendants(this, WM_STORE_PENDING_EDITS, 1, 0);
        if (WriteProject(strPath)) {
            // The temporary path is stored only after a successful write, so the next call takes
            // the rewrite branch.
            app.SetTempProjectPathName(strPath);
            app.AddPathToRecentFiles(strPath);
        } else {
            nResult = kSaveCancelled;
        }
    }
    UpdateTitle();
    return nResult;
}

void CLumivaneDlg::NewProject()
{
    // Only a cancel stops here; declining to save still discards the project, and on cancel the
    // album editor is told to reselect its album.
    if (SaveProject(true, true, false) == kSaveCancelled) {
        ReselectAlbum(true);
        return;
    }
    // The window switches to the first step both before the pages let go and again after the new
    // project exists.
    SwitchStep(0);
    // The pages let go of the albums before the project frees them.
    m_pageContainer.SendToAllPages(true, WM_PROJECT_CLOSING, 0, 0);
    Project().NewProject();
    TheApp().SetProjectPathName({});
    UpdateTitle();
    SwitchStep(0);
    SetProjectTVAspect(Project().GetTVCorrection(), false);
    m_pageContainer.SendToAllPages(false, WM_PROJECT_LOADED, 0, 0);
    UpdateStatus();
    // Cleared last, so the setup steps above do not leave the fresh project marked modified.
    Project().ClearAllDirty();
}

void CLumivaneDlg::OpenProjectDialog()
{
    if (SaveProject(true, true, true) == kSaveCancelled) {
        ReselectAlbum(false);
        return;
    }
    SwitchStep(0);
    const std::string strFilter = FillPlaceholders(kOpenFilter, {kProjectPatterns, kProjectPatterns});
    std::string strPath;
    if (TheApp().GetPrompter().PromptOpenPath(this, strFilter, strPath)) {
        ReadProjectFile(strPath);
        return;
    }
    // A cancelled open dialog still runs AfterProjectLoad, so the pages receive WM_PROJECT_LOADED
    // for the current project after the step switch.
    AfterProjectLoad();
}

void CLumivaneDlg::OpenProjectFile(const std::string& strPath)
{
    if (SaveProject(true, true, false) == kSaveCancelled) {
        ReselectAlbum(true);
        return;
    }
    ReadProjectFile(strPath);
    // Cleared after the read, so the freshly opened project counts as unmodified.
    Project().ClearAllDirty();
}

void CLumivaneDlg::ReselectAlbum(bool bForgetShown)
{
    if (QWidget* pEditor = FindOrganizeChild(IDD_ALBUM_EDITOR))
        ui::SendMessage(pEditor, WM_RESELECT_ALBUM, bForgetShown ? 1 : 0, 0);
}

void CLumivaneDlg::ReadProjectFile(const std::string& strPath)
{
    CDVDProject& project = Project();
    CLogFile& log = TheLog();
    SwitchStep(0);
    BeginProjectProgress(true, "Open project file...");
    log.WriteFormat("Open project file: %s", strPath.c_str());
    std::vector<std::string> missing;
    // The read frees the albums and its progress popup repaints: the pages let go of them first.
    m_pageContainer.SendToAllPages(true, WM_PROJECT_CLOSING, 0, 0);
    {
        const CWaitCursor wait;
        project.OpenFromFile(strPath, missing, false);
    }
    // The popup goes away even when the read ended before reaching full progress.
    m_pProgressPopup.reset();
    if (project.Get_bLastOpenUnreadable())
        log.WriteError("%s", project.Get_strLastOpenError().c_str());
    for (const std::string& file : missing)
        log.WriteError("Missing file of the project: %s", file.c_str());
    // The path and the recent files entry are set even when the file proved unreadable or had
    // missing files.
    TheApp().SetProjectPathName(strPath);
    CLumivaneApp::FlushInputMessages();
    TheApp().AddProjectToRecentFiles();
    AfterProjectLoad();
    // The reader says where the file stops being a project ("path:line: what").
    if (project.Get_bLastOpenUnreadable())
        TheApp().GetPrompter().ShowError(
            this, FillPlaceholders(LoadLangString(IDS_PROJECT_UNREADABLE), {project.Get_strLastOpenError()}));
    // The missing files logged above are also listed to the user; an empty list shows no dialog.
    ShowMissingFiles(missing);
}

void CLumivaneDlg::AfterProjectLoad()
{
    UpdateTitle();
    SwitchStep(0);
    // wParam is 1 here, while NewProject sends WM_PROJECT_LOADED with 0.
    m_pageContainer.SendToAllPages(false, WM_PROJECT_LOADED, 1, 0);
    SetProjectTVAspect(Project().GetTVCorrection(), false);
    UpdateStatus();
}
