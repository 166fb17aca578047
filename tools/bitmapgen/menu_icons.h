// The strip of the main window's menu item pictures (toolbar 269): 16 x 16 per command, on white.
#pragma once

#include <QImage>

// A null image when a command of the list has no picture here.
QImage MenuBarIconStrip();
