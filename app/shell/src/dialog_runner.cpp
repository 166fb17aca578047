/*
 * Runs each dialog through the runner that was set, or through exec while none is set.
 */
#include "shell/dialog_runner.h"

#include <QDialog>

#include <utility>

namespace {

DialogRunner& Runner()
{
    static DialogRunner runner;
    return runner;
}

} // namespace

void SetDialogRunner(DialogRunner runner)
{
    Runner() = std::move(runner);
}

int RunDialog(QDialog& dialog)
{
    return Runner() ? Runner()(dialog) : dialog.exec();
}
