// The program's main window: the step tab bar over a page area that shows one of the three step pages
// (organize, choose menu, burn), and a status bar with the output type, the disc capacity gauge, the
// album and photo totals and a free text pane. It opens the project a later start of the program hands
// over, and keeps its placement in the "Settings" section.
#pragma once

#include "shell/command_update.h"
#include "shell/single_instance.h"

#include "shellcore/product.h"
#include "ui/main_skin.h"
#include "ui/minor_skin.h"
#include "ui/page_container.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDiscCapacityGauge;
class CDropListButton;
class CDVDProject;
struct CMessage;
class CProgressPopup;
class QEventLoop;
class QMenu;
class QMenuBar;
class QZNStatusBar;

// One entry of the language table the language commands (48000 + index) address.
struct LanguageEntry {
    uint32_t nValue = 0;
    std::string strFile;
    std::string strName;
    std::string strHelpFile;
};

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
    // The answers of SaveProject.
    static constexpr int kSaveDone = 6, kSaveDeclined = 7, kSaveCancelled = 2;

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
    // Posts 2047 (0, 0) to the three pages: the temporary folder changed.
    void RefreshPages();

    // Menu commands. OnCommand runs the window's own commands (true when it has one for the id);
    // RouteMenuCommand hands the others on to the photo page.
    bool OnCommand(int nId);
    void RouteMenuCommand(int nId);
    // The enable and check state of the menu's items, as it opens.
    void UpdateMenu(QMenu* pMenu);
    CommandState GatherCommandState() const;
    QMenuBar* GetMenuBar() const { return m_pMenuBar; }
    // The Organize menu's "Add Blank Image" popup, which the organize page's menus show too; null until
    // the menu bar is built.
    QMenu* GetBlankImageMenu() const { return m_pBlankImageMenu; }
    const std::vector<LanguageEntry>& GetLanguageTable() const { return m_languages; }
    // Output type 0-4, or 5 with the profile group of that index (nothing without one).
    void SelectOutputType(_EmOutputType type, int nGroupIndex);
    // The program became active or inactive: stored for the preview players and told to every
    // descendant (message 2003).
    void OnApplicationStateChanged(bool bActive);
    // Message 4824: texts, skins, menus and the status bar again in the current language.
    void OnLanguageChanged();

    // Project files. SaveProject returns kSaveDone, kSaveDeclined or kSaveCancelled (also after a
    // failed write).
    int SaveProject(bool bCheckModified, bool bAsk, bool bNotify);
    void OnSave();
    void SaveProjectAs();
    void NewProject();
    void OpenProjectDialog();
    // Opens a project file into the project (after the save question) and shows the organize step.
    void OpenProjectFile(const std::string& strPath);
    // Saves before an output job; kSaveCancelled when the job must not start.
    int SaveProjectBeforeOutput();
    void BeginProjectProgress(bool bOn, const std::string& strText);
    void BeginProjectProgressID(bool bOn, uint32_t nStringId);
    // The read/write callback of the project library (user data: the main window).
    static int ProjectReadWriteProgress(void* pUserData, float fFraction);
    CProgressPopup* GetProgressPopup() const { return m_pProgressPopup.get(); }

    // File > Exit: closes as a close does and ends with IDOK.
    void OnAppExit();
    // Stores "Maximized" and the window rectangle in the "Settings" section.
    void SavePlacement();

    QSize sizeHint() const override { return {1024, 768}; }

    // The skins the step pages show their bars from.
    CMainSkin& GetMainSkin() { return m_mainSkin; }
    CMinorSkin& GetMinorSkin() { return m_minorSkin; }

protected:
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void ShowSplash();
    void CreateStatusBar();
    void InitOutputTypeSelector();
    void FillOutputTypeList();
    void OnOutputTypeSelected(int nCtrlId, int nIndex);
    void CreateMenuBar();
    void BuildLanguageTable();
    void BuildBlankImageMenu();
    void BuildProfileGroupMenu();
    void RemoveLanguageMenu();
    void OnSelectLanguage(int nIndex);
    void OnAutoLanguage();
    void AnnounceLanguageChange();
    void SetProjectTVAspect(int nValue, bool bMark);
    void SetProjectPhotoScaleMode(int nMode);
    // A page of the organize step by its control id (photo page 153, album editor 152, ...), or null.
    QWidget* FindOrganizeChild(int nCtrlId) const;
    // The burn view inside the burn step's page (the page itself when it holds none).
    QWidget* BurnView() const;
    // Posts the command to the widget when it exists.
    static void PostCommand(QWidget* pTarget, int nCommandId);
    bool OnProjectCommand(int nId);
    bool OnOrganizeCommand(int nId);
    bool OnStepCommand(int nId);
    bool OnOtherCommand(int nId);
    // About, Options and the upgrade check.
    bool OnDialogCommand(int nId);
    // Asks the update address once; the answer comes as 1926-1928.
    void StartUpdateCheck();
    // 1926 shows the new-version dialog; 1927 and 1928 show nothing. False for other messages.
    bool OnUpdateCheckMessage(const CMessage& message);
    // The missing-files dialog after an open that left files out; nothing when none is missing.
    void ShowMissingFiles(const std::vector<std::string>& missing);
    // Writes the project to the path with progress and wait cursor; false (after the failure box) when
    // the write failed.
    bool WriteProject(const std::string& strPath);
    // Reads the project file and refreshes the window; the caller has asked the save question.
    void ReadProjectFile(const std::string& strPath);
    // After New or Open was cancelled at the save question: the album editor shows its list's album
    // again (bForgetShown: as if it showed none).
    void ReselectAlbum(bool bForgetShown);
    void AfterProjectLoad();
    void CreatePages();
    void LayoutClient();
    void ShowWithPlacement();
    void ShowMaximizedOnScreen();
    void OnHandedOver(const QString& strPath);
    // Opens what later starts handed over, once no modal dialog runs.
    void OpenPendingProjects();
    void OnCheckDirectX();
    // This system is none of the old kinds whose media playback needs a service pack.
    void OnCheckServicePack();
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
    CDropListButton* m_pOutputTypeSelector = nullptr;
    // {type, string id or profile group index} of each item of the selector's list.
    std::vector<std::pair<_EmOutputType, int>> m_outputTypes;
    QMenuBar* m_pMenuBar = nullptr;
    QMenu* m_pBlankImageMenu = nullptr; // goes with the menu bar
    std::vector<LanguageEntry> m_languages;
    std::unique_ptr<CProgressPopup> m_pProgressPopup;
    std::string m_strProgressText = "Open project file...";
    QEventLoop* m_pModalLoop = nullptr;
    int m_nClosingResult = IDCANCEL;
    QStringList m_pendingOpens;
    QTimer m_pendingOpenTimer;
};
