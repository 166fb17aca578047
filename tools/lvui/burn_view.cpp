#include "burn_view.h"

#include "burnview/album_video_profile_page.h"
#include "burnview/burning_engines.h"
#include "burnview/extra_files_dlg.h"
#include "burnview/page_burn.h"
#include "burnview/qt_view_shell.h"
#include "program/main_window_job_host.h"

#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "korrin/single_flag.h"
#include "production/web_album_style_list.h"
#include "ui/ctrl_id.h"
#include "ui/flat_combo_box.h"
#include "ui/main_skin.h"
#include "ui/minor_skin.h"
#include "ui/shared_utils.h"

#include <QComboBox>
#include <QGridLayout>

#include <cstdio>
#include <stdexcept>

namespace {

// A picture has no one to answer the view's questions (a modal box would wait off-picture for ever):
// each gets the answer that goes on without risk, and stderr names it.
class CUnattendedViewShell : public CQtViewShell {
public:
    EBoxAnswer Ask(const BurnQuestion& question) override
    {
        const EBoxAnswer eAnswer = UnattendedAnswer(question);
        std::fprintf(stderr, "lvui: the view asked \"%s\": %s\n", question.strText.c_str(),
                     eAnswer == EBoxAnswer::Ok ? "OK" : "declined");
        return eAnswer;
    }
};

// The numeric value of "--NAME N" in the options, within [nMin, nMax]; nDefault without it.
int Option(const QStringList& options, const QString& name, int nMin, int nMax, int nDefault)
{
    if (options.isEmpty())
        return nDefault;
    bool bNumber = false;
    const int nValue = options.size() == 2 && options[0] == name ? options[1].toInt(&bNumber) : 0;
    if (!bNumber || nValue < nMin || nValue > nMax)
        throw std::invalid_argument("the view takes " + name.toStdString() + " N with N from " + std::to_string(nMin) +
                                    " to " + std::to_string(nMax));
    return nValue;
}

// One view of the burn step with what the program has when it shows that step: a project with two
// albums, the program's output profiles, web album styles and skins. The view goes before them.
class BurnStepView : public QWidget {
public:
    BurnStepView()
    {
        m_project.SetProjectTitle("Summer 2026");
        m_project.AddAlbum(m_project.AllocImageAlbum());
        m_project.AddAlbum(m_project.AllocImageAlbum());
        m_bluRay.Init();
        m_project.Set_pProfileBlueRay(&m_bluRay);
        CDVDProject::SetGlobalDVDProject(&m_project);
        CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
        // As the program starts: the first profile's values in the working set the page shows.
        if (manager.Get_nProfileGroupCount() == 0) {
            manager.InitProfileManager(false);
            if (CAVOutputProfile* pActive = manager.Get_pActiveAVOutputProfile())
                pActive->Reset();
        }
        m_minorSkin.LoadSkin(GetExeFolder(), "pux.xml", false);
        m_mainSkin.LoadSkin(GetExeFolder(), "pux.xml", false);
        m_styles.Load();
        auto* pLayout = new QGridLayout(this);
        pLayout->setContentsMargins(0, 0, 0, 0);
    }
    ~BurnStepView() override { delete m_pContent; }

    void SetContent(QWidget* pContent)
    {
        m_pContent = pContent;
        pContent->setWindowFlags(Qt::Widget);
        layout()->addWidget(pContent);
        setFixedSize(pContent->size());
    }
    BurnViewServices Services() { return {m_shell, m_engines, m_mainSkin, m_minorSkin, m_styles, m_jobHost}; }
    CDVDProject& Project() { return m_project; }
    CQtViewShell& Shell() { return m_shell; }
    CMinorSkin& MinorSkin() { return m_minorSkin; }
    CQRXSingleFlag& StartFlag() { return m_startFlag; }

private:
    CDVDProject m_project;
    CAVOutputProfileBlueRay m_bluRay;
    CUnattendedViewShell m_shell;
    CBurningEngines m_engines;
    CMinorSkin m_minorSkin;
    CMainSkin m_mainSkin;
    CWebAlbumStyleList m_styles;
    CMainWindowJobHost m_jobHost;
    CQRXSingleFlag m_startFlag{"ButtonBurnWritePressed"};
    QWidget* m_pContent = nullptr;
};

std::unique_ptr<BurnStepView> MakeBurnPage(int nType)
{
    auto view = std::make_unique<BurnStepView>();
    auto* pPage = new CPageBurn(view->Services());
    pPage->resize(pPage->sizeHint());
    if (nType != 0) {
        auto* pList = static_cast<QComboBox*>(ui::FindCtrl(pPage, 1243));
        pList->setCurrentIndex(pList->findData(nType));
    }
    view->SetContent(pPage);
    return view;
}

} // namespace

std::unique_ptr<QWidget> MakeBurnView(const QStringList& options)
{
    return MakeBurnPage(Option(options, "--type", 0, 5, 0));
}

std::unique_ptr<QWidget> MakeBurnOptionPageView(const QStringList& options)
{
    const int nPage = Option(options, "--page", 0, 4, 0);
    // The parameters page belongs to a video file, the web album page to a web album.
    std::unique_ptr<BurnStepView> view = MakeBurnPage(nPage == 3 ? 5 : nPage == 4 ? 4 : 0);
    view->findChild<CPageBurn*>()->ShowOptionPage(nPage);
    return view;
}

std::unique_ptr<QWidget> MakeVideoProfilePageView()
{
    auto view = std::make_unique<BurnStepView>();
    CDVDProject::SetEmOutputType(5);
    auto* pPage =
        new CAlbumVideoPorfileContainerPage(view->Shell(), &view->MinorSkin().m_encodeButton, view->StartFlag(),
                                            ui::FormatGroupSkinOf(view->MinorSkin().m_formatGroup));
    pPage->resize(760, 540);
    view->SetContent(pPage);
    return view;
}

std::unique_ptr<QWidget> MakeExtraFilesView()
{
    auto view = std::make_unique<BurnStepView>();
    view->Project().GetExtraFilesArray() = {GetExeFolder() + "/albavia.rcc", GetExeFolder() + "/lvui"};
    auto* pDialog = new CExtraFilesDlg(view->Project(), view->Shell());
    view->SetContent(pDialog);
    return view;
}
