// The shape of a balloon tip: a rounded body holding the icon and the text, and a pointer below its
// right end whose tip touches the cursor. Pure functions.
#pragma once

#include <QPolygon>
#include <QRect>

namespace ui {

struct BalloonLayout {
    QRect body;        // the rounded rectangle, from (0, 0)
    QPolygon pointer;  // the triangle below the body
    QSize window;      // the body and the pointer
    QRect icon;        // empty without an icon
    QPoint textOrigin; // top-left of the text rectangle
};

// text: the size of the text's rectangle in the font; icon: empty for none.
BalloonLayout LayOutBalloon(QSize text, QSize icon);
// Where the window goes so that the pointer's tip lies on the point.
QPoint BalloonWindowPos(QPoint point, const BalloonLayout& layout);

} // namespace ui
