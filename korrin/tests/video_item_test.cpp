/*
 * Tests the segment and clip item classes. A fresh CDVDMediaSegment holds unset values, and each
 * of its three copy routes carries all seven members. CDVDVideoItem's path setters compare without
 * regard to case and mark the item and its album dirty only on a real change. Copying an item
 * gives it new segments whose parent is the copy. ValuesOf reads every getter into SegmentValues,
 * so one comparison checks a whole segment.
 */
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "korrin/video_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct SegmentValues {
    // The defaulted comparison checks members in order, so one EXPECT_EQ covers all seven;
    // pointers are compared by address.
    bool operator==(const SegmentValues&) const = default;

    CDVDVideoItem* pParent;
    uint32_t dwStart, dwEnd, dwMediaStart, dwMediaEnd, dwThumbnailPos;
    void* pUIData;
};

SegmentValues ValuesOf(const CDVDMediaSegment& s)
{
    return {s.Get_pParentItem(), s.Get_dwStart(),        s.Get_dwEnd(),  s.Get_dwMediaStart(),
            s.Get_dwMediaEnd(),  s.Get_dwThumbnailPos(), s.Get_pUIData()};
}

// Made on the heap and handed by callers to an item's segment array. Media times are 60 times the
// item times and the thumbnail sits 2600 past the media start: 333..500 gives 19980..30000 with
// thumbnail 22580.
CDVDMediaSegment* NewSegment(CDVDVideoItem* pParent, uint32_t dwStart, uint32_t dwEnd)
{
    auto* pSegment = new CDVDMediaSegment;
    pSegment->Set_pParentItem(pParent);
    pSegment->Set_dwStart(dwStart);
    pSegment->Set_dwEnd(dwEnd);
    pSegment->Set_dwMediaStart(dwStart * 60);
    pSegment->Set_dwMediaEnd(dwEnd * 60);
    pSegment->Set_dwThumbnailPos(dwStart * 60 + 2600);
    return pSegment;
}

TEST(VideoItemTest, SegmentStartsUnsetAndEveryCopyTakesAllSevenMembers)
{
    const CDVDMediaSegment fresh;
    // Every 32-bit member starts at 0xFFFFFFFF and both pointers start at null.
    const uint32_t unset = 0xFFFFFFFF;
    EXPECT_EQ(ValuesOf(fresh), (SegmentValues{nullptr, unset, unset, unset, unset, unset, nullptr}));

    CDVDVideoItem clip;
    int uiData = 0;
    CDVDMediaSegment source;
    source.Set_pParentItem(&clip);
    source.Set_dwStart(333);
    source.Set_dwEnd(500);
    source.Set_dwMediaStart(20000);
    source.Set_dwMediaEnd(30000);
    source.Set_dwThumbnailPos(22600);
    source.Set_pUIData(&uiData);
    const SegmentValues expected{&clip, 333, 500, 20000, 30000, 22600, &uiData};
    ASSERT_EQ(ValuesOf(source), expected);

    CDVDMediaSegment duplicated;
    duplicated.Duplicate(source);
    CDVDMediaSegment assigned;
    assigned = source;
    const CDVDMediaSegment constructed(source);
    // Duplicate, copy assignment and copy construction must each give the same seven values, the
    // UI data pointer included.
    for (const CDVDMediaSegment* pCopy : std::vector<const CDVDMediaSegment*>{&duplicated, &assigned, &constructed})
        EXPECT_EQ(ValuesOf(*pCopy), expected);
}

class VideoItemAlbumTest : public ::testing::Test {
protected:
    // Clears the album's dirty flag so each test sees only what its own calls set.
    void SetUp() override { m_album.Put_bPureDirty(0); }

    CDVDProject m_project;
    CDVDAlbumMovie m_album{&m_project};
};

TEST_F(VideoItemAlbumTest, PathChangesIgnoringCaseMarkTheAlbumDirty)
{
    struct Case {
        const char* what;
        void (CDVDVideoItem::*set)(const std::string&);
        const std::string& (CDVDVideoItem::*get)() const;
        const char* first;
        const char* again;
    };
    const std::vector<Case> cases = {
        {"path", &CDVDVideoItem::Set_strPathName, &CDVDVideoItem::Get_strPathName, "/clips/a.mpg", "/CLIPS/A.MPG"},
        {"first path", &CDVDVideoItem::Set_strOrgPathName, &CDVDVideoItem::Get_strOrgPathName, "/in/a.MOV",
         "/IN/A.mov"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDVDVideoItem clip(&m_album);
        // Cleared again for each case, since the case before left the album dirty.
        m_album.Put_bPureDirty(0);
        (clip.*c.set)(c.first);
        EXPECT_EQ((clip.*c.get)(), c.first);
        EXPECT_EQ(m_album.Get_bDirty(), 1);
        EXPECT_EQ(clip.Get_bDirty(), 1);

        m_album.Put_bPureDirty(0);
        (clip.*c.set)(c.again);
        // The second path differs only in letter case, so the stored string stays as first written
        // and neither flag is set.
        EXPECT_EQ((clip.*c.get)(), c.first) << "the same path in other case is no change";
        EXPECT_EQ(m_album.Get_bDirty(), 0);
        EXPECT_EQ(clip.Get_bDirty(), 0);

        // An item with no album still stores the path but stays clean.
        CDVDVideoItem orphan;
        (orphan.*c.set)(c.first);
        EXPECT_EQ((orphan.*c.get)(), c.first);
        EXPECT_EQ(orphan.Get_bDirty(), 0);
    }
}

TEST_F(VideoItemAlbumTest, SetDirtyReachesTheAlbum)
{
    CDVDVideoItem clip(&m_album);
    m_album.Put_bEncodeDirty(0);
    clip.Set_bDirty(1);
    EXPECT_EQ(m_album.Get_bDirty(), 1);
    // Dirtying an item sets both the album's dirty flag and its encode flag.
    EXPECT_EQ(m_album.Get_bEncodeDirty(), 1) << "an album made dirty must be encoded again";
}

TEST_F(VideoItemAlbumTest, CopiesOwnSegmentsOfTheirOwn)
{
    CDVDVideoItem source(&m_album);
    source.Set_strPathName("/clips/long.mp4");
    source.Set_strOrgPathName("/camera/long.MTS");
    source.Set_dwThumbnailPos(2600);
    source.Get_DVDMediaSegmentArray().Add(NewSegment(&source, 0, 166));
    source.Get_DVDMediaSegmentArray().Add(NewSegment(&source, 333, 500));

    CDVDAlbumMovie other(&m_project);
    // The copy constructor takes the album it is given. Duplicate gives duplicated the source's
    // album and replaces its earlier segment, leaving exactly two.
    auto pCopy = std::make_unique<CDVDVideoItem>(source, &other);
    CDVDVideoItem duplicated;
    duplicated.Get_DVDMediaSegmentArray().Add(NewSegment(&duplicated, 900, 1000)); // replaced
    duplicated.Duplicate(source);

    EXPECT_EQ(pCopy->Get_pParentMovieAlbum(), &other);
    EXPECT_EQ(duplicated.Get_pParentMovieAlbum(), &m_album);
    for (const CDVDVideoItem* pItem : std::vector<const CDVDVideoItem*>{pCopy.get(), &duplicated}) {
        EXPECT_EQ(pItem->Get_strPathName(), "/clips/long.mp4");
        EXPECT_EQ(pItem->Get_strOrgPathName(), "/camera/long.MTS");
        EXPECT_EQ(pItem->Get_dwThumbnailPos(), 2600u);
        ASSERT_EQ(pItem->Get_nMediaSegmentCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const CDVDMediaSegment* pSegment = pItem->Get_DVDMediaSegmentArray()[i];
            const CDVDMediaSegment* pOriginal = source.Get_DVDMediaSegmentArray()[i];
            EXPECT_NE(pSegment, pOriginal);
            SegmentValues expected = ValuesOf(*pOriginal);
            // Copied segments must be new objects with the same values, except that their parent
            // is the copy that holds them.
            expected.pParent = const_cast<CDVDVideoItem*>(pItem);
            EXPECT_EQ(ValuesOf(*pSegment), expected);
        }
    }
}

} // namespace
