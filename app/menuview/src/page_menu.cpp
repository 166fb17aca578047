/*
 * The DVD menu page. It combines the template list, the static menu preview, a video window, five
 * option pages switched by a tab bar, and a player that previews the menu as it would run. The
 * constructor makes only the list, labels, preview and video window. OnInitDialog must then run to
 * load the frame picture, fill the templates, create the option pages and player, and connect the
 * notifications. Messages arrive as ui::MessageEvent and are dispatched in HandleMessage.
 * RunLayout places every child through LayoutMenuPage and keeps the preview and option areas for
 * painting.
 */
#include "menuview/page_menu.h"

#include "menuview/dialog_texts.h"
#include "menuview/menu_data_progress.h"
#include "menuview/menu_background_page.h"
#include "menuview/menu_messages.h"
#include "menuview/menu_music_page.h"
#include "menuview/menu_page_layout.h"
#include "menuview/menu_preview_static.h"
#include "menuview/menu_template_list.h"
#include "menuview/menu_template_list_box.h"
#include "menuview/menu_text_page.h"
#include "menuview/orbelle_navigator.h"
#include "menuview/preview_control.h"

#include "preview/album_preview_dlg.h"
#include "preview/video_album_preview_wnd.h"

#include "ui/cool_button_bar.h"
#include "ui/ctrl_id.h"
#include "ui/gdi_geometry.h"
#include "ui/main_skin.h"
#include "ui/message_event.h"
#include "ui/resource_bitmap.h"
#include "ui/shared_utils.h"
#include "ui/skin_tool_bar.h"

#include "shellcore/resource_library.h"
#include "shellcore/shell_globals.h"
#include "shelldialogs/web_addresses.h"

#include "core/log.h"
#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <filesystem>

namespace {

// Resource id of the preview frame picture in the resource library.
constexpr int kFrameBitmapId = 102;
// The page of further templates on the product's site (a setting, empty unless set).
constexpr const char* kMoreTemplatesPage = "/more-dvd-menu-template.html";
// Any value but 0 switches the button bar's tooltips on.
constexpr int kToolTipsOn = 57435;

QRect ToQRect(const CxRect& r)
{
    // ToCxRect stores right and bottom as left + width and top + height. For example, QRect(10,
    // 20, 30, 40) becomes (10, 20, 40, 60).
    return {r.left, r.top, r.Width(), r.Height()};
}

CxRect ToCxRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

CPageMenu::CPageMenu(CDVDProject* pProject, CSkinToolBar* pTabBar, CCoolButtonBar* pButtonBar, QWidget* parent)
    : QWidget(parent), m_pProject(pProject), m_pTabBar(pTabBar), m_pButtonBar(pButtonBar),
      m_pMenuLabel(new QLabel(this)), m_pTemplateLabel(new QLabel(this)), m_pList(new CMenuTemplateListBox(this)),
      m_pPreview(new CMenuPreviewStatic(this)), m_pVideoWnd(new CVideoAlbumPreviewWnd(1, this))
{
    // The video window stays hidden until a movie album is played.
    m_pVideoWnd->hide();
    ui::SetCtrlId(this, IDD);
    ui::SetCtrlId(m_pMenuLabel, IDC_MENU_LABEL);
    ui::SetCtrlId(m_pTemplateLabel, IDC_TEMPLATE_LABEL);
    ui::SetCtrlId(m_pList, IDC_TEMPLATE_LIST);
    // paintEvent fills the whole page, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // These are starting positions only. RunLayout reads the list and label geometry as input to
    // the layout.
    m_pMenuLabel->setGeometry(10, 8, 200, 18);
    m_pTemplateLabel->setGeometry(0, 0, 190, 18);
    m_pList->setGeometry(0, 30, 190, 400);
    if (m_pTabBar) {
        // The bars are borrowed. The destructor removes their parent again.
        m_pTabBar->setParent(this);
        ui::SetCtrlId(m_pTabBar, IDC_TAB_BAR);
    }
    if (m_pButtonBar) {
        m_pButtonBar->setParent(this);
        ui::SetCtrlId(m_pButtonBar, IDC_BUTTON_BAR);
        m_pButtonBar->resize(m_pButtonBar->GetSize());
    }
}

CPageMenu::~CPageMenu()
{
    // Discovery runs to its end inside OnInitDialog on the GUI thread: nothing is left to wait for.
    m_bClosing = true;
    // The shared pointer is cleared only if it still points at this page's player.
    if (GetUIContext().m_pMenuPreview == m_pPlayer)
        GetUIContext().m_pMenuPreview = nullptr;
    // The bars belong to the skins, which outlive the page.
    if (m_pTabBar)
        m_pTabBar->setParent(nullptr);
    if (m_pButtonBar)
        m_pButtonBar->setParent(nullptr);
}

void CPageMenu::OnInitDialog()
{
    TheLog().WriteLine("Choose Menu Page begin to initalize ...");
    LocalizeMenuDialog(this, IDD);
    // Without the resource library (a view made outside the program) the preview has no frame.
    const std::filesystem::path library = std::filesystem::path(GetExeFolder()) / GetResourceDllName();
    std::error_code error;
    // The error_code overload of exists does not throw. A missing library or a failed load leaves
    // m_bmpFrame null, and DrawFrame then draws nothing.
    if (!std::filesystem::exists(library, error) || !LoadResourceBitmap(m_bmpFrame, kFrameBitmapId, library))
        TheLog().WriteError("the menu preview frame picture %d cannot be loaded", kFrameBitmapId);

    FillTemplateList();
    // The project's template may have been found in a folder other than the program's own.
    const MenuTemplateRecord* pRecord = m_pList->GetRecord(m_pList->GetCurSel());
    // When no template is selected, an empty path is passed.
    LoadMenuTemplate(pRecord ? pRecord->szXmlPath : std::string());

    const HWND hPage = ui::WindowHandle(this);
    // Tab clicks come back as WM_MENU_TAB_SELECTED, and HandleMessage passes their wParam to
    // ShowTab.
    if (m_pTabBar)
        m_pTabBar->SetNotify(hPage, WM_MENU_TAB_SELECTED);
    if (m_pButtonBar) {
        m_pButtonBar->SetNotifyMessage(hPage, WM_MENU_MORE_TEMPLATES);
        m_pButtonBar->EnableToolTip(kToolTipsOn);
    }
    // This is connected after the list is filled and the template loaded, so those steps do not
    // run OnTemplateSelChange.
    connect(m_pList, &QListWidget::currentRowChanged, this, [this] { OnTemplateSelChange(); });

    m_pMusicPage = new CMenuMusicPage(m_pProject, this);
    m_pBackgroundPage = new CMenuBackgroundPage(m_pProject, this);
    m_pPreviewControlPage = new CPreviewControlPage(this);
    m_pPreviewControlPage->OnInitDialog();
    m_pPlayer = new CAlbumPreviewDlg(1, this, nullptr, nullptr, &g_DVDMenu);
    // The player is published for the rest of the program. The destructor withdraws it.
    GetUIContext().m_pMenuPreview = m_pPlayer;
    m_pTextPage = new CMenuTextPage(m_pProject, this);
    m_pNavigator = new COrbelleNavigator(m_pProject, this);

    ShowTab(kTabPreview);
    m_pPreview->SetTextPage(m_pTextPage);
    // ShowTab has just shown the player for the preview tab. This replaces it with the static
    // preview, so the page opens stopped.
    m_pPlayer->hide();
    m_pVideoWnd->hide();
    m_pPreview->show();
    RunLayout();
    TheLog().WriteLine("Choose Menu Page finish to initalize ...");
}

std::vector<QWidget*> CPageMenu::OptionPages() const
{
    // A page's position in this list is the tab index that ShowTab compares with. Entries are null
    // before OnInitDialog.
    return {m_pMusicPage, m_pBackgroundPage, m_pTextPage, m_pNavigator, m_pPreviewControlPage};
}

void CPageMenu::ShowTab(int nTab)
{
    // Indices outside the tab range are ignored.
    if (nTab < kTabMusic || nTab > kTabPreview)
        return;
    // Any tab switch stops the player first.
    if (m_pPlayer)
        m_pPlayer->Stop();
    m_nTab = nTab;
    if (m_pTabBar)
        m_pTabBar->SetCurSel(nTab);
    if (m_pPlayer)
        m_pPlayer->hide();
    m_pVideoWnd->hide();
    const std::vector<QWidget*> pages = OptionPages();
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        if (pages[i])
            pages[i]->setVisible(i == nTab);
    }
    // Option tabs keep the static preview visible. The preview tab shows the player, if there is
    // one, and resets the buttons to the stopped state.
    if (nTab != kTabPreview) {
        m_pPreview->show();
        return;
    }
    if (m_pPlayer) {
        m_pPreview->hide();
        m_pPlayer->show();
    }
    EnableStoppedButtons();
}

void CPageMenu::EnableStoppedButtons()
{
    if (m_pPreviewControlPage == nullptr)
        return;
    CPreviewControl* pControl = m_pPreviewControlPage->GetControl();
    // When stopped, only Play Menu and Enter Menu remain usable.
    pControl->DisableAllButtons(false);
    pControl->EnableButton(kPreviewPlayMenu, false);
    pControl->EnableButton(kPreviewEnterMenu, false);
    pControl->repaint();
}

void CPageMenu::EnableMenuPageButtons()
{
    if (m_pPreviewControlPage == nullptr)
        return;
    CPreviewControl* pControl = m_pPreviewControlPage->GetControl();
    pControl->EnableAllButtons(false);
    int nAlbums = 0;
    int bPrevious = 0;
    int bNext = 0;
    g_DVDMenu.GetCurrentPageData(nAlbums, bPrevious, bNext);
    // Album buttons past the albums on the current menu page are disabled. For example, with 2
    // albums, commands from kPreviewFirstAlbum + 2 to kPreviewLastAlbum are turned off.
    for (int nCommand = kPreviewFirstAlbum + nAlbums; nCommand <= kPreviewLastAlbum; ++nCommand)
        pControl->DisableButton(nCommand, false);
    pControl->repaint();
}

void CPageMenu::ShowPlayer()
{
    m_pPreview->hide();
    m_pVideoWnd->hide();
    m_pPlayer->show();
}

void CPageMenu::PlayPreviewAlbum(int nIndex)
{
    // The index is remembered so that OnAlbumEnded can choose what plays next.
    m_nPreviewAlbum = nIndex;
    m_pPlayer->PlayAlbumAt(nIndex);
}

void CPageMenu::OnPreviewCommand(int nCommand)
{
    if (!m_pPlayer)
        return;
    // The navigation, activate and album commands act only while the menu is playing.
    const bool bMenuPlaying = m_pPlayer->IsMenuPlaying();
    switch (nCommand) {
    case kPreviewUp:
    case kPreviewLeft:
        if (bMenuPlaying) {
            ShowPlayer();
            m_pPlayer->SelectPreviousMenuButton();
        }
        return;
    case kPreviewDown:
    case kPreviewRight:
        if (bMenuPlaying) {
            ShowPlayer();
            m_pPlayer->SelectNextMenuButton();
        }
        return;
    case kPreviewActivate:
        if (bMenuPlaying)
            m_pPlayer->ActivateMenuButton();
        return;
    case kPreviewPlayMenu:
        ShowPlayer();
        // The video window is stopped before the menu starts, and the album buttons are fitted to
        // the menu's first page.
        m_pVideoWnd->Stop();
        EnableMenuPageButtons();
        m_pPlayer->PlayMenu();
        return;
    case kPreviewEnterMenu:
        ShowPlayer();
        m_pPlayer->OnMenuEnter();
        return;
    case kPreviewStop:
        m_pPlayer->hide();
        m_pVideoWnd->hide();
        // Returns to the static preview, stops both the video window and the player, and restores
        // the stopped buttons.
        m_pPreview->show();
        m_pVideoWnd->Stop();
        m_pPlayer->Stop();
        EnableStoppedButtons();
        return;
    case kPreviewAlbumEnded:
        ShowPlayer();
        OnAlbumEnded();
        return;
    default:
        if (nCommand >= kPreviewFirstAlbum && nCommand <= kPreviewLastAlbum && bMenuPlaying) {
            ShowPlayer();
            // The album index is the command's offset from kPreviewFirstAlbum.
            PlayPreviewAlbum(nCommand - kPreviewFirstAlbum);
        }
        return;
    }
}

void CPageMenu::OnAlbumEnded()
{
    const _DISKMENU_OPTIONS_DATA& options = m_pProject->GetOptionsData()->optDiskMenuData;
    // The count is at least 1, so the modulo below is never by zero.
    const int nAlbums = std::max(1, m_pProject->GetAlbumCount());
    if (!options.bUseDVDMenu) {
        // Without a menu the albums loop. With 3 albums, index 2 moves to (2 + 1) % 3 = 0.
        PlayPreviewAlbum((m_nPreviewAlbum + 1) % nAlbums);
        return;
    }
    // Mode 0 returns to the menu. Mode 1 plays the next album, then the menu after the last. Mode
    // 2 loops through all albums, and mode 3 repeats the same album. Any other value does nothing.
    // For example, in mode 1 with 3 albums, index 2 gives 3, which is not below 3, so the index
    // resets to 0 and the menu plays.
    switch (options.nPlayMode) {
    case 0:
        EnableMenuPageButtons();
        m_pPlayer->PlayMenu();
        break;
    case 1:
        if (m_nPreviewAlbum + 1 < nAlbums) {
            PlayPreviewAlbum(m_nPreviewAlbum + 1);
        } else {
            m_nPreviewAlbum = 0;
            EnableMenuPageButtons();
            m_pPlayer->PlayMenu();
        }
        break;
    case 2: PlayPreviewAlbum((m_nPreviewAlbum + 1) % nAlbums); break;
    case 3: PlayPreviewAlbum(m_nPreviewAlbum); break;
    default: break;
    }
}

void CPageMenu::PlayVideoAlbum(int nIndex)
{
    // An index outside the album array, or an album that is not a movie, is ignored.
    if (nIndex < 0 || nIndex >= m_pProject->GetAlbumCount())
        return;
    CDVDAlbumBase* pAlbum = m_pProject->GetDVDAlbumArray()[nIndex];
    if (!pAlbum->IsMovieAlbum())
        return;
    m_pPreview->hide();
    if (m_pPlayer)
        m_pPlayer->hide();
    m_pVideoWnd->show();
    m_pVideoWnd->PlayMovieAlbum(pAlbum);
}

bool CPageMenu::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    auto* pMessage = static_cast<ui::MessageEvent*>(event);
    const CMessage& message = pMessage->Message();
    LRESULT result = 0;
    // The result is set only for messages that HandleMessage handled. Every message event returns
    // true, so none reaches QWidget::event.
    if (HandleMessage(message.nMessage, message.wParam, message.lParam, result))
        pMessage->SetResult(result);
    return true;
}

bool CPageMenu::HandleMessage(UINT nMessage, uint64_t wParam, int64_t lParam, LRESULT& result)
{
    switch (nMessage) {
    case WM_PAGE_AREA:
        // wParam packs x in its low 16 bits and y in the next 16, and lParam packs width and
        // height the same way. For example, wParam 0x00280010 gives x 16 and y 40. Each field is
        // read as unsigned, so negative values cannot be passed.
        setGeometry(static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF),
                    static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
        RunLayout();
        result = 1;
        return true;
    case WM_TV_ASPECT_CHANGED:
        RunLayout();
        repaint();
        result = 1;
        return true;
    case WM_MENU_TAB_SELECTED: ShowTab(static_cast<int>(wParam)); return true;
    case WM_PREVIEW_COMMAND: OnPreviewCommand(static_cast<int>(wParam)); return true;
    case WM_MENU_MORE_TEMPLATES: OpenMoreTemplatesPage(); return true;
    case WM_PREVIEW_PLAY_REQUESTED:
        if (m_pPreviewControlPage) {
            CPreviewControl* pControl = m_pPreviewControlPage->GetControl();
            pControl->DisableAllButtons(false);
            pControl->EnableButton(kPreviewPlayMenu, false);
            pControl->EnableButton(kPreviewStop, false);
            pControl->repaint();
        }
        return true;
    case WM_PREVIEW_MENU_RESTART: EnableMenuPageButtons(); return true;
    case WM_PREVIEW_PLAY_VIDEO_ALBUM:
        PlayVideoAlbum(static_cast<int>(wParam));
        result = 1;
        return true;
    case WM_VIDEO_PREVIEW_ENDED: OnPreviewCommand(kPreviewAlbumEnded); return true;
    case WM_PREVIEW_POSITION:
        if (m_pPreviewControlPage)
            m_pPreviewControlPage->ShowPlayTime(static_cast<uint32_t>(wParam));
        return true;
    // A visibility change from the text page reaches the preview as a posted WM_PAGE_SHOWN with
    // wParam 1.
    case WM_MENU_REPARSE_REQUEST: ui::PostMessage(m_pPreview, WM_PAGE_SHOWN, 1, 0); return true;
    case WM_MENU_TEXT_CLICKED: ShowTab(kTabText); return true;
    case WM_STORE_PENDING_EDITS:
        // Pending edits are stored by stopping the preview, which reports 1.
        OnPreviewCommand(kPreviewStop);
        result = 1;
        return true;
    case WM_PROJECT_LOADED:
        // While menu data is being built, the message is posted back to this page. It keeps
        // returning until building ends, and only then does OnProjectChanged run.
        if (CMenuDataProgress::IsBuilding())
            ui::PostMessage(this, nMessage, wParam, lParam);
        else
            OnProjectChanged();
        return true;
    case WM_LANGUAGE_CHANGED:
        LocalizeMenuDialog(this, IDD);
        update();
        result = 1;
        return true;
    default: return false;
    }
}

QUrl MoreTemplatesAddress()
{
    std::string strSite = ReadWebAddress(kWebsiteAddress);
    // Trailing slashes are removed so that joining with kMoreTemplatesPage leaves a single slash
    // between the parts.
    while (!strSite.empty() && strSite.back() == '/')
        strSite.pop_back();
    if (strSite.empty())
        return {};
    // Only a web page is opened: the setting never starts a program or opens a local file.
    const QUrl url(QString::fromStdString(strSite + kMoreTemplatesPage));
    // An address without a scheme, or with any scheme but http or https, gives an empty QUrl.
    if (!url.isValid() || (url.scheme() != "https" && url.scheme() != "http"))
        return {};
    return url;
}

void CPageMenu::OpenMoreTemplatesPage()
{
    const QUrl url = MoreTemplatesAddress();
    if (url.isEmpty()) {
        TheLog().WriteLine("No web site address is set: the page of further menu templates is not opened");
        return;
    }
    QDesktopServices::openUrl(url);
}

void CPageMenu::TellPagesShown(bool bShown)
{
    // Every descendant receives the message, with the page's window handle in lParam.
    ui::SendMessageToDescendants(this, WM_PAGE_SHOWN, bShown ? 1 : 0, ui::WindowHandle(this));
}

void CPageMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TellPagesShown(true);
}

void CPageMenu::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    TellPagesShown(false);
}

void CPageMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RunLayout();
}

void CPageMenu::RunLayout()
{
    MenuPageLayoutInput in;
    // The list, label and preview area are read from their current geometry. The layout therefore
    // works from its own previous result.
    in.page = {0, 0, width(), height()};
    in.list = ToCxRect(m_pList->geometry());
    if (m_pButtonBar)
        in.buttonBar = ToCxRect(QRect(QPoint(0, 0), m_pButtonBar->GetSize()));
    in.label = ToCxRect(m_pTemplateLabel->geometry());
    in.previewArea = m_rcPreviewArea;
    in.nTabHeight = m_pTabBar ? m_pTabBar->GetTabHeight() : 0;
    // The layout is wide when the TV correction option is 2. DrawFrame uses the same test.
    in.bWide = m_pProject->GetOptionsData()->optTVData.nCorrection == 2;
    const MenuPageLayout out = LayoutMenuPage(in);

    m_pList->setGeometry(ToQRect(out.list));
    if (m_pButtonBar)
        m_pButtonBar->setGeometry(ToQRect(out.buttonBar));
    m_pTemplateLabel->setGeometry(ToQRect(out.label));
    m_rcPreviewArea = out.previewArea;
    m_pPreview->setGeometry(ToQRect(out.preview));
    m_pVideoWnd->setGeometry(ToQRect(out.preview));
    if (m_pPlayer)
        m_pPlayer->setGeometry(ToQRect(out.preview));
    if (m_pTabBar)
        m_pTabBar->setGeometry(ToQRect(out.tabBar));
    m_rcOptionArea = out.optionArea;
    // The preview control page is left out here. It takes the whole option area below.
    for (QWidget* pPage : {static_cast<QWidget*>(m_pMusicPage), static_cast<QWidget*>(m_pBackgroundPage),
                           static_cast<QWidget*>(m_pTextPage), static_cast<QWidget*>(m_pNavigator)}) {
        if (pPage == nullptr)
            continue;
        const QSize hint = pPage->sizeHint();
        // Each page gets its size hint, capped at the option area's width and at its height minus
        // 6. PlaceOptionPage then positions it inside the area.
        pPage->setGeometry(ToQRect(PlaceOptionPage(m_rcOptionArea, std::min(hint.width(), out.optionArea.Width()),
                                                   std::min(hint.height(), out.optionArea.Height() - 6))));
    }
    if (m_pPreviewControlPage)
        m_pPreviewControlPage->setGeometry(ToQRect(m_rcOptionArea));
    update();
}

void CPageMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The page is painted in skin colour 3, then the preview area in white, with the frame drawn
    // on top.
    painter.fillRect(rect(), ui::ToQColor(GetSkinColor(3)));
    painter.fillRect(ToQRect(m_rcPreviewArea), Qt::white);
    DrawFrame(painter);
}

void CPageMenu::DrawFrame(QPainter& painter) const
{
    if (m_bmpFrame.isNull())
        return;
    const bool bWide = m_pProject->GetOptionsData()->optTVData.nCorrection == 2;
    const CxRect r = MenuPreviewFrameRect(m_rcPreviewArea, bWide);
    const int bw = m_bmpFrame.width();
    const int bh = m_bmpFrame.height();
    const int w = r.Width();
    const int h = r.Height();
    auto piece = [&](int x, int y, int dw, int dh, int sx, int sy, int sw, int sh) {
        painter.drawImage(QRect(r.left + x, r.top + y, dw, dh), m_bmpFrame, QRect(sx, sy, sw, sh));
    };
    // The frame is drawn in nine slices. Corners are copied at fixed size: the left side 20 wide
    // and the right side 30 wide on top, 20 wide at the bottom. The edges between them are
    // stretched, and the side heights leave room for the 20-pixel top and 45-pixel bottom.
    piece(0, 0, 20, 20, 0, 0, 20, 20);
    piece(20, 0, w - 50, 20, 20, 0, bw - 40, 20);
    piece(w - 30, 0, 30, 20, bw - 30, 0, 30, 20);
    piece(0, 20, 20, h - 65, 0, 20, 20, bh - 65);
    piece(w - 30, 20, 30, h - 65, bw - 30, 20, 30, bh - 65);
    piece(0, h - 45, 20, 45, 0, bh - 45, 20, 45);
    // The bottom edge stretches an 80-pixel strip of the picture across w - 40.
    piece(20, h - 45, w - 40, 45, 20, bh - 45, 80, 45);
    piece(w - 20, h - 45, 20, 45, bw - 20, bh - 45, 20, 45);
    // A 140-pixel piece from x 100 of the picture is centred over the bottom edge. With w 400 it
    // starts at 130.
    piece((w - 140) / 2, h - 45, 140, 45, 100, bh - 45, 140, 45);
}
