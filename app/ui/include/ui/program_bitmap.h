// The program's own bitmaps by resource id, from its resource file "albavia.rcc" (":/bitmap/<id>.png").
#pragma once

#include <QImage>

#include <string>

namespace ui {

// Makes the file's resources readable; false when it cannot be read. The first bitmap asked for
// registers the file beside the program when none was registered.
bool RegisterProgramResources(const std::string& rccFile);
// A null image for an id the program does not have.
QImage LoadProgramBitmap(int nID);
// The icons of the resource file (":/icon/<id>.png"), null for an id it does not have; the program
// asks for icons through LoadProgramIcon (ui/program_resources.h).
QImage LoadProgramIconFile(int nID);

} // namespace ui
