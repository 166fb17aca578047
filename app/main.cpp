// albavia: the program.
#include "shell/lumivane_app.h"

#include "ui/startup.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // QApplication takes its own options out of argc and argv; the file names left keep their bytes.
    QApplication application(argc, argv);
    ui::PrepareApplication();
    std::vector<std::string> args(argv + 1, argv + argc);
    CLumivaneApp& app = TheApp();
    app.SetCommandLine(std::move(args));
    app.InitInstance();
    return app.ExitInstance();
}
