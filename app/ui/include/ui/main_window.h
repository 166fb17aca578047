// The application's main window, which owns popups made without a parent and is brought to the front
// when one of them is cancelled. The program sets it once its main window exists.
#pragma once

class QWidget;

namespace ui {

void SetMainWindow(QWidget* window);
// Null when none was set or it is gone.
QWidget* GetMainWindow();

} // namespace ui
