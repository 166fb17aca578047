// albavia: the program.
#include "shell/lumivane_app.h"

#include "ui/startup.h"

#include <QApplication>
#include <QStringList>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ui::PrepareApplication();
    // What QApplication left of the arguments: its own options are gone.
    std::vector<std::string> args;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(arguments[i].toStdString());
    CLumivaneApp& app = TheApp();
    app.SetCommandLine(std::move(args));
    app.InitInstance();
    return app.ExitInstance();
}
