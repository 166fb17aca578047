#include "main_view.h"
#include "popup_pictures.h"

#include "program/program_pages.h"
#include "shell/lumivane_app.h"
#include "shell/lumivane_dlg.h"
#include "shell/organize_page.h"
#include "shellcore/shell_globals.h"
#include "ui/editor_menus.h"

#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "production/web_album_style_list.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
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
    const QPixmap menu = pMenu->grab();
    pMenu->hide();
    // Where the popup drops down from its title, whatever room the screen left it.
    return PictureWithMenu(dlg.grab(), menu, dlg.GetMenuBar()->mapTo(&dlg, item.bottomLeft()));
}

// The window with one of the organize page's popups painted over it, at its centre.
std::unique_ptr<QWidget> WithEditorMenuOpen(CLumivaneDlg& dlg, int nPopup)
{
    CPageEditorNew* pPage = GetUIContext().m_pOrganizePage;
    // The program never shows the blank-image popup of its menu resource, whose items are colour
    // numbers: the organize page's popups carry the main window's "Add Blank Image" swatches instead.
    QMenu* pMenu = nPopup == kEditorBlankImagePopup ? dlg.GetBlankImageMenu()
                   : pPage                          ? FindEditorPopup(pPage, nPopup)
                                                    : nullptr;
    if (!pMenu)
        throw std::invalid_argument("the organize page has no popup " + std::to_string(nPopup));
    pMenu->popup(dlg.mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    const QPixmap menu = pMenu->grab();
    pMenu->hide();
    const QPixmap shot = dlg.grab();
    return PictureWithMenu(shot, menu, QPoint((shot.width() - menu.width()) / 2, (shot.height() - menu.height()) / 2));
}

// What the program's start-up readies for the burn step: the output profiles and the web album styles.
void PrepareBurnStep()
{
    static CAVOutputProfileBlueRay bluRay;
    bluRay.Init();
    TheAppProject().Set_pProfileBlueRay(&bluRay);
    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    if (manager.Get_nProfileGroupCount() == 0)
        manager.InitProfileManager(false);
    TheApp().GetWebAlbumTemplates().Load();
}

} // namespace

std::unique_ptr<QWidget> MakeMainView(const QStringList& options)
{
    int nPopup = -1;
    int nEditorPopup = -1;
    int nStep = 0;
    if (options.size() == 2 && (options[0] == "--menu" || options[0] == "--step" || options[0] == "--editor-menu")) {
        bool bNumber = false;
        const int nValue = options[1].toInt(&bNumber);
        if (!bNumber || (options[0] == "--step" && (nValue < 0 || nValue > 2)))
            throw std::invalid_argument("--menu and --editor-menu take a number, --step 0, 1 or 2");
        (options[0] == "--menu" ? nPopup : options[0] == "--step" ? nStep : nEditorPopup) = nValue;
    } else if (!options.isEmpty()) {
        throw std::invalid_argument("the view takes --menu N, --editor-menu N or --step N, not " +
                                    options.first().toStdString());
    }
    // The window publishes itself to later starts of the program; a runtime folder of the view's own
    // keeps that from a copy of the program the user runs.
    static QTemporaryDir runtime;
    if (!runtime.isValid() || !qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()))
        throw std::runtime_error("no runtime folder for the main window");
    CDVDProject::SetGlobalDVDProject(&TheAppProject());
    PrepareBurnStep();
    RegisterProgramPages();
    auto dlg = std::make_unique<CLumivaneDlg>();
    dlg->OnInitDialog();
    dlg->showNormal();
    dlg->SwitchStep(nStep);
    // Fixed, so that the shot's own sizing keeps the window's usual size on a small screen too.
    dlg->setFixedSize(dlg->sizeHint());
    if (nEditorPopup >= 0) {
        QApplication::processEvents();
        return WithEditorMenuOpen(*dlg, nEditorPopup);
    }
    if (nPopup < 0)
        return dlg;
    QApplication::processEvents();
    std::unique_ptr<QWidget> shot = WithMenuOpen(*dlg, nPopup);
    return shot;
}
