// The organize step's page (150): the explore bar (151) above, the album editor (152) below and a
// sizer bar (1024) between them that the user drags. The panes come from factories the program
// registers (RegisterOrganizePane); a pane without one is an empty page with its id.
#pragma once

#include "shell/step_pages.h"

#include <QRect>
#include <QWidget>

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
    // The explore bar's height, for the "ExploreBarHeight" setting.
    int GetExploreBarHeight() const;
    // Drags the sizer by dy pixels, as the user does.
    void DragSizer(int dy);
    void LayOut();

protected:
    bool event(QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    QWidget* m_pExploreBar;
    QWidget* m_pSizer;
    QWidget* m_pAlbumEditor;
    CExploreBarHeight m_height;
};
