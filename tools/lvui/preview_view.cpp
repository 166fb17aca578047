/*
 * Builds lvui's preview-area views from option lists. Each Make function parses its options,
 * throws std::invalid_argument on any option it does not take, and returns a sized widget ready to
 * be shot. The frame preview opens a project, or writes a three-photo demo album into a temporary
 * folder. It then plays album 0 under a stepped clock and pumps events in its constructor until
 * the clock holds at the asked frame or playback stops. The explore-bar and file-tree views share
 * FolderOption, and the two preview pages share WideOption.
 */
#include "preview_view.h"
#include "view_project.h"

#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "korrin/album_movie.h"
#include "preview/album_preview_container.h"
#include "preview/album_preview_dlg.h"
#include "preview/video_album_preview_container.h"
#include "organizer/explore_bar_dlg.h"
#include "organizer/file_tree_ctrl.h"
#include "previewcore/stepped_preview_time.h"
#include "shellcore/localization.h"
#include "shellcore/transition_catalogue.h"
#include "ui/main_skin.h"
#include "ui/minor_skin.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Three photos of different colours and shapes, so that a transition between them shows.
void MakeDemoAlbum(CDVDProject& project, const QString& folder)
{
    // The project allocates the album and is given it before any photo is added, so each CDVDImage
    // below is made with an album the project already holds.
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    pAlbum->Set_strAlbumName("Demo");
    project.AddAlbum(pAlbum);
    const QColor colours[3][2] = {{QColor(30, 90, 200), QColor(250, 220, 80)},
                                  {QColor(200, 40, 60), QColor(40, 200, 120)},
                                  {QColor(90, 40, 160), QColor(240, 240, 240)}};
    for (int i = 0; i < 3; ++i) {
        QImage photo(800, 600, QImage::Format_RGB32);
        QPainter painter(&photo);
        QLinearGradient gradient(0, 0, 800, 600);
        gradient.setColorAt(0, colours[i][0]);
        // Each background runs from the photo's first colour to a darker shade of it, and the
        // circle takes the second colour, so neighbouring photos differ in both.
        gradient.setColorAt(1, colours[i][0].darker(250));
        painter.fillRect(photo.rect(), gradient);
        painter.setBrush(colours[i][1]);
        painter.setPen(Qt::NoPen);
        // The circle's centre moves 200 pixels right per photo (x = 200, 400, 600 for i = 0, 1,
        // 2), so a blend between two photos shows two circles.
        painter.drawEllipse(QPoint(200 + 200 * i, 300), 150, 150);
        painter.end();
        const QString path = folder + QString("/photo%1.jpg").arg(i + 1);
        // A failed save stops the view here rather than giving the album a path with no file
        // behind it.
        if (!photo.save(path, "JPEG"))
            throw std::runtime_error("cannot write " + path.toStdString());
        auto* pPhoto = new CDVDImage(pAlbum);
        pPhoto->Put_strPathName(path.toStdString());
        pPhoto->Put_nOneDuration(1);
        pPhoto->Put_nTwoDuration(1);
        pPhoto->Set_strTransName("Alpha Blend[TransitionLib]"); // halfway, both photos show
        pAlbum->AddDVDImage(pPhoto);
    }
}

class PreviewShotView : public QWidget {
public:
    // The stepped clock is built with the asked frame, which is where it holds; the clock is
    // passed twice to the dialog below.
    PreviewShotView(const QString& projectPath, int nFrame) : m_time(nFrame)
    {
        // The temporary folder is checked only on this path, because only the demo album writes
        // into it.
        if (projectPath.isEmpty()) {
            if (!m_folder.isValid())
                throw std::runtime_error("cannot make a temporary folder");
            MakeDemoAlbum(m_project, m_folder.path());
        } else {
            OpenViewProject(m_project, projectPath.toStdString());
        }
        LoadBuiltinTransitions(); // as the program does at start-up
        auto* pLayout = new QVBoxLayout(this);
        pLayout->setContentsMargins(0, 0, 0, 0);
        m_pPreview = std::make_unique<CAlbumPreviewDlg>(0, this, &m_time, &m_time);
        CAlbumPreviewDlg* pPreview = m_pPreview.get();
        // Before each tick the clock waits on the player's loader, so a step does not go ahead
        // while photos are still loading.
        m_time.SetBeforeTick([pPreview] { pPreview->Player().WaitForLoader(); });
        m_pPreview->setFixedSize(480, 360);
        pLayout->addWidget(pPreview);
        adjustSize();
        // From the album's first photo: frame N counts slide frames, the title sequence left out.
        auto* pAlbum = m_project.GetAlbumCount() > 0 && m_project.GetDVDAlbumArray()[0]->IsImageAlbum()
                           ? static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray()[0])
                           : nullptr;
        // The view needs a first album that is a photo album with at least one slide, since
        // playback starts at its first photo.
        if (!pAlbum || pAlbum->Get_nSlideCount() == 0)
            throw std::runtime_error("album 0 of the project is no photo album with photos");
        pAlbum->Set_pActiveDVDImage(pAlbum->GetDVDImageArray()[0]);
        // With the first photo made active, playback starts from that photo rather than from the
        // album's start.
        m_pPreview->SetFromStart(false);
        if (!m_pPreview->PlayAlbumAt(0))
            throw std::runtime_error("the project has no album to play");
        // Until frame N is drawn, or the album ended before it.
        while (!m_time.Held().Wait(10) && m_pPreview->IsPreviewRunning())
            QCoreApplication::processEvents();
        // One more pass after the loop handles any paint still queued for the held frame before
        // the widget is returned.
        QCoreApplication::processEvents();
    }

private:
    // Declared first, so the folder and the demo photos in it are removed only after the project
    // and the player are gone.
    QTemporaryDir m_folder;
    CDVDProject m_project;
    // Built after m_project and destroyed before it, so the scope never refers to a project that
    // no longer exists.
    CurrentProjectScope m_currentProject{m_project};
    CSteppedPreviewTime m_time;
    // Last, so that it goes first on every path: its workers use the time and the project.
    std::unique_ptr<CAlbumPreviewDlg> m_pPreview;
};

// The value of --folder, the home folder without it; with bViewAllowed, "--view ID" may follow, its
// command id into *pnView.
QString FolderOption(const QStringList& options, int* pnView = nullptr)
{
    // "--view ID" is taken off the end first. For example, "--folder /x --view 5" sets *pnView to
    // 5 and leaves "--folder /x". Without pnView, a trailing "--view" stays in the list and is
    // refused below.
    QStringList rest = options;
    if (pnView && rest.size() >= 2 && rest[rest.size() - 2] == "--view") {
        bool bNumber = false;
        *pnView = rest.last().toInt(&bNumber);
        if (!bNumber)
            throw std::invalid_argument("--view takes a command id");
        rest.resize(rest.size() - 2);
    }
    // No options left means the home folder; a relative --folder is made absolute against the
    // current directory.
    if (rest.isEmpty())
        return QDir::homePath();
    if (rest.size() == 2 && rest[0] == "--folder")
        return QDir(rest[1]).absolutePath();
    throw std::invalid_argument("the view takes --folder DIR, not " + options.join(' ').toStdString());
}

} // namespace

std::unique_ptr<QWidget> MakeExploreBarView(const QStringList& options)
{
    // Thumbnails is the command run when no --view is given.
    int nView = CExploreBarDlg::ID_VIEW_THUMBNAILS;
    const QString folder = FolderOption(options, &nView);
    auto pBar = std::make_unique<CExploreBarDlg>();
    pBar->resize(pBar->sizeHint());
    pBar->SelectFolder(folder.toStdString());
    // When selecting the folder leaves another folder current, it is shown directly instead.
    if (pBar->GetCurrentFolder() != folder.toStdString())
        pBar->ShowFolder(folder.toStdString());
    // The command runs only after the thumbnails are made, so the shot does not catch them half
    // drawn.
    pBar->WaitForThumbnails();
    if (!pBar->OnCommand(nView))
        throw std::invalid_argument("the explore bar has no command " + std::to_string(nView));
    return pBar;
}

std::unique_ptr<QWidget> MakeFileTreeView(const QStringList& options)
{
    const QString folder = FolderOption(options);
    auto pTree = std::make_unique<CFileTreeCtrl>();
    pTree->setFixedSize(300, 400);
    pTree->Initialize();
    pTree->SetSelectedPath(folder.toStdString(), true);
    // The tree may have no current item when the path was not selected; scrolling happens only
    // when there is one.
    if (pTree->currentItem())
        pTree->scrollToItem(pTree->currentItem(), QAbstractItemView::PositionAtCenter);
    return pTree;
}

std::unique_ptr<QWidget> MakePreviewView(const QStringList& options)
{
    QString projectPath;
    int nFrame = 50;
    // --project and --frame each consume the next option as their value. A flag given last with no
    // value falls through to the refusal, and so does any other word. A later repeat of either
    // flag overrides the earlier one.
    for (int i = 0; i < options.size(); ++i) {
        const QString& option = options[i];
        if ((option == "--project" || option == "--frame") && i + 1 < options.size()) {
            const QString value = options[++i];
            if (option == "--project") {
                projectPath = value;
                continue;
            }
            bool bOk = false;
            nFrame = value.toInt(&bOk);
            // Both a value that is not a number and a negative frame are refused; for example,
            // "--frame -3" throws.
            if (!bOk || nFrame < 0)
                throw std::invalid_argument("--frame takes a frame number, not " + value.toStdString());
            continue;
        }
        throw std::invalid_argument("the view takes no option " + option.toStdString());
    }
    return std::make_unique<PreviewShotView>(projectPath, nFrame);
}

namespace {

// A preview page with the skin's bars, idle, in an 800 x 500 place (--wide: a 16:9 project).
class PreviewPageView : public QWidget {
public:
    // Loads the two skins whose buttons the page uses, sets the project's TV correction (2 for
    // 16:9, 0 for 4:3), and makes the project global for as long as the view lives.
    PreviewPageView(bool bWide, bool bVideo)
    {
        const std::string programFolder = CDVDProject::GetExeFilePath();
        m_minorSkin.LoadSkin(programFolder, GetLanguageSkinFileName(), false);
        m_mainSkin.LoadSkin(programFolder, kDefaultSkinFileName, false);
        m_project.GetOptionsData()->optTVData.nCorrection = bWide ? 2 : 0;
        CDVDProject::SetGlobalDVDProject(&m_project);
        auto* pLayout = new QVBoxLayout(this);
        pLayout->setContentsMargins(0, 0, 0, 0);
        // The video page is given the address of m_pAlbum, which this view leaves null.
        if (bVideo)
            m_pPage = new CVideoAlbumPreviewContainer(&m_pAlbum, &m_minorSkin.m_albumPreviewPlayBeginButton2,
                                                      &m_minorSkin.m_albumPreviewStopButton2, this);
        else
            m_pPage = new CAlbumPreviewContainer(&m_minorSkin.m_albumPreviewPlayBeginButton,
                                                 &m_minorSkin.m_albumPreviewPlayCurrentButton,
                                                 &m_minorSkin.m_albumPreviewStopButton, this);
        pLayout->addWidget(m_pPage);
        setFixedSize(800, 500);
    }
    // The page goes before the skin whose bars it shows.
    ~PreviewPageView() override
    {
        delete m_pPage;
        // The global project is cleared only after the page is gone, so the page still finds it
        // while being destroyed; deleting the child first also takes it off this widget's
        // children.
        CDVDProject::SetGlobalDVDProject(nullptr);
    }

private:
    CMinorSkin m_minorSkin;
    CMainSkin m_mainSkin;
    CDVDProject m_project;
    CDVDAlbumMovie* m_pAlbum = nullptr;
    QWidget* m_pPage = nullptr;
};

// No options gives 4:3, exactly "--wide" gives 16:9, and anything else is refused.
bool WideOption(const QStringList& options)
{
    if (options.isEmpty())
        return false;
    if (options.size() == 1 && options[0] == "--wide")
        return true;
    throw std::invalid_argument("the view takes only --wide, not " + options.join(' ').toStdString());
}

} // namespace

std::unique_ptr<QWidget> MakeAlbumPreviewPageView(const QStringList& options)
{
    return std::make_unique<PreviewPageView>(WideOption(options), false);
}

std::unique_ptr<QWidget> MakeVideoPreviewPageView(const QStringList& options)
{
    return std::make_unique<PreviewPageView>(WideOption(options), true);
}
