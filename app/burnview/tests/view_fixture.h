// What the burn step's tests share: a scripted desktop and scripted burning engines, a recorder of what
// reaches the main window, and one project registered for the whole program (the registration cannot
// be undone), reset for every test.
#pragma once

#include "burnview/burning_engines.h"
#include "burnview/view_shell.h"

#include "burn/burn_engine.h"
#include "burn/starburn_devices.h"
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "production/nero_engine.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <QCoreApplication>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class ScriptedShell : public IViewShell {
public:
    EBoxAnswer Ask(const BurnQuestion& question) override
    {
        asked.push_back(question);
        ++nOpen;
        nMostOpen = std::max(nMostOpen, nOpen);
        if (onAsk)
            onAsk(question);
        // As a box of the program's own: while it is open, what was posted is delivered.
        if (bModal) {
            QCoreApplication::processEvents();
            PumpMessages();
        }
        --nOpen;
        return answer;
    }
    bool OpenUrl(const QUrl& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> ChooseFilesToAdd(QWidget*) override { return chosenFiles; }
    std::optional<std::string> ChooseImageFile(QWidget*, bool bIso) override
    {
        askedIso.push_back(bIso);
        return chosenImage;
    }
    std::optional<std::string> ChooseFolder(const std::string& strFolder, QWidget*) override
    {
        folderAskedAt.push_back(strFolder);
        return chosenFolder;
    }

    std::vector<BurnQuestion> asked;
    std::function<void(const BurnQuestion&)> onAsk;
    bool bModal = false;
    int nOpen = 0;
    int nMostOpen = 0; // the most boxes open at once
    EBoxAnswer answer = EBoxAnswer::No;
    std::vector<QUrl> opened;
    std::vector<std::string> chosenFiles;
    std::optional<std::string> chosenImage;
    std::vector<bool> askedIso;
    std::optional<std::string> chosenFolder;
    std::vector<std::string> folderAskedAt;
};

// The external engine never connects; the recorder engine starts as told, with the pseudo-recorders
// given; the integrated engine lists the devices given.
class ScriptedEngines : public IBurningEngines {
public:
    int NeroConnect() override { return 0; }
    void NeroDisconnect() override {}
    std::optional<std::vector<std::string>> NeroGetAvailableDrives() override { return std::nullopt; }
    bool NeroEjectLoad(const std::string&, bool) override { return false; }
    CNeroEngine& GetNeroEngine() override { return nero; }
    std::unique_ptr<CBurnEngine> NewBurnEngine() override { return std::make_unique<CBurnEngine>(); }
    int InitializeBurnEngine(CBurnEngine& engine, int) override
    {
        for (const std::string& address : recorders)
            engine.AddCDBurner(address);
        return bInitializes ? 1 : 0;
    }
    bool StartStarBurn(std::string&) override { return true; }
    void ShutdownStarBurn() override {}
    bool EnumerateStarBurn(CBurnerDeviceList&, std::string& strError) override
    {
        strError = "no recorder";
        return false;
    }

    bool bInitializes = true;
    std::vector<std::string> recorders;
    CNeroEngine nero;
};

// What is posted to the main window.
class MainWindowRecorder {
public:
    MainWindowRecorder()
        : m_hWnd(CreateMessageWindow(0, [this](CMessage& message) -> LRESULT {
              m_messages.push_back(message);
              return 0;
          }))
    {
        CDVDProject::SetGlobalMainHWnd(m_hWnd);
    }
    ~MainWindowRecorder()
    {
        CDVDProject::SetGlobalMainHWnd(0);
        DestroyMessageWindow(m_hWnd);
    }
    MainWindowRecorder(const MainWindowRecorder&) = delete;
    MainWindowRecorder& operator=(const MainWindowRecorder&) = delete;

    std::vector<CMessage> Posted(UINT nMessage)
    {
        QCoreApplication::processEvents();
        PumpMessages();
        std::vector<CMessage> found;
        for (const CMessage& message : m_messages)
            if (message.nMessage == nMessage)
                found.push_back(message);
        return found;
    }

private:
    std::vector<CMessage> m_messages;
    HWND m_hWnd;
};

// The project every test works on.
CDVDProject& TestProject();

class ViewTest : public testing::Test {
protected:
    ViewTest();
    ~ViewTest() override;

    // A photo album in the project; encode flags cleared.
    CDVDAlbumImage* AddAlbum();
    static bool AllAlbumsMarked(CDVDProject& project);

    testsupport::ScratchFolder m_scratch;
    testsupport::ScopedEnv m_home{"HOME", m_scratch.Path().c_str()};
    testsupport::ScopedEnv m_config{"LUMIVANE_CONFIG_DIR", (m_scratch / "config").c_str()};
    CDVDProject& m_project = TestProject();
    MainWindowRecorder m_main;
    ScriptedShell m_shell;
    ScriptedEngines m_engines;
};
