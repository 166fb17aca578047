/*
 * Lays out status-bar panes left to right. Each pane keeps its own width plus one separator gap
 * after it, and the first pane flagged SBPS_STRETCH also takes whatever client width is left over.
 * PaneControlRect then derives a child control's rectangle inside a pane, insetting it unless the
 * pane lets the control fill it.
 */
#include "ui/status_bar_layout.h"

#include <algorithm>

namespace ui {

std::vector<QRect> StatusPaneRects(const std::vector<StatusPane>& panes, QSize client, StatusBarBorders borders)
{
    int nFixed = borders.h;
    for (const StatusPane& pane : panes)
        nFixed += pane.cxWidth + borders.s;
    // Only the first stretch pane counts. With none, the iterator is end, no pane matches it, and
    // the spare width stays unused.
    const auto stretch =
        std::find_if(panes.begin(), panes.end(), [](const StatusPane& pane) { return pane.nStyle & SBPS_STRETCH; });
    // Negative slack is clamped to 0, so on a narrow bar the panes keep their widths and run past
    // the edge. Example: client 300, h 2, s 4, panes 100 (stretch) and 50: fixed is 2+104+54=160,
    // extra is 140, and the first pane spans x 2 to 242.
    const int nExtra = std::max(0, client.width() - nFixed);
    std::vector<QRect> rects;
    int x = borders.h;
    for (auto pane = panes.begin(); pane != panes.end(); ++pane) {
        const int nWidth = pane->cxWidth + (pane == stretch ? nExtra : 0);
        rects.emplace_back(x, borders.v, nWidth, client.height() - 2 * borders.v);
        x += nWidth + borders.s;
    }
    return rects;
}

QRect PaneControlRect(const QRect& item, UINT nStyle, StatusBarBorders borders)
{
    if (nStyle & SBPS_CONTROL_FILLS)
        return item;
    const int dx = borders.h + borders.s;
    return item.adjusted(dx, borders.v, -dx, -borders.v);
}

} // namespace ui
