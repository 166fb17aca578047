// The program's main window: the step tab bar over a page area that shows one of the three step pages
// (organize, choose menu, burn), and a status bar with the output type, the disc capacity gauge, the
// album and photo totals and a free text pane. It opens the project a later start of the program hands
// over, and keeps its placement in the "Settings" section.
#pragma once

#include "shell/product.h"
#include "shell/single_instance.h"

#include "ui/main_skin.h"
#include "ui/minor_skin.h"
#include "ui/page_container.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <array>
#include <cstdint>
#include <string>

class CDiscCapacityGauge;
class CDVDProject;
class QEventLoop;
class QLabel;
class QZNStatusBar;

class CLumivaneDlg : public QMainWindow {
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int kMinWidth = 790;
    static constexpr int kMinHeight = 590;
    static constexpr int IDC_STATUS_BAR = 59393;
    static constexpr int IDC_OUTPUT_TYPE = 30901;
    static constexpr int IDC_CAPACITY_GAUGE = 31001;
    static constexpr int IDC_STEP_TAB_BAR = 1241;

    // The window is built by OnInitDialog; the project must be registered (CDVDProject::SetGlobalDVDProject)
    // by then.
    explicit CLumivaneDlg(QWidget* pParent = nullptr);
    ~CLumivaneDlg() override;

    // OnInitDialog, then the window's life: IDOK after File > Exit, IDCANCEL after a close.
    int DoModal();
    // Builds and shows the window, places it as stored, posts the start-up checks and publishes it to
    // later starts.
    void OnInitDialog();

    CSingleInstance& GetSingleInstance() { return m_singleInstance; }

    // Shows step page n (0 organize, 1 menu, 2 burn) and selects its tab; other values do nothing.
    void SwitchStep(int n);
    int GetCurrentStep() const { return m_pageContainer.GetCurrentPage(); }
    // Pane 3's totals, the output type's text and the capacity estimate.
    void UpdateStatus();
    // The estimate in bytes, also shown by the gauge and kept for the burn view.
    uint64_t UpdateCapacityGauge();
    void UpdateTitle();
    // Opens a project file into the project and shows the organize step. A modified project is never
    // replaced here: that waits for the save question.
    void OpenProjectFile(const std::string& strPath);
    // File > Exit: closes as a close does and ends with IDOK.
    void OnAppExit();
    // Stores "Maximized" and the window rectangle in the "Settings" section.
    void SavePlacement();

    QSize sizeHint() const override { return {1024, 768}; }

protected:
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void CreateStatusBar();
    void CreatePages();
    void LayoutClient();
    void ShowWithPlacement();
    void OnHandedOver(const QString& strPath);
    // Opens what later starts handed over, once no modal dialog runs.
    void OpenPendingProjects();
    void OnCheckDirectX();
    void OnOpenCommandLineFile();
    void LogScreen() const;
    CDVDProject& Project() const;

    CSingleInstance m_singleInstance{kProductName, this};
    CMinorSkin m_minorSkin;
    CMainSkin m_mainSkin;
    QWidget* m_pClient = nullptr;
    CSkinToolBar* m_pTabBar = nullptr; // the main skin's, shown over the client
    CPageContainer m_pageContainer;
    std::array<QWidget*, 3> m_pages{};
    QZNStatusBar* m_pStatusBar = nullptr;
    CDiscCapacityGauge* m_pGauge = nullptr;
    QLabel* m_pOutputTypeSelector = nullptr;
    QEventLoop* m_pModalLoop = nullptr;
    int m_nClosingResult = IDCANCEL;
    QStringList m_pendingOpens;
    QTimer m_pendingOpenTimer;
};
