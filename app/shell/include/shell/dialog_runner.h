// The main window runs its dialogs modally through one runner, which tests replace to answer a dialog
// without showing it.
#pragma once

#include <functional>

class QDialog;

using DialogRunner = std::function<int(QDialog& dialog)>;

// An empty runner restores the dialog's own exec().
void SetDialogRunner(DialogRunner runner);
int RunDialog(QDialog& dialog);
