// Where a status bar's panes lie and where a control hosted in a pane goes. Pure functions.
#pragma once

#include "core/messages.h"

#include <QRect>

#include <vector>

namespace ui {

inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_STRETCH = 0x0800;
// A pane whose control covers its whole item rectangle, borders and spacing included.
inline constexpr UINT SBPS_CONTROL_FILLS = 0x0001;

struct StatusPane {
    UINT nID = 0;
    UINT nStyle = 0;
    int cxWidth = 0;
};

// The bar's horizontal and vertical borders and the spacing between panes.
struct StatusBarBorders {
    int h = 0;
    int v = 2;
    int s = 2;
};

// The panes' item rectangles, left to right from the horizontal border, the spacing between them, each
// as high as the client less the vertical border above and below. The first stretching pane takes
// whatever width the others leave, never less than its own.
std::vector<QRect> StatusPaneRects(const std::vector<StatusPane>& panes, QSize client, StatusBarBorders borders);

// The item rectangle shrunk by h + s left and right and by v above and below.
QRect PaneControlRect(const QRect& item, UINT nStyle, StatusBarBorders borders);

} // namespace ui
