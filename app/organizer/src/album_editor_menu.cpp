// The album list's context menu: its enabling as it opens, and the commands it sends.
#include "organizer/album_editor_dlg.h"

#include "organizer/organizer_ids.h"

#include "organizer/explore_bar_dlg.h"
#include "ui/album_list_box.h"
#include "ui/editor_menus.h"

#include "korrin/album_image.h"

#include <QMenu>

void CAlbumEditorDlg::OnInitAlbumMenu(QMenu& menu) const
{
    const bool bSelected = CurrentEntry() >= 0;
    const CDVDAlbumImage* pPhotoAlbum = GetSelectedImageAlbum();
    const bool bPhotos = pPhotoAlbum && pPhotoAlbum->GetDVDImageCount() > 0;
    for (QAction* pAction : menu.actions()) {
        const unsigned nCommand = pAction->data().toUInt();
        if (nCommand == kCmdDeleteAlbum || nCommand == kCmdAlbumProperties)
            pAction->setEnabled(bSelected);
        else if (nCommand == kCmdShowAlbumFullScreen)
            pAction->setEnabled(bPhotos);
    }
}

void CAlbumEditorDlg::OpenAlbumMenu(QPoint screenPoint)
{
    // The organize page's album popup, whose items come from the program's menus.
    if (const unsigned nCommand =
            TrackEditorPopup(this, kEditorAlbumPopup, screenPoint, [this](QMenu& menu) { OnInitAlbumMenu(menu); }))
        OnAlbumCommand(nCommand);
}

bool CAlbumEditorDlg::OnAlbumCommand(unsigned nCommand)
{
    switch (nCommand) {
    case kCmdNewAlbumAtEnd: NewAlbumAtEnd(); return true;
    case kCmdDeleteAlbum: DeleteSelectedAlbum(); return true;
    case kCmdAlbumProperties: EditAlbumProperties(); return true;
    case kCmdBatchCollect: OnBatchCollect(); return true;
    case kCmdShowAlbumFullScreen: ShowAlbumFullScreen(); return true;
    // The main window's and the organize page's commands.
    case kCmdNewProject: OnNewProject(); return true;
    case kCmdNewAlbum:
    case kCmdNewAlbumPosted: OnNewAlbum(); return true;
    case kCmdMainDeleteAlbum: OnDeleteAlbum(); return true;
    case kCmdAddPhotos: OnAddPhotos(); return true;
    case kCmdAddVideoClips: OnAddVideoClips(); return true;
    case kCmdAddBackgroundMusic: OnAddBackgroundMusic(); return true;
    // The explore bar's file menu.
    case CExploreBarDlg::ID_ADD_TO_ALBUM: AddSelectedFiles(1, 1, 1); return true;
    case CExploreBarDlg::ID_ADD_ALL: AddAllFiles(); return true;
    default: return false;
    }
}
