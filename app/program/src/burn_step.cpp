/*
 * Keeps the burn step's lasting services in one function-local static, which RegisterBurnStep
 * creates and FreeBurnStep resets. The step-2 factory builds the burn page from those services and
 * the main window's skins, and keeps a guarded pointer to the page. The output-type listener and
 * CurrentBurnOptionPage reach the burn view through that pointer. They do nothing, or give -1,
 * once the page is deleted or the services are freed.
 */
#include "burn_step.h"

#include "shell/lumivane_app.h"
#include "shell/lumivane_dlg.h"
#include "shell/step_pages.h"

#include "burnview/burn_page.h"
#include "burnview/burning_engines.h"
#include "burnview/page_burn.h"
#include "burnview/qt_view_shell.h"
#include "program/main_window_job_host.h"

#include <QPointer>

#include <memory>

namespace {

// What the burn view needs to outlive it.
struct BurnStepServices {
    CQtViewShell shell;
    CBurningEngines engines;
    CMainWindowJobHost jobHost;
    // The QPointer turns null when the page is deleted along with the window, so BurnView never
    // follows a dangling pointer.
    QPointer<CBurnPage> pPage;
};

std::unique_ptr<BurnStepServices>& Services()
{
    static std::unique_ptr<BurnStepServices> services;
    return services;
}

QWidget* MakeBurnPage(QWidget* pParent)
{
    auto* pMain = dynamic_cast<CLumivaneDlg*>(pParent->window());
    BurnStepServices* pServices = Services().get();
    // A parent outside the main window, or a call before RegisterBurnStep, makes no page.
    if (!pMain || !pServices)
        return nullptr;
    const BurnViewServices services{pServices->shell,
                                    pServices->engines,
                                    pMain->GetMainSkin(),
                                    pMain->GetMinorSkin(),
                                    TheApp().GetWebAlbumTemplates(),
                                    pServices->jobHost};
    pServices->pPage = new CBurnPage(services, pParent);
    pServices->shell.SetBoxParent(pServices->pPage);
    return pServices->pPage;
}

CPageBurn* BurnView()
{
    const BurnStepServices* pServices = Services().get();
    return pServices && pServices->pPage ? pServices->pPage->GetBurnView() : nullptr;
}

} // namespace

void RegisterBurnStep()
{
    // A second call keeps the services that were already made.
    if (!Services())
        Services() = std::make_unique<BurnStepServices>();
    RegisterStepPage(2, MakeBurnPage);
    RegisterOutputTypeListener([] {
        if (CPageBurn* pView = BurnView())
            pView->UpdateOutputFormatCombo();
    });
}

int CurrentBurnOptionPage()
{
    CPageBurn* pView = BurnView();
    return pView ? pView->GetPageContainer().GetCurrentPage() : -1;
}

void FreeBurnStep()
{
    RegisterStepPage(2, {});
    RegisterOutputTypeListener({});
    Services().reset();
}
