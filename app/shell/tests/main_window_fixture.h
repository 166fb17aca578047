// A main window of the program's own project, with the user's answers scripted, in folders of the
// test's own.
#pragma once

#include "shell/lumivane_app.h"
#include "shell/lumivane_dlg.h"
#include "shell/project_prompter.h"
#include "shell/step_pages.h"

#include "program_test_folders.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <memory>
#include <string>
#include <vector>

// Answers the app's questions and path prompts from fields the test sets beforehand, and records
// every call so a test can check what it was asked.
class ScriptedPrompter : public CProjectPrompter {
public:
    // Every question gets the same answer, nAnswer, and its text is kept in call order.
    int AskYesNoCancel(QWidget*, const std::string& strText) override
    {
        questions.push_back(strText);
        return nAnswer;
    }
    // Returns true only when strOpenPath is not empty, so leaving it empty makes the caller see a
    // cancelled dialog; strPath is overwritten either way.
    bool PromptOpenPath(QWidget*, const std::string& strFilter, std::string& strPath) override
    {
        openFilters.push_back(strFilter);
        strPath = strOpenPath;
        return !strPath.empty();
    }
    // Only counts the calls; the two middle arguments are ignored.
    bool PromptSaveAsPath(QWidget*, const std::string&, const std::string&, std::string& strPath) override
    {
        ++nSaveDialogs;
        strPath = strSavePath;
        return !strPath.empty();
    }
    void ShowError(QWidget*, const std::string& strText) override { errors.push_back(strText); }

    int nAnswer = IDYES;
    std::string strOpenPath; // empty: the open dialog is cancelled
    std::string strSavePath; // empty: the save dialog is cancelled
    std::vector<std::string> questions;
    std::vector<std::string> openFilters;
    int nSaveDialogs = 0;
    std::vector<std::string> errors;
};

class MainWindowTest : public ProgramFoldersTest {
protected:
    // Resets the shared app project and app state so each test starts from a new untitled project
    // with no recent files, with its cache under the test's scratch folder.
    void SetUp() override
    {
        CDVDProject& project = TheAppProject();
        CDVDProject::SetGlobalDVDProject(&project);
        project.NewProject();
        project.Put_strTempFilePathBase((m_scratch / "cache").string());
        CLumivaneApp& app = TheApp();
        app.SetProjectPathName({});
        app.SetTempProjectPathName({});
        app.ResetRecentFileList();
        auto pPrompter = std::make_unique<ScriptedPrompter>();
        // The raw pointer is taken before the move, since pPrompter is empty afterwards; the app
        // owns the prompter from here on.
        m_pPrompter = pPrompter.get();
        app.SetPrompter(std::move(pPrompter));
    }

    // Dirty flags are cleared before the dialog is destroyed and the scripted prompter is replaced
    // only after, so whatever the dialog does while closing still goes to the scripted prompter.
    void TearDown() override
    {
        Project().ClearAllDirty();
        m_pDlg.reset();
        TheApp().SetPrompter(std::make_unique<CDialogProjectPrompter>());
        // Drops the three step page factories and the command state provider tests register, so
        // the next test's window is built without them.
        for (int nStep = 0; nStep < 3; ++nStep)
            RegisterStepPage(nStep, {});
        RegisterCommandStateProvider({});
    }

    // Built once the test has registered its pages.
    CLumivaneDlg& Dlg()
    {
        // Built on the first call and reused after, so a test must register its pages before it
        // first calls Dlg().
        if (!m_pDlg) {
            m_pDlg = std::make_unique<CLumivaneDlg>();
            m_pDlg->OnInitDialog();
            m_pDlg->showNormal();
        }
        return *m_pDlg;
    }

    static CDVDProject& Project() { return TheAppProject(); }

    // A photo album with one photo, and the project marked changed.
    static void AddPhotoAlbum(const std::string& strPhoto = "/photos/beach.jpg")
    {
        CDVDAlbumImage* pAlbum = Project().AllocImageAlbum();
        Project().AddAlbum(pAlbum);
        auto* pPhoto = new CDVDImage(nullptr);
        pPhoto->Put_strPathName(strPhoto);
        pAlbum->AddDVDImage(pPhoto);
        // Put_bDirty(1) marks the project changed; tests that need a clean start clear it again.
        Project().Put_bDirty(1);
    }

    // Points into the prompter the app owns; valid from SetUp until TearDown replaces it.
    ScriptedPrompter* m_pPrompter = nullptr;
    std::unique_ptr<CLumivaneDlg> m_pDlg;
};
