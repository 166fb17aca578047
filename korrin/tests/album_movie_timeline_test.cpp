/*
 * Checks how a movie album fills a timeline project and how a project totals its video albums.
 * Clips come from MakeClip with their segments set by hand, so no media file is read. Music is
 * real WAV files written to a shared scratch folder, so their lengths can be probed. Each fixture
 * test fills m_timeline from m_album, which belongs to m_project. It then reads back the video and
 * audio sources the timeline holds, converted from reference-time units to milliseconds. The
 * project tests build their own CDVDProject and albums.
 */
#include "korrin/album_movie.h"
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "korrin/durations.h"
#include "korrin/timeline_project.h"
#include "korrin/win_types.h"

#include "draw/dc.h"
#include "draw/surface.h"

#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testsupport::SharedScratchFolder;
using testsupport::WriteWav;

// Timeline positions are in REFERENCE_TIME units. Dividing by kMs gives milliseconds, so a source
// starting at 100 * kMs starts at 100 ms.
constexpr REFERENCE_TIME kMs = kUnitsPerMs;

// A clip of one segment, made without probing.
_DV_LIST_ITEM_DATA* MakeClip(uint32_t dwMediaStart, uint32_t dwMediaEnd, int bDV = 0)
{
    // The segment list is filled by hand. The last two numbers of each segment are the media start
    // and end in ms, so MakeClip(100, 600) yields a 500 ms clip whose source starts at 100 ms.
    _DV_LIST_ITEM_DATA* pClip = CDVDAlbumMovie::AllocVideoItemData();
    pClip->strFile = "clip.dv";
    pClip->bDVVideo = bDV;
    pClip->dwTransDuration = 0;
    pClip->segments.push_back({0, 1000, dwMediaStart, dwMediaEnd});
    return pClip;
}

std::string Music(const char* name, uint32_t dwMs)
{
    const fs::path dir = SharedScratchFolder() / "album-timeline";
    fs::create_directories(dir);
    // At 8000 samples a second, dwMs * 8 samples last exactly dwMs ms; 2000 ms is 16000 samples.
    return WriteWav(dir / name, 8000, dwMs * 8, [](uint32_t i) { return int16_t(i % 100); }).string();
}

// m_album takes a pointer to m_project, so m_project is declared first and is constructed before
// it.
class AlbumTimelineTest : public ::testing::Test {
protected:
    void AddMusic(const std::string& strFile)
    {
        _AUDIO_ITEM_DATA* pAudio = CDVDAlbumMovie::AllocAudioItemData();
        pAudio->strFile = strFile;
        m_album.AddAudioItemData(pAudio, false);
    }
    // Where each music source lies on the timeline, in ms.
    std::vector<std::pair<uint32_t, uint32_t>> MusicSpans() const
    {
        std::vector<std::pair<uint32_t, uint32_t>> spans;
        // Sources named clip.dv are skipped, leaving only the music added with AddMusic.
        for (const _MEDIA_SOURCE_STRUCT& source : m_timeline.GetAudioSources())
            if (source.strFile != "clip.dv") // the clips' own sound
                spans.emplace_back(uint32_t(source.tStart / kMs), uint32_t(source.tStop / kMs));
        return spans;
    }

    CDVDProject m_project;
    CDVDAlbumMovie m_album{&m_project};
    CTimelineProject m_timeline;
};

TEST_F(AlbumTimelineTest, EverySegmentGoesOnInOrderAndDVClipsMakeTheAlbumInterlaced)
{
    EXPECT_EQ(m_album.AddStaffToTimeline(m_timeline, 1, 1), 0); // no clips
    _DV_LIST_ITEM_DATA* pFirst = MakeClip(0, 2000);
    pFirst->segments.push_back({0, 1000, 5000, 6000});
    m_album.AddVideoItemData(pFirst, false);
    m_album.AddVideoItemData(MakeClip(100, 600, 1), false);
    // Clearing the flag first shows that the fill itself sets it, from the second clip, which is
    // marked DV.
    m_album.Set_bInterlaced(0);
    EXPECT_EQ(m_album.AddStaffToTimeline(m_timeline, 1, 1), 1);
    EXPECT_EQ(m_album.Get_bInterlaced(), 1);
    // There is one video source per segment. The first clip gives 2000 + 1000 ms and the second
    // gives 500 ms, so the timeline ends at 3500 ms. The last source starts at the second clip's
    // media start of 100 ms.
    ASSERT_EQ(m_timeline.GetVideoSources().size(), 3u);
    EXPECT_EQ(m_timeline.GetVideoSources().back().mStart, 100 * kMs);
    uint32_t dwEnd = 0;
    m_timeline.GetCurrentTimelinePosition(dwEnd);
    EXPECT_EQ(dwEnd, 3500u);
    // Filling again, before any build, starts afresh.
    m_album.AddStaffToTimeline(m_timeline, 1, 0);
    // The counts are three, not six, because the earlier fill is replaced. With no music, the
    // three audio sources are the clips' own sound, one per segment.
    EXPECT_EQ(m_timeline.GetVideoSources().size(), 3u);
    EXPECT_EQ(m_timeline.GetAudioSources().size(), 3u);
}

TEST_F(AlbumTimelineTest, MusicFollowsItselfLoopsWhenAskedAndStopsAtTheVideosEnd)
{
    m_album.AddVideoItemData(MakeClip(0, 5000), false);
    AddMusic(Music("two.wav", 2000));
    AddMusic(Music("one.wav", 1000));
    using Spans = std::vector<std::pair<uint32_t, uint32_t>>;
    m_album.AddStaffToTimeline(m_timeline, 1, 0);
    // With the first flag set, two.wav, one.wav and two.wav again fill 0 to 5000 ms. The third
    // pass ends exactly at the video's 5000 ms end.
    EXPECT_EQ(MusicSpans(), (Spans{{0, 2000}, {2000, 3000}, {3000, 5000}}));
    m_album.AddStaffToTimeline(m_timeline, 0, 0);
    // With the flag cleared, the list plays once and the music ends at 3000 ms, short of the
    // video's 5000 ms.
    EXPECT_EQ(MusicSpans(), (Spans{{0, 2000}, {2000, 3000}}));
}

TEST_F(AlbumTimelineTest, FillingEndsWhenNoFileOfALoopingListCanBeProbed)
{
    m_album.AddVideoItemData(MakeClip(0, 5000), false);
    AddMusic("/nowhere/one.mp3");
    AddMusic("/nowhere/two.mp3");
    // Neither file can be probed, so each pass of the loop would gain no time. The fill still
    // returns 1 and adds no music.
    EXPECT_EQ(m_album.AddStaffToTimeline(m_timeline, 1, 0), 1);
    EXPECT_TRUE(MusicSpans().empty());
    // An unreadable file among readable ones takes no time.
    AddMusic(Music("three.wav", 3000));
    m_album.AddStaffToTimeline(m_timeline, 1, 0);
    // The two unreadable files add nothing and three.wav plays from 0 to 3000 ms. It then repeats
    // and is cut at the video's 5000 ms end instead of running to 6000 ms.
    EXPECT_EQ(MusicSpans(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 3000}, {3000, 5000}}));
}

TEST_F(AlbumTimelineTest, TheThumbnailIsFittedIntoTheCellLessItsMargins)
{
    CDrawSurface surface(100, 100);
    CDrawDC dc(surface);
    EXPECT_EQ(m_album.DrawThumbnail(dc, {0, 0, 100, 100}, {2, 2}, 1), 0); // no clips
    _DV_LIST_ITEM_DATA* pClip = MakeClip(0, 1000);
    pClip->nThumbnailWidth = CDVDAlbumMovie::kThumbnailWidth;
    pClip->nThumbnailHeight = CDVDAlbumMovie::kThumbnailHeight;
    // Three bytes per pixel, all 0xC0, so every drawn pixel reads back as 0xC0C0C0.
    pClip->thumbnailBits.assign(size_t{240} * 180 * 3, 0xC0);
    m_album.AddVideoItemData(pClip, false);
    ASSERT_EQ(m_album.DrawThumbnail(dc, {0, 0, 100, 100}, {2, 2}, 1), 1);
    // 240 x 180 into 96 x 96: 96 x 72, rows 14 to 85.
    const struct {
        int x, y;
        COLORREF clr;
    } pixels[] = {{50, 50, 0xC0C0C0}, {3, 15, 0xC0C0C0}, {50, 12, 0}, {50, 87, 0}, {1, 50, 0}};
    for (const auto& p : pixels)
        EXPECT_EQ(surface.GetPixel(p.x, p.y), p.clr) << p.x << "," << p.y;
}

TEST(ProjectTotalFrames, VideoAlbumsCountTheirLengthRoundedToWholeSeconds)
{
    const struct {
        uint32_t dwMs;
        int64_t nFrames;
    } cases[] = {{1499, 30}, {1500, 60}, {0, 0}};
    for (const auto& c : cases) {
        CDVDProject project;
        project.Set_bPAL(0);
        CDVDAlbumMovie* pAlbum = project.AllocMovieAlbum();
        project.AddAlbum(pAlbum);
        pAlbum->AddVideoItemData(MakeClip(0, c.dwMs), false);
        EXPECT_EQ(project.GetTotalFrames(), c.nFrames) << c.dwMs;
        // The project holds only a movie album, so the image-album count stays 0.
        EXPECT_EQ(project.GetImageAlbumTotalFrames(), 0);
        CTimelineProject timeline;
        EXPECT_EQ(CDVDProject::AddStaffToTimeline(&timeline, pAlbum), 1);
        // The static fill returns 0 when it is given no timeline.
        EXPECT_EQ(CDVDProject::AddStaffToTimeline(nullptr, pAlbum), 0);
    }
}

TEST(ProjectVideoTotals, CountTheClipsAndLengthsOfEveryVideoAlbumOnly)
{
    CDVDProject project;
    EXPECT_EQ(project.GetTotalVidepClips(), 0);
    EXPECT_EQ(project.GetTotalVideoDuration(), 0);
    // The image album adds to neither the clip count nor the length.
    project.AddAlbum(project.AllocImageAlbum());
    CDVDAlbumMovie* pFirst = project.AllocMovieAlbum();
    project.AddAlbum(pFirst);
    _DV_LIST_ITEM_DATA* pCut = MakeClip(0, 2000);
    pCut->segments.push_back({0, 1000, 5000, 6500}); // a clip in two pieces counts once, both lengths
    pFirst->AddVideoItemData(pCut, false);
    pFirst->AddVideoItemData(MakeClip(100, 600), false);
    CDVDAlbumMovie* pSecond = project.AllocMovieAlbum();
    project.AddAlbum(pSecond);
    pSecond->AddVideoItemData(MakeClip(0, 2'000'000'000u), false);
    CDVDAlbumMovie* pThird = project.AllocMovieAlbum();
    project.AddAlbum(pThird);
    pThird->AddVideoItemData(MakeClip(0, 2'000'000'000u), false);
    CDVDAlbumMovie* pFourth = project.AllocMovieAlbum();
    project.AddAlbum(pFourth);
    pFourth->AddVideoItemData(MakeClip(0, 2'000'000'000u), false);
    pFourth->AddVideoItemData(MakeClip(0, 1'000'000'000u), false); // the album passes the bound of a duration
    // The first album has two clips, the second and third one each, and the fourth two, making
    // six. In the length, the fourth album counts as kMaxDurationMs rather than its 3,000,000,000
    // ms.
    EXPECT_EQ(project.GetTotalVidepClips(), 6);
    // Long albums together pass what 32 bits hold.
    EXPECT_EQ(project.GetTotalVideoDuration(), 2000 + 1500 + 500 + 4'000'000'000LL + kMaxDurationMs);
}

} // namespace
