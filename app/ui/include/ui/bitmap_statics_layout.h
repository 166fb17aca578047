// Where the position bar and the bitmap tab strip draw their pictures and labels. Pure functions.
#pragma once

#include "ui/skin_tool_bar_geometry.h"

#include <QRect>

#include <array>
#include <cstdint>
#include <vector>

namespace ui {

// The position bar: the track over the whole width, the selected range and the thumb, each at its own
// height and centred vertically. A whole length of 0 (or less) selects nothing: the range is empty.
struct PositionBarLayout {
    QRect track;
    QRect range;
    QRect thumb;
};
PositionBarLayout LayOutPositionBar(QSize client, QSize track, QSize range, QSize thumb, int nPercent,
                                    int64_t nRangeStart, int64_t nRangeEnd, int64_t nTotal);

// The percent a press at x on a bar of the width means: 0 to 99 across the bar.
int PositionBarPercentAt(int x, int nWidth);

// The tab strip. Its pictures: the chosen tab's left edge, middle and right edge, the separator.
struct TabStripPictures {
    QSize back;
    QSize selLeft;
    QSize selRight;
    QSize separator;
};

struct TabStripLabel {
    QRect rect;  // for hit-testing
    QPoint text; // top-left of the text
};

struct TabStripLayout {
    std::array<BackgroundSlice, 3> background{};
    std::vector<TabStripLabel> labels;
    std::vector<QPoint> separators;
    bool bChosen = false; // the chosen index names a label
    QRect selLeft;
    QRect selMid;
    QRect selRight;
};

// client: the strip's client rectangle; textWidths: each label's width in the strip's font.
TabStripLayout LayOutTabStrip(const QRect& client, const TabStripPictures& pictures, const std::vector<int>& textWidths,
                              int nTextHeight, int nSelected, int nTextTop, int nTabTop);

} // namespace ui
