// Where the explore bar's drags land: the selected entries of its file list and the folders of its tree
// go into the album and before the photo or clip under the drop point.
#include "organizer/album_editor_dlg.h"

#include "organizer/album_options_dlg.h"
#include "organizer/album_photo_dlg.h"
#include "organizer/video_clips_page.h"

#include "organizer/explore_bar_dlg.h"
#include "organizercore/explore_files.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"

#include <QAbstractItemView>
#include <QTreeWidget>

// Lists the widgets that accept drags from the bar. The photo view and album list always do. The
// options page and its music list accept only file-list drags, so tree folders can't land on them.
// The clips view is added only while the clips page exists.
std::vector<QWidget*> CAlbumEditorDlg::ExploreDropTargets(int nSourceKind) const
{
    std::vector<QWidget*> targets{PhotoPage()->GetVisibleView(), m_pAlbumList};
    if (nSourceKind == DragSourceInfo::ListCtrl)
        targets.insert(targets.end(), {OptionsPage(), OptionsPage()->m_pMusicList});
    if (const CVideoClipsPage* pClipsPage = GetUIContext().m_pVideoClipsPage)
        targets.push_back(pClipsPage->CurrentView());
    return targets;
}

// A non-zero direction scrolls only the widget being hovered. A zero direction, or any other
// target, stops the auto-scroll of both the album list and the photo page.
void CAlbumEditorDlg::ScrollForExploreDrag(QWidget* pTarget, int nDirection)
{
    CAlbumPhotoDlg* pPhotoPage = PhotoPage();
    if (nDirection != 0 && pTarget == m_pAlbumList) {
        StartAutoScroll(nDirection);
    } else if (nDirection != 0 && pTarget == pPhotoPage->GetVisibleView()) {
        pPhotoPage->StartAutoScroll(nDirection);
    } else {
        StopAutoScroll();
        pPhotoPage->StopAutoScroll();
    }
}

// Works out the target albums and insertion point from the widget under the drop, then hands them
// to AddExploreSelection. Drops on the options page or music list use the selected albums with no
// insertion point, and drops on any other widget do nothing.
void CAlbumEditorDlg::DropExploreSelection(QWidget* pTarget, QPoint screenPoint, const std::string& strAlbumName)
{
    CDVDAlbumImage* pPhotoAlbum = GetSelectedImageAlbum();
    CDVDAlbumMovie* pVideoAlbum = GetSelectedMovieAlbum();
    CDVDImage* pBeforePhoto = nullptr;
    _DV_LIST_ITEM_DATA* pBeforeClip = nullptr;
    CVideoClipsPage* pClipsPage = GetUIContext().m_pVideoClipsPage;
    if (pTarget == PhotoPage()->GetVisibleView()) {
        pBeforePhoto = PhotoPage()->PhotoFromPoint(screenPoint);
    } else if (pTarget == m_pAlbumList) {
        // Into the album under the point; below the last one the drop makes a new album.
        CDVDAlbumBase* pAlbum = AlbumFromPoint(screenPoint);
        // At most one of the two album pointers is non-null. Dropping on a photo album leaves the
        // video album null, and dropping below the last entry leaves both null.
        pPhotoAlbum = pAlbum && pAlbum->IsImageAlbum() ? static_cast<CDVDAlbumImage*>(pAlbum) : nullptr;
        pVideoAlbum = pAlbum && pAlbum->IsMovieAlbum() ? static_cast<CDVDAlbumMovie*>(pAlbum) : nullptr;
        const CDVDAlbumBase* pSelected = GetCurrentAlbum();
        if (pAlbum && pSelected != pAlbum)
            SelectAlbum(pAlbum);
    } else if (pClipsPage && pTarget == pClipsPage->CurrentView()) {
        const QAbstractItemView* pView = pClipsPage->CurrentView();
        // The point is mapped into the view's viewport because indexAt works in viewport
        // coordinates.
        pBeforeClip = pClipsPage->ClipAt(pView->indexAt(pView->viewport()->mapFromGlobal(screenPoint)).row());
    } else if (pTarget != OptionsPage() && pTarget != OptionsPage()->m_pMusicList) {
        return;
    }
    AddExploreSelection(pPhotoAlbum, pVideoAlbum, pBeforePhoto, pBeforeClip, strAlbumName.c_str());
}

// Accepts a tree folder only on the photo view or the album list. The subfolder question is asked
// only when the folder has visible subfolders, and refusing it cancels the whole drop.
void CAlbumEditorDlg::DropExploreFolder(QWidget* pTarget, QPoint screenPoint, const std::string& strFolder)
{
    const bool bOnPhotoList = pTarget == PhotoPage()->GetVisibleView();
    if (!bOnPhotoList && pTarget != m_pAlbumList)
        return;
    int bSubfolders = 0;
    if (HasVisibleSubfolders(strFolder) &&
        !m_pPrompts->AskAddDirectory(this, FillPlaceholders(LoadLangString(IDS_ADD_DIRECTORY_PHOTOS), {strFolder}),
                                     bSubfolders))
        return;
    CDVDAlbumImage* pPhotoAlbum = nullptr;
    CDVDAlbumMovie* pVideoAlbum = nullptr;
    CDVDImage* pBefore = nullptr;
    // On the photo view the folder goes into the selected photo album before the photo under the
    // point, and the video album stays null. On the album list it goes into the album under the
    // point, and if no album is there both pointers stay null.
    if (bOnPhotoList) {
        pBefore = PhotoPage()->PhotoFromPoint(screenPoint);
        pPhotoAlbum = GetSelectedImageAlbum();
    } else if (CDVDAlbumBase* pAlbum = AlbumFromPoint(screenPoint)) {
        pPhotoAlbum = pAlbum->IsImageAlbum() ? static_cast<CDVDAlbumImage*>(pAlbum) : nullptr;
        pVideoAlbum = pAlbum->IsMovieAlbum() ? static_cast<CDVDAlbumMovie*>(pAlbum) : nullptr;
    }
    ClearAddedPhotos();
    if (CExploreBarDlg* pBar = ExploreBar())
        pBar->AddFolderToAlbum(strFolder, pPhotoAlbum, pVideoAlbum, bSubfolders != 0, pBefore);
    // The photo page is always refreshed, because only photo-capable targets reach this point.
    RefreshAfterAdd(pPhotoAlbum, pVideoAlbum, 1);
}
