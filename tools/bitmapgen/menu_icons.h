// The strips of menu item pictures (toolbars 269 and 276): 16 x 16 per command, on white.
#pragma once

#include <QImage>

#include <span>

// The commands' pictures side by side, in the list's order; a null image when a command of the list has
// no picture here.
QImage MenuIconStrip(std::span<const int> commands);
