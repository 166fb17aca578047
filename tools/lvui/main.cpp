// lvui: the program's views on the command line, for people and checks to look at.
//   lvui shot NAME [OPTIONS] OUT.png   lays out view NAME and writes what it shows as PNG
//   lvui fonts                          the fonts the font box lists
//   lvui checked-folders DIR            the folders a check folder tree collects from DIR checked
//   lvui help                           the commands, and the views with their options
#include "lists.h"
#include "media/av_log_route.h"
#include "shell/lumivane_app.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "ui/dialog_font.h"
#include "ui/startup.h"
#include "view_help.h"
#include "views.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <stdexcept>

namespace {

int Fail(const QString& text, int status)
{
    std::fprintf(stderr, "lvui: %s\n", qPrintable(text));
    return status;
}

// args: the view's options, then the picture to write.
int Shot(const ViewMaker& maker, const QStringList& args)
{
    std::unique_ptr<QWidget> widget;
    try {
        widget = maker(args.first(args.size() - 1));
    } catch (const std::invalid_argument& error) {
        return Fail(error.what(), 2);
    } catch (const std::runtime_error& error) {
        return Fail(error.what(), 1);
    }
    widget->ensurePolished();
    widget->adjustSize();
    // Item views lay out their rows late, on a timer a window that is never shown does not run: their
    // scroll bars would be drawn without a range.
    for (QAbstractItemView* pView : widget->findChildren<QAbstractItemView*>())
        pView->doItemsLayout();
    if (!widget->grab().save(args.last(), "PNG"))
        return Fail("cannot write " + args.last(), 1);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The decoders' own complaints about a file would read as lvui's; a view that cannot read a file
    // says so in its one line.
    RouteAvLogToLog();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args == QStringList{"help"})
        return PrintHelp() ? 0 : 1;
    const bool bFonts = args == QStringList{"fonts"};
    const bool bFolders = args.size() == 2 && args[0] == "checked-folders";
    if (bFonts || bFolders) {
        // Lists need no screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        ui::PrepareApplication();
        return bFonts ? ListFonts() : ListCheckedFolders(args[1]);
    }
    if (args.size() < 3 || args[0] != "shot")
        return Fail("usage: lvui shot NAME [OPTIONS] OUT.png | lvui fonts | lvui checked-folders DIR | lvui help", 2);
    // Known before the application starts, so that the answer is not mixed with the platform's notes.
    const auto view = Views().find(args[1].toStdString());
    if (view == Views().end())
        return Fail("no view named " + args[1], 2);
    QApplication app(argc, argv);
    ui::PrepareApplication();
    // As the program: its windows in their templates' face, and the stored settings in force, which
    // give the windows their folders (the temporary folder, where recordings and web albums go).
    QApplication::setFont(ui::DialogFont());
    CAppSettings& settings = GetAppSettings();
    settings.LoadAll();
    settings.ApplyToProject(TheAppProject());
    return Shot(view->second, args.mid(2));
}
