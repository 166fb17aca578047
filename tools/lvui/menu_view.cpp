#include "menu_view.h"
#include "view_project.h"

#include "menuview/menu_background_page.h"
#include "menuview/menu_music_page.h"
#include "menuview/menu_text_page.h"
#include "menuview/orbelle_navigator.h"
#include "menuview/page_menu.h"
#include "menuview/menu_template_list.h"
#include "menuview/preview_control.h"

#include "orbelle/dvd_menu.h"
#include "preview/album_preview_dlg.h"
#include "previewcore/stepped_preview_time.h"

#include "ui/main_skin.h"
#include "ui/minor_skin.h"

#include "shellcore/localization.h"

#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <stdexcept>
#include <string>

namespace {

struct MenuViewOptions {
    std::string strProject;
    int nTab = CPageMenu::kTabText;
};

MenuViewOptions ParseOptions(const QStringList& options, bool bTabAllowed)
{
    MenuViewOptions parsed;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const bool bHasValue = i + 1 < options.size();
        if (options[i] == "--project" && bHasValue) {
            parsed.strProject = options[++i].toStdString();
        } else if (bTabAllowed && options[i] == "--tab" && bHasValue) {
            bool bOk = false;
            parsed.nTab = options[++i].toInt(&bOk);
            if (!bOk || parsed.nTab < CPageMenu::kTabMusic || parsed.nTab > CPageMenu::kTabPreview)
                throw std::invalid_argument("--tab takes 0 to 4");
        } else {
            throw std::invalid_argument("the view takes no option " + options[i].toStdString());
        }
    }
    return parsed;
}

// A picture of two colours for the sample albums' covers.
std::string WriteSamplePhoto(const QTemporaryDir& folder, int nIndex)
{
    CxImage image;
    image.Create(320, 240, 24);
    const COLORREF colours[][2] = {{0x00A06030, 0x0030C0F0}, {0x00306020, 0x00F0F0F0}};
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            image.SetPixelColor(x, y, CxImage::RGBtoRGBQUAD(colours[nIndex % 2][(x / 40 + y / 40) % 2]));
    const std::string path = folder.filePath(QString("photo%1.png").arg(nIndex)).toStdString();
    if (!image.Save(path.c_str(), CXIMAGE_FORMAT_PNG))
        throw std::runtime_error("cannot write the sample photo " + path);
    return path;
}

// The project of the view: the file given, else two albums of one photo each.
CDVDProject& ViewProject(const MenuViewOptions& options)
{
    static CDVDProject project;
    static QTemporaryDir photos;
    project.NewProject();
    if (!options.strProject.empty()) {
        OpenViewProject(project, options.strProject);
        return project;
    }
    if (!photos.isValid())
        throw std::runtime_error("no folder for the sample photos");
    for (int i = 0; i < 2; ++i) {
        CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
        pAlbum->Set_strAlbumName(i == 0 ? "Summer" : "Garden");
        auto* pImage = new CDVDImage(pAlbum);
        pImage->Put_strPathName(WriteSamplePhoto(photos, i));
        pAlbum->AddDVDImage(pImage);
        pAlbum->Set_pAlbumImage(pImage);
        project.AddAlbum(pAlbum);
    }
    return project;
}

// The skins the menu view's colours and bars come from, loaded as the main window loads them.
class SkinnedView : public QWidget {
public:
    SkinnedView()
    {
        const std::string programFolder = CDVDProject::GetExeFilePath();
        m_minorSkin.LoadSkin(programFolder, GetLanguageSkinFileName(), false);
        m_mainSkin.LoadSkin(programFolder, kDefaultSkinFileName, false);
        auto* pLayout = new QVBoxLayout(this);
        pLayout->setContentsMargins(0, 0, 0, 0);
    }
    // The shown page goes before the skins, whose bars it may show.
    ~SkinnedView() override { delete m_pPage; }

    void SetPage(QWidget* pPage, QSize size)
    {
        m_pPage = pPage;
        layout()->addWidget(pPage);
        setFixedSize(size);
    }

    CMinorSkin m_minorSkin;
    CMainSkin m_mainSkin;

private:
    QWidget* m_pPage = nullptr;
};

template <class Page>
std::unique_ptr<QWidget> MakeTabPage(const QStringList& options)
{
    CDVDProject& project = ViewProject(ParseOptions(options, false));
    auto view = std::make_unique<SkinnedView>();
    auto* pPage = new Page(&project);
    view->SetPage(pPage, pPage->sizeHint().expandedTo(QSize(600, 180)));
    return view;
}

} // namespace

std::unique_ptr<QWidget> MakeMenuPageView(const QStringList& options)
{
    const MenuViewOptions parsed = ParseOptions(options, true);
    auto view = std::make_unique<SkinnedView>();
    auto* pPage = new CPageMenu(&ViewProject(parsed), view->m_mainSkin.GetMenuToolBar(),
                                &view->m_minorSkin.m_browseMenuTemplateButton);
    view->SetPage(pPage, {1000, 720});
    pPage->OnInitDialog();
    pPage->ShowTab(parsed.nTab);
    return view;
}

std::unique_ptr<QWidget> MakeMenuMusicView(const QStringList& options)
{
    return MakeTabPage<CMenuMusicPage>(options);
}

std::unique_ptr<QWidget> MakeMenuBackgroundView(const QStringList& options)
{
    return MakeTabPage<CMenuBackgroundPage>(options);
}

std::unique_ptr<QWidget> MakeMenuTextView(const QStringList& options)
{
    return MakeTabPage<CMenuTextPage>(options);
}

std::unique_ptr<QWidget> MakeMenuNavigationView(const QStringList& options)
{
    return MakeTabPage<COrbelleNavigator>(options);
}

std::unique_ptr<QWidget> MakeMenuRemoteView()
{
    auto view = std::make_unique<SkinnedView>();
    view->SetPage(new CPreviewControlPage, {600, 170});
    return view;
}

namespace {

// The choose-menu page with the menu playing in its preview: frame N of the page's animation.
class MenuPlayView : public SkinnedView {
public:
    MenuPlayView(const MenuViewOptions& options, int nFrame) : m_time(nFrame)
    {
        // The menu plays as long as its music: without a sound card the music would end at once.
        if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
            qputenv("SDL_AUDIODRIVER", "dummy");
        CDVDProject& project = ViewProject(options);
        CDVDProject::SetGlobalDVDProject(&project);
        m_pPage = new CPageMenu(&project, m_mainSkin.GetMenuToolBar(), &m_minorSkin.m_browseMenuTemplateButton);
        SetPage(m_pPage, {1000, 720});
        m_pPage->resize(size()); // laid out at its final size before the player takes its place
        m_pPage->OnInitDialog();
        m_pPage->ShowTab(CPageMenu::kTabPreview);
        // A player on stepped time in the page's own player's place, so that the picture is of frame N.
        CAlbumPreviewDlg* pOwn = m_pPage->GetPreviewPlayer();
        m_pPlayer = std::make_unique<CAlbumPreviewDlg>(1, m_pPage, &m_time, &m_time, &g_DVDMenu);
        m_pPlayer->setGeometry(pOwn->geometry());
        pOwn->hide();
        m_pPlayer->show();
        m_pPage->EnableMenuPageButtons(); // as the remote control's Play does
        m_pPlayer->PlayMenu();
        while (!m_time.Held().Wait(10) && m_pPlayer->IsMenuPlaying())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private:
    CSteppedPreviewTime m_time;
    CPageMenu* m_pPage = nullptr;
    // Last, so that it goes first on every path: its menu thread uses the time.
    std::unique_ptr<CAlbumPreviewDlg> m_pPlayer;
};

} // namespace

std::unique_ptr<QWidget> MakeMenuPlayView(const QStringList& options)
{
    QStringList rest;
    int nFrame = 40;
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options[i] == "--frame" && i + 1 < options.size()) {
            bool bOk = false;
            nFrame = options[++i].toInt(&bOk);
            if (!bOk || nFrame < 1)
                throw std::invalid_argument("--frame takes a frame number from 1");
            continue;
        }
        rest << options[i];
    }
    return std::make_unique<MenuPlayView>(ParseOptions(rest, false), nFrame);
}
