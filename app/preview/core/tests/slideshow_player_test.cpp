// The slideshow preview player driven by a fake clock and ticker: the slides run to the end, late
// ticks skip frames, a stop ends every worker, and the finish messages reach the parent.
#include "player_fakes.h"
#include "previewcore/preview_messages.h"
#include "previewcore/slideshow_player.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "shellcore/transition_catalogue.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

namespace {

class SlideshowPlayerTest : public ::testing::Test {
protected:
    SlideshowPlayerTest() { LoadBuiltinTransitions(); }

    // Photos of 1 s transition and 1 s display each: 40 frames a slide.
    CDVDAlbumImage* MakeAlbum(int nPhotos)
    {
        CDVDAlbumImage* pAlbum = m_project.AllocImageAlbum();
        m_project.AddAlbum(pAlbum);
        for (int i = 0; i < nPhotos; ++i) {
            auto* pPhoto = new CDVDImage(pAlbum);
            pPhoto->Put_nOneDuration(1);
            pPhoto->Put_nTwoDuration(1);
            pAlbum->AddDVDImage(pPhoto);
        }
        return pAlbum;
    }

    std::unique_ptr<CSlideshowPlayer> MakePlayer(PreviewPump pump = {})
    {
        CSlideshowPlayer::Ports ports;
        ports.pClock = &clock;
        ports.pTicker = &ticker;
        ports.pSink = &sink;
        ports.pAudio = &audio;
        ports.fnPostParent = parent.Poster();
        ports.fnPostSelf = self.Poster();
        ports.fnPump = std::move(pump);
        ports.fnMakeSource = [this](CDVDAlbumImage& album) {
            auto pSlides = std::make_unique<SolidSlides>(album.Get_nSlideCount());
            pSlides->nHeldIndex = m_nHeldSlide;
            m_pSlides = pSlides.get();
            return pSlides;
        };
        return std::make_unique<CSlideshowPlayer>(std::move(ports));
    }

    static std::vector<Posted> Only(const std::vector<Posted>& messages, UINT nMessage)
    {
        std::vector<Posted> result;
        for (const Posted& m : messages)
            if (m.nMessage == nMessage)
                result.push_back(m);
        return result;
    }

    CDVDProject m_project;
    FakeClock clock;
    FakeTicker ticker{clock};
    CountingSink sink;
    FakeAudio audio;
    Mailbox parent, self;
    SolidSlides* m_pSlides = nullptr;
    int m_nHeldSlide = -1; // a photo whose decoding waits for the test
};

TEST_F(SlideshowPlayerTest, PlaysEverySlideToTheEndAndReportsTheFinish)
{
    CDVDAlbumImage* pAlbum = MakeAlbum(3);
    // The first tick waits until the test has seen the preview running; every tick waits for the loader
    // to keep pace, so that no slide is found missing and played again.
    CEvent seen;
    std::unique_ptr<CSlideshowPlayer> pPlayer;
    ticker.beforeTick = [&] {
        seen.Wait();
        pPlayer->WaitForLoader();
    };
    pPlayer = MakePlayer();
    pPlayer->SetFromStart(true);
    ASSERT_EQ(pPlayer->PlayAlbum(pAlbum, 63, 48), 1);
    EXPECT_TRUE(pPlayer->IsPreviewRunning());
    seen.Set();
    const_cast<CEvent&>(pPlayer->RenderDoneEvent()).Wait();
    EXPECT_EQ(pPlayer->GetRenderResult(), 0);

    const std::vector<Posted> positions = Only(parent.Take(), WM_PREVIEW_POSITION);
    ASSERT_FALSE(positions.empty());
    for (size_t k = 1; k < positions.size(); ++k)
        EXPECT_GE(positions[k].wParam, positions[k - 1].wParam) << k;
    EXPECT_EQ(positions.back().lParam, 120);
    EXPECT_GE(positions.back().wParam, 117u);
    EXPECT_EQ(sink.nWidth, 64); // rounded to whole words
    EXPECT_EQ(sink.nHeight, 48);
    EXPECT_GE(sink.nFrames, 115);
    EXPECT_EQ(pPlayer->GetLastSlideIndex(), 2);
    // The run drew through a view of the frame's size, released at its end.
    EXPECT_EQ(sink.nOpened, 1);
    EXPECT_EQ(sink.nReleased, 1);
    EXPECT_EQ(sink.viewSize, std::pair(64, 48));
    EXPECT_EQ(sink.nFramesWithoutView, 0);

    // With the music over too, the waiter tells the player itself, which tells the parent.
    self.WaitFor(WM_PREVIEW_SLIDES_DONE);
    pPlayer->OnSlidesDone();
    const std::vector<Posted> finished = Only(parent.Take(), WM_PREVIEW_COMMAND);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].wParam, kPreviewFinishedAll);
}

TEST_F(SlideshowPlayerTest, ATickLateBy230MsSkipsSixFrames)
{
    CDVDAlbumImage* pAlbum = MakeAlbum(2);
    ticker.beforeTick = [this] { m_pSlides->WaitDecoded(2); };
    ticker.delays[10] = 50 + 230;
    auto pPlayer = MakePlayer();
    pPlayer->SetFromStart(true);
    pPlayer->PlayAlbum(pAlbum, 64, 48);
    const_cast<CEvent&>(pPlayer->RenderDoneEvent()).Wait();
    const std::vector<Posted> positions = Only(parent.Take(), WM_PREVIEW_POSITION);
    ASSERT_GT(positions.size(), 12u);
    // The first tick comes one period after the start and skips a frame; then one frame a tick.
    EXPECT_EQ(positions[0].wParam, 2u);
    for (size_t k = 1; k < 10; ++k)
        EXPECT_EQ(positions[k].wParam, positions[k - 1].wParam + 1) << k;
    EXPECT_EQ(positions[10].wParam, positions[9].wParam + 6);
    EXPECT_EQ(positions[11].wParam, positions[10].wParam + 1);
}

// Slide 1 is not decoded when slide 0 ends at frame 40: slide 0 plays again from its transition, one
// frame a tick, instead of jumping back past its end at every tick (which showed only its first frame).
TEST_F(SlideshowPlayerTest, ALoaderBehindReplaysTheSlideFrameByFrame)
{
    CDVDAlbumImage* pAlbum = MakeAlbum(2);
    ticker.nHoldAt = 50;
    m_nHeldSlide = 1;
    auto pPlayer = MakePlayer();
    pPlayer->SetFromStart(true);
    pPlayer->PlayAlbum(pAlbum, 64, 48);
    ticker.reached.Wait();
    const std::vector<Posted> positions = Only(parent.Take(), WM_PREVIEW_POSITION);
    m_pSlides->release.Set();
    ASSERT_EQ(positions.size(), 50u);
    EXPECT_EQ(positions[38].wParam, 40u); // slide 0's end
    EXPECT_EQ(positions[39].wParam, 0u);  // no slide 1: slide 0 again
    EXPECT_EQ(positions[40].wParam, 2u);
    for (size_t k = 41; k < positions.size(); ++k)
        EXPECT_EQ(positions[k].wParam, positions[k - 1].wParam + 1) << k;
}

TEST_F(SlideshowPlayerTest, StopEndsEveryWorkerWithoutAFinish)
{
    CDVDAlbumImage* pAlbum = MakeAlbum(5);
    audio.bShort = false;
    // The music ends only after Stop has pumped once, so that Stop is seen waiting for a worker.
    CEvent pumped;
    audio.pHold = &pumped;
    ticker.nHoldAt = 30;
    int nRefused = 0;
    std::unique_ptr<CSlideshowPlayer> pPlayer;
    // A play that arrives while Stop waits is refused.
    pPlayer = MakePlayer([&] {
        nRefused += pPlayer->PlayAlbum(pAlbum, 64, 48) == 0;
        pumped.Set();
    });
    pPlayer->SetFromStart(true);
    pPlayer->PlayAlbum(pAlbum, 64, 48);
    ticker.reached.Wait();
    parent.Take();
    pPlayer->Stop();
    EXPECT_FALSE(pPlayer->IsPreviewRunning());
    EXPECT_EQ(pPlayer->GetRenderResult(), 1);
    EXPECT_EQ(sink.nReleased, sink.nOpened) << "a stopped run releases its view too";
    EXPECT_GT(nRefused, 0);
    const std::vector<Posted> after = parent.Take();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().nMessage, WM_PREVIEW_POSITION);
    EXPECT_EQ(after.back().wParam, 0u);
    EXPECT_EQ(after.back().lParam, 100);
    EXPECT_TRUE(Only(self.Take(), WM_PREVIEW_SLIDES_DONE).empty());
}

TEST_F(SlideshowPlayerTest, StoppingAnIdlePlayerRunsNoEvents)
{
    // Pages stop their preview as they are shown; a pump there would run other windows' events
    // (deferred deletions among them) in the middle of the show.
    int nPumped = 0;
    auto pPlayer = MakePlayer([&] { ++nPumped; });
    pPlayer->Stop();
    EXPECT_EQ(nPumped, 0);
    EXPECT_FALSE(pPlayer->IsPreviewRunning());
}

TEST_F(SlideshowPlayerTest, StartsAtTheActivePhotoWithItsMusicPosition)
{
    CDVDAlbumImage* pAlbum = MakeAlbum(5);
    pAlbum->Set_pActiveDVDImage(pAlbum->GetDVDImageArray()[2]);
    ticker.nHoldAt = 0;
    auto pPlayer = MakePlayer();
    pPlayer->SetFromStart(false);
    pPlayer->PlayAlbum(pAlbum, 64, 48);
    ticker.reached.Wait();
    EXPECT_EQ(m_pSlides->Decoded().front(), 2);
    // The music starts where the photo's transition starts (two slides of 2 s), after the title.
    EXPECT_EQ(audio.nStartMs, static_cast<uint32_t>(4 + pAlbum->Get_nTitleDuration()) * 1000);
    EXPECT_EQ(pPlayer->GetLastSlideIndex(), 2);
    pPlayer->Stop();
}

TEST_F(SlideshowPlayerTest, AnAlbumWithoutSlidesFinishesAtOnce)
{
    CDVDAlbumImage* pAlbum = MakeAlbum(0);
    pAlbum->Set_dwTransDurationType(1); // the music does not loop
    auto pPlayer = MakePlayer();
    ASSERT_EQ(pPlayer->PlayAlbum(pAlbum, 64, 48), 1);
    const std::vector<Posted> own = self.Take();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].nMessage, WM_PREVIEW_SLIDES_DONE);
    EXPECT_EQ(own[1].nMessage, 0xA30u);
    pPlayer->OnSlidesDone();
    pPlayer->OnAudioDone();
    const std::vector<Posted> finished = parent.Take();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0].wParam, kPreviewFinishedAll);
    EXPECT_EQ(finished[1].wParam, kPreviewFinishedMusic);
}

TEST_F(SlideshowPlayerTest, PlayAlbumAtHandsAVideoAlbumToTheParent)
{
    MakeAlbum(1);
    m_project.AddAlbum(m_project.AllocMovieAlbum());
    auto pPlayer = MakePlayer();
    EXPECT_EQ(pPlayer->PlayAlbumAt(m_project, 2, 64, 48), 0);
    EXPECT_TRUE(parent.Take().empty());
    pPlayer->PlayAlbumAt(m_project, 1, 64, 48);
    const std::vector<Posted> messages = parent.Take();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].nMessage, WM_PREVIEW_PLAY_REQUESTED);
    EXPECT_EQ(messages[1].nMessage, WM_PREVIEW_POSITION);
    EXPECT_EQ(messages[2].nMessage, WM_PREVIEW_PLAY_VIDEO_ALBUM);
    EXPECT_EQ(messages[2].wParam, 1u);
    EXPECT_FALSE(pPlayer->IsPreviewRunning());
}

// A title before the slides shows its frames upright: a movie red above and blue below reaches the
// view with red at the top.
TEST_F(SlideshowPlayerTest, TheTitleShowsItsFramesTheRightWayUp)
{
    const testsupport::ScratchFolder folder;
    CDVDAlbumImage* pAlbum = MakeAlbum(1);
    static _ALBUM_THEME theme; // outlives the project's albums
    theme.strName = "test";    // titles are drawn in a theme
    pAlbum->SetAlbumTheme(&theme);
    _ALBUM_THEME_TEXT& title = pAlbum->GetThemeTitle();
    title.bEnabled = 1;
    title.nDuration = 1;
    title.strEffectFile =
        folder
            .Write("title.xml", "<movie fps=\"20\" duration=\"1\">"
                                "<rect x=\"0\" y=\"0\" width=\"768\" height=\"288\" color=\"#FF0000\"/>"
                                "<rect x=\"0\" y=\"288\" width=\"768\" height=\"288\" color=\"#0000FF\"/></movie>")
            .string();
    ASSERT_TRUE(pAlbum->GetAlbumEffect().HasTitleEffect());

    CxImage first;
    sink.fnFirstFrame = [&](const CxImage& frame) { first.Copy(frame); };
    auto pPlayer = MakePlayer();
    pPlayer->SetFromStart(true);
    ASSERT_EQ(pPlayer->PlayAlbum(pAlbum, 64, 48), 1);
    const_cast<CEvent&>(pPlayer->RenderDoneEvent()).Wait();
    ASSERT_EQ(first.GetWidth(), 64u);
    ASSERT_EQ(first.GetHeight(), 48u);
    const RGBQUAD top = first.GetPixelColor(32, 4);
    const RGBQUAD bottom = first.GetPixelColor(32, 44);
    EXPECT_GT(top.rgbRed, 200);
    EXPECT_LT(top.rgbBlue, 50);
    EXPECT_GT(bottom.rgbBlue, 200);
    EXPECT_LT(bottom.rgbRed, 50);
}

} // namespace
