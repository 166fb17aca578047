#include "main_view.h"

#include "program/program_pages.h"
#include "shell/lumivane_app.h"
#include "shell/lumivane_dlg.h"

#include "korrin/dvd_project.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

// The window with the popup painted where it drops down: a popup is a window of its own, which the
// window's grab leaves out.
std::unique_ptr<QWidget> WithMenuOpen(CLumivaneDlg& dlg, int nPopup)
{
    const QList<QAction*> popups = dlg.GetMenuBar()->actions();
    if (nPopup < 0 || nPopup >= popups.size())
        throw std::invalid_argument("the menu bar has no popup " + std::to_string(nPopup));
    QMenu* pMenu = popups[nPopup]->menu();
    const QRect item = dlg.GetMenuBar()->actionGeometry(popups[nPopup]);
    pMenu->popup(dlg.GetMenuBar()->mapToGlobal(item.bottomLeft()));
    QApplication::processEvents();
    QPixmap shot = dlg.grab();
    QPainter painter(&shot);
    // Where the popup drops down from its title, whatever room the screen left it.
    painter.drawPixmap(dlg.GetMenuBar()->mapTo(&dlg, item.bottomLeft()), pMenu->grab());
    painter.end();
    pMenu->hide();
    auto label = std::make_unique<QLabel>();
    label->setPixmap(shot);
    label->setFixedSize(shot.size());
    return label;
}

} // namespace

std::unique_ptr<QWidget> MakeMainView(const QStringList& options)
{
    int nPopup = -1;
    if (options.size() == 2 && options[0] == "--menu") {
        bool bNumber = false;
        nPopup = options[1].toInt(&bNumber);
        if (!bNumber)
            throw std::invalid_argument("--menu takes a number");
    } else if (!options.isEmpty()) {
        throw std::invalid_argument("the view takes --menu N, not " + options.first().toStdString());
    }
    // The window publishes itself to later starts of the program; a runtime folder of the view's own
    // keeps that from a copy of the program the user runs.
    static QTemporaryDir runtime;
    if (!runtime.isValid() || !qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()))
        throw std::runtime_error("no runtime folder for the main window");
    CDVDProject::SetGlobalDVDProject(&TheAppProject());
    RegisterProgramPages();
    auto dlg = std::make_unique<CLumivaneDlg>();
    dlg->OnInitDialog();
    dlg->showNormal();
    // Fixed, so that the shot's own sizing keeps the window's usual size on a small screen too.
    dlg->setFixedSize(dlg->sizeHint());
    if (nPopup < 0)
        return dlg;
    QApplication::processEvents();
    std::unique_ptr<QWidget> shot = WithMenuOpen(*dlg, nPopup);
    return shot;
}
