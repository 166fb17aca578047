#include "main_view.h"

#include "shell/lumivane_app.h"
#include "shell/lumivane_dlg.h"

#include "korrin/dvd_project.h"

#include <QTemporaryDir>

#include <stdexcept>

std::unique_ptr<QWidget> MakeMainView()
{
    // The window publishes itself to later starts of the program; a runtime folder of the view's own
    // keeps that from a copy of the program the user runs.
    static QTemporaryDir runtime;
    if (!runtime.isValid() || !qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()))
        throw std::runtime_error("no runtime folder for the main window");
    CDVDProject::SetGlobalDVDProject(&TheAppProject());
    auto dlg = std::make_unique<CLumivaneDlg>();
    dlg->OnInitDialog();
    dlg->showNormal();
    // Fixed, so that the shot's own sizing keeps the window's usual size on a small screen too.
    dlg->setFixedSize(dlg->sizeHint());
    return dlg;
}
