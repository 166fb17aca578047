// The preview window over a real album: a frame in the middle of a transition reaches the video area,
// and a stop brings back the hint and tells the parent.
#include "coloured_album.h"
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "preview/album_preview_dlg.h"
#include "previewcore/preview_messages.h"
#include "windowtests/message_recorder.h"
#include "previewcore/stepped_preview_time.h"
#include "shellcore/transition_catalogue.h"
#include "testsupport/scratch_folder.h"
#include "ui/message_event.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <memory>

#include <gtest/gtest.h>

namespace {

class AlbumPreviewDlgTest : public ::testing::Test {
protected:
    AlbumPreviewDlgTest()
    {
        LoadBuiltinTransitions();
        // The decoder fits photos into 768 x 576 without enlarging them: this size fills the frame.
        CDVDAlbumImage* pAlbum = AddColouredAlbum(m_project, m_folder.Path(), {768, 576});
        for (CDVDImage* pPhoto : pAlbum->GetDVDImageArray()) {
            pPhoto->Set_strTransName("Alpha Blend[TransitionLib]");
            pPhoto->Set_nPanZoom(0, nullptr); // no motion, so that every pixel is known
        }
        CDVDProject::SetGlobalDVDProject(&m_project);
    }
    ~AlbumPreviewDlgTest() override { CDVDProject::SetGlobalDVDProject(nullptr); }

    // Plays the album from its first photo (the title sequence takes no ticks) until tick 50 is drawn.
    CAlbumPreviewDlg& PlayToTick50()
    {
        m_pPreview = std::make_unique<CAlbumPreviewDlg>(0, &m_parent, &m_time, &m_time);
        CAlbumPreviewDlg* pPreview = m_pPreview.get();
        m_time.SetBeforeTick([pPreview] { pPreview->Player().WaitForLoader(); });
        pPreview->resize(160, 120);
        CDVDAlbumImage* pAlbum = static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray()[0]);
        pAlbum->Set_pActiveDVDImage(pAlbum->GetDVDImageArray()[0]);
        pPreview->SetFromStart(false);
        EXPECT_EQ(pPreview->PlayAlbumAt(0), 1);
        m_time.Held().Wait();
        return *pPreview;
    }

    testsupport::ScratchFolder m_folder;
    CDVDProject m_project;
    CSteppedPreviewTime m_time{50};
    WidgetMessageRecorder m_parent;
    std::unique_ptr<CAlbumPreviewDlg> m_pPreview;
};

TEST_F(AlbumPreviewDlgTest, ShowsTheFrameItReachedAndTheHintAfterAStop)
{
    CAlbumPreviewDlg* pPreview = &PlayToTick50();
    EXPECT_TRUE(pPreview->IsPreviewRunning());
    const QImage frame = pPreview->LastFrame();
    ASSERT_EQ(frame.size(), QSize(160, 120));
    // While it runs the area shows that frame, not the hint.
    EXPECT_EQ(pPreview->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(80, 60),
              frame.convertToFormat(QImage::Format_RGB32).pixel(80, 60));
    EXPECT_EQ(pPreview->GetLastSlideIndex(), 0);

    pPreview->Stop();
    EXPECT_FALSE(pPreview->IsPreviewRunning());
    EXPECT_TRUE(pPreview->LastFrame().isNull()) << "the run's view went with the run";
    QCoreApplication::processEvents();
    const std::vector<RecordedMessage>& messages = m_parent.Received();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().nMessage, WM_PREVIEW_PLAY_REQUESTED);
    EXPECT_EQ(messages.back().nMessage, WM_PREVIEW_POSITION);
    EXPECT_EQ(messages.back().lParam, 100);
    const QImage idle = pPreview->grab().toImage();
    EXPECT_EQ(idle.pixelColor(80, 20), QColor(Qt::black)); // the hint's background
}

// Tick 41 changes slide 0 (red) for slide 1 (green); tick 50 draws frame 10 of 20 of the blend between
// them (a slide's first tick comes 50 ms after its start and skips a frame): half of each photo, in
// every pixel of the shown frame.
TEST_F(AlbumPreviewDlgTest, ShowsBothPhotosMidTransitionAtFrame50)
{
    CAlbumPreviewDlg& preview = PlayToTick50();
    QCoreApplication::processEvents();
    const QImage shown = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const QPoint point : {QPoint(5, 5), QPoint(80, 60), QPoint(150, 110)}) {
        const QColor colour = shown.pixelColor(point);
        SCOPED_TRACE(::testing::Message() << "at " << point.x() << "," << point.y() << ": " << colour.red() << " "
                                          << colour.green() << " " << colour.blue());
        EXPECT_NEAR(colour.red(), 128, 12);
        EXPECT_NEAR(colour.green(), 128, 12);
        EXPECT_LT(colour.blue(), 12);
    }
}

} // namespace
