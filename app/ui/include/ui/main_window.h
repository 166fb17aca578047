// The program's main window, which some controls tell of their state besides their parent. Not owned;
// null while there is none (and in tests that do not set one).
#pragma once

class QWidget;

namespace ui {

void SetMainWindow(QWidget* window);
QWidget* GetMainWindow();

} // namespace ui
