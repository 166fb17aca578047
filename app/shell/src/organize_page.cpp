/*
 * Implements the Organize page, with an explore bar pane on top, a draggable sizer bar in the
 * middle and the album editor pane below. The panes come from factories registered beforehand, and
 * a placeholder step page stands in when no factory produces one. LayOut sizes the three parts
 * through LayoutOrganizePage, using a height chosen by CExploreBarHeight. The page owns its editor
 * popup menus and rebuilds them when the language changes. Incoming message events are routed:
 * project messages go to both panes, a fixed set of commands is posted to the album editor, and
 * the folder panel toggle is handled here.
 */
#include "shell/organize_page.h"

#include "shell/editor_menu.h"
#include "shell/empty_step_page.h"
#include "shell/lumivane_dlg.h"
#include "shell/main_menu.h"
#include "shell/main_window_messages.h"

#include "core/log.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"

#include "ui/command_routing.h"
#include "ui/ctrl_id.h"
#include "ui/editor_menus.h"
#include "ui/localize_dialog.h"
#include "ui/explore_bar_state.h"
#include "ui/message_event.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"

#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <array>

namespace {

// The commands the page hands to the album editor: New, New Album, Add Photos, Delete Album, Add
// Background Music.
constexpr int kAlbumEditorCommands[] = {57600, 32790, 32789, 32802, 32807};
// The same id that the View menu table uses for its folder list panel item.
constexpr int kToggleExploreBar = 32803;
constexpr int IDC_FOLDER_TREE = 1020;
// The width reported by GetExploreBarSize when the explore bar has no folder tree control.
constexpr int kNoTreeWidth = 60;

// Slot 0 holds the explore bar factory and slot 1 the album editor factory. A pane's slot is its
// id's offset from IDD_EXPLORE_BAR.
std::array<StepPageFactory, 2>& PaneFactories()
{
    static std::array<StepPageFactory, 2> factories;
    return factories;
}

// An empty factory, or one that returns null, is replaced by a CEmptyStepPage. Either way the
// result is tagged with the pane id so ui::FindCtrl and message routing can find it.
QWidget* CreatePane(int nPaneId, QWidget* pParent)
{
    const StepPageFactory& factory = PaneFactories()[nPaneId - CPageEditorNew::IDD_EXPLORE_BAR];
    QWidget* pPane = factory ? factory(pParent) : nullptr;
    if (!pPane)
        pPane = new CEmptyStepPage(nPaneId, pParent);
    ui::SetCtrlId(pPane, nPaneId);
    return pPane;
}

// The bar between the panes: dragging it moves the rows.
class CSizerBar : public QWidget {
public:
    explicit CSizerBar(CPageEditorNew* pPage) : QWidget(pPage), m_pPage(pPage)
    {
        ui::SetCtrlId(this, CPageEditorNew::IDC_SIZER);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    // Global coordinates are used because the bar moves as it is dragged, which would throw off
    // positions measured in its own local coordinates.
    void mousePressEvent(QMouseEvent* pEvent) override { m_nPressY = pEvent->globalPosition().toPoint().y(); }
    // Each move sends only the change since the last event and then resets the reference. With a
    // press at y 300, moves to 310 and then 305 send +10 and then -5.
    void mouseMoveEvent(QMouseEvent* pEvent) override
    {
        const int nY = pEvent->globalPosition().toPoint().y();
        m_pPage->DragSizer(nY - m_nPressY);
        m_nPressY = nY;
    }

private:
    CPageEditorNew* m_pPage;
    int m_nPressY = 0;
};

} // namespace

// While m_nKept is negative, the stored height is returned, and it is adopted once the pane
// actually reaches it. After that, any current height of at least kMinKeptHeight is remembered,
// and smaller ones fall back to the last remembered height. With 200 stored, a pane still at 0
// gets 200, a pane at 200 fixes the kept height at 200, and a later shrink below the minimum keeps
// 200.
int CExploreBarHeight::HeightToUse(int nCurrent)
{
    if (m_nKept < 0) {
        if (nCurrent == m_nStored)
            m_nKept = nCurrent;
        return m_nStored;
    }
    if (nCurrent >= kMinKeptHeight)
        m_nKept = nCurrent;
    return m_nKept;
}

// When the bar is hidden, the editor fills the page and the bar and sizer get empty rectangles.
// When it is shown, the bar height is clamped so the sizer still fits. With a 500-pixel page, a
// sizer height of 6 and a request of 600, the bar gets 494, the sizer sits at 494 and the editor
// starts at 500 with height 0.
OrganizeLayout LayoutOrganizePage(QSize page, int nExploreBarHeight, bool bExploreBarShown)
{
    if (!bExploreBarShown)
        return {{}, {}, {0, 0, page.width(), page.height()}};
    const int nBar = std::clamp(nExploreBarHeight, 0, std::max(0, page.height() - kOrganizeSizerHeight));
    const int nEditorTop = nBar + kOrganizeSizerHeight;
    return {{0, 0, page.width(), nBar},
            {0, nBar, page.width(), kOrganizeSizerHeight},
            {0, nEditorTop, page.width(), std::max(0, page.height() - nEditorTop)}};
}

// Only the two pane ids are accepted, and a later registration replaces an earlier one. The panes
// are created in the constructor, so registration must happen before the page is made.
bool RegisterOrganizePane(int nPaneId, StepPageFactory factory)
{
    if (nPaneId != CPageEditorNew::IDD_EXPLORE_BAR && nPaneId != CPageEditorNew::IDD_ALBUM_EDITOR)
        return false;
    PaneFactories()[nPaneId - CPageEditorNew::IDD_EXPLORE_BAR] = std::move(factory);
    return true;
}

// The explore bar height starts from the value saved in the application settings.
CPageEditorNew::CPageEditorNew(QWidget* pParent)
    : QWidget(pParent), m_pMenus(new CEditorMenus(this)), m_pExploreBar(nullptr), m_pSizer(nullptr),
      m_pAlbumEditor(nullptr), m_height(GetAppSettings().m_window.m_nExploreBarHeight)
{
    CLogFile& log = TheLog();
    log.WriteFormat("Orginize Photos Page begin to initalize ...");
    LocalizeDialog(this, IDD);
    ui::SetCtrlId(this, IDD);
    log.WriteFormat("Orginize Photos Page begin to initalize (1)...");
    // The menus come first: the panes look for them as they are made.
    LoadMenus();
    log.WriteFormat("Orginize Photos Page begin to initalize (2)...");
    log.WriteFormat("Orginize Photos Page begin to initalize (3)...");
    // Publishes the page through the shared UI context so other parts of the shell can reach it.
    GetUIContext().m_pOrganizePage = this;
    log.WriteFormat("Orginize Photos Page begin to initalize (4)...");
    m_pSizer = new CSizerBar(this);
    log.WriteFormat("Orginize Photos Page begin to initalize (5)...");
    m_pExploreBar = CreatePane(IDD_EXPLORE_BAR, this);
    m_pAlbumEditor = CreatePane(IDD_ALBUM_EDITOR, this);
    log.WriteFormat("Orginize Photos Page finish to initalize ...");
}

// Also runs on WM_LANGUAGE_CHANGED. The blank image menu is added only when the main window is
// registered and actually offers one.
void CPageEditorNew::LoadMenus()
{
    LoadEditorPopups(*m_pMenus);
    if (const CLumivaneDlg* pMainWindow = GetUIContext().m_pMainWindow)
        if (QMenu* pBlankImage = pMainWindow->GetBlankImageMenu())
            InsertBlankImageMenu(pBlankImage);
}

void CPageEditorNew::InsertBlankImageMenu(QMenu* pBlankImage)
{
    InsertBlankImagePopup(*m_pMenus, pBlankImage);
}

QMenu* CPageEditorNew::GetEditorMenu() const
{
    return m_pMenus->GetPopup(kEditorPopup);
}

QMenu* CPageEditorNew::GetFileMenu() const
{
    return m_pMenus->GetPopup(kEditorFilePopup);
}

QMenu* CPageEditorNew::GetAlbumMenu() const
{
    return m_pMenus->GetPopup(kEditorAlbumPopup);
}

QMenu* CPageEditorNew::GetMoreMenu() const
{
    return m_pMenus->GetPopup(kEditorMorePopup);
}

QMenu* CPageEditorNew::GetTransitionMenu() const
{
    return m_pMenus->GetPopup(kEditorTransition700Popup);
}

QMenu* CPageEditorNew::GetTimelineMenu() const
{
    return m_pMenus->GetPopup(kEditorTimeline700Popup);
}

QMenu* CPageEditorNew::GetMusicListMenu() const
{
    return m_pMenus->GetPopup(kEditorMusicList700Popup);
}

QMenu* CPageEditorNew::GetTimelineMoreMenu() const
{
    return m_pMenus->GetPopup(kEditorTimelineMorePopup);
}

QMenu* CPageEditorNew::GetVideoClipsMenu() const
{
    return m_pMenus->GetPopup(kEditorVideoClipsPopup);
}

// The width comes from the folder tree inside the explore bar, and the height from the bar itself.
QSize CPageEditorNew::GetExploreBarSize() const
{
    const QWidget* pTree = ui::FindCtrl(m_pExploreBar, IDC_FOLDER_TREE);
    return {pTree ? pTree->width() : kNoTreeWidth, m_pExploreBar->height()};
}

std::string CPageEditorNew::GetCurrentFolder() const
{
    return m_pExploreBar->property(ui::kExploreCurrentFolderProperty).toString().toStdString();
}

bool CPageEditorNew::IsExploreBarShown() const
{
    // isHidden reflects only an explicit hide, so the answer stays correct while the whole page is
    // hidden.
    return !m_pExploreBar->isHidden();
}

std::string CPageEditorNew::GetToggleExploreBarText() const
{
    return LoadLangString(IsExploreBarShown() ? IDS_HIDE_FOLDER_PANEL : IDS_SHOW_FOLDER_PANEL);
}

int CPageEditorNew::GetExploreBarHeight() const
{
    return m_pExploreBar->height();
}

void CPageEditorNew::ToggleExploreBar()
{
    // The sizer is shown and hidden together with the bar, and the layout is then redone for the
    // new state.
    const bool bShow = !IsExploreBarShown();
    m_pExploreBar->setVisible(bShow);
    m_pSizer->setVisible(bShow);
    LayOut();
}

void CPageEditorNew::LayOut()
{
    // HeightToUse is given the pane's actual height so it can record a drag that has finished.
    const int nHeight = m_height.HeightToUse(m_pExploreBar->height());
    const OrganizeLayout layout = LayoutOrganizePage(size(), nHeight, IsExploreBarShown());
    // A hidden bar and sizer keep their old geometry, and only the editor is placed.
    if (IsExploreBarShown()) {
        m_pExploreBar->setGeometry(layout.rcExploreBar);
        m_pSizer->setGeometry(layout.rcSizer);
    }
    m_pAlbumEditor->setGeometry(layout.rcAlbumEditor);
}

void CPageEditorNew::DragSizer(int dy)
{
    // The drag starts from the bar's real height and assumes it is shown. The new height is picked
    // up by m_height on the next LayOut.
    const OrganizeLayout layout = LayoutOrganizePage(size(), m_pExploreBar->height() + dy, true);
    m_pExploreBar->setGeometry(layout.rcExploreBar);
    m_pSizer->setGeometry(layout.rcSizer);
    m_pAlbumEditor->setGeometry(layout.rcAlbumEditor);
}

void CPageEditorNew::resizeEvent(QResizeEvent*)
{
    LayOut();
}

void CPageEditorNew::showEvent(QShowEvent*)
{
    // Descendants receive wParam 1 when the page is shown and 0 when it is hidden, together with
    // the page's handle.
    ui::SendMessageToDescendants(this, WM_PAGE_SHOWN, 1, ui::WindowHandle(this));
}

void CPageEditorNew::hideEvent(QHideEvent*)
{
    ui::SendMessageToDescendants(this, WM_PAGE_SHOWN, 0, ui::WindowHandle(this));
}

bool CPageEditorNew::event(QEvent* pEvent)
{
    if (pEvent->type() != ui::MessageEvent::EventType())
        return QWidget::event(pEvent);
    const CMessage& message = static_cast<ui::MessageEvent*>(pEvent)->Message();
    switch (message.nMessage) {
    case WM_PAGE_AREA:
        // wParam packs x in its low word and y in its high word, and lParam packs width and height
        // the same way.
        setGeometry(LowWord(message.wParam), HighWord(message.wParam), LowWord(message.lParam),
                    HighWord(message.lParam));
        return true;
    case WM_PROJECT_CLOSING:
    case WM_PROJECT_LOADED:
        // Both panes get project open and close notices right away, the explore bar first.
        for (QWidget* pPane : {m_pExploreBar, m_pAlbumEditor})
            ui::SendMessage(pPane, message.nMessage, message.wParam, message.lParam);
        return true;
    case WM_LANGUAGE_CHANGED: LoadMenus(); return true;
    case ui::WM_COMMAND: {
        const int nId = static_cast<int>(message.wParam);
        if (nId == kToggleExploreBar) {
            ToggleExploreBar();
        } else if (std::find(std::begin(kAlbumEditorCommands), std::end(kAlbumEditorCommands), nId) !=
                   std::end(kAlbumEditorCommands)) {
            // Posted rather than sent, so the album editor handles the command after this event
            // returns.
            ui::PostMessage(m_pAlbumEditor, ui::WM_COMMAND, message.wParam, 0);
        } else {
            // Unknown commands are ignored so the event can continue to other handlers.
            pEvent->ignore();
            return false;
        }
        pEvent->accept();
        return true;
    }
    // Other message events are reported unhandled and skip QWidget's default processing.
    default: return false;
    }
}
