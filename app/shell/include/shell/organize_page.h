// The organize step's page (150): the explore bar (151) above, the album editor (152) below and a
// sizer bar (1024) between them that the user drags. The panes come from factories the program
// registers (RegisterOrganizePane); a pane without one is an empty page with its id. The page owns the
// popup menus that the panes show (menu 194, ui/editor_menus.h).
#pragma once

#include "shell/step_pages.h"

#include <QRect>
#include <QWidget>

#include <string>

class CEditorMenus;
class QMenu;

// The explore bar's height: the stored one until the bar first has it, then the bar's own height
// whenever that is at least kMinKeptHeight (a bar dragged smaller is laid out at the kept height
// again).
class CExploreBarHeight {
public:
    static constexpr int kMinKeptHeight = 100;

    explicit CExploreBarHeight(int nStored) : m_nStored(nStored) {}
    // The height to lay the bar out at, given the height it has now.
    int HeightToUse(int nCurrent);
    int GetKept() const { return m_nKept; }

private:
    int m_nStored;
    int m_nKept = -1;
};

struct OrganizeLayout {
    QRect rcExploreBar;
    QRect rcSizer;
    QRect rcAlbumEditor;
};

inline constexpr int kOrganizeSizerHeight = 4;

// The rows for a page of that size; a hidden explore bar leaves the album editor the whole page.
OrganizeLayout LayoutOrganizePage(QSize page, int nExploreBarHeight, bool bExploreBarShown);

// False, changing nothing, for an id other than 151 and 152.
bool RegisterOrganizePane(int nPaneId, StepPageFactory factory);

class CPageEditorNew : public QWidget {
public:
    static constexpr int IDD = 150, IDD_EXPLORE_BAR = 151, IDD_ALBUM_EDITOR = 152, IDC_SIZER = 1024;

    explicit CPageEditorNew(QWidget* pParent);

    // Hides the explore bar and the sizer when the bar is shown, else shows them; lays the page out.
    void ToggleExploreBar();
    bool IsExploreBarShown() const;
    // The text of the main window's command that toggles the bar: "&Hide ..." while it shows.
    std::string GetToggleExploreBarText() const;
    // The explore bar's height, for the "ExploreBarHeight" setting.
    int GetExploreBarHeight() const;
    // The explore bar's height and its folder tree's width (60 without a tree), for the
    // "ExploreBarHeight" and "ShellTreeWidth" settings.
    QSize GetExploreBarSize() const;
    // The folder the explore bar shows ("LastFolder"); empty without one.
    std::string GetCurrentFolder() const;

    // The popups of menu 194.
    QMenu* GetEditorMenu() const;
    QMenu* GetFileMenu() const;
    QMenu* GetAlbumMenu() const;
    QMenu* GetMoreMenu() const;
    QMenu* GetTransitionMenu() const;
    QMenu* GetTimelineMenu() const;
    QMenu* GetMusicListMenu() const;
    QMenu* GetTimelineMoreMenu() const;
    QMenu* GetVideoClipsMenu() const;
    // Puts the main window's "Add Blank Image" popup into the first popup and into "More".
    void InsertBlankImageMenu(QMenu* pBlankImage);
    // Drags the sizer by dy pixels, as the user does.
    void DragSizer(int dy);
    void LayOut();

protected:
    bool event(QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    // Builds the popups from the table, with their pictures and in the current language.
    void LoadMenus();

    CEditorMenus* m_pMenus;
    QWidget* m_pExploreBar;
    QWidget* m_pSizer;
    QWidget* m_pAlbumEditor;
    CExploreBarHeight m_height;
};
