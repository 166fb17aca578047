// Where a percent progress bar draws its filled part, and the percentage it shows. Pure functions.
#pragma once

#include <QRect>

namespace ui {

struct PercentBarLayout {
    bool bDrawn = false; // false when the range is empty or upside down: nothing is drawn
    QRect inner;         // inside the 1-pixel border
    QRect bar;           // the filled part, from the left
    QRect rest;
    int nPercent = 0;
};

// The position is held to the range.
PercentBarLayout LayOutPercentBar(QSize client, int nPos, int nLower, int nUpper);

// The filled width over the whole client by which a new position is told to need a repaint; 0 for an
// empty range.
int PercentFilledWidth(int nClientWidth, int nPos, int nLower, int nUpper);

} // namespace ui
