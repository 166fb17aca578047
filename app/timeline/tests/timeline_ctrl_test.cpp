/*
 * Checks the timeline control against albums built by the fixture. It covers item widths and time
 * offsets on the video track, the scroll range, and selection kept in step with the album's active
 * photo. It also covers placing and packing music clips by time, the loop tint and mouse clicks.
 * Each test builds a fresh album and timeline. The pixel numbers follow from transition items
 * being 60 pixels wide, photo items 100 and the title item 80.
 */
#include "timeline_fixture.h"

#include "timeline/timeline_messages.h"
#include "timeline/timeline_prompts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QScrollBar>

TEST_F(TimelineTest, VideoTrackLaysOutTitleTransitionsAndPhotos)
{
    for (const int nPhotos : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << nPhotos << " photos");
        MakeAlbum(std::vector<std::pair<int, int>>(static_cast<size_t>(nPhotos), {2, 5}));
        // Each photo adds one transition item and one photo item, 160 pixels together, so the
        // widths are 0, 160 and 480.
        EXPECT_EQ(Timeline().GetTimelineWidth(), 160 * nPhotos);
    }
    // The title (as a rebuild adds it before the photos) shifts every later item by its width and time.
    MakeAlbum({{2, 5}, {2, 5}});
    CTimelineCtrl& timeline = Timeline();
    timeline.GetVideoTrack()->RemoveAllItems();
    // Item order is the title, then a transition and a photo for each photo, so item 4 is the
    // second photo's item.
    timeline.AddTitleItem(4);
    for (int i = 0; i < 2; ++i) {
        timeline.AddTransitionItem(Photo(i));
        timeline.AddPhotoItem(Photo(i));
    }
    EXPECT_EQ(timeline.GetTimelineWidth(), 80 + 2 * 160);
    const CTLVideoTrack& track = *timeline.GetVideoTrack();
    int nOffset = -1;
    ASSERT_TRUE(track.GetItemOffset(track.GetItem(4), nOffset));
    EXPECT_EQ(nOffset, 4000 + 2000 + 5000 + 2000);
    // Its left edge lies past the 80-pixel title, the first 160-pixel pair and the second 60-pixel
    // transition: x 300.
    EXPECT_EQ(track.GetItem(4)->m_rc.left(), 80 + 160 + 60);
    // A null item is not found, yet the offset is still written, set to the track's total
    // duration.
    EXPECT_FALSE(track.GetItemOffset(nullptr, nOffset));
    EXPECT_EQ(nOffset, track.GetTotalDuration());
}

TEST_F(TimelineTest, ScrollBarIsDisabledWhileTheTimelineFits)
{
    MakeAlbum({{2, 5}, {2, 5}});
    // Two photos take 320 pixels, which fits in 600 but not in 200.
    EXPECT_FALSE(Timeline(600).ScrollBar()->isEnabled());
    CTimelineCtrl& narrow = Timeline(200);
    EXPECT_TRUE(narrow.ScrollBar()->isEnabled());
    // The last position shows the end of the timeline.
    EXPECT_EQ(narrow.ScrollBar()->maximum(), 320 - 200 + 1);
}

TEST_F(TimelineTest, SelectionFollowsAndMovesTheActiveSlide)
{
    MakeAlbum({{2, 5}, {2, 5}, {2, 5}});
    m_pAlbum->Set_pActiveDVDImage(Photo(1));
    m_pAlbum->Set_bFirstTransActive(1);
    CTimelineCtrl& timeline = Timeline();
    CTLVideoTrack& track = *timeline.GetVideoTrack();
    // A rebuild selects the active photo's item and clears the first-transition flag.
    auto* pSelected = dynamic_cast<CTLPhotoItem*>(track.GetSelectedItem());
    ASSERT_NE(pSelected, nullptr);
    EXPECT_EQ(pSelected->GetImage(), Photo(1));
    EXPECT_EQ(m_pAlbum->Get_bFirstTransActive(), 0);

    // Selecting a transition item makes its photo active with the transition first.
    track.SelectItem(track.GetItem(4));
    // Without a title, items alternate transition and photo from 0, so item 4 is the third photo's
    // transition and Photo(2) becomes active.
    EXPECT_EQ(m_pAlbum->Get_pActiveDVDImage(), Photo(2));
    EXPECT_EQ(m_pAlbum->Get_bFirstTransActive(), 1);
    // The photo's own item is 5, but the selection stays on the transition item that was clicked.
    EXPECT_EQ(track.FindItemForImage(Photo(2)), track.GetItem(5));
    EXPECT_EQ(track.GetSelectedItem(), track.GetItem(4));
}

TEST_F(TimelineTest, SelectNextPhotoWalksToTheLastPhotoAndStops)
{
    MakeAlbum({{2, 5}, {2, 5}, {2, 5}, {2, 5}, {2, 5}, {2, 5}});
    m_pAlbum->Set_pActiveDVDImage(Photo(4));
    // Six photos make 960 pixels in a 300-pixel view, so the scroll maximum is 960 - 300 + 1 = 661
    // and the centring target of 810 is held to it.
    CTimelineCtrl& timeline = Timeline(300);
    timeline.SelectNextPhoto(m_pAlbum);
    EXPECT_EQ(m_pAlbum->Get_pActiveDVDImage(), Photo(5));
    // Photo 5's item is 10 because every photo has a transition item before it.
    EXPECT_EQ(timeline.GetVideoTrack()->GetSelectedItem(), timeline.GetVideoTrack()->GetItem(10));
    // (100 + 60) x 6 - 300 / 2, within the scroll range.
    EXPECT_EQ(timeline.GetScrollPos(), std::min(160 * 6 - 150, timeline.ScrollBar()->maximum()));
    timeline.SelectNextPhoto(m_pAlbum);
    // On the last photo, SelectNextPhoto leaves the active photo where it is.
    EXPECT_EQ(m_pAlbum->Get_pActiveDVDImage(), Photo(5));
}

TEST_F(TimelineTest, MusicClipsArePlacedByTimeInsideTheVideoItems)
{
    MakeAlbum({{2, 5}, {2, 5}, {2, 5}});
    Timeline();
    // Each photo here lasts 7 s over 160 pixels, and inside a photo item 5 s span 100 pixels,
    // which is 20 pixels a second.
    AddClip(0, 10);
    AddClip(10, 20);
    CTLMusicTrack& music = *m_pTimeline->GetMusicTrack();
    // 10 s lies in the second photo (9 s to 14 s, x 220 to 320).
    EXPECT_EQ(music.TimeToX(10000), 240);
    music.LayoutClips();
    // The first clip ends at 10 s, so its right edge meets the second clip's left edge at x 240.
    EXPECT_EQ(music.GetItem(0)->m_rc.left() + music.GetItem(0)->m_rc.width(), 240);
    EXPECT_EQ(music.GetItem(1)->m_rc.left(), 240);
    // Beyond the slideshow: the end of the last item.
    EXPECT_EQ(music.TimeToX(60000), 480);
}

TEST_F(TimelineTest, DraggingAClipEarlierPacksTheClipsBehindIt)
{
    MakeAlbum({{2, 20}, {2, 20}, {2, 20}});
    Timeline();
    // The clips sit at 0-10 s, 20-30 s and 40-50 s inside a 66 s slideshow.
    _AUDIO_SOURCE* a = AddClip(0, 10);
    _AUDIO_SOURCE* b = AddClip(20, 10);
    _AUDIO_SOURCE* c = AddClip(40, 10);
    CTLMusicTrack& music = *m_pTimeline->GetMusicTrack();
    // This handler fails the test if any question is asked. B moved to 10 s lands just where A
    // ends, so nothing needs truncating.
    timeline::SetQuestionHandler([](QWidget*, const std::string&) {
        ADD_FAILURE() << "no clip plays at 10 s";
        return false;
    });
    EXPECT_TRUE(music.InsertClipAt(static_cast<CTLMusicItem*>(music.GetItem(1)), 10000));
    timeline::SetQuestionHandler({});
    // B moves 10 s earlier, and C follows by the same 10 s, from 40 s to 30 s, keeping its 10 s
    // gap behind B.
    EXPECT_EQ(a->dwOffsetInTrack, 0u);
    EXPECT_EQ(b->dwOffsetInTrack, 10000u);
    EXPECT_EQ(c->dwOffsetInTrack, 30000u);
}

TEST_F(TimelineTest, DroppingOntoAPlayingClipTruncatesItOnlyWhenTheUserAgrees)
{
    MakeAlbum({{2, 20}, {2, 20}, {2, 20}});
    Timeline();
    for (const bool bAgree : {false, true}) {
        SCOPED_TRACE(bAgree ? "agreed" : "declined");
        m_sources.clear();
        m_pTimeline->GetMusicTrack()->RemoveAllItems();
        // A plays 0-20 s, B 20-30 s and C 30-35 s. Each pass clears the sources and the track
        // first, so both passes start from these clips.
        _AUDIO_SOURCE* a = AddClip(0, 20);
        _AUDIO_SOURCE* b = AddClip(20, 10);
        _AUDIO_SOURCE* c = AddClip(30, 5);
        std::string strAsked;
        timeline::SetQuestionHandler([&](QWidget*, const std::string& strText) {
            strAsked = strText;
            return bAgree;
        });
        CTLMusicTrack& music = *m_pTimeline->GetMusicTrack();
        // C dropped at 5 s, inside A.
        const bool bMoved = music.InsertClipAt(static_cast<CTLMusicItem*>(music.GetItem(2)), 5000);
        timeline::SetQuestionHandler({});
        EXPECT_EQ(strAsked, "Truncate the current audio clip?");
        EXPECT_EQ(bMoved, bAgree);
        if (!bAgree) {
            // Declining leaves both the clip under the drop and the dragged clip unchanged.
            EXPECT_EQ(a->dwEnd, 20000u);
            EXPECT_EQ(c->dwOffsetInTrack, 30000u);
            continue;
        }
        // Agreeing cuts A at the drop point and places C there, so C now ends at 10 s.
        EXPECT_EQ(a->dwEnd, 5000u);
        EXPECT_EQ(c->dwOffsetInTrack, 5000u);
        // Moving earlier: clips from C's new end (10 s) on are packed behind it.
        EXPECT_EQ(b->dwOffsetInTrack, 10000u);
        std::list<_AUDIO_SOURCE*> order;
        music.GetClipSources(order);
        // The track's clip order follows the new start times, with C between A and B.
        EXPECT_EQ(order, (std::list<_AUDIO_SOURCE*>{a, c, b}));
    }
}

TEST_F(TimelineTest, MoveClipStartStaysWithinTheSlideshow)
{
    MakeAlbum({{2, 5}, {2, 5}});
    Timeline();
    // The slideshow lasts 14 s. A plays 0-4 s and B plays 13-14 s.
    _AUDIO_SOURCE* a = AddClip(0, 4);
    _AUDIO_SOURCE* b = AddClip(13, 1);
    CTLMusicTrack& music = *m_pTimeline->GetMusicTrack();
    // Re-inserted at 0: the clips from its end on are packed behind it.
    music.MoveClipStart(a, -1);
    EXPECT_EQ(a->dwOffsetInTrack, 0u);
    EXPECT_EQ(b->dwOffsetInTrack, 4000u);
    // The expected starts match a shift in seconds: 0 - 1 is held at 0, then 4 + 5 = 9, then 9 +
    // 10 = 19 is held at the slideshow's 14 s end.
    music.MoveClipStart(b, 5);
    EXPECT_EQ(b->dwOffsetInTrack, 9000u);
    music.MoveClipStart(b, 10);
    EXPECT_EQ(b->dwOffsetInTrack, 14000u);
}

TEST_F(TimelineTest, LoopAreaIsTintedAfterTheLastClip)
{
    MakeAlbum({{2, 5}, {2, 5}, {2, 5}});
    Timeline();
    AddClip(0, 7); // ends at x 160
    const QPoint inLoop(300, CTLMusicTrack::kTop + 12);
    const QPoint underClip(100, CTLMusicTrack::kTop + 12);
    const QColor tint(0xF7, 0xD8, 0x79);
    QImage shot = m_pTimeline->grab().toImage();
    EXPECT_EQ(shot.pixelColor(inLoop), tint);
    EXPECT_NE(shot.pixelColor(underClip), tint);
    // After kMsgSetLoop is sent with zeros, the same point past the clip is drawn without the
    // tint.
    ui::SendMessage(m_pTimeline.get(), timeline::kMsgSetLoop, 0, 0);
    shot = m_pTimeline->grab().toImage();
    EXPECT_NE(shot.pixelColor(inLoop), tint);
}

TEST_F(TimelineTest, ClickingAClipSelectsItAndTellsThePage)
{
    MakeAlbum({{2, 5}, {2, 5}});
    RecordingPage page;
    Timeline();
    m_pTimeline->SetNotifyWindow(&page);
    AddClip(0, 3);
    AddClip(3, 3);
    CTLMusicTrack& music = *m_pTimeline->GetMusicTrack();
    music.LayoutClips();
    // Selecting by the page's message posts nothing back; selecting with the mouse does.
    ui::SendMessage(m_pTimeline.get(), timeline::kMsgSelectMusic, 1, 0);
    EXPECT_TRUE(music.GetItem(1)->m_bSelected);
    // Notifications to the page are posted, so each check of its messages follows processEvents.
    QApplication::processEvents();
    EXPECT_TRUE(page.m_messages.empty());
    EXPECT_EQ(music.SelectItem(music.GetItem(0)), 0);
    EXPECT_TRUE(music.GetItem(0)->m_bSelected);
    EXPECT_FALSE(music.GetItem(1)->m_bSelected);
    QApplication::processEvents();
    ASSERT_EQ(page.m_messages.size(), 1u);
    EXPECT_EQ(page.m_messages[0].nMessage, timeline::kMsgSelectMusic);
    // The notification carries the selected clip's index in wParam and 1 in lParam.
    EXPECT_EQ(page.m_messages[0].wParam, 0u);
    EXPECT_EQ(page.m_messages[0].lParam, 1);
}

TEST_F(TimelineTest, ClickingAPhotoThumbnailSelectsItWithoutOpeningADialog)
{
    MakeAlbum({{2, 5}, {2, 5}});
    CTimelineCtrl& timeline = Timeline();
    // The second photo item spans x 220 to 320; its thumbnail is above the zones (y 76 on).
    const QPointF point(250, 40);
    QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent press(QEvent::MouseButtonPress, point, point, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A dialog opened by the click would be closed here, and noticed.
    bool bDialog = false;
    // A modal dialog opened by the press would run its own event loop inside sendEvent. This
    // zero-delay timer would fire there and close it instead of blocking the test.
    QTimer::singleShot(0, [&bDialog] {
        if (QWidget* pModal = QApplication::activeModalWidget()) {
            bDialog = true;
            pModal->close();
        }
    });
    QApplication::sendEvent(&timeline, &move);
    QApplication::sendEvent(&timeline, &press);
    QApplication::processEvents();
    EXPECT_FALSE(bDialog);
    // x 250 lies in the second photo item, item 3, so Photo(1) becomes active.
    EXPECT_EQ(m_pAlbum->Get_pActiveDVDImage(), Photo(1));
    EXPECT_EQ(timeline.GetVideoTrack()->GetSelectedItem(), timeline.GetVideoTrack()->GetItem(3));
    // The mouse over the duration number marks that zone for the next click.
    const QPointF zone(220 + 15, 80);
    QMouseEvent overZone(QEvent::MouseMove, zone, zone, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&timeline, &overZone);
    auto* pPhoto = static_cast<CTLPhotoItem*>(timeline.GetVideoTrack()->GetItem(3));
    // x 235, y 80 is 15 pixels into that photo item, inside the duration zone and outside the
    // sound zone.
    EXPECT_TRUE(pPhoto->m_bInDurationZone);
    EXPECT_FALSE(pPhoto->m_bInSoundZone);
}
