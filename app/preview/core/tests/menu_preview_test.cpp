// The preview player in menu mode over a small disc menu: a page plays once when its music is over
// at once and over and over while it plays, what follows its end is the project's choice, the remote control's activation
// plays an album or turns the page, and a point of the preview finds the menu object under it.
#include "player_fakes.h"
#include "previewcore/menu_highlight.h"
#include "previewcore/menu_hit_test.h"
#include "previewcore/preview_messages.h"
#include "previewcore/slideshow_player.h"

#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"
#include "orbelle/menu_button.h"
#include "orbelle/menu_object.h"
#include "orbelle/menu_thumbnail.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

namespace {

class MenuPreviewTest : public ::testing::Test {
protected:
    // nAlbums photo albums, with a video album at nVideoAt (-1: none), on a template of six a page.
    void LayOut(int nAlbums, int nVideoAt = -1)
    {
        for (int i = 0; i < nAlbums; ++i) {
            if (i == nVideoAt)
                m_project.AddAlbum(m_project.AllocMovieAlbum());
            else
                menutest::AddAlbums(m_project, 1);
        }
        // The shortest fixed menu: 10 seconds, 200 preview frames a pass.
        m_project.GetOptionsData()->optDiskMenuData.bFixedDuration = 1;
        m_project.GetOptionsData()->optDiskMenuData.dwDVDMenuDuration = 10;
        const auto xml = menutest::WriteTemplate(m_scratch.Path() / "menu");
        m_menu.SetProject(&m_project);
        m_menu.SetBasePath(xml.parent_path().string());
        m_menu.ChangeTemplate(xml.string());
        ASSERT_TRUE(m_menu.IsParsed());
    }

    // pSink: where the frames go instead of the counting sink.
    std::unique_ptr<CSlideshowPlayer> MakePlayer(IPreviewFrameSink* pSink = nullptr)
    {
        CSlideshowPlayer::Ports ports;
        ports.pClock = &clock;
        ports.pTicker = &ticker;
        ports.pSink = pSink ? pSink : &sink;
        ports.pAudio = &audio;
        ports.fnPostParent = parent.Poster();
        ports.fnPostSelf = self.Poster();
        ports.pMenu = &m_menu;
        ports.fnMakeSource = [](CDVDAlbumImage& album) {
            return std::make_unique<SolidSlides>(album.Get_nSlideCount());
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

    int PassFrames() { return MenuPassFrames(m_menu.GetTotalFrame(), m_project.Get_nFramesPerSecond()); }

    testsupport::ScratchFolder m_scratch;
    CDVDProject m_project;
    CDVDMenu m_menu;
    FakeClock clock;
    FakeTicker ticker{clock};
    CountingSink sink;
    FakeAudio audio;
    Mailbox parent, self;
};

TEST_F(MenuPreviewTest, WhenTheMusicIsOverAtOnceThePagePlaysOnceAndReportsItsEnd)
{
    LayOut(3);
    auto pPlayer = MakePlayer();
    pPlayer->PlayMenu();
    self.WaitFor(WM_PREVIEW_MENU_DONE);
    pPlayer->Stop(); // joins the finished workers

    EXPECT_EQ(sink.nFrames, 200);
    EXPECT_EQ(PassFrames(), 200);
    EXPECT_EQ(sink.nWidth, CDVDMenu::kFrameWidth);
    EXPECT_EQ(sink.nHeight, CDVDMenu::kFrameHeight);
    // The template's own music, which laying out the page put into the project.
    ASSERT_EQ(audio.playedFiles.size(), 1u);
    EXPECT_EQ(audio.playedFiles, m_project.GetOrbelleBackgroundMusic());
    EXPECT_TRUE(pPlayer->IsMenuShown());
    EXPECT_FALSE(pPlayer->IsMenuPlaying());
}

TEST_F(MenuPreviewTest, WhileTheMusicPlaysThePageRepeatsAndAStopEndsItSilently)
{
    LayOut(3);
    m_project.GetOrbelleBackgroundMusic() = {"/music/a.mp3", "/music/b.mp3"};
    audio.bShort = false;
    ticker.nHoldAt = PassFrames() + 3; // three frames into the second pass
    auto pPlayer = MakePlayer();
    pPlayer->PlayMenu();
    ticker.reached.Wait();
    EXPECT_TRUE(pPlayer->IsMenuPlaying());
    EXPECT_TRUE(pPlayer->IsPreviewRunning());
    pPlayer->Stop();

    EXPECT_FALSE(pPlayer->IsMenuPlaying());
    EXPECT_EQ(sink.nFrames, PassFrames() + 3);
    EXPECT_EQ(audio.playedFiles, m_project.GetOrbelleBackgroundMusic());
    EXPECT_TRUE(Only(self.Take(), WM_PREVIEW_MENU_DONE).empty());
    // The play time counts every frame drawn, on through the second pass, then the stop resets it.
    const std::vector<Posted> positions = Only(parent.Take(), WM_PREVIEW_POSITION);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back().wParam, 0u);
    EXPECT_EQ(positions.back().lParam, 100);
    std::vector<WPARAM> played;
    for (size_t i = 0; i + 1 < positions.size(); ++i) {
        if (positions[i].wParam != 0)
            played.push_back(positions[i].wParam);
        EXPECT_TRUE(positions[i].wParam == 0 || positions[i].lParam == PassFrames()) << i;
    }
    ASSERT_EQ(played.size(), size_t(PassFrames() + 3));
    for (size_t i = 0; i < played.size(); ++i)
        EXPECT_EQ(played[i], i + 1) << i;
}

TEST_F(MenuPreviewTest, MusicThatStopsJustAfterTheStartStillLeavesTheWholePageOnScreen)
{
    // Music with no sound device to play on: its player starts, then gives up on its own thread while
    // the page is being drawn.
    LayOut(3);
    audio.bShort = false;
    int nTicks = 0;
    ticker.beforeTick = [this, &nTicks] {
        if (++nTicks == 3)
            audio.pLastDone->Set();
    };
    auto pPlayer = MakePlayer();
    pPlayer->PlayMenu();
    self.WaitFor(WM_PREVIEW_MENU_DONE);
    pPlayer->Stop();
    audio.Join();
    EXPECT_EQ(sink.nFrames, PassFrames());
}

TEST_F(MenuPreviewTest, AfterTheMenuTheFirstAlbumOrTheMenuAgainAsTheProjectSays)
{
    LayOut(2, 0);
    for (const int bSlideshowAfter : {1, 0}) {
        SCOPED_TRACE(bSlideshowAfter);
        m_project.GetOptionsData()->optDiskMenuData.bPlaySlideshowAfterPlayingMenu = bSlideshowAfter;
        auto pPlayer = MakePlayer();
        pPlayer->PlayMenu();
        self.WaitFor(WM_PREVIEW_MENU_DONE);
        self.Take();
        parent.Take();
        pPlayer->OnMenuDone(m_project, 480, 360);
        if (bSlideshowAfter) {
            // Album 0 is a video album: the parent plays it.
            const std::vector<Posted> video = Only(parent.Take(), WM_PREVIEW_PLAY_VIDEO_ALBUM);
            ASSERT_EQ(video.size(), 1u);
            EXPECT_EQ(video[0].wParam, 0u);
            EXPECT_FALSE(pPlayer->IsMenuShown());
        } else {
            self.WaitFor(WM_PREVIEW_MENU_DONE); // the menu played again
            EXPECT_TRUE(Only(parent.Take(), WM_PREVIEW_PLAY_REQUESTED).empty());
            EXPECT_TRUE(pPlayer->IsMenuShown());
        }
        pPlayer->Stop();
        self.Take();
    }
}

TEST_F(MenuPreviewTest, ActivationPlaysTheHighlightedAlbumOrTurnsThePage)
{
    // Eight albums on pages of six; the seventh (index 6, first of page 1) is a video album.
    LayOut(8, 6);
    audio.bShort = false;
    auto pPlayer = MakePlayer();
    pPlayer->PlayMenu();
    // Page 0: six albums and a "next" button, which the highlight reaches right after the last album.
    for (int i = 0; i < 6; ++i)
        pPlayer->SelectNextMenuButton();
    EXPECT_EQ(pPlayer->GetMenuHighlight(), 7);
    pPlayer->ActivateMenuButton(m_project, 480, 360);
    EXPECT_EQ(m_menu.GetCurrentPage(), 1);
    EXPECT_EQ(pPlayer->GetMenuHighlight(), 0);
    EXPECT_TRUE(pPlayer->IsMenuPlaying());

    parent.Take();
    pPlayer->OnMenuEnter(m_project, 480, 360); // the menu plays: enter activates album 6
    const std::vector<Posted> video = Only(parent.Take(), WM_PREVIEW_PLAY_VIDEO_ALBUM);
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0].wParam, 6u);
    EXPECT_FALSE(pPlayer->IsMenuPlaying());

    // Not playing: enter tells the parent and plays the menu again.
    pPlayer->OnMenuEnter(m_project, 480, 360);
    EXPECT_EQ(Only(parent.Take(), WM_PREVIEW_MENU_RESTART).size(), 1u);
    EXPECT_TRUE(pPlayer->IsMenuPlaying());
    pPlayer->Stop();
}

// Whether each frame shows the highlight picture (the palette's red) over album buttons 0 and 1.
class HighlightProbe : public IPreviewFrameSink {
public:
    void OpenView(int, int) override {}
    void ReleaseView() override {}
    void ShowFrame(const CxImage& frame) override
    {
        const auto red = [&frame](int x, int y) {
            const RGBQUAD clr = frame.GetPixelColor(x, y);
            return clr.rgbRed > 200 && clr.rgbGreen < 60 && clr.rgbBlue < 60;
        };
        // The template puts the highlight pictures of buttons 0 and 1 (20 x 20) at (60, 262) and (280, 262).
        const std::lock_guard lock(m_mutex);
        frames.push_back({red(70, 272), red(290, 272)});
    }
    std::mutex m_mutex;
    std::vector<std::pair<bool, bool>> frames;
};

TEST_F(MenuPreviewTest, TheHighlightedButtonIsDrawnOverThePageAndFollowsTheHighlight)
{
    LayOut(3);
    HighlightProbe probe;
    auto pPlayer = MakePlayer(&probe);
    int nTick = 0;
    ticker.beforeTick = [&] {
        if (++nTick == 100)
            pPlayer->SetMenuHighlight(1);
    };
    pPlayer->PlayMenu();
    self.WaitFor(WM_PREVIEW_MENU_DONE);
    pPlayer->Stop();

    ASSERT_EQ(probe.frames.size(), 200u);
    EXPECT_EQ(probe.frames.front(), std::pair(true, false));
    EXPECT_EQ(probe.frames[98], std::pair(true, false));
    EXPECT_EQ(probe.frames[99], std::pair(false, true));
    EXPECT_EQ(probe.frames.back(), std::pair(false, true));
}

TEST_F(MenuPreviewTest, HidingThePageAsksTheParentToStop)
{
    LayOut(1);
    auto pPlayer = MakePlayer();
    pPlayer->OnPageShown(false);
    const std::vector<Posted> finished = Only(parent.Take(), WM_PREVIEW_COMMAND);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].wParam, kPreviewFinishedMusic);
}

TEST_F(MenuPreviewTest, APointOfThePreviewFindsTheObjectUnderIt)
{
    LayOut(3);
    const auto& objects = m_menu.GetObjectPtrList();
    const CMenuThumbnail* pThumbnail = nullptr;
    const CMenuButton* pNext = nullptr;
    for (const auto& pObject : objects) {
        if (auto* p = dynamic_cast<const CMenuThumbnail*>(pObject.get()); p && p->GetIndex() == 2)
            pThumbnail = p;
        if (auto* p = dynamic_cast<const CMenuButton*>(pObject.get()))
            pNext = p;
    }
    ASSERT_NE(pThumbnail, nullptr);
    // A preview half the menu picture's size: points are halved.
    const auto centre = [](const CxRect& r) { return std::pair{(r.left + r.right) / 4, (r.top + r.bottom) / 4}; };
    auto [tx, ty] = centre(pThumbnail->GetRect());
    const MenuHit album = FindMenuObjectAt(objects, tx, ty, 384, 288);
    EXPECT_EQ(album.nKind, MenuHit::kAlbum);
    EXPECT_EQ(album.nAlbumIndex, 2);
    EXPECT_EQ(FindMenuObjectAt(objects, 1, 1, 384, 288).nKind, MenuHit::kNone);
    if (pNext) {
        auto [bx, by] = centre(pNext->GetRect());
        const MenuHit button = FindMenuObjectAt(objects, bx, by, 384, 288);
        EXPECT_EQ(button.nKind, MenuHit::kButton);
        EXPECT_EQ(button.nButtonId, pNext->GetButtonID());
    }

    std::vector<std::unique_ptr<CMenuObject>> withEmpty;
    withEmpty.push_back(nullptr);
    EXPECT_EQ(FindMenuObjectAt(withEmpty, tx, ty, 384, 288).nKind, MenuHit::kEmptyEntry);
}

} // namespace
