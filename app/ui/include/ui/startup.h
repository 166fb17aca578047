// What the program does right after its QApplication is made, before any window.
#pragma once

namespace ui {

// Numbers are read and written with a "." whatever the user's locale (QApplication has just set the
// locale from the environment), a pipe whose reader has gone is an error rather than the end of the
// program, and posted messages are delivered on this thread.
void PrepareApplication();

} // namespace ui
