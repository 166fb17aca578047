/*
 * Geometry and file names for the skinned tab bar. It splits the background picture into three
 * slices so that only the middle one stretches to the widget width. It hit-tests the hotspot
 * rectangles and builds the one-based tab picture names.
 */
#include "ui/skin_tool_bar_geometry.h"

#include <cstdio>

namespace ui {

namespace {

std::string PictureName(const char* format, int a, int b = 0)
{
    char name[48];
    // Names longer than the 48-byte buffer are cut short by snprintf.
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

} // namespace

std::array<BackgroundSlice, 3> BackgroundSlices(QSize picture, int nClientWidth, int nSplitX, int nSplitWidth)
{
    const int w = picture.width(), h = picture.height();
    // E.g. a 300-wide picture split at 100 with width 20 in a 500-wide client: the left 100 is
    // copied, the source 100 to 120 stretches to 220 wide, and the right 180 moves to 320.
    const int nRight = w - nSplitX - nSplitWidth;
    return {{
        {{0, 0, nSplitX, h}, {0, 0, nSplitX, h}},
        {{nSplitX, 0, nSplitWidth, h}, {nSplitX, 0, nSplitWidth + nClientWidth - w, h}},
        {{nSplitX + nSplitWidth, 0, nRight, h}, {nClientWidth - nRight, 0, nRight, h}},
    }};
}

int HitTestHotspots(const std::vector<CxRect>& hotspots, int nButtonX0, QPoint point)
{
    for (size_t i = 0; i < hotspots.size(); ++i) {
        const CxRect& r = hotspots[i];
        // Hotspots are offset by nButtonX0 horizontally only; right and bottom are exclusive, and
        // the first matching hotspot wins.
        if (point.x() >= r.left + nButtonX0 && point.x() < r.right + nButtonX0 && point.y() >= r.top &&
            point.y() < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

std::string NormalPicture(int nSelection)
{
    // Numbers are one-based and two-digit, e.g. selection 0 gives "01-normal.bmp" and
    // HighlightPicture(2, 0) gives "03-highlight-01.bmp".
    return PictureName("%02d-normal.bmp", nSelection + 1);
}

std::string HighlightPicture(int nSelection, int nButton)
{
    return PictureName("%02d-highlight-%02d.bmp", nSelection + 1, nButton + 1);
}

std::string ClickedPicture(int nSelection, int nButton)
{
    return PictureName("%02d-clicked-%02d.bmp", nSelection + 1, nButton + 1);
}

} // namespace ui
