#include "organizer_view.h"
#include "popup_pictures.h"
#include "view_project.h"

#include "organizer/album_editor_dlg.h"
#include "organizer/album_options_dlg.h"
#include "organizer/album_photo_dlg.h"
#include "organizer/album_prop_sheet.h"
#include "organizer/album_theme_dlg.h"
#include "organizer/batch_collect_dlg.h"
#include "organizer/organizer_ids.h"
#include "organizer/video_clips_page.h"
#include "shell/editor_menu.h"
#include "shell/main_menu.h"
#include "timeline/timeline_ctrl.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <QTreeWidget>

#include "ui/album_list_box.h"
#include "ui/editor_menus.h"
#include "ui/main_skin.h"
#include "ui/menu_vw.h"
#include "ui/message_event.h"
#include "ui/minor_skin.h"

#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "shellcore/transition_catalogue.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Holds the project and the skins the editor shows. The editor is the last member, so that it goes
// first on every path, a constructor that throws included: the editor gives the skins' bars back and
// reads the project while it goes.
class OrganizeView : public QWidget {
public:
    // nVideoPage 0 or 1: the video album (with --clip FILE as its clip) is selected and that page of
    // its sheet shown.
    OrganizeView(const QStringList& options, int nPage, int nVideoPage = -1) : m_skin(std::make_unique<CMainSkin>())
    {
        QString project;
        QString clip;
        bool bDetails = false;
        for (int i = 0; i < options.size(); ++i) {
            if (options[i] == "--project" && i + 1 < options.size())
                project = options[++i];
            else if (options[i] == "--clip" && i + 1 < options.size() && nVideoPage >= 0)
                clip = options[++i];
            else if (options[i] == "--details")
                bDetails = true;
            else if (options[i] == "--album-menu")
                continue; // MakeOrganizeView takes the shot
            else if (options[i] == "--context-menu" && i + 1 < options.size())
                m_contextMenu = options[++i]; // the view's maker takes the shot
            else
                throw std::invalid_argument("the view takes no option " + options[i].toStdString());
        }
        if (bDetails && nVideoPage == 1)
            throw std::invalid_argument("--details shows the clips page's table, not the preview");
        if (nVideoPage >= 0 && project.isEmpty())
            throw std::invalid_argument("the view needs --project P.lmv");
        // lvui lies beside the program, whose skin is in "skins" there.
        const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
        m_minorSkin.LoadSkin(programFolder, "pux.xml", false);
        m_skin->LoadSkin(programFolder, "pux.xml", false);
        LoadBuiltinTransitions(); // as the program does at start-up: the options page lists them
        m_editor = std::make_unique<CAlbumEditorDlg>(
            m_skin.get(), [this] { return AlbumListSkinOf(m_minorSkin); }, this, &m_minorSkin);
        m_editor->GetPhotoSheet()->GetOptionsPage()->SetSkins(m_skin.get(), &m_minorSkin);
        m_editor->SetMiscBitmaps(&m_minorSkin.m_miscBitmaps);
        LoadEditorMenus();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_editor.get());
        setFixedSize(1010, 640);
        if (!project.isEmpty()) {
            std::vector<std::string> missing;
            const bool bOpened = m_editor->OpenProject(project.toStdString(), missing, false) != 0;
            RefuseUnreadableProject(m_project, bOpened, project.toStdString());
            if (m_editor->GetAlbumList()->count() > 0)
                m_editor->SelectAlbum(m_editor->GetAlbumList()->GetAlbum(0));
        }
        ui::SendMessage(m_editor.get(), kMsgPhotoTabChosen, WPARAM(nPage), 0);
        // The shot is taken before the timeline's first paint rebuilds it and asks for its music.
        CTimelineCtrl* pTimeline = m_editor->GetPhotoSheet()->GetOptionsPage()->GetTimeline();
        pTimeline->RebuildVideoTrack();
        pTimeline->RebuildMusicTrack();
        if (bDetails && nVideoPage < 0)
            m_editor->GetPhotoSheet()->GetPhotoPage()->SetThumbnailView(false);
        WaitForThumbnails();
        if (nPage == 2) {
            // The theme page plays its movie only while shown; the shot shows a frame of it.
            show();
            QCoreApplication::processEvents();
            m_editor->GetPhotoSheet()->GetThemePage()->OnPreviewTimer();
        }
        if (nVideoPage >= 0)
            ShowVideoSheet(clip.toStdString(), nVideoPage);
        if (bDetails && nVideoPage == 0)
            m_editor->GetVideoSheet()->GetClipsPage()->SetDetailsView();
    }

    // The view with the album list's context menu painted where it opens over the first album.
    std::unique_ptr<QWidget> AlbumMenuShot()
    {
        show();
        QCoreApplication::processEvents();
        const QPixmap shot = grab();
        CMyListBoxA* list = m_editor->GetAlbumList();
        if (list->count() == 0)
            throw std::invalid_argument("--album-menu needs a project with an album");
        // The organize page's album popup, as the album list opens it.
        const std::unique_ptr<QMenu> menu(BuildEditorPopup(kEditorAlbumPopup));
        m_editor->OnInitAlbumMenu(*menu);
        const QPoint at = list->viewport()->mapTo(this, list->visualItemRect(list->item(0)).center());
        menu->popup(mapToGlobal(at));
        QCoreApplication::processEvents();
        return PictureWithMenu(shot, menu->grab(), at);
    }
    // The view with the context menu that a right click at the middle of a list opens: "photos",
    // "transitions", "music", "timeline" or "clips" (--context-menu), painted where it opens.
    std::unique_ptr<QWidget> ContextMenuShot()
    {
        CAlbumOptionsOneDlg* options = m_editor->GetPhotoSheet()->GetOptionsPage();
        const std::map<QString, QWidget*> places = {
            {"photos", m_editor->GetPhotoSheet()->GetPhotoPage()->GetVisibleView()->viewport()},
            {"transitions", options->m_pTransitionList->viewport()},
            {"music", options->m_pMusicList->viewport()},
            {"timeline", options->GetTimeline()},
            {"clips", m_editor->GetVideoSheet()->GetClipsPage()->CurrentView()->viewport()}};
        const auto place = places.find(m_contextMenu);
        if (place == places.end())
            throw std::invalid_argument("--context-menu takes photos, transitions, music, timeline or clips");
        QWidget* where = place->second;
        show();
        QCoreApplication::processEvents();
        QPixmap shot = grab();
        // The menu waits for the user in its own loop: it is pictured and closed there.
        QPixmap menu;
        QTimer::singleShot(0, [&menu] {
            if (auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menu = pMenu->grab();
                pMenu->close();
            }
        });
        const QPoint centre = where->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, centre, where->mapToGlobal(centre));
        QCoreApplication::sendEvent(where, &event);
        if (menu.isNull())
            throw std::invalid_argument("no context menu opened over the " + m_contextMenu.toStdString());
        // The menu opens at the click and may reach past the view.
        return PictureWithMenu(shot, menu, where->mapTo(this, centre));
    }
    bool WantsContextMenu() const { return !m_contextMenu.isEmpty(); }

private:
    // The project's first video album on that page of its sheet, with the clip added when there is one:
    // into a new album, as the program makes one for a clip, when the project holds none.
    void ShowVideoSheet(const std::string& strClip, int nVideoPage)
    {
        CMyListBoxA* list = m_editor->GetAlbumList();
        CDVDAlbumMovie* pAlbum = nullptr;
        for (int i = 0; i < list->count() && !pAlbum; ++i)
            if (list->GetAlbum(i)->IsMovieAlbum())
                pAlbum = static_cast<CDVDAlbumMovie*>(list->GetAlbum(i));
        if (!pAlbum && !strClip.empty())
            pAlbum = m_editor->CreateVideoAlbum("");
        if (!pAlbum)
            throw std::invalid_argument("the project holds no video album: --clip FILE makes one");
        std::string strWhy;
        if (!strClip.empty() && !pAlbum->InsertVideoFile(strClip, strClip, nullptr, &strWhy))
            throw std::runtime_error("cannot read the clip " + strClip + ": " + strWhy);
        m_editor->SelectAlbum(pAlbum);
        m_editor->GetVideoSheet()->GetClipsPage()->FillList(pAlbum);
        m_editor->SelectVideoAlbumPage(nVideoPage);
    }

    // The photo page's thumbnails arrive from its loader; the shot waits for them.
    void WaitForThumbnails()
    {
        CAlbumPhotoDlg* page = m_editor->GetPhotoSheet()->GetPhotoPage();
        for (int i = 0; i < 500 && page->IsThumbnailLoaderRunning(); ++i)
            QThread::msleep(10);
        QCoreApplication::processEvents();
    }

    // The organize page's popups, which the pages look for in their window tree, with the "Add Blank
    // Image" popup the program's main window gives them.
    void LoadEditorMenus()
    {
        auto* menus = new CEditorMenus(this);
        LoadEditorPopups(*menus);
        InsertBlankImagePopup(*menus, BuildBlankImageMenu(this));
    }

    QString m_contextMenu;
    CMinorSkin m_minorSkin;
    std::unique_ptr<CMainSkin> m_skin;
    CDVDProject m_project;
    CurrentProjectScope m_currentProject{m_project};
    std::unique_ptr<CAlbumEditorDlg> m_editor;
};

} // namespace

std::unique_ptr<QWidget> MakeOrganizeView(const QStringList& options)
{
    auto view = std::make_unique<OrganizeView>(options, 0);
    if (view->WantsContextMenu())
        return view->ContextMenuShot();
    if (!options.contains("--album-menu"))
        return view;
    return view->AlbumMenuShot();
}

namespace {

// The view, or its shot with the context menu open when asked for.
std::unique_ptr<QWidget> ViewOrContextMenu(std::unique_ptr<OrganizeView> view)
{
    if (!view->WantsContextMenu())
        return view;
    return view->ContextMenuShot();
}

} // namespace

std::unique_ptr<QWidget> MakeOptionsPageView(const QStringList& options)
{
    return ViewOrContextMenu(std::make_unique<OrganizeView>(options, 1));
}

std::unique_ptr<QWidget> MakeThemePageView(const QStringList& options)
{
    return std::make_unique<OrganizeView>(options, 2);
}

std::unique_ptr<QWidget> MakeBatchCollectView()
{
    return std::make_unique<CBatchCollectDlg>();
}

std::unique_ptr<QWidget> MakePreviewTabView(const QStringList& options)
{
    return std::make_unique<OrganizeView>(options, 3);
}

std::unique_ptr<QWidget> MakeVideoSheetView(const QStringList& options)
{
    QStringList rest = options;
    const bool bPreview = rest.removeAll("--preview") > 0;
    return ViewOrContextMenu(std::make_unique<OrganizeView>(rest, 0, bPreview ? 1 : 0));
}
