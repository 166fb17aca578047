// Where a skinned tab bar's pictures go and which tab a point is over. Pure functions.
#pragma once

#include "cximage/dib.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <string>
#include <vector>

namespace ui {

// The background is drawn in three slices: the left part as it is, the middle part stretched or shrunk
// so that the right part, as it is, ends at the client's right edge.
struct BackgroundSlice {
    QRect source;
    QRect target;
};
std::array<BackgroundSlice, 3> BackgroundSlices(QSize picture, int nClientWidth, int nSplitX, int nSplitWidth);

// The first button whose hotspot, moved right by nButtonX0, holds the point; -1 for none.
int HitTestHotspots(const std::vector<CxRect>& hotspots, int nButtonX0, QPoint point);

// The bar's picture files inside its folder; selection and button are zero-based.
std::string NormalPicture(int nSelection);
std::string HighlightPicture(int nSelection, int nButton);
std::string ClickedPicture(int nSelection, int nButton);

// n modulo m, never negative (m > 0).
inline int Wrap(int n, int m)
{
    return ((n % m) + m) % m;
}

} // namespace ui
