// The parameters of mouse messages that the program's windows send one another: the key-state flags of
// a click, and a point carried whole in an LPARAM (x in the low 32 bits, y in the high 32), so that
// positions left of or above the screen's origin survive.
#pragma once

#include "core/messages.h"

#include <QPoint>

namespace ui {

inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;

WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

LPARAM PointToLParam(QPoint point);
QPoint LParamToPoint(LPARAM lParam);

} // namespace ui
