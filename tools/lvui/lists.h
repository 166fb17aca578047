// lvui's listing commands: what a control of the program would list, one entry a line on stdout.
#pragma once

#include <QString>

// The font box's fonts.
int ListFonts();
// The folders a check folder tree with the folder as its one checked, never expanded root collects.
int ListCheckedFolders(const QString& folder);
