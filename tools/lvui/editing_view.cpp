/*
 * Builds the photo editor dialog inside a fixed-size widget that owns everything the dialog uses.
 * The factory turns --project and --page into a project path and a tab id. The view loads both
 * skins and the built-in transitions, then either opens the given project or builds a two-photo
 * sample. It checks that the first album is a photo album with at least one photo. The dialog is
 * given that first photo before OnInitDialog, and it is switched to the chosen tab after it.
 */
#include "editing_view.h"
#include "view_project.h"

#include "editing/photo_config_dlg.h"

#include "core/files.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/image_props.h"
#include "korrin/image_text.h"
#include "shellcore/transition_catalogue.h"
#include "ui/main_skin.h"
#include "ui/minor_skin.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <map>
#include <stdexcept>

namespace {

// Maps the --page names to the dialog's tab ids. A name not listed here is rejected.
const std::map<QString, int> kPages{
    {"duration", CPhotoConfigDlg::kDurationTab}, {"panzoom", CPhotoConfigDlg::kPanZoomTab},
    {"caption", CPhotoConfigDlg::kTextTab},      {"clipart", CPhotoConfigDlg::kClipArtTab},
    {"subtitle", CPhotoConfigDlg::kSubtitleTab}, {"process", CPhotoConfigDlg::kProcessTab},
};

// Two photos of the shipped transition samples, a caption on the first and a clip-art picture.
void MakeSmallProject(CDVDProject& project, const std::string& folder)
{
    project.NewProject();
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    const std::string samples = (GetExeFilePath() / "images").string();
    for (const char* pszName : {"transpreview1.jpg", "transpreview2.jpg"}) {
        auto* pPhoto = new CDVDImage(pAlbum);
        pPhoto->Put_strPathName(samples + "/" + pszName);
        pAlbum->AddDVDImage(pPhoto);
    }
    // Returns early when no photo was added, which the view then reports as an error. It also
    // returns early on an empty folder path, leaving the photos without a caption or clip art.
    if (pAlbum->Get_nSlideCount() == 0 || folder.empty())
        return;
    // Both sprites go on the first photo. The text sits at (60, 60), and the clip-art picture sits
    // at (520, 300) sized 120 by 160.
    CDVDImage* pFirst = pAlbum->GetDVDImageArray()[0];
    auto* pText = new CDVDImageText(pFirst);
    pText->Set_strText("Summer 2026");
    pText->Set_ptPosition({60, 60});
    pFirst->AddImageSprite(pText, false);
    auto* pProps = new CDVDImageProps(pFirst);
    pProps->Set_strPathName((GetExeFilePath() / "ArtClip" / "Celebration" / "balloon.emf").string());
    pProps->Set_ptPosition({520, 300});
    pProps->Set_szSize({120, 160});
    pFirst->AddImageSprite(pProps, false);
}

// Owns what the dialog shows: the project, the skin and the dialog.
class PhotoEditorView : public QWidget {
public:
    PhotoEditorView(const QString& projectPath, int nPage)
    {
        const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
        m_minorSkin.LoadSkin(programFolder, "pux.xml", false);
        m_skin.LoadSkin(programFolder, "pux.xml", false);
        LoadBuiltinTransitions();
        // An empty path means the sample project, given the view's scratch folder path.
        if (projectPath.isEmpty()) {
            MakeSmallProject(m_project, m_folder.path().toStdString());
        } else {
            OpenViewProject(m_project, projectPath.toStdString());
        }
        const CDVDAlbumArray& albums = m_project.GetDVDAlbumArray();
        // A missing album, a first album that is not a photo album, and an album with no photo are
        // all runtime errors, which main turns into exit status 1.
        if (albums.GetCount() == 0 || !albums[0]->IsImageAlbum())
            throw std::runtime_error("the project has no photo album first");
        auto* pAlbum = static_cast<CDVDAlbumImage*>(albums[0]);
        if (pAlbum->Get_nSlideCount() == 0)
            throw std::runtime_error("the first album has no photo");
        m_dlg = std::make_unique<CPhotoConfigDlg>(1, pAlbum, this);
        // The dialog becomes a plain child so it sits inside the view instead of opening its own
        // window.
        m_dlg->setWindowFlags(Qt::Widget);
        m_dlg->SetCurrentImage(pAlbum->GetDVDImageArray()[0]);
        m_dlg->OnInitDialog();
        m_dlg->ShowTab(nPage);
        setFixedSize(1024, 760);
        // The view is fixed at 1024 by 760 and the dialog is made to fill it.
        m_dlg->setGeometry(rect());
        m_dlg->show();
    }

private:
    QTemporaryDir m_folder;
    CMinorSkin m_minorSkin;
    CMainSkin m_skin;
    CDVDProject m_project;
    // Declared after m_project, so it is built once the project exists and destroyed before the
    // project is.
    CurrentProjectScope m_currentProject{m_project};
    // Last, so that it goes first on every path: the dialog gives the skins' bars back.
    std::unique_ptr<CPhotoConfigDlg> m_dlg;
};

} // namespace

std::unique_ptr<QWidget> MakePhotoEditorView(const QStringList& options)
{
    QString projectPath;
    int nPage = CPhotoConfigDlg::kDurationTab;
    // Options are read as flag and value pairs. A flag with no value after it falls to the else
    // branch and is rejected. A repeated flag keeps its last value.
    for (int i = 0; i < options.size(); ++i) {
        if (options[i] == "--project" && i + 1 < options.size()) {
            // The ++i consumes the value, so the loop resumes at the next flag.
            projectPath = options[++i];
        } else if (options[i] == "--page" && i + 1 < options.size()) {
            const auto page = kPages.find(options[++i]);
            if (page == kPages.end())
                throw std::invalid_argument("no photo editor page named " + options[i].toStdString());
            nPage = page->second;
        } else {
            throw std::invalid_argument("the view takes no option " + options[i].toStdString());
        }
    }
    return std::make_unique<PhotoEditorView>(projectPath, nPage);
}
