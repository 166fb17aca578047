/*
 * Runs the program's start and end. InitInstance sets the shared project's pipe names and
 * defaults, loads the settings, opens the log and reads the recent files, then builds the main
 * window. Only when this start becomes the first instance does it load transitions, profiles,
 * templates and themes and show the window modally. BecomeFirstInstance otherwise hands the named
 * file to the running instance and lets this start end. ExitInstance frees what the start made and
 * saves the language choice.
 */
#include "shell/lumivane_app.h"

#include "shell/command_line_info.h"
#include "shell/lumivane_dlg.h"
#include "shell/main_menu.h"
#include "shell/system_info.h"
#include "shell/wait_cursor.h"

#include "shellcore/app_settings.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/photo_cache.h"
#include "shellcore/product.h"
#include "shellcore/settings_object.h"
#include "shellcore/shell_globals.h"
#include "shellcore/shell_paths.h"
#include "shellcore/string_table.h"
#include "shellcore/transition_catalogue.h"

#include "core/files.h"
#include "core/log.h"
#include "korrin/data_folder.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "korrin/single_flag.h"
#include "korrin/timeline_project.h"
#include "korrin/zw_query.h"
#include "orbelle/menu_effect.h"
#include "ui/app_flags.h"
#include "ui/main_window.h"
#include "ui/splash_window.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

constexpr uint64_t kMaxLogSizeAtStart = 0x100000;
// The recent-file command ids span sixteen values, but the menu only makes ids for the list's
// actual entries.
constexpr int kFirstRecentFileId = 57616;
constexpr int kLastRecentFileId = 57631;

// Eats mouse and keyboard events while it filters the application.
class InputDropper : public QObject {
protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        switch (pEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel: return true;
        default: return QObject::eventFilter(pWatched, pEvent);
        }
    }
};

// Points at InitInstance's window only while that window lives; it is null before and after.
CLumivaneDlg* g_pLumivaneDlg = nullptr;

std::string TranslateProfileText(const std::string& strText)
{
    return TranslateDictionary(strText);
}

void ShowStartErrorBox(const std::string& strCaption, const std::string& strText)
{
    QMessageBox::critical(nullptr, QString::fromStdString(strCaption), QString::fromStdString(strText));
}

// A log that has grown past the limit is deleted before it is opened again.
void OpenLog(const std::string& strTempBase)
{
    const std::filesystem::path path = std::filesystem::path(strTempBase) / "jyx.log";
    // A folder that cannot be made is reported only on stderr, because the log itself is not open
    // yet.
    if (const std::error_code error = CreateAllDirectories(strTempBase))
        std::fprintf(stderr, "albavia: the temporary folder %s cannot be made: %s\n", strTempBase.c_str(),
                     error.message().c_str());
    std::error_code error;
    // The error_code form of file_size is used, so a missing log sets an error instead of throwing
    // and is simply left alone.
    const uintmax_t nSize = std::filesystem::file_size(path, error);
    if (!error && nSize > kMaxLogSizeAtStart)
        CZwQuery::DeleteFileFromFileName(path.string(), true);
    if (!TheLog().Open(path))
        std::fprintf(stderr, "albavia: the log %s cannot be opened\n", path.c_str());
}

// The language choice, through a store made for this one transfer.
bool TransferLanguageSettings(bool bSave)
{
    CRegSettingsStore store = CLanguageSettings::MakeStore();
    return bSave ? GetLanguageSettings().Save(store) : GetLanguageSettings().Load(store);
}

} // namespace

CLumivaneApp::CLumivaneApp()
    : m_showStartError(ShowStartErrorBox), m_pWebAlbumTemplates(std::make_unique<CWebAlbumStyleList>()),
      m_pPrompter(std::make_unique<CDialogProjectPrompter>())
{}

CLumivaneApp::~CLumivaneApp() = default;

CLumivaneApp& TheApp()
{
    static CLumivaneApp app;
    return app;
}

CDVDProject& TheAppProject()
{
    static CDVDProject project;
    return project;
}

CLumivaneDlg* GetLumivaneDlg()
{
    return g_pLumivaneDlg;
}

int CLumivaneApp::InitInstance()
{
    CDVDProject::g_m_strYUVDumpPipeName = "zorv_lmv_yuv420_pp";
    CDVDProject::g_m_strPCMDumpPipeName = "zorv_lmv_pcm_pp";
    CDVDProject::g_m_strMPEG2DumpPipeName = "zorv_lmv_mpeg2enc_pp";
    CDVDProject::g_m_strMKISODumpPipeName = "zorv_lmv_mkiso_pp";

    m_nExitCode = 0;
    // Before the first start has stored a choice, the defaults stand.
    TransferLanguageSettings(false);

    // The function-static project is created here on first use and registered as the global
    // project before any settings are applied to it.
    CDVDProject& project = TheAppProject();
    CAVOutputProfile::SetProcProfileTranslateDictionary(TranslateProfileText);
    CDVDProject::SetGlobalDVDProject(&project);
    CDVDProject::SetDefaultDVDMenuTemplate(GetDefaultMenuTemplateName());
    CDVDProject::SetProjectExtName(kProjectFileExt);
    project.SetMenuTemplateName(GetDefaultMenuTemplateName());

    CAppSettings& settings = GetAppSettings();
    // Settings must be loaded before ApplyToProject and before the encode engine is set, since
    // both read the loaded values.
    settings.LoadAll();
    settings.ApplyToProject(project);
    CDVDProject::SetEmVideoEncodeEngine(settings.m_recorder.m_nVideoEncodingQuality);

    OpenLog(project.Get_strTempFilePathBase());
    if (!m_recentFiles.ReadList())
        TheLog().WriteError("The recent file list could not be read");
    CDVDProject::GetAVOutputProfileManager().SetProfileFolder("profile_en");
    // Seeds rand with the start time, so random choices differ from one run to the next.
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    // The window lives on this frame for the whole run; the pointers to it are cleared at the end
    // of this method, before it is destroyed.
    CLumivaneDlg dlg;
    ui::SetMainWindow(&dlg);
    g_pLumivaneDlg = &dlg;

    CLumivaneCommandLineInfo commandLine;
    commandLine.ParseCommandLine(m_args);
    for (const std::string& flag : commandLine.m_unknownFlags)
        TheLog().WriteError("Unknown command-line flag -%s ignored", flag.c_str());
    // The reset runs after LoadAll, so the defaults replace whatever was loaded.
    if (commandLine.m_bResetSettings) {
        settings.ResetToDefaults();
        TheLog().WriteLine("Setup options to default setting(1)!");
    }

    // A start that does not become the first skips all loading and returns once the hand-over is
    // done.
    if (BecomeFirstInstance(dlg, commandLine.m_strFileName)) {
        LogSystemInformation();
        // Sockets, control containers and GDI+ need no set-up here; the numbered lines still mark
        // how far a start got.
        TheLog().WriteLine("Initialize...(1)");
        TheLog().WriteLine("Initialize...(2)");
        TheLog().WriteLine("Initialize...(3)");
        TheLog().WriteLine("Initialize...(4)");
        LoadTransitions();
        TheLog().WriteLine("Initialize...(6)");
        CSplashWindow::EnableSplash(true);
        TheLog().WriteLine("Initialize...(7)");
        SetUpOutputProfiles();
        TheLog().WriteLine("Initialize...(8)");
        GetBlankImagePath(project);
        m_pWebAlbumTemplates->Load();
        GetPhotoCache().CheckVersionFile();
        InstallMovieMenuEffects();
        LoadAlbumThemes(project, CDVDProject::GetExeFilePath());
        TheLog().WriteLine("Initialize...(9)");
        m_pTimelineProject = std::make_unique<CTimelineProject>();
        TheLog().WriteLine("Initialize...(10)");
        TheLog().WriteLine("Initialize...(11)");
        TheLog().WriteLine("Perpare to show main window...");
        dlg.DoModal();
    }
    ui::SetMainWindow(nullptr);
    g_pLumivaneDlg = nullptr;
    // Always returns 0; the exit code reaches the caller through ExitInstance.
    return 0;
}

bool CLumivaneApp::BecomeFirstInstance(CLumivaneDlg& dlg, const std::string& strFile)
{
    CSingleInstance& guard = dlg.GetSingleInstance();
    for (int nTry = 0;; ++nTry) {
        // Each round takes the start-up lock first; a failed Lock is only logged and the start
        // goes on. If no instance is running, this start becomes the first.
        guard.Lock();
        if (!guard.IsRunning())
            return true;
        TheLog().WriteLine("Previous instance detected, will now restore it.");
        // The file is handed over only when one was named and the burn-write flag is not locked;
        // otherwise the running instance is only brought forward.
        const bool bHandOver = !strFile.empty() && !GetBurnWriteFlag().IsLocked();
        // ActivateRunning releases the start-up lock on every path, so the next round can take it
        // again.
        if (guard.ActivateRunning(bHandOver ? strFile.c_str() : nullptr, 0))
            break;
        // An instance that ended meanwhile has left its lock free: this start takes its place. The
        // settings are never reset here: an instance that does not answer says nothing about them.
        if (nTry == 0 && !guard.IsRunning()) {
            TheLog().WriteLine("The previous instance has ended; this one starts in its place.");
            continue;
        }
        m_showStartError("Error", LoadLangString(IDS_CANNOT_RUN));
        m_nExitCode = 1;
        break;
    }
    TheLog().WriteLine("New instance exit.");
    return false;
}

void CLumivaneApp::LoadTransitions()
{
    // Built-in transitions and plugins are both loaded before the saved subset is filtered. The
    // first loaded transition becomes the "no transition" name, and with none loaded that name is
    // not set here.
    LoadBuiltinTransitions();
    LoadTransitionPlugins();
    TheLog().WriteLine("Initialize...(5)");
    CTransitionSettings& transitions = GetAppSettings().m_transition;
    transitions.FilterTransitionSubset();
    CDVDImage::SetTransitionSubset(transitions.m_listTransitionName);
    if (!GetTransitionList().empty())
        CDVDImage::SetNoTransitionName(GetTransitionList().front().strName);
    CDVDImage::SetEmptyTransitionSubsetIsValid(transitions.m_bEmptySubsetIsValid != 0);
}

void CLumivaneApp::SetUpOutputProfiles()
{
    // The app owns the Blu-ray profile and lends it to the project; ExitInstance clears the
    // project's pointer before freeing it.
    m_pProfileBlueRay = std::make_unique<CAVOutputProfileBlueRay>();
    TheAppProject().Set_pProfileBlueRay(m_pProfileBlueRay.get());
    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    manager.InitProfileManager(false);
    if (CAVOutputProfile* pActive = manager.Get_pActiveAVOutputProfile())
        pActive->Reset();
}

void CLumivaneApp::AddProjectToRecentFiles()
{
    AddPathToRecentFiles(m_strProjectPath);
}

void CLumivaneApp::AddPathToRecentFiles(const std::string& strPath)
{
    m_recentFiles.Add(strPath);
    m_recentFiles.WriteList();
}

void CLumivaneApp::OnOpenRecentFile(int nId)
{
    // The menu id minus the first id gives the list index, so id 57618 opens entry 2. An index
    // outside the list gives an empty path, and nothing opens; nothing opens either when there is
    // no window.
    const std::string strPath = m_recentFiles.GetAt(nId - kFirstRecentFileId);
    if (CLumivaneDlg* pDlg = GetLumivaneDlg(); pDlg && !strPath.empty())
        pDlg->OpenProjectFile(strPath);
}

void CLumivaneApp::OnUpdateRecentFileMenu(QMenu* pMenu) const
{
    // Every old recent-file item is removed before the list is rebuilt, so items never pile up
    // across updates. actions() returns a copy, so removing items while looping over it is fine.
    for (QAction* pAction : pMenu->actions()) {
        const int nId = ActionCommandId(pAction);
        if (nId >= kFirstRecentFileId && nId <= kLastRecentFileId) {
            pMenu->removeAction(pAction);
            pAction->deleteLater();
        }
    }
    const CRecentFileList& recent = m_recentFiles;
    if (recent.GetSize() == 0) {
        // An empty list still shows one item with the first id. Choosing it finds no entry at
        // index 0 and does nothing.
        SetActionCommandId(pMenu->addAction(QStringLiteral("Recent File")), kFirstRecentFileId);
        return;
    }
    for (int i = 0; i < recent.GetSize(); ++i) {
        // Entries are numbered from 1 with a mnemonic, so the third entry reads "&3 " followed by
        // its path.
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(QString::fromStdString(recent.GetAt(i)));
        SetActionCommandId(pMenu->addAction(text), kFirstRecentFileId + i);
    }
}

void CLumivaneApp::ResetRecentFileList()
{
    const CWaitCursor wait;
    // Removes from the end down so that each remaining index stays valid; indexes past the list's
    // size do nothing.
    for (int i = CRecentFileList::kMaxSize - 1; i >= 0; --i)
        m_recentFiles.Remove(i);
    m_recentFiles.WriteList();
}

bool CLumivaneApp::PromptSaveAsPath(std::string& strPath)
{
    const std::string strFilter =
        FillPlaceholders("%s Project File(*.%s|*.%s||", {kProductName, kProjectFileExt, kProjectFileExt});
    // The filter text is cut to its first 200 characters before it goes to the prompter.
    return m_pPrompter->PromptSaveAsPath(GetLumivaneDlg(), strFilter.substr(0, 200), kProjectFileExt, strPath);
}

namespace {
bool g_bWaitCursor = false;
} // namespace

int CLumivaneApp::ShowWaitCursor(bool bOn)
{
    // A call that asks for the current state does nothing. Since Qt stacks override cursors, this
    // keeps the cursor pushed at most once and popped once. The method returns 1 either way.
    if (bOn == g_bWaitCursor)
        return 1;
    g_bWaitCursor = bOn;
    if (bOn)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    return 1;
}

bool CLumivaneApp::IsWaitCursorShown()
{
    return g_bWaitCursor;
}

void CLumivaneApp::FlushInputMessages()
{
    // The filter sits on the whole application for a single processEvents pass, so queued mouse
    // and key input is dropped while other events, such as paints and timers, are still handled.
    InputDropper dropper;
    qApp->installEventFilter(&dropper);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&dropper);
}

int CLumivaneApp::ExitInstance()
{
    // Tear-down runs roughly in reverse of set-up: themes and the timeline project go first, then
    // the transitions. The project's Blu-ray pointer is cleared before the profile it points at is
    // freed.
    TheAppProject().ResetThemeList();
    m_pTimelineProject.reset();
    FreeTransitionList();
    // A failed save is only logged and does not change the exit code.
    if (!TransferLanguageSettings(true))
        TheLog().WriteError("The language choice could not be saved");
    TheAppProject().Set_pProfileBlueRay(nullptr);
    m_pProfileBlueRay.reset();
    TheLog().WriteLine("Program ExitInstance.");
    return m_nExitCode;
}
