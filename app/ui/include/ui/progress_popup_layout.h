// Where the progress popup puts its text, bar and Cancel button, and the percentage its caption shows.
// Pure functions.
#pragma once

#include <QRect>

namespace ui {

// Round half up of (nPos - nLower) x 100 / (nUpper - nLower); 0 for an empty or upside-down range.
int ProgressPercent(int nPos, int nLower, int nUpper);

struct ProgressPopupMetrics {
    int nTextWidth = 390; // of the text rectangle
    int nTextHeight = 0;  // of the text lines in the font
    QSize cancelText;     // the cancel text followed by two spaces, in the font
    QSize edge{2, 2};     // the width and height of a sunken edge
    bool bShowBar = true;
    bool bButtonBesideBar = false; // the Ex popup: a visible button right of the bar
};

struct ProgressPopupLayout {
    QRect text;
    QRect bar;    // empty without a bar
    QRect button; // empty when collapsed
    QSize client;
};

ProgressPopupLayout LayOutProgressPopup(const ProgressPopupMetrics& metrics);

} // namespace ui
