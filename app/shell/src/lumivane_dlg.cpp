#include "shell/lumivane_dlg.h"

#include "shell/app_flags.h"
#include "shell/capacity_estimate.h"
#include "shell/command_line_info.h"
#include "shell/empty_step_page.h"
#include "shellcore/lang_format.h"
#include "shell/lumivane_app.h"
#include "shell/main_window_layout.h"
#include "shell/main_window_messages.h"

#include "shellcore/app_settings.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"

#include "core/files.h"
#include "core/log.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "korrin/single_flag.h"
#include "ui/ctrl_id.h"
#include "ui/disc_capacity_gauge.h"
#include "ui/gdi_geometry.h"
#include "ui/message_event.h"
#include "ui/qzn_status_bar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
#include <utility>

namespace {

constexpr std::chrono::milliseconds kPendingOpenRetry{200};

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
constexpr int kTotalsPane = 3;
constexpr int kFreeTextPane = 4;

constexpr int kPageIds[] = {IDD_PAGE_ORGANIZE, IDD_PAGE_MENU, IDD_PAGE_BURN};

// The wait cursor for the length of a scope.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The selector's text for the project's output type; nullopt keeps the text it has.
std::optional<std::string> OutputTypeText()
{
    switch (CDVDProject::GetEmOutputType()) {
    case 1: return LoadLangString(IDS_STATUS_VCD);
    case 2: return LoadLangString(IDS_STATUS_SVCD);
    case 3: return LoadLangString(IDS_STATUS_BLURAY);
    case 4: return LoadLangString(IDS_STATUS_WEB_ALBUM);
    case 5:
        if (const CAVOutputProfileGroup* pGroup = CDVDProject::GetAVOutputProfileManager().Get_pActiveProfileGroup())
            return pGroup->Get_strGroupDesc();
        return std::nullopt;
    default: return LoadLangString(IDS_STATUS_DVD);
    }
}

} // namespace

CLumivaneDlg::CLumivaneDlg(QWidget* pParent) : QMainWindow(pParent)
{
    setMinimumSize(kMinWidth, kMinHeight);
    m_pendingOpenTimer.setInterval(kPendingOpenRetry);
    connect(&m_pendingOpenTimer, &QTimer::timeout, this, [this] { OpenPendingProjects(); });
    connect(&m_singleInstance, &CSingleInstance::HandedOver, this,
            [this](uint32_t, const QString& strPath) { OnHandedOver(strPath); });
}

CLumivaneDlg::~CLumivaneDlg()
{
    if (GetUIContext().m_pMainWindow == this)
        GetUIContext().m_pMainWindow = nullptr;
}

CDVDProject& CLumivaneDlg::Project() const
{
    return *GetGlobalDVDProject();
}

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
    const WaitCursor wait;
    CLogFile& log = TheLog();
    log.WriteLine("Main window begin to initialize ...");
    resize(sizeHint());
    CDVDProject::SetGlobalMainHWnd(ui::WindowHandle(this));

    const std::string programFolder = GetExeFilePath().string();
    m_minorSkin.LoadSkin(programFolder, GetLanguageSkinFileName(), false);
    m_mainSkin.LoadSkin(programFolder, kDefaultSkinFileName, false);
    m_pClient = new QWidget(this);
    m_pClient->setAutoFillBackground(true);
    QPalette palette = m_pClient->palette();
    palette.setColor(QPalette::Window, ui::ToQColor(GetSkinColor(0)));
    m_pClient->setPalette(palette);
    m_pClient->installEventFilter(this);
    setCentralWidget(m_pClient);
    m_pTabBar = m_mainSkin.GetMainToolBar();
    m_pTabBar->setParent(m_pClient);
    ui::SetCtrlId(m_pTabBar, IDC_STEP_TAB_BAR);
    m_mainSkin.SetMainToolBarNotify(ui::WindowHandle(this), WM_MAIN_SWITCH_STEP);
    m_pTabBar->setGeometry(0, 0, kTabBarInitialWidth, kTabBarHeight); // the layout widens it
    m_pTabBar->show();

    Project().SetMainProgramName(kProductName);
    CreateStatusBar();
    GetUIContext().m_pMainWindow = this;
    CreatePages();
    ShowWithPlacement();

    log.WriteLine("Main window post-intialize(8) ...");
    update();
    log.WriteLine("Main window post-intialize(9) ...");
    ui::PostMessage(this, WM_MAIN_CHECK_DIRECTX, 0, 0);
    log.WriteLine("Main window post-intialize(10) ...");
    log.WriteLine("Main window finish to intialize ...");
    ui::PostMessage(this, WM_MAIN_OPEN_COMMAND_LINE, 0, 0);

    m_singleInstance.Publish();
    // A window that could not publish must not keep later starts waiting for it.
    m_singleInstance.Unlock();
    LogScreen();
    Project().Put_bDirty(0);
    Project().Put_bMenuEncodeDirty(1);
}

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

    // The output type shows as text until the drop-down list of the toolkit takes its pane.
    m_pOutputTypeSelector = new QLabel;
    ui::SetCtrlId(m_pOutputTypeSelector, IDC_OUTPUT_TYPE);
    m_pStatusBar->AddPaneControl(m_pOutputTypeSelector, IDC_OUTPUT_TYPE, true);
    m_pGauge = new CDiscCapacityGauge;
    ui::SetCtrlId(m_pGauge, IDC_CAPACITY_GAUGE);
    m_pStatusBar->AddPaneControl(m_pGauge, IDC_CAPACITY_GAUGE, true);
    m_pStatusBar->SetPaneText(0, LoadLangString(IDS_OUTPUT_FORMAT));
    UpdateStatus();
}

void CLumivaneDlg::CreatePages()
{
    const MainWindowLayout layout = LayoutMainWindow(m_pClient->size());
    m_pageContainer.m_rcContainer =
        QRect(m_pClient->mapToGlobal(layout.rcPageArea.topLeft()), layout.rcPageArea.size());
    m_pageContainer.m_bCentre = true;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i] = new CEmptyStepPage(kPageIds[i], m_pClient);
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

void CLumivaneDlg::ShowWithPlacement()
{
    CLogFile& log = TheLog();
    const CWindowSettings& placement = GetAppSettings().m_window;
    if (placement.m_bMaximized) {
        log.WriteLine("Main window post-intialize(7-0) ...");
        showMaximized();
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
        showMaximized();
        log.WriteLine("Main window post-intialize(7-6) ...");
    }
}

void CLumivaneDlg::LayoutClient()
{
    if (!m_pStatusBar)
        return;
    const QSize client = m_pClient->size();
    const MainWindowLayout layout = LayoutMainWindow(client);
    m_pStatusBar->setGeometry(layout.rcStatusBar);
    m_pStatusBar->show();
    m_pTabBar->setGeometry(0, m_pTabBar->y(), client.width(), m_pTabBar->height());
    m_pTabBar->update();
    const QRect& area = layout.rcPageArea;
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

void CLumivaneDlg::SwitchStep(int n)
{
    if (n < 0 || n >= static_cast<int>(m_pages.size()) || !m_pTabBar)
        return;
    m_pageContainer.ShowPage(n);
    m_pTabBar->SetCurSel(n);
}

void CLumivaneDlg::UpdateStatus()
{
    const CDVDProject& project = Project();
    m_pStatusBar->SetPaneText(kTotalsPane, FillPlaceholders(LoadLangString(IDS_ALBUM_PHOTO_COUNT),
                                                            {std::to_string(project.GetAlbumCount()),
                                                             std::to_string(project.GetTotalImages())}));
    if (const std::optional<std::string> text = OutputTypeText())
        m_pOutputTypeSelector->setText(QString::fromStdString(*text));
    UpdateCapacityGauge();
}

uint64_t CLumivaneDlg::UpdateCapacityGauge()
{
    // The disc menu's pages count once the menu view holds a menu.
    const uint64_t ullBytes = EstimateOutputBytes(CapacityInputOf(Project()));
    const uint64_t nMegabytes = EstimateToMegabytes(ullBytes);
    SetEstimatedOutputMB(nMegabytes);
    m_pGauge->SetUsage(static_cast<int>(std::min<uint64_t>(nMegabytes, INT_MAX)),
                       Project().GetOutputDiscFormat() == 0 ? 1 : 0);
    return ullBytes;
}

void CLumivaneDlg::UpdateTitle()
{
    setWindowTitle(QString::fromStdString(MainWindowTitle(TheApp().GetProjectPathName())));
}

void CLumivaneDlg::OpenProjectFile(const std::string& strPath)
{
    CDVDProject& project = Project();
    CLogFile& log = TheLog();
    if (project.Get_bDirty() && !project.Get_bEmpty()) {
        log.WriteError("Open project file: %s left unopened: the open project has unsaved changes", strPath.c_str());
        return;
    }
    SwitchStep(0);
    log.WriteFormat("Open project file: %s", strPath.c_str());
    std::vector<std::string> missing;
    {
        const WaitCursor wait;
        project.OpenFromFile(strPath, missing, false);
    }
    if (project.Get_bLastOpenUnreadable())
        log.WriteError("%s", project.Get_strLastOpenError().c_str());
    for (const std::string& file : missing)
        log.WriteError("Missing file of the project: %s", file.c_str());
    TheApp().SetProjectPathName(strPath);
    UpdateTitle();
    SwitchStep(0);
    m_pageContainer.SendToAllPages(false, WM_PAGE_PROJECT_LOADED, 1, 0);
    UpdateStatus();
    project.ClearAllDirty();
}

void CLumivaneDlg::OnHandedOver(const QString& strPath)
{
    if (strPath.isEmpty())
        return; // the later start only asked for the window
    m_pendingOpens << strPath;
    OpenPendingProjects();
}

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

void CLumivaneDlg::OnCheckDirectX()
{
    SetDirectXReady(1);
    TheLog().WriteFormat("DirectX Version: 0x%08X | %s", 0u, "none needed: the video is drawn by Qt");
}

void CLumivaneDlg::OnOpenCommandLineFile()
{
    SwitchStep(0);
    CLumivaneCommandLineInfo commandLine;
    commandLine.ParseCommandLine(TheApp().GetCommandLine());
    if (!commandLine.m_strFileName.empty())
        OpenProjectFile(commandLine.m_strFileName);
}

void CLumivaneDlg::SavePlacement()
{
    CWindowSettings& placement = GetAppSettings().m_window;
    placement.m_bMaximized = isMaximized() ? 1 : 0;
    placement.m_nX = x();
    placement.m_nY = y();
    placement.m_nWidth = width();
    placement.m_nHeight = height();
    placement.Save();
}

void CLumivaneDlg::OnAppExit()
{
    m_nClosingResult = IDOK;
    if (!close())
        m_nClosingResult = IDCANCEL;
}

void CLumivaneDlg::closeEvent(QCloseEvent* pEvent)
{
    // Nothing in the window changes the project yet; the save question comes with the project commands.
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
    return QMainWindow::eventFilter(pWatched, pEvent);
}

bool CLumivaneDlg::event(QEvent* pEvent)
{
    if (pEvent->type() != ui::MessageEvent::EventType())
        return QMainWindow::event(pEvent);
    CMessage& message = static_cast<ui::MessageEvent*>(pEvent)->Message();
    switch (message.nMessage) {
    case WM_MAIN_SWITCH_STEP: SwitchStep(static_cast<int>(message.wParam)); break;
    case WM_MAIN_ALBUMS_CHANGED: UpdateStatus(); break;
    case WM_MAIN_STATUS_TEXT: m_pStatusBar->SetPaneText(kFreeTextPane, message.payload); break;
    case WM_MAIN_CHECK_DIRECTX: OnCheckDirectX(); break;
    case WM_MAIN_OPEN_COMMAND_LINE: OnOpenCommandLineFile(); break;
    default: break;
    }
    return true;
}
