// Where the disc capacity gauge draws its scale, mark and fill for a client size, a project size in MB
// and a style (1 DVD: 0 to 4800 MB, mark at 4700; 0 CD: 0 to 800 MB, mark at 740). Rectangles are right
// and bottom exclusive. A pure function of those and of the width the labels' font gives a text.
#pragma once

#include "cximage/dib.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

struct GaugeLabel {
    int x;
    int y; // the base line the letters stand on
    int width;
    std::string text;
};

struct GaugeLayout {
    CxRect gauge;   // R: the client less 2 left and right and 12 at the bottom for the labels
    int nMarkX = 0; // the red capacity mark
    CxRect fill;    // in the style's colour; empty for none
    CxRect red;     // past the mark; empty for none
    // Ticks under a label's text are left out: the labels stand in the ticks' rows.
    std::vector<int> majorTicks;
    std::vector<int> minorTicks;
    std::vector<GaugeLabel> labels;
};

using TextWidth = std::function<int(const std::string& text)>;

GaugeLayout LayOutGauge(int nClientWidth, int nClientHeight, int nSizeMB, int nStyle, const TextWidth& textWidth);

} // namespace ui
