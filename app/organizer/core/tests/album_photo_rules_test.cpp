/*
 * Checks the album photo rules. RemovePhotosFromAlbum is given photos paired with the rows they
 * hold at removal, and DropPhotosOnAlbum drops photos on their own album or on another. The
 * fixture fills albums of a CDVDProject with blank CDVDImage objects, and Photos copies the
 * album's order so pointers can still be compared after removal.
 */
#include "organizercore/album_photo_rules.h"

#include "korrin/album_image.h"
#include "korrin/dvd_project.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class AlbumPhotoRulesTest : public ::testing::Test {
protected:
    CDVDAlbumImage* MakeAlbum(int nPhotos)
    {
        CDVDAlbumImage* pAlbum = m_project.AllocImageAlbum();
        m_project.AddAlbum(pAlbum);
        for (int i = 0; i < nPhotos; ++i)
            pAlbum->AddDVDImage(new CDVDImage(pAlbum));
        return pAlbum;
    }

    static std::vector<CDVDImage*> Photos(const CDVDAlbumImage& album)
    {
        std::vector<CDVDImage*> photos;
        for (CDVDImage* pPhoto : album.GetDVDImageArray())
            photos.push_back(pPhoto);
        return photos;
    }

    CDVDProject m_project;
};

TEST_F(AlbumPhotoRulesTest, RemovedPhotosLeaveTheAlbumAndTheActivePhotoMovesToTheOneTakingItsRow)
{
    CDVDAlbumImage* pAlbum = MakeAlbum(5);
    const std::vector<CDVDImage*> p = Photos(*pAlbum);
    // p[2] is the cover and p[3] the active photo. Only p[1] and p[4] are in the added list.
    pAlbum->Set_pAlbumImage(p[2]);
    pAlbum->Set_pActiveDVDImage(p[3]);
    CDVDImageArray added;
    added.Add(p[1]);
    added.Add(p[4]);

    // Rows 1 and 3 selected: the second stands at row 2 once the first is gone.
    RemovePhotosFromAlbum(*pAlbum, {{p[1], 1}, {p[3], 2}}, added);

    // Once p[1] goes, the album reads p0, p2, p3, p4, so p[3] is at row 2. Once p[3] goes too,
    // p[4] stands at row 2 and becomes active.
    EXPECT_EQ(Photos(*pAlbum), (std::vector<CDVDImage*>{p[0], p[2], p[4]}));
    EXPECT_EQ(pAlbum->Get_pActiveDVDImage(), p[4]);
    EXPECT_EQ(pAlbum->Get_pAlbumImage(), p[2]) << "the cover stayed";
    // The removed p[1] also leaves the added list, while p[4], still in the album, stays in it.
    ASSERT_EQ(added.GetCount(), 1);
    EXPECT_EQ(added.GetAt(0), p[4]);
}

TEST_F(AlbumPhotoRulesTest, TheCoverGoneTheFirstPhotoTakesItAndTheAlbumIsChanged)
{
    struct Case {
        const char* pszName;
        std::vector<int> rows; // of the album's original photos, ascending
        int nCover;            // the cover afterwards (index among the original photos), -1 none
        int nActive;           // the active photo afterwards, -1 none
    };
    const Case cases[] = {
        {"the cover alone", {0}, 1, 1},
        {"the last photo, active", {2}, 0, 1},
        {"every photo", {0, 1, 2}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CDVDAlbumImage* pAlbum = MakeAlbum(3);
        const std::vector<CDVDImage*> p = Photos(*pAlbum);
        // The first photo to be removed is made the cover and the last one the active photo, so
        // each case removes both.
        pAlbum->Set_pAlbumImage(p[c.rows.front()]);
        pAlbum->Set_pActiveDVDImage(p[c.rows.back()]);
        pAlbum->Put_bDirty(0);
        std::vector<std::pair<CDVDImage*, int>> photosAtRows;
        // Each row counts the earlier removals: rows {0, 1, 2} become 0, 0, 0.
        for (const int nRow : c.rows)
            photosAtRows.emplace_back(p[nRow], nRow - static_cast<int>(photosAtRows.size()));
        CDVDImageArray added;
        RemovePhotosFromAlbum(*pAlbum, photosAtRows, added);
        // With {2}, the cover p2 goes, so the first photo, p0, takes it. No photo is left at row
        // 2, and the case expects the last photo left, p1, to become active.
        EXPECT_EQ(pAlbum->Get_pAlbumImage(), c.nCover < 0 ? nullptr : p[c.nCover]);
        EXPECT_EQ(pAlbum->Get_pActiveDVDImage(), c.nActive < 0 ? nullptr : p[c.nActive]);
        // Every case changes the album, so its changed mark, cleared beforehand, must now be set.
        EXPECT_TRUE(pAlbum->Get_bDirty());
    }
}

TEST_F(AlbumPhotoRulesTest, APhotoOfAnotherAlbumIsNeitherRemovedNorFreed)
{
    CDVDAlbumImage* pAlbum = MakeAlbum(2);
    CDVDAlbumImage* pOther = MakeAlbum(1);
    CDVDImage* pForeign = pOther->GetDVDImageArray().GetAt(0);
    CDVDImageArray added;
    // A photo of another album and a null entry are passed. The album keeps both its photos, and
    // the other album keeps its photo and its cover.
    RemovePhotosFromAlbum(*pAlbum, {{pForeign, 0}, {nullptr, 0}}, added);
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 2);
    EXPECT_EQ(Photos(*pOther), (std::vector<CDVDImage*>{pForeign}));
    EXPECT_EQ(pOther->Get_pAlbumImage(), pForeign);
}

TEST_F(AlbumPhotoRulesTest, PhotosDroppedOnTheirOwnAlbumMakeTheFirstPictureItsCover)
{
    CDVDAlbumImage* pAlbum = MakeAlbum(3);
    const std::vector<CDVDImage*> p = Photos(*pAlbum);
    CDVDImageArray dropped;
    dropped.Add(p[2]);
    dropped.Add(p[1]);

    // On its own album, the first dropped photo, p[2], becomes the cover, and nothing lands.
    const PhotoDrop drop = DropPhotosOnAlbum(*pAlbum, dropped, false);
    EXPECT_TRUE(drop.bCoverSet);
    EXPECT_TRUE(drop.landed.IsEmpty());
    EXPECT_EQ(pAlbum->Get_pAlbumImage(), p[2]);
    EXPECT_EQ(Photos(*pAlbum), p) << "the order is kept";

    // A first item that is no picture (a blank image, say) changes nothing.
    p[1]->Set_nImageType(1);
    CDVDImageArray blankFirst;
    blankFirst.Add(p[1]);
    EXPECT_FALSE(DropPhotosOnAlbum(*pAlbum, blankFirst, false).bCoverSet);
    EXPECT_EQ(pAlbum->Get_pAlbumImage(), p[2]);
}

TEST_F(AlbumPhotoRulesTest, PhotosDroppedOnAnotherAlbumMoveThereOrAreCopied)
{
    for (const bool bCopy : {false, true}) {
        SCOPED_TRACE(bCopy ? "copied" : "moved");
        CDVDAlbumImage* pSource = MakeAlbum(3);
        CDVDAlbumImage* pTarget = MakeAlbum(1);
        const std::vector<CDVDImage*> p = Photos(*pSource);
        pSource->Set_pActiveDVDImage(p[1]);
        CDVDImageArray dropped;
        dropped.Add(p[1]);
        dropped.Add(p[2]);

        const PhotoDrop drop = DropPhotosOnAlbum(*pTarget, dropped, bCopy);
        EXPECT_FALSE(drop.bCoverSet);
        ASSERT_EQ(drop.landed.GetCount(), 2);
        // The target held one photo and gains the two dropped.
        EXPECT_EQ(pTarget->GetDVDImageCount(), 3);
        for (CDVDImage* pLanded : drop.landed)
            EXPECT_EQ(pLanded->Get_pDVDAlbum(), pTarget);
        // A copy lands as new photos and leaves the source, its order and its active photo
        // untouched. A move takes the very same objects out of the source.
        if (bCopy) {
            EXPECT_EQ(Photos(*pSource), p);
            EXPECT_NE(drop.landed.GetAt(0), p[1]);
            EXPECT_EQ(pSource->Get_pActiveDVDImage(), p[1]);
        } else {
            EXPECT_EQ(Photos(*pSource), (std::vector<CDVDImage*>{p[0]}));
            EXPECT_EQ(drop.landed.GetAt(0), p[1]);
            EXPECT_EQ(pSource->Get_pActiveDVDImage(), nullptr) << "the active photo did not follow";
        }
    }
}

} // namespace
