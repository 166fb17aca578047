// The main window's status bar: panes with texts, and controls (a progress bar, a button, a static)
// hosted inside panes and kept over them whenever the bar is resized.
#pragma once

#include "ui/status_bar_layout.h"

#include <QPointer>
#include <QPixmap>
#include <QStatusBar>

#include <string>
#include <vector>

struct QZNStatusBarPaneControlInfo {
    QPointer<QWidget> m_pWnd; // not owned: a child of the bar
    UINT m_nPaneID = 0;
    bool m_bAutoDestroy = true; // stored as given; nothing reads it
};

class QZNStatusBar : public QStatusBar {
public:
    explicit QZNStatusBar(QWidget* parent = nullptr);

    // One pane for each command id, each 0 wide and without a style until SetPaneInfo.
    void SetIndicators(const std::vector<UINT>& ids);
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void SetPaneText(int nIndex, const std::string& text);
    // A picture drawn at the pane's left, vertically centred, before its text; a null one removes it.
    void SetPaneIcon(int nIndex, const QPixmap& icon);
    // Empty for an index that names no pane.
    std::string GetPaneText(int nIndex) const;
    // -1 when no pane has the id.
    int CommandToIndex(UINT nID) const;
    QRect GetItemRect(int nIndex) const;

    // Hosts the window (made a child of the bar) over the pane. 0 when the pane already has a control
    // or the bar has no pane with the id; 1 when added.
    int AddPaneControl(QWidget* pWnd, UINT nPaneID, bool bAutoDestroy);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PlacePaneControls();

    std::vector<ui::StatusPane> m_panes;
    std::vector<std::string> m_texts;
    std::vector<QPixmap> m_icons;
    std::vector<QZNStatusBarPaneControlInfo> m_aPaneControls;
    ui::StatusBarBorders m_borders;
};
