// The dialogs of the Tools menu (the audio CD ripper, the sound recorder) come from the program, which
// registers a factory per command before the main window is built; the shell knows none of their types.
// A command without a factory is disabled.
#pragma once

#include <functional>
#include <memory>

class QDialog;
class QWidget;

// Makes the tool's dialog over the main window; null when it cannot be made now.
using ToolDialogFactory = std::function<std::unique_ptr<QDialog>(QWidget* pMainWindow)>;

// False, changing nothing, for a command that is not a Tools command. An empty factory removes it.
bool RegisterToolDialog(int nCommandId, ToolDialogFactory factory);
bool HasToolDialog(int nCommandId);
std::unique_ptr<QDialog> CreateToolDialog(int nCommandId, QWidget* pMainWindow);
