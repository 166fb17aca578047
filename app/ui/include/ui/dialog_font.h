// The font of the program's dialog templates: "MS Sans Serif" at 8 points. Controls that take their
// template's font (lists drawn row by row into boxes of fixed width) use it, so their texts fit the
// boxes the layout gives them.
#pragma once

#include <QFont>

namespace ui {

QFont DialogFont();

} // namespace ui
