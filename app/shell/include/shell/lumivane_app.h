// The program's application object: the start-up that sets up the libraries, the settings, the log and
// the transitions, makes sure only one copy runs, and runs the main window; and the shutdown after it.
#pragma once

#include "production/web_album_style_list.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAVOutputProfileBlueRay;
class CDVDProject;
class CLumivaneDlg;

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
    std::vector<std::string> m_args;
    int m_nExitCode = 0;
};

// The program's one application object.
CLumivaneApp& TheApp();
// The program's one project, registered with the libraries by the start-up.
CDVDProject& TheAppProject();
// The running main window, null outside its life.
CLumivaneDlg* GetLumivaneDlg();
