/*
 * Computes a balloon tip's geometry: a body padded around the text and an optional icon, with a
 * pointer triangle below the body's right end.
 */
#include "ui/balloon_layout.h"

#include <algorithm>

namespace ui {

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 10;
constexpr int kIconGap = 5;
constexpr int kPointerHeight = 25;

} // namespace

BalloonLayout LayOutBalloon(QSize text, QSize icon)
{
    BalloonLayout layout;
    // Example: 100 by 20 text with no icon gives a 124 by 40 body and a 124 by 65 window, with the
    // pointer's tip at (112, 55).
    int w = text.width() + 2 * kPadX;
    int h = text.height() + 2 * kPadY;
    layout.textOrigin = {kPadX, kPadY};
    if (!icon.isEmpty()) {
        w += icon.width() + kIconGap;
        // An icon taller than the padded text sets the height on its own, with no padding added
        // around it.
        h = std::max(h, icon.height());
        layout.icon = QRect(QPoint(kPadX, kPadY), icon);
        layout.textOrigin.rx() += icon.width() + kIconGap;
    }
    layout.body = QRect(0, 0, w, h);
    layout.pointer << QPoint(w - 12, h - 10) << QPoint(w - 12, h + 15) << QPoint(w - 37, h - 10);
    layout.window = QSize(w, h + kPointerHeight);
    return layout;
}

QPoint BalloonWindowPos(QPoint point, const BalloonLayout& layout)
{
    // Places the window so that the pointer's tip, at (w - 12, h + 15), lands exactly on point.
    return {point.x() - layout.window.width() + 12, point.y() - layout.window.height() + 10};
}

} // namespace ui
