// albavia: the program.
#include "program/program_pages.h"
#include "shell/lumivane_app.h"

#include "ui/dialog_font.h"
#include "ui/startup.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // QApplication takes its own options out of argc and argv; the file names left keep their bytes.
    QApplication application(argc, argv);
    ui::PrepareApplication();
    // The windows are laid out for their templates' face, which the system's own dialogs share.
    QApplication::setFont(ui::DialogFont());
    std::vector<std::string> args(argv + 1, argv + argc);
    CLumivaneApp& app = TheApp();
    app.SetCommandLine(std::move(args));
    RegisterProgramPages();
    app.InitInstance();
    const int nStatus = app.ExitInstance();
    FreeProgramPages();
    return nStatus;
}
