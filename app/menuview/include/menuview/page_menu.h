// The choose-menu step page of the main window: the menu as it will look on the disc (the editable
// preview of g_DVDMenu), the template catalogue's list, and five tabs: background music, background
// pictures, menu text, navigation and the preview's remote control. The page owns no menu data: the
// project and g_DVDMenu hold it; the page places and switches its children.
#pragma once

#include "core/messages.h"
#include "cximage/dib.h"

#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

class CAlbumPreviewDlg;
class CCoolButtonBar;
class CDVDProject;
class CMenuBackgroundPage;
class CMenuMusicPage;
class CMenuPreviewStatic;
class CMenuTemplateListBox;
class CMenuTextPage;
class COrbelleNavigator;
class CPreviewControlPage;
class CSkinToolBar;
class CVideoAlbumPreviewWnd;
class QLabel;
class QUrl;

// The page of further templates on the product's site; empty when no site address is set or it is not
// a web address.
QUrl MoreTemplatesAddress();

class CPageMenu : public QWidget {
public:
    static constexpr int IDD = 147;
    enum {
        IDC_PREVIEW = 1132,
        IDC_TEMPLATE_LABEL = 1133,
        IDC_TEMPLATE_LIST = 1134,
        IDC_TAB_BAR = 1140,
        IDC_MENU_LABEL = 1170,
        IDC_BUTTON_BAR = 1463,
    };
    enum Tab { kTabMusic, kTabBackground, kTabText, kTabNavigation, kTabPreview };

    // The bars come from the skins and are shown inside the page; either may be null (no bar).
    CPageMenu(CDVDProject* pProject, CSkinToolBar* pTabBar, CCoolButtonBar* pButtonBar, QWidget* parent = nullptr);
    ~CPageMenu() override;

    // Finds the templates, loads the project's menu, makes the child pages and shows tab 4.
    void OnInitDialog();

    // --- Template catalogue ---
    void FillTemplateList();
    // Lists the folder's templates; false when it stopped because the page is closing.
    bool ScanTemplateFolder(const std::string& strFolder, int& nCurrent, int& nDefault,
                            std::vector<std::string>& seenNames, std::string& strBasePath);
    // The project's template of the program's "template" folder when the path is empty.
    void LoadMenuTemplate(const std::string& strPath);
    void OnTemplateSelChange();
    void OnProjectChanged();
    bool IsClosing() const { return m_bClosing; }
    void SetTemplatesLoaded() { m_bTemplatesLoaded = true; }

    // --- Tabs and preview ---
    void ShowTab(int nTab);
    void OnPreviewCommand(int nCommand);
    // The preview control's command 6000: what follows an album, by the project's navigation.
    void OnAlbumEnded();
    // Every button but the album buttons past the current menu page's albums.
    void EnableMenuPageButtons();
    // Play the menu and enter it.
    void EnableStoppedButtons();

    CDVDProject* GetProject() const { return m_pProject; }
    CMenuTemplateListBox* GetTemplateList() const { return m_pList; }
    CMenuPreviewStatic* GetPreviewStatic() const { return m_pPreview; }
    CMenuMusicPage* GetMusicPage() const { return m_pMusicPage; }
    CMenuBackgroundPage* GetBackgroundPage() const { return m_pBackgroundPage; }
    CMenuTextPage* GetTextPage() const { return m_pTextPage; }
    COrbelleNavigator* GetNavigator() const { return m_pNavigator; }
    CPreviewControlPage* GetPreviewControlPage() const { return m_pPreviewControlPage; }
    CAlbumPreviewDlg* GetPreviewPlayer() const { return m_pPlayer; }
    CVideoAlbumPreviewWnd* GetVideoPreview() const { return m_pVideoWnd; }
    int GetPreviewAlbum() const { return m_nPreviewAlbum; }
    int GetCurrentTab() const { return m_nTab; }
    // The white area around the preview, as the last layout placed it.
    CxRect GetPreviewAreaRect() const { return m_rcPreviewArea; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void RunLayout();
    void DrawFrame(QPainter& painter) const;
    bool HandleMessage(UINT nMessage, uint64_t wParam, int64_t lParam, LRESULT& result);
    void TellPagesShown(bool bShown);
    void OpenMoreTemplatesPage();
    std::vector<QWidget*> OptionPages() const;
    // Hides the still menu and the video window and shows the preview player.
    void ShowPlayer();
    void PlayPreviewAlbum(int nIndex);
    void PlayVideoAlbum(int nIndex);

    CDVDProject* m_pProject;
    CSkinToolBar* m_pTabBar;
    CCoolButtonBar* m_pButtonBar;
    QImage m_bmpFrame;
    bool m_bTemplatesLoaded = false;
    bool m_bClosing = false;
    int m_nTab = kTabPreview;

    QLabel* m_pMenuLabel;
    QLabel* m_pTemplateLabel;
    CMenuTemplateListBox* m_pList;
    CMenuPreviewStatic* m_pPreview;
    CMenuMusicPage* m_pMusicPage = nullptr;
    CMenuBackgroundPage* m_pBackgroundPage = nullptr;
    CPreviewControlPage* m_pPreviewControlPage = nullptr;
    CMenuTextPage* m_pTextPage = nullptr;
    COrbelleNavigator* m_pNavigator = nullptr;
    CAlbumPreviewDlg* m_pPlayer = nullptr;
    CVideoAlbumPreviewWnd* m_pVideoWnd;
    int m_nPreviewAlbum = 0;                  // the album the preview plays; what follows it depends on the navigation
    CxRect m_rcPreviewArea{10, 30, 500, 400}; // the white area around the preview
    CxRect m_rcOptionArea;
};
