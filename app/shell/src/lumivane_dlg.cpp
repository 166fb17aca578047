/*
 * Runs the shell's main window: a QMainWindow that drives its own event loop through DoModal and
 * builds everything in OnInitDialog. That build covers the skins, the step tab bar, the menu bar,
 * the status bar with its output-type selector and capacity gauge, and the step pages. It then
 * posts itself follow-up messages for the system checks and the command-line project. Custom
 * messages arrive as ui::MessageEvent in event(), which dispatches them to the step, status,
 * output-type, language and command handlers. UpdateStatus rebuilds every status pane from the
 * global project. Closing saves the project and placement, then ends the modal loop with
 * m_nClosingResult.
 */
#include "shell/lumivane_dlg.h"

#include "shell/command_line_info.h"
#include "shell/command_ids.h"
#include "shell/lumivane_app.h"
#include "shell/main_window_layout.h"
#include "shell/main_window_messages.h"
#include "shell/organize_page.h"
#include "shell/step_pages.h"
#include "shell/wait_cursor.h"

#include "shellcore/app_settings.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/resource_library.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"

#include "core/files.h"
#include "core/log.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "korrin/single_flag.h"
#include "production/capacity_estimate.h"
#include "ui/app_flags.h"
#include "ui/command_routing.h"
#include "ui/ctrl_id.h"
#include "ui/disc_capacity_gauge.h"
#include "ui/drop_list.h"
#include "ui/gdi_geometry.h"
#include "ui/message_event.h"
#include "ui/program_resources.h"
#include "ui/progress_popup.h"
#include "ui/qzn_status_bar.h"
#include "ui/resource_bitmap.h"
#include "ui/splash_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
#include <utility>

namespace {

// How often OpenPendingProjects retries while a modal widget blocks opening a handed-over project.
constexpr std::chrono::milliseconds kPendingOpenRetry{200};

// One status bar pane: indicator id, SBPS style flags and width in pixels; the stretched gauge
// pane has width 0 and takes what is left.
struct StatusPaneInfo {
    UINT nID;
    UINT nStyle;
    int cxWidth;
};
// Output format text, output type selector, capacity gauge, totals, free text. The gauge takes its
// whole pane: its scale and labels need every row of the bar.
constexpr StatusPaneInfo kStatusPanes[] = {
    {30900, ui::SBPS_NOBORDERS, 120},
    {CLumivaneDlg::IDC_OUTPUT_TYPE, ui::SBPS_NOBORDERS, 148},
    {CLumivaneDlg::IDC_CAPACITY_GAUGE, ui::SBPS_NOBORDERS | ui::SBPS_STRETCH | ui::SBPS_CONTROL_FILLS, 0},
    {31002, 0, 200},
    {31003, 0, 160}};
// Indices into kStatusPanes: pane 3 shows the album and photo counts, pane 4 shows the payload of
// WM_STATUS_PANE_TEXT next to the note icon.
constexpr int kTotalsPane = 3;
constexpr int kFreeTextPane = 4;

// Fallback control ids for the step pages, index for index with m_pages; the index is also the
// step number that SwitchStep takes.
constexpr int kPageIds[] = {IDD_PAGE_ORGANIZE, IDD_PAGE_MENU, IDD_PAGE_BURN};
constexpr int kSplashBitmapId = 101;
constexpr int kProgramIconId = 128, kStatusNoteIconId = 130, kOutputFormatIconId = 220;

// The items of the output-type selector before the profile groups: {type, string id}.
constexpr std::pair<_EmOutputType, int> kOutputTypeItems[] = {{_EmOutputType::DVD, IDS_OUTPUT_DVD},
                                                              {_EmOutputType::VCD, IDS_OUTPUT_VCD},
                                                              {_EmOutputType::SVCD, IDS_OUTPUT_SVCD},
                                                              {_EmOutputType::BluRay, IDS_STATUS_BLURAY},
                                                              {_EmOutputType::WebAlbum, IDS_STATUS_WEB_ALBUM}};
// Pixel sizes of the selector's popup list; the list scrolls once its rows pass the maximum
// height.
constexpr int kOutputPopupWidth = 220;
constexpr int kOutputListMaxHeight = 258;

// The selector's text for the project's output type; nullopt keeps the text it has.
std::optional<std::string> OutputTypeText()
{
    // For VideoFile the text is the active profile group's description, or nullopt when no group
    // is active; DVD and any type not listed fall to the default text.
    switch (CDVDProject::GetEmOutputType()) {
    case _EmOutputType::VCD: return LoadLangString(IDS_STATUS_VCD);
    case _EmOutputType::SVCD: return LoadLangString(IDS_STATUS_SVCD);
    case _EmOutputType::BluRay: return LoadLangString(IDS_STATUS_BLURAY);
    case _EmOutputType::WebAlbum: return LoadLangString(IDS_STATUS_WEB_ALBUM);
    case _EmOutputType::VideoFile:
        if (const CAVOutputProfileGroup* pGroup = CDVDProject::GetAVOutputProfileManager().Get_pActiveProfileGroup())
            return pGroup->Get_strGroupDesc();
        return std::nullopt;
    default: return LoadLangString(IDS_STATUS_DVD);
    }
}

} // namespace

// The pending-open timer is only started by OpenPendingProjects. Handovers from a later start
// arrive with a path, and application activation changes are passed on to the pages.
CLumivaneDlg::CLumivaneDlg(QWidget* pParent) : QMainWindow(pParent)
{
    setMinimumSize(kMinWidth, kMinHeight);
    m_pendingOpenTimer.setInterval(kPendingOpenRetry);
    connect(&m_pendingOpenTimer, &QTimer::timeout, this, [this] { OpenPendingProjects(); });
    connect(&m_singleInstance, &CSingleInstance::HandedOver, this,
            [this](uint32_t, const QString& strPath) { OnHandedOver(strPath); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { OnApplicationStateChanged(state == Qt::ApplicationActive); });
}

CLumivaneDlg::~CLumivaneDlg()
{
    // Project reads and writes after the window must not report to it.
    if (CDVDProject::g_m_readwrite_callback_userdata == this)
        BeginProjectProgress(false, {});
    // Clears the global pointer only while it still names this window, so a different registered
    // main window is left in place.
    if (GetUIContext().m_pMainWindow == this)
        GetUIContext().m_pMainWindow = nullptr;
    // The pages show bars of the window's skins, which go before the window's children do.
    for (QWidget*& pPage : m_pages) {
        delete pPage;
        pPage = nullptr;
    }
}

// Dereferences the global project with no null check, so the project must exist whenever any
// member calls this.
CDVDProject& CLumivaneDlg::Project() const
{
    return *GetGlobalDVDProject();
}

// The loop's exit code comes from closeEvent, which calls m_pModalLoop->exit(m_nClosingResult);
// the pointer is cleared afterwards so a later close cannot reach the finished local loop.
int CLumivaneDlg::DoModal()
{
    OnInitDialog();
    QEventLoop loop;
    m_pModalLoop = &loop;
    const int nResult = loop.exec();
    m_pModalLoop = nullptr;
    return nResult;
}

void CLumivaneDlg::OnInitDialog()
{
    const CWaitCursor wait;
    CLogFile& log = TheLog();
    log.WriteLine("Main window begin to initialize ...");
    resize(sizeHint());
    CDVDProject::SetGlobalMainHWnd(ui::WindowHandle(this));
    ShowSplash();
    setWindowIcon(ui::LoadProgramIcon(kProgramIconId));

    const std::string programFolder = GetExeFilePath().string();
    // The language skin goes to m_minorSkin and the default skin to m_mainSkin; the main skin
    // supplies the step tab bar used below.
    m_minorSkin.LoadSkin(programFolder, GetLanguageSkinFileName(), false);
    m_mainSkin.LoadSkin(programFolder, kDefaultSkinFileName, false);
    m_pClient = new QWidget(this);
    m_pClient->setAutoFillBackground(true);
    QPalette palette = m_pClient->palette();
    palette.setColor(QPalette::Window, ui::ToQColor(GetSkinColor(0)));
    m_pClient->setPalette(palette);
    // The filter lets eventFilter relayout the status bar, tab bar and pages on every resize of
    // the client area.
    m_pClient->installEventFilter(this);
    setCentralWidget(m_pClient);
    m_pTabBar = m_mainSkin.GetMainToolBar();
    m_pTabBar->setParent(m_pClient);
    ui::SetCtrlId(m_pTabBar, IDC_STEP_TAB_BAR);
    // Tab clicks arrive as WM_MAIN_SWITCH_STEP, which event() turns into SwitchStep.
    m_mainSkin.SetMainToolBarNotify(ui::WindowHandle(this), WM_MAIN_SWITCH_STEP);
    m_pTabBar->setGeometry(0, 0, kTabBarInitialWidth, kTabBarHeight); // the layout widens it
    m_pTabBar->show();
    CreateMenuBar();
    // F1 is the application's help command.
    auto* pHelpKey = new QAction(this);
    pHelpKey->setShortcut(QKeySequence::HelpContents);
    connect(pHelpKey, &QAction::triggered, this, [this] { RouteMenuCommand(cmd::ID_HELP_INDEX); });
    addAction(pHelpKey);

    Project().SetMainProgramName(kProductName);
    // Must come before CreatePages: CreatePages calls UpdateStatus, which dereferences
    // m_pStatusBar, m_pOutputTypeSelector and m_pGauge without checks.
    CreateStatusBar();
    GetUIContext().m_pMainWindow = this;
    CreatePages();
    ShowWithPlacement();

    log.WriteLine("Main window post-intialize(8) ...");
    update();
    log.WriteLine("Main window post-intialize(9) ...");
    // These posted messages are handled by event() only once DoModal's loop runs, so the window is
    // already shown before the checks run and before the command-line project opens.
    ui::PostMessage(this, WM_MAIN_CHECK_DIRECTX, 0, 0);
    ui::PostMessage(this, WM_MAIN_CHECK_SYSTEM, 0, 0);
    log.WriteLine("Main window post-intialize(10) ...");
    log.WriteLine("Main window finish to intialize ...");
    ui::PostMessage(this, WM_MAIN_OPEN_COMMAND_LINE, 0, 0);

    StartUpdateCheck();
    m_singleInstance.Publish();
    // A window that could not publish must not keep later starts waiting for it.
    m_singleInstance.Unlock();
    LogScreen();
    Project().Put_bDirty(0);
    Project().Put_bMenuEncodeDirty(1);
}

// Shows the splash only when it is enabled and the resource library beside the executable holds
// its bitmap.
void CLumivaneDlg::ShowSplash()
{
    // Only a start that shows the splash reads its picture. Without the resource library there is no
    // splash, and no box about it either: the start goes on.
    if (!CSplashWindow::IsSplashEnabled())
        return;
    // The error_code overload keeps a failing file check from throwing; such a failure counts as a
    // missing library.
    const std::filesystem::path library = GetExeFilePath() / GetResourceDllName();
    std::error_code error;
    if (!std::filesystem::is_regular_file(library, error)) {
        TheLog().WriteError("No splash: the resource library %s is missing", library.c_str());
        return;
    }
    QImage picture;
    // A bitmap that fails to load means no splash, with nothing logged.
    if (LoadResourceBitmap(picture, kSplashBitmapId, library))
        CSplashWindow::ShowSplash(this, QPixmap::fromImage(picture));
}

// Builds the panes from kStatusPanes, then the selector sized to pane 1's width and the gauge that
// fills pane 2. The selector is filled and every pane's text is set last, because UpdateStatus
// needs both controls.
void CLumivaneDlg::CreateStatusBar()
{
    m_pStatusBar = new QZNStatusBar(m_pClient);
    ui::SetCtrlId(m_pStatusBar, IDC_STATUS_BAR);
    std::vector<UINT> ids;
    for (const StatusPaneInfo& pane : kStatusPanes)
        ids.push_back(pane.nID);
    m_pStatusBar->SetIndicators(ids);
    for (size_t i = 0; i < std::size(kStatusPanes); ++i)
        m_pStatusBar->SetPaneInfo(static_cast<int>(i), kStatusPanes[i].nID, kStatusPanes[i].nStyle,
                                  kStatusPanes[i].cxWidth);

    m_pOutputTypeSelector = new CDropListButton;
    m_pOutputTypeSelector->Create({}, QRect(0, 0, kStatusPanes[1].cxWidth, kStatusBarHeight), m_pStatusBar,
                                  IDC_OUTPUT_TYPE, 0xDBE6D6, 0xFFFF, 0xFF0000, 0xFF, nullptr, 0xFFFFFF, 0x808080);
    m_pOutputTypeSelector->m_nPopupWidth = kOutputPopupWidth;
    m_pOutputTypeSelector->m_nMaxListHeight = kOutputListMaxHeight;
    m_pGauge = new CDiscCapacityGauge;
    ui::SetCtrlId(m_pGauge, IDC_CAPACITY_GAUGE);
    m_pStatusBar->AddPaneControl(m_pGauge, IDC_CAPACITY_GAUGE, true);
    // Pane 0 gets the output-format icon and pane 4 the note icon; the other panes have none.
    m_pStatusBar->SetPaneIcon(0, ui::LoadProgramIcon(kOutputFormatIconId));
    m_pStatusBar->SetPaneIcon(kFreeTextPane, ui::LoadProgramIcon(kStatusNoteIconId));
    InitOutputTypeSelector();
    UpdateStatus();
}

// Sets pane 0's label in the current language and rebuilds the selector list; OnLanguageChanged
// calls it again for the new language.
void CLumivaneDlg::InitOutputTypeSelector()
{
    m_pStatusBar->SetPaneText(0, LoadLangString(IDS_OUTPUT_FORMAT));
    FillOutputTypeList();
}

// Keeps m_outputTypes parallel to the list rows. The five fixed types come first, each with its
// string id, then one VideoFile row per profile group with the group index as its value. With two
// groups, rows 5 and 6 hold (VideoFile, 0) and (VideoFile, 1).
void CLumivaneDlg::FillOutputTypeList()
{
    CDropListBox* pList = m_pOutputTypeSelector->GetPopup()->m_pList;
    pList->SetBkColor(0xFFFFFF);
    pList->SetSelBkColor(0x64FFFF);
    pList->RemoveAllItems();
    m_outputTypes.clear();
    for (const auto& [type, nStringId] : kOutputTypeItems) {
        pList->AddItem(QString::fromStdString(LoadLangString(nStringId)));
        m_outputTypes.emplace_back(type, nStringId);
    }
    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    for (int i = 0; i < manager.Get_nProfileGroupCount(); ++i) {
        pList->AddItem(QString::fromStdString(manager.Get_pProfileGroupArray(i)->Get_strGroupDesc()));
        m_outputTypes.emplace_back(_EmOutputType::VideoFile, i);
    }
    const _EmOutputType type = CDVDProject::GetEmOutputType();
    const CAVOutputProfileGroup* pActive = manager.Get_pActiveProfileGroup();
    int nSelected = -1;
    // The first row whose type matches the project is selected. For VideoFile only the row whose
    // group id equals the active group's id counts, so no active group leaves the selection at -1.
    for (size_t i = 0; i < m_outputTypes.size() && nSelected < 0; ++i) {
        const auto& [itemType, nValue] = m_outputTypes[i];
        if (itemType != type)
            continue;
        if (type != _EmOutputType::VideoFile ||
            (pActive && manager.Get_pProfileGroupArray(nValue)->Get_nID() == pActive->Get_nID()))
            nSelected = static_cast<int>(i);
    }
    pList->m_nCurSel = nSelected;
    // Blocks the list's signals while the row is set in code, so the change is not sent back as a
    // choice.
    const QSignalBlocker blocker(pList);
    pList->setCurrentRow(nSelected);
    // Placed once; later fills find it in its pane.
    m_pStatusBar->AddPaneControl(m_pOutputTypeSelector, IDC_OUTPUT_TYPE, true);
}

// Maps a chosen row back through m_outputTypes. The index is taken modulo the row count, so with 7
// rows an index of 8 picks row 1 (VCD). A VideoFile row activates its profile group; any other row
// sets the disc format from the enum's integer value.
void CLumivaneDlg::OnOutputTypeSelected(int nCtrlId, int nIndex)
{
    if (nCtrlId != IDC_OUTPUT_TYPE || m_outputTypes.empty() || nIndex < 0)
        return;
    const auto& [type, nValue] = m_outputTypes[static_cast<size_t>(nIndex) % m_outputTypes.size()];
    if (type == _EmOutputType::VideoFile)
        CDVDProject::GetAVOutputProfileManager().Set_pActiveProfileGroup(
            CDVDProject::GetAVOutputProfileManager().Get_pProfileGroupArray(nValue));
    else
        Project().SetOutputDiscFormat(static_cast<int>(type));
    CDVDProject::SetEmOutputType(type);
    UpdateStatus();
    NotifyOutputTypeChosen();
}

// Both skins reload from the language skin file. Only an untitled window rebuilds its title here;
// the selector label and list and all status texts are rebuilt in the new language.
void CLumivaneDlg::OnLanguageChanged()
{
    const std::string programFolder = GetExeFilePath().string();
    m_minorSkin.ReloadSkin(programFolder, GetLanguageSkinFileName());
    m_mainSkin.ReloadSkin(programFolder, GetLanguageSkinFileName());
    // The menu bar is built anew, with its run-time parts, in the new language; the window drops the old.
    CreateMenuBar();
    if (TheApp().GetProjectPathName().empty())
        UpdateTitle();
    InitOutputTypeSelector();
    UpdateStatus();
}

// Tells every page, through the container, that a project was loaded so each rereads the project.
void CLumivaneDlg::RefreshPages()
{
    m_pageContainer.SendToAllPages(false, WM_PROJECT_LOADED, 0, 0);
}

void CLumivaneDlg::CreatePages()
{
    // The container's rectangle is the layout's page area mapped to global coordinates. Each page
    // gets a fallback id if CreateStepPage left it without one, is sized to the area, hidden and
    // added. Step 0 is then shown, before the status, layout and title are set.
    const MainWindowLayout layout = LayoutMainWindow(m_pClient->size());
    m_pageContainer.m_rcContainer =
        QRect(m_pClient->mapToGlobal(layout.rcPageArea.topLeft()), layout.rcPageArea.size());
    m_pageContainer.m_bCentre = true;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i] = CreateStepPage(static_cast<int>(i), m_pClient);
        if (ui::GetCtrlId(m_pages[i]) == 0)
            ui::SetCtrlId(m_pages[i], kPageIds[i]);
        m_pages[i]->resize(layout.rcPageArea.size());
        m_pages[i]->hide();
        m_pageContainer.AddPage(m_pages[i]);
    }
    CLogFile& log = TheLog();
    log.WriteLine("Main window post-intialize(1) ...");
    log.WriteLine("Main window post-intialize(2) ...");
    m_pageContainer.ShowPage(0);
    log.WriteLine("Main window post-intialize(3) ...");
    UpdateStatus();
    log.WriteLine("Main window post-intialize(4) ...");
    LayoutClient();
    log.WriteLine("Main window post-intialize(5) ...");
    UpdateTitle();
    log.WriteLine("Main window post-intialize(6) ...");
}

// Restores the saved placement. Maximised wins; otherwise a saved size of at least 1x1 restores
// position and size. A width or height of 0, as in settings never saved, shows the window
// maximised instead.
void CLumivaneDlg::ShowWithPlacement()
{
    CLogFile& log = TheLog();
    const CWindowSettings& placement = GetAppSettings().m_window;
    if (placement.m_bMaximized) {
        log.WriteLine("Main window post-intialize(7-0) ...");
        ShowMaximizedOnScreen();
        log.WriteLine("Main window post-intialize(7-1) ...");
        return;
    }
    log.WriteLine("Main window post-intialize(7-2) ...");
    if (placement.m_nWidth >= 1 && placement.m_nHeight >= 1) {
        log.WriteLine("Main window post-intialize(7-3) ...");
        move(placement.m_nX, placement.m_nY);
        resize(placement.m_nWidth, placement.m_nHeight);
        show();
        log.WriteLine("Main window post-intialize(7-4) ...");
    } else {
        log.WriteLine("Main window post-intialize(7-5) ...");
        ShowMaximizedOnScreen();
        log.WriteLine("Main window post-intialize(7-6) ...");
    }
}

void CLumivaneDlg::ShowMaximizedOnScreen()
{
    // A window manager gives a maximised window its final size; without one the window must already
    // cover the screen's free area, or it stays at its restored size in the corner.
    if (const QScreen* pScreen = screen())
        setGeometry(pScreen->availableGeometry());
    showMaximized();
}

void CLumivaneDlg::LayoutClient()
{
    // The filter on the client area is installed before CreateStatusBar, so early resizes arrive
    // while there is nothing to lay out yet.
    if (!m_pStatusBar)
        return;
    const QSize client = m_pClient->size();
    const MainWindowLayout layout = LayoutMainWindow(client);
    m_pStatusBar->setGeometry(layout.rcStatusBar);
    m_pStatusBar->show();
    // The tab bar keeps its y position and height and is stretched to the client width.
    m_pTabBar->setGeometry(0, m_pTabBar->y(), client.width(), m_pTabBar->height());
    m_pTabBar->update();
    const QRect& area = layout.rcPageArea;
    // The page area goes to every page packed as word pairs: left and top in wParam, width and
    // height in lParam.
    m_pageContainer.SendToAllPages(true, WM_PAGE_AREA, MakeWordPair(area.left(), area.top()),
                                   MakeWordPair(area.width(), area.height()));
}

void CLumivaneDlg::LogScreen() const
{
    const QScreen* pScreen = screen();
    if (!pScreen)
        return;
    TheLog().WriteFormat("ScreenRes:%dx%d", pScreen->size().width(), pScreen->size().height());
    TheLog().WriteFormat("LoginPixels:%dx%d", qRound(pScreen->logicalDotsPerInchX()),
                         qRound(pScreen->logicalDotsPerInchY()));
}

// Out-of-range steps and calls made before the tab bar exists are ignored. The tab selection is
// set after the page, so switches made from menus match the tab bar.
void CLumivaneDlg::SwitchStep(int n)
{
    if (n < 0 || n >= static_cast<int>(m_pages.size()) || !m_pTabBar)
        return;
    m_pageContainer.ShowPage(n);
    m_pTabBar->SetCurSel(n);
}

// The totals text fills the format string's placeholders with the album count, then the image
// count. The selector keeps its text when OutputTypeText returns nullopt, and the gauge is
// recomputed each time.
void CLumivaneDlg::UpdateStatus()
{
    const CDVDProject& project = Project();
    m_pStatusBar->SetPaneText(kTotalsPane, FillPlaceholders(LoadLangString(IDS_ALBUM_PHOTO_COUNT),
                                                            {std::to_string(project.GetAlbumCount()),
                                                             std::to_string(project.GetTotalImages())}));
    if (const std::optional<std::string> text = OutputTypeText())
        m_pOutputTypeSelector->setText(QString::fromStdString(*text));
    m_pOutputTypeSelector->update();
    UpdateCapacityGauge();
}

// Menu pages and frames are counted only when the DVD menu option is on. The megabyte figure is
// stored globally and clamped to INT_MAX for the gauge, whose second argument is 1 for the DVD
// disc format and 0 otherwise. The return value is the unrounded byte estimate.
uint64_t CLumivaneDlg::UpdateCapacityGauge()
{
    CapacityInput input = CapacityInputOf(Project());
    // A disc made without its menu carries none of the menu's pages.
    if (Project().GetOptionsData()->optDiskMenuData.bUseDVDMenu) {
        const DiscMenuSize menu = CurrentDiscMenuSize();
        input.nMenuPages = menu.nPages;
        input.nMenuFrames = menu.nFrames;
    }
    const uint64_t ullBytes = EstimateOutputBytes(input);
    const uint64_t nMegabytes = EstimateToMegabytes(ullBytes);
    SetEstimatedOutputMB(nMegabytes);
    m_pGauge->SetUsage(static_cast<int>(std::min<uint64_t>(nMegabytes, INT_MAX)),
                       Project().GetOutputDiscFormat() == EDiscFormat::DVD ? 1 : 0);
    return ullBytes;
}

void CLumivaneDlg::UpdateTitle()
{
    setWindowTitle(QString::fromStdString(MainWindowTitle(TheApp().GetProjectPathName())));
}

void CLumivaneDlg::OnHandedOver(const QString& strPath)
{
    if (strPath.isEmpty())
        return; // the later start only asked for the window
    // Paths are queued first so a handover that arrives while a modal widget is open is kept until
    // the retry.
    m_pendingOpens << strPath;
    OpenPendingProjects();
}

// While any modal widget is active, the timer retries every 200 ms. The queue is swapped out
// before opening, so paths handed over during an open wait for the next run. Paths met while a
// burn holds the flag are logged and dropped, not retried.
void CLumivaneDlg::OpenPendingProjects()
{
    if (QApplication::activeModalWidget()) {
        m_pendingOpenTimer.start();
        return;
    }
    m_pendingOpenTimer.stop();
    for (const QString& strPath : std::exchange(m_pendingOpens, {})) {
        if (GetBurnWriteFlag().IsLocked()) {
            TheLog().WriteError("A burn is running: %s, handed over by a later start, is not opened",
                                strPath.toUtf8().constData());
            continue;
        }
        OpenProjectFile(strPath.toStdString());
    }
}

// Marks DirectX ready unconditionally and logs a zero version, since Qt draws the video.
void CLumivaneDlg::OnCheckDirectX()
{
    SetDirectXReady(1);
    TheLog().WriteFormat("DirectX Version: 0x%08X | %s", 0u, "none needed: the video is drawn by Qt");
}

void CLumivaneDlg::OnCheckServicePack()
{
    SetSystemKind(kSystemKindOther);
}

// Switches to step 0 first, so a project named on the command line opens with the organize step
// shown.
void CLumivaneDlg::OnOpenCommandLineFile()
{
    SwitchStep(0);
    CLumivaneCommandLineInfo commandLine;
    commandLine.ParseCommandLine(TheApp().GetCommandLine());
    if (!commandLine.m_strFileName.empty())
        OpenProjectFile(commandLine.m_strFileName);
}

// Stores the window geometry. The explore bar size and last folder are stored only when page 0 is
// a CPageEditorNew; the settings are saved in both cases.
void CLumivaneDlg::SavePlacement()
{
    CWindowSettings& placement = GetAppSettings().m_window;
    placement.m_bMaximized = isMaximized() ? 1 : 0;
    placement.m_nX = x();
    placement.m_nY = y();
    placement.m_nWidth = width();
    placement.m_nHeight = height();
    if (const auto* pOrganize = dynamic_cast<const CPageEditorNew*>(m_pages[0])) {
        const QSize bar = pOrganize->GetExploreBarSize();
        placement.m_nExploreBarHeight = bar.height();
        placement.m_nShellTreeWidth = bar.width();
        placement.m_strLastFolder = pOrganize->GetCurrentFolder();
    }
    placement.Save();
}

// IDOK is set before close() so closeEvent ends the loop with it. If the close is refused,
// IDCANCEL stays set for any later close.
void CLumivaneDlg::OnAppExit()
{
    m_nClosingResult = IDOK;
    if (!close())
        m_nClosingResult = IDCANCEL;
}

// Sending WM_APP_ACTIVATED with 0 stops the players, as an application deactivation does. A
// cancelled save keeps the window open with its placement unsaved.
void CLumivaneDlg::closeEvent(QCloseEvent* pEvent)
{
    // The players stop before the project may be saved.
    ui::SendMessageToDescendants(this, WM_APP_ACTIVATED, 0, 0);
    if (SaveProject(true, true, true) == kSaveCancelled) {
        pEvent->ignore();
        return;
    }
    SavePlacement();
    pEvent->accept();
    if (m_pModalLoop)
        m_pModalLoop->exit(m_nClosingResult);
}

void CLumivaneDlg::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Escape) {
        pEvent->accept(); // the main window never closes on Escape
        return;
    }
    QMainWindow::keyPressEvent(pEvent);
}

bool CLumivaneDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pClient && pEvent->type() == QEvent::Resize)
        LayoutClient();
    // The resize is not consumed; the base filter still sees it.
    return QMainWindow::eventFilter(pWatched, pEvent);
}

// Every MessageEvent is reported as handled, including those passed to OnUpdateCheckMessage. For
// WM_COMMAND, the event's accepted flag carries OnCommand's result to the sender.
bool CLumivaneDlg::event(QEvent* pEvent)
{
    if (pEvent->type() != ui::MessageEvent::EventType())
        return QMainWindow::event(pEvent);
    CMessage& message = static_cast<ui::MessageEvent*>(pEvent)->Message();
    switch (message.nMessage) {
    case WM_MAIN_SWITCH_STEP: SwitchStep(static_cast<int>(message.wParam)); break;
    case WM_DISC_CONTENT_CHANGED: UpdateStatus(); break;
    case WM_STATUS_PANE_TEXT: m_pStatusBar->SetPaneText(kFreeTextPane, message.payload); break;
    case WM_MAIN_CHECK_DIRECTX: OnCheckDirectX(); break;
    case WM_MAIN_CHECK_SYSTEM: OnCheckServicePack(); break;
    case WM_MAIN_OPEN_COMMAND_LINE: OnOpenCommandLineFile(); break;
    case CDropListButton::kChosenMessage:
        OnOutputTypeSelected(static_cast<int>(message.wParam), static_cast<int>(message.lParam));
        break;
    case WM_LANGUAGE_CHANGED: OnLanguageChanged(); break;
    case ui::WM_COMMAND: pEvent->setAccepted(OnCommand(static_cast<int>(message.wParam))); break;
    default: OnUpdateCheckMessage(message); break;
    }
    return true;
}

// Keeps the global active flag and every descendant in step with application activation.
void CLumivaneDlg::OnApplicationStateChanged(bool bActive)
{
    SetAppActive(bActive ? 1 : 0);
    ui::SendMessageToDescendants(this, WM_APP_ACTIVATED, bActive ? 1 : 0, 0);
}
