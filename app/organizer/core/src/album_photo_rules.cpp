/*
 * Applies the album editor's photo removals and drops to the album objects. RemovePhotosFromAlbum
 * walks the photo and row pairs, skips photos of other albums, keeps the active photo and the
 * cover on remaining photos, and frees each removed one. DropPhotosOnAlbum sets a cover when the
 * photos are the target's own, or copies or moves them into the target and collects them in the
 * result.
 */
#include "organizercore/album_photo_rules.h"

#include "korrin/album_image.h"

#include <algorithm>

void RemovePhotosFromAlbum(CDVDAlbumImage& album, const std::vector<std::pair<CDVDImage*, int>>& photosAtRows,
                           CDVDImageArray& added)
{
    bool bCoverRemoved = false;
    for (const auto& [pPhoto, nRow] : photosAtRows) {
        if (!pPhoto || album.GetDVDImageArray().IndexOf(pPhoto) < 0)
            continue;
        bCoverRemoved |= album.Get_pAlbumImage() == pPhoto;
        album.RemoveDVDImage(pPhoto);
        // The options page, the timeline and the preview read the active photo: it moves to a
        // remaining one before this one goes.
        if (album.Get_pActiveDVDImage() == pPhoto) {
            // nRow is the row before this removal, so the photo that took it is now at nRow: with
            // three photos left and row 5 the last one, index 2, is chosen; with none left the
            // active photo becomes null.
            const int nNext = std::min(album.GetDVDImageCount() - 1, nRow);
            album.Set_pActiveDVDImage(nNext >= 0 ? album.GetDVDImageArray().GetAt(nNext) : nullptr);
        }
        // Taken out of added before the delete, so that list keeps no freed pointer.
        added.RemoveAt(pPhoto);
        delete pPhoto;
    }
    if (bCoverRemoved) {
        album.Set_pAlbumImage(album.GetDVDImageCount() > 0 ? album.GetDVDImageArray().GetAt(0) : nullptr);
        album.Put_bDirty(1);
    }
}

PhotoDrop DropPhotosOnAlbum(CDVDAlbumImage& target, const CDVDImageArray& photos, bool bCopy)
{
    PhotoDrop drop;
    if (photos.IsEmpty())
        return drop;
    CDVDImage* pFirst = photos.GetAt(0);
    CDVDAlbumImage* pSource = pFirst->Get_pDVDAlbum();
    if (pSource == &target) {
        // Only an image of type 0 becomes the cover; otherwise nothing changes and bCoverSet stays
        // false.
        if (pFirst->Get_nImageType() == 0) {
            target.Set_pAlbumImage(pFirst);
            drop.bCoverSet = true;
        }
        return drop;
    }
    for (CDVDImage* pPhoto : photos) {
        if (bCopy) {
            target.DuplicateDVDImage(pPhoto, drop.landed);
            continue;
        }
        // The source album's active photo must not follow the photo into another album.
        if (pSource && pSource->Get_pActiveDVDImage() == pPhoto)
            pSource->Set_pActiveDVDImage(nullptr);
        // A photo without an album is simply added to the target.
        if (pSource)
            pSource->RemoveDVDImage(pPhoto);
        target.AddDVDImage(pPhoto);
        drop.landed.Add(pPhoto);
    }
    return drop;
}
