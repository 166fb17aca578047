// The album list's context menu: its items, their enabling as it opens, and the commands it sends.
#include "organizer/album_editor_dlg.h"

#include "organizer/organizer_ids.h"

#include "ui/album_list_box.h"

#include "korrin/album_image.h"

#include <QMenu>

namespace {

struct AlbumMenuItem {
    unsigned nCommand;
    const char* pszText;
};

constexpr AlbumMenuItem kAlbumMenu[] = {
    {kCmdNewAlbumAtEnd, "New Album"},
    {kCmdDeleteAlbum, "Delete Album"},
    {kCmdAlbumProperties, "Property of Album"},
    {kCmdBatchCollect, "Batch Collect"},
    {kCmdShowAlbumFullScreen, "Display Album with Full Screen"},
};

} // namespace

void CAlbumEditorDlg::FillAlbumMenu(QMenu& menu) const
{
    for (const AlbumMenuItem& item : kAlbumMenu)
        menu.addAction(item.pszText)->setData(item.nCommand);
    OnInitAlbumMenu(menu);
}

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
    QMenu menu(this);
    FillAlbumMenu(menu);
    if (const QAction* pChosen = menu.exec(screenPoint))
        OnAlbumCommand(pChosen->data().toUInt());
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
    default: return false;
    }
}
