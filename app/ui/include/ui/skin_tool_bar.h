// A tab bar drawn entirely from a skin's pictures (see skin_tool_bar_geometry.h for the file names):
// hovering a tab shows its highlight picture, pressing it its pressed picture, and releasing the mouse
// over it selects it and posts (notify message, tab, 0) to the notify window.
#pragma once

#include "core/messages.h"
#include "cximage/dib.h"

#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

class CSkinToolBar : public QWidget {
public:
    static constexpr int kMaxButtons = 20;

    explicit CSkinToolBar(QWidget* parent = nullptr);

    // Copies the folder of the bar's pictures and drops the overlay.
    void SetImageFolder(const std::string& folder);
    void SetLayout(int nSplitX, int nSplitWidth, int nButtonX0, int nTabHeight);
    // A count outside 1..kMaxButtons is refused with a log line; false then.
    bool SetButtonCount(int nCount);
    // Takes the first button-count rectangles, relative to button_x0 horizontally.
    void SetHotspots(const std::vector<CxRect>& hotspots);
    // Where button nButton's overlay goes, from button_x0, while nSelected is selected.
    void SetPosition(int nSelected, int nButton, int x);
    // Message 0 posts nothing.
    void SetNotify(HWND hWnd, UINT nMessage);
    int GetTabHeight() const { return m_nTabHeight; }

    // Selects without any message and drops the overlay.
    void SetCurSel(int nIndex);
    void SelectButton(int nIndex) { SetCurSel(nIndex); }
    int GetCurSel() const { return m_nSelection; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int HitTest(QPoint point) const;
    // Shows the overlay picture over the button (none for nullopt) and follows the mouse over it.
    void TrackButton(int nButton, const std::optional<std::string>& overlay);
    void ClearOverlay() { m_overlay.clear(); }
    // The mouse has left the tracked tab: back to showing the selection alone.
    void StopTracking();

    std::array<std::array<int, kMaxButtons>, kMaxButtons> m_positions{};
    int m_nButtonCount = 3;
    std::vector<CxRect> m_hotspots{{17, 0, 215, 60}, {218, 0, 416, 60}, {426, 0, 624, 60}};
    std::string m_overlay; // file name of the hover or pressed picture; empty for none
    std::string m_folder;
    int m_nSplitX = 2;
    int m_nSplitWidth = 2;
    int m_nButtonX0 = 2;
    int m_nSelection = 0;
    int m_nHover = 0;
    int m_nOverlay = 0;
    HWND m_hNotify = 0;
    UINT m_nNotifyMessage = 0;
    bool m_bTracking = false;
    int m_nTracked = 0;
    int m_nTabHeight = 0;
};
