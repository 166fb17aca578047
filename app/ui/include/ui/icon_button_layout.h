// Where an icon button puts its icon, caption, corner mark and focus rectangle. A pure function.
#pragma once

#include <QRect>

#include <optional>
#include <vector>

namespace ui {

// A manual coordinate of this value is centred: (client size - item size) / 2.
inline constexpr int kCentre = -1;

struct IconButtonItems {
    QSize client;
    QSize icon;                          // empty: no icon
    QSize caption;                       // the caption's text extent; empty: no caption
    std::optional<QPoint> manualIcon;    // instead of the automatic place
    std::optional<QPoint> manualCaption; // likewise
    int nIconMargin = 4;
    int nGap = 8;
    bool bPressed = false;    // everything moves 1 pixel right and down
    bool bOuterFrame = false; // a black frame on the edge, everything else 1 pixel inside it
};

struct IconButtonLayout {
    QRect frame;                   // the push-button frame
    QRect icon;                    // empty for none
    QRect caption;                 // empty for none
    std::vector<QRect> cornerMark; // rows of the top-left triangle
    QRect focus;
};

IconButtonLayout LayOutIconButton(const IconButtonItems& items);

} // namespace ui
