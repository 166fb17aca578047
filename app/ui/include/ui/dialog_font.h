// The font of the program's dialog templates, "MS Sans Serif" at 8 points, in the face here that has its
// proportions. The program lays its windows out in it; controls whose boxes have fixed widths (lists
// drawn row by row, fixed status panes) also carry it themselves, so that their texts fit those boxes
// whatever the application's font.
#pragma once

#include <QFont>

namespace ui {

QFont DialogFont();

} // namespace ui
