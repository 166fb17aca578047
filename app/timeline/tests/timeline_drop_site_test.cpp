/*
 * Checks the timeline's drop site: what kind of item lies under a point, and what dropping a music
 * clip or a transition there changes. A music clip is taken only over a video item and starts at
 * that item's start time. A transition is taken only over a photo or transition item.
 */
#include "timeline_fixture.h"

#include "timeline/timeline_prompts.h"

#include "shellcore/transition_catalogue.h"

// What the options page's drag lists find under the cursor, and what a drop there does.
TEST_F(TimelineTest, DropSiteTellsItemKindsAndTakesOnlyVideoItems)
{
    MakeAlbum({{2, 20}, {2, 20}, {2, 20}});
    CTimelineCtrl& timeline = Timeline();
    _AUDIO_SOURCE* a = AddClip(0, 10);
    _AUDIO_SOURCE* b = AddClip(40, 10);
    timeline.GetMusicTrack()->LayoutClips();
    // Transition items are 60 pixels wide, photo items 100; clip A covers the first 10 seconds.
    const QPoint transition1(190, 40);
    const QPoint photo0(110, 40);
    const QPoint clipA(50, CTLMusicTrack::kTop + 12);
    const QPoint below(10, CTimelineCtrl::kBandsHeight + 5);

    EXPECT_EQ(timeline.DropItemKindAt(transition1), CTimelineDropSite::kTransitionItem);
    EXPECT_EQ(timeline.DropItemKindAt(photo0), CTimelineDropSite::kPhotoItem);
    EXPECT_EQ(timeline.DropItemKindAt(clipA), CTimelineDropSite::kOtherItem);
    EXPECT_EQ(timeline.DropItemKindAt(below), CTimelineDropSite::kNoItem);

    timeline::SetQuestionHandler([](QWidget*, const std::string&) {
        ADD_FAILURE() << "no clip plays where the drops land";
        return false;
    });
    EXPECT_FALSE(timeline.DropMusicClip(clipA, 1)) << "a music clip is no place for a clip";
    EXPECT_FALSE(timeline.DropMusicClip(below, 1));
    EXPECT_FALSE(timeline.DropMusicClip(transition1, 2)) << "there is no third clip";
    EXPECT_EQ(b->dwOffsetInTrack, 40000u);
    // Clip 1 is B. It moves to 22 s, the first photo's 2 s transition plus its 20 s display, and A
    // is untouched.
    EXPECT_TRUE(timeline.DropMusicClip(transition1, 1));
    timeline::SetQuestionHandler({});
    EXPECT_EQ(b->dwOffsetInTrack, 22000u) << "the clip starts where the second transition does";
    EXPECT_EQ(a->dwOffsetInTrack, 0u);
}

TEST_F(TimelineTest, DroppedTransitionGoesToPhotoOrTransitionItemsOnly)
{
    MakeAlbum({{2, 20}, {2, 20}});
    CTimelineCtrl& timeline = Timeline();
    LoadBuiltinTransitions();
    ASSERT_GE(GetTransitionList().size(), 3u);
    const int nBefore = Photo(1)->Get_nTransID();
    // nOther always differs from the photo's current transition, so a change can be seen.
    const int nOther = nBefore == 2 ? 1 : 2;
    // A point below the bands is over no item, so this drop changes nothing.
    timeline.DropTransition(QPoint(10, CTimelineCtrl::kBandsHeight + 5), nOther);
    EXPECT_EQ(Photo(1)->Get_nTransID(), nBefore);
    timeline.DropTransition(QPoint(250, 40), nOther); // the second photo
    EXPECT_EQ(Photo(1)->Get_nTransID(), nOther);

    EXPECT_FALSE(timeline.ApplyTransitionToSelectedItem(nBefore)) << "nothing is selected";
    // Item 2 is the second photo's transition item, so applying a transition there sets it on
    // Photo(1).
    timeline.GetVideoTrack()->SelectItem(timeline.GetVideoTrack()->GetItem(2));
    EXPECT_TRUE(timeline.ApplyTransitionToSelectedItem(nBefore));
    EXPECT_EQ(Photo(1)->Get_nTransID(), nBefore);
}
