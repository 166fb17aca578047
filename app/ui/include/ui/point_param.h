// A point in a message's lParam, x in the low and y in the high 32 bits, so that negative and large
// coordinates (a second screen left of or above the first) arrive whole.
#pragma once

#include "core/messages.h"

#include <QPoint>

namespace ui {

LPARAM PackPoint(QPoint point);
QPoint UnpackPoint(LPARAM lParam);

} // namespace ui
