// The program's application object: the start-up that sets up the libraries, the settings, the log and
// the transitions, makes sure only one copy runs, and runs the main window; and the shutdown after it.
#pragma once

#include "shell/project_prompter.h"
#include "shell/recent_file_list.h"

#include "production/web_album_style_list.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAVOutputProfileBlueRay;
class CDVDProject;
class CLumivaneDlg;
class CTimelineProject;
class QMenu;

class CLumivaneApp {
public:
    CLumivaneApp();
    ~CLumivaneApp();
    CLumivaneApp(const CLumivaneApp&) = delete;
    CLumivaneApp& operator=(const CLumivaneApp&) = delete;

    // The arguments after the program's name.
    void SetCommandLine(std::vector<std::string> args) { m_args = std::move(args); }
    const std::vector<std::string>& GetCommandLine() const { return m_args; }

    // The whole start-up, the main window's life and the clean-up after it. Always FALSE: the program
    // ends when it returns.
    int InitInstance();
    // Frees what the start-up made and saves the language choice; the process's exit status.
    int ExitInstance();

    const std::string& GetResourceDllName() const { return m_strResourceDllName; }
    const std::string& GetHelpFileName() const { return m_strHelpFileName; }
    const std::string& GetProjectPathName() const { return m_strProjectPath; }
    void SetProjectPathName(const std::string& strPath) { m_strProjectPath = strPath; }
    const std::string& GetTempProjectPathName() const { return m_strTempProjectPath; }
    void SetTempProjectPathName(const std::string& strPath) { m_strTempProjectPath = strPath; }
    CWebAlbumStyleList& GetWebAlbumTemplates() { return *m_pWebAlbumTemplates; }
    // The video-album timeline of the previews; null outside the main window's life.
    CTimelineProject* GetTimelineProject() const { return m_pTimelineProject.get(); }

    // The File menu's recent files. The project path (or a path) goes first in the list, which is
    // stored at once.
    CRecentFileList& GetRecentFileList() { return m_recentFiles; }
    void AddProjectToRecentFiles();
    void AddPathToRecentFiles(const std::string& strPath);
    // Opens entry (id - 57616) through the main window, when there is one.
    void OnOpenRecentFile(int nId);
    // Lists the entries in the popup as commands 57616 and on ("Recent File", disabled, without any).
    void OnUpdateRecentFileMenu(QMenu* pMenu) const;
    // Empties the list, from its last entry to its first, and stores it.
    void ResetRecentFileList();

    // What the project commands ask the user; tests put a scripted one in place.
    CProjectPrompter& GetPrompter() { return *m_pPrompter; }
    void SetPrompter(std::unique_ptr<CProjectPrompter> pPrompter) { m_pPrompter = std::move(pPrompter); }
    // The Save As dialog for a project file; false when the user cancelled.
    bool PromptSaveAsPath(std::string& strPath);
    // The wait cursor (bOn) or the arrow over every window of the program. A call asking for the cursor
    // already shown changes nothing, so an inner bracket does not undo an outer one's. TRUE.
    static int ShowWaitCursor(bool bOn);
    static bool IsWaitCursorShown();
    // Drops the mouse and keyboard input that waited while the GUI thread read or wrote a project,
    // so that clicks made meanwhile do not act on what the window shows now.
    static void FlushInputMessages();

    // Shows a start-up error (caption, text); a message box unless a test replaces it.
    std::function<void(const std::string&, const std::string&)> m_showStartError;

private:
    // Step 15: true when this start goes on as the first instance.
    bool BecomeFirstInstance(CLumivaneDlg& dlg, const std::string& strFile);
    void LoadTransitions();
    void SetUpOutputProfiles();

    std::string m_strResourceDllName = "Resquill_en.rcc";
    std::string m_strHelpFileName = "help/intro.htm";
    std::string m_strProjectPath;
    std::string m_strTempProjectPath;
    std::unique_ptr<CWebAlbumStyleList> m_pWebAlbumTemplates;
    std::unique_ptr<CAVOutputProfileBlueRay> m_pProfileBlueRay;
    std::unique_ptr<CTimelineProject> m_pTimelineProject;
    std::vector<std::string> m_args;
    CRecentFileList m_recentFiles;
    std::unique_ptr<CProjectPrompter> m_pPrompter;
    int m_nExitCode = 0;
};

// The program's one application object.
CLumivaneApp& TheApp();
// The program's one project, registered with the libraries by the start-up.
CDVDProject& TheAppProject();
// The running main window, null outside its life.
CLumivaneDlg* GetLumivaneDlg();
