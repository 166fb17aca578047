// The pages that host the previews: the photo album's preview page plays the album selected in the
// album editor's list and goes back to idle at its end; the video album's page plays a real clip to
// its end, goes back to idle there, and plays from the start again.
#include "preview/album_preview_container.h"
#include "preview/video_album_preview_container.h"
#include "preview/video_album_preview_wnd.h"
#include "previewcore/preview_messages.h"
#include "windowtests/message_recorder.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "shellcore/shell_globals.h"
#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"
#include "ui/cool_button_bar.h"
#include "ui/message_event.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// A one-button bar, enabled.
std::unique_ptr<CCoolButtonBar> MakeBar()
{
    auto pBar = std::make_unique<CCoolButtonBar>(CCoolButtonBar::kMaxDialogBarButtons);
    pBar->Init({{0, 0, 48, 26}}, {}, {});
    return pBar;
}

class PreviewPagesTest : public ::testing::Test {
protected:
    PreviewPagesTest() { CDVDProject::SetGlobalDVDProject(&m_project); }
    ~PreviewPagesTest() override
    {
        GetUIContext().m_pAlbumListBox = nullptr;
        CDVDProject::SetGlobalDVDProject(nullptr);
    }

    // Pumps events until the condition holds or five seconds pass.
    template <class Condition>
    static bool WaitUntil(Condition condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    }

    // A video album of the project holding the whole clip, the given milliseconds long, without transition.
    CDVDAlbumMovie* AlbumOfOneClip(const std::filesystem::path& clip, uint32_t dwMs)
    {
        CDVDAlbumMovie* pAlbum = m_project.AllocMovieAlbum();
        m_project.AddAlbum(pAlbum);
        _DV_LIST_ITEM_DATA* pClip = CDVDAlbumMovie::AllocVideoItemData();
        pClip->strFile = clip.string();
        pClip->dwTransDuration = 0;
        pClip->segments.push_back({0, dwMs, 0, dwMs});
        pAlbum->AddVideoItemData(pClip, false);
        return pAlbum;
    }

    testsupport::ScratchFolder m_folder;
    CDVDProject m_project;
    std::unique_ptr<CCoolButtonBar> m_pBars[3] = {MakeBar(), MakeBar(), MakeBar()};
};

TEST_F(PreviewPagesTest, ThePlayBarsPlayTheSelectedAlbumAndItsEndBringsBackIdle)
{
    CDVDAlbumImage* pAlbum = m_project.AllocImageAlbum();
    m_project.AddAlbum(pAlbum);
    QListWidget albums;
    GetUIContext().m_pAlbumListBox = &albums;
    CAlbumPreviewContainer page(m_pBars[0].get(), m_pBars[1].get(), m_pBars[2].get());
    page.resize(800, 500);
    const auto bars = [&] {
        return std::vector<bool>{m_pBars[0]->IsButtonEnabled(0), m_pBars[1]->IsButtonEnabled(0),
                                 m_pBars[2]->IsButtonEnabled(0)};
    };
    EXPECT_EQ(bars(), (std::vector<bool>{true, true, false}));

    // No album selected: nothing plays.
    ui::SendMessage(&page, WM_PREVIEW_BAR_PLAY_BEGIN, 0, 0);
    EXPECT_EQ(bars(), (std::vector<bool>{true, true, false}));

    albums.addItem("album");
    albums.setCurrentRow(0);
    ui::SendMessage(&page, WM_PREVIEW_BAR_PLAY_CURRENT, 0, 0);
    EXPECT_EQ(bars(), (std::vector<bool>{false, false, true}));
    // An album without photos finishes at once: the page hears the end and is idle again.
    EXPECT_TRUE(WaitUntil([&] { return bars() == std::vector<bool>{true, true, false}; }));
    EXPECT_FALSE(page.GetPreview()->IsPreviewRunning());
}

TEST_F(PreviewPagesTest, TheVideoWindowTakesOnlyAVideoAlbumWithClips)
{
    WidgetMessageRecorder parent;
    CVideoAlbumPreviewWnd window(0, &parent);
    CDVDAlbumImage* pPhotos = m_project.AllocImageAlbum();
    m_project.AddAlbum(pPhotos);
    CDVDAlbumMovie* pEmpty = m_project.AllocMovieAlbum();
    m_project.AddAlbum(pEmpty);
    window.PlayMovieAlbum(pPhotos);
    EXPECT_EQ(window.GetAlbum(), nullptr);
    window.PlayMovieAlbum(pEmpty);
    EXPECT_FALSE(window.IsPlaying());

    window.Stop();
    QCoreApplication::processEvents();
    const std::vector<RecordedMessage>& messages = parent.Received();
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages.front().nMessage, WM_VIDEO_PREVIEW_STATE); // idle, on its making
    EXPECT_EQ(messages[messages.size() - 2].nMessage, WM_VIDEO_PREVIEW_STOPPED);
    const auto Got = [&](WPARAM wParam) {
        const std::vector<RecordedMessage> states = parent.Received(WM_VIDEO_PREVIEW_STATE);
        return std::any_of(states.begin(), states.end(), [&](const RecordedMessage& m) { return m.wParam == wParam; });
    };
    EXPECT_TRUE(Got(kVideoPreviewIdle));
    EXPECT_FALSE(Got(kVideoPreviewPlaying));
}

TEST_F(PreviewPagesTest, AVideoAlbumPlaysToItsEndAndAgainFromTheStartAfterAStop)
{
    const auto clip = testsupport::Ffmpeg(
        m_folder.Path() / "clip.mp4",
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-pix_fmt", "yuv420p", "-c:v", "mpeg4"});
    CDVDAlbumMovie* pAlbum = AlbumOfOneClip(clip, 1000);

    WidgetMessageRecorder parent;
    CVideoAlbumPreviewContainer page(&pAlbum, m_pBars[0].get(), m_pBars[1].get(), &parent);
    page.resize(800, 500);
    const auto bars = [&] { return std::pair{m_pBars[0]->IsButtonEnabled(0), m_pBars[1]->IsButtonEnabled(0)}; };
    QCoreApplication::processEvents();
    EXPECT_EQ(bars(), std::pair(true, false));

    page.Play();
    ASSERT_TRUE(page.GetVideoWindow()->IsPlaying());
    EXPECT_TRUE(WaitUntil([&] { return bars() == std::pair(false, true); }));
    // The end of the album: the window stops and the bars are idle again, Play plays from the start.
    ASSERT_TRUE(WaitUntil([&] { return !page.GetVideoWindow()->IsPlaying(); }));
    EXPECT_TRUE(WaitUntil([&] { return bars() == std::pair(true, false); }));
    page.Play();
    ASSERT_TRUE(page.GetVideoWindow()->IsPlaying());
    page.StopPreview();
    EXPECT_TRUE(WaitUntil([&] { return bars() == std::pair(true, false); }));
    page.Play();
    EXPECT_TRUE(page.GetVideoWindow()->IsPlaying());
    page.StopPreview();
}

// The preview shows a clip as the disc will: a clip of the disc's shape fills the frame, and so fills
// the preview window, which has that shape too (each standard, 16:9 and 4:3).
TEST_F(PreviewPagesTest, AClipOfTheDiscsShapeFillsThePreviewAsItFillsTheDisc)
{
    struct Case {
        int bPAL;
        int nCorrection;
        QSize window;
        const char* pszClipSize;
    };
    for (const Case& c :
         {Case{1, 2, {640, 360}, "320x180"}, Case{0, 2, {640, 360}, "320x180"}, Case{1, 1, {512, 384}, "320x240"}}) {
        SCOPED_TRACE(std::string(c.pszClipSize) + (c.bPAL ? " PAL" : " NTSC"));
        _TV_OPTIONS_DATA& tv = m_project.GetOptionsData()->optTVData;
        tv.bPAL = c.bPAL;
        tv.nCorrection = c.nCorrection;
        const auto clip = testsupport::Ffmpeg(m_folder.Path() / (std::string("red") + c.pszClipSize + ".mp4"),
                                              {"-f", "lavfi", "-i",
                                               std::string("color=c=red:rate=25:duration=2:size=") + c.pszClipSize,
                                               "-pix_fmt", "yuv420p", "-c:v", "mpeg4"});
        CDVDAlbumMovie* pAlbum = AlbumOfOneClip(clip, 2000);

        WidgetMessageRecorder parent;
        CVideoAlbumPreviewWnd window(0, &parent);
        window.resize(c.window);
        window.PlayMovieAlbum(pAlbum);
        ASSERT_TRUE(window.IsPlaying());
        const auto Red = [&window](QPoint point) {
            const QColor colour = window.grab().toImage().pixelColor(point);
            return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
        };
        const QRect all(QPoint(0, 0), c.window);
        ASSERT_TRUE(WaitUntil([&] { return Red(all.center()); }));
        for (const QPoint edge : {QPoint(3, all.center().y()), QPoint(all.right() - 3, all.center().y()),
                                  QPoint(all.center().x(), 3), QPoint(all.center().x(), all.bottom() - 3)})
            EXPECT_TRUE(Red(edge)) << edge.x() << "," << edge.y();
        window.Stop();
    }
}

} // namespace
