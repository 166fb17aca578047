// The album list's context menu: its items, their enabling as it opens, and the commands it sends.
#include "organizer/album_editor_dlg.h"

#include "organizer/organizer_ids.h"

#include "ui/album_list_box.h"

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
    for (QAction* pAction : menu.actions())
        if (const unsigned nCommand = pAction->data().toUInt();
            nCommand == kCmdDeleteAlbum || nCommand == kCmdAlbumProperties)
            pAction->setEnabled(bSelected);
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
    default: return false;
    }
}
