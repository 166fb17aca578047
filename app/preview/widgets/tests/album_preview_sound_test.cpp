// The preview window in real time with its music on SDL's disk device: a short album plays its slides
// and its music to the end and reports the finish; a stop part-way ends every worker and reports the
// stop instead.
#include "coloured_album.h"
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "preview/album_preview_dlg.h"
#include "previewcore/preview_messages.h"
#include "windowtests/message_recorder.h"
#include "shellcore/transition_catalogue.h"
#include "testsupport/fixtures.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "ui/message_event.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace {

constexpr int kAlbumSeconds = 6;              // three photos of 1 s, each after a transition of 1 s
constexpr uintmax_t kBytesPerSecond = 176400; // 44.1 kHz, two channels of 16 bits

// The bytes of the samples of the file that are not silent. The device writes silence while it is open
// and nothing is queued (before the music, after it, and wherever the decoder fell behind); the music
// never is.
uintmax_t SoundBytes(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    uintmax_t nBytes = 0;
    char sample[4];
    while (file.read(sample, sizeof sample))
        if (std::any_of(std::begin(sample), std::end(sample), [](char c) { return c != 0; }))
            nBytes += sizeof sample;
    return nBytes;
}

// The messages of one number and wParam the window has had.
size_t Count(WidgetMessageRecorder& recorder, UINT nMessage, WPARAM wParam)
{
    const std::vector<RecordedMessage> received = recorder.Received(nMessage);
    return static_cast<size_t>(
        std::count_if(received.begin(), received.end(), [&](const RecordedMessage& m) { return m.wParam == wParam; }));
}

class AlbumPreviewSoundTest : public ::testing::Test {
protected:
    AlbumPreviewSoundTest()
    {
        LoadBuiltinTransitions();
        CDVDAlbumImage* pAlbum = AddColouredAlbum(m_project, m_folder.Path(), {320, 240});
        // Music exactly as long as the slides, a tone above silence throughout.
        const auto music = testsupport::Ffmpeg(
            m_folder / "music.wav",
            {"-f", "lavfi", "-i", "aevalsrc=0.3+0.1*sin(2*PI*440*t):s=44100:d=" + std::to_string(kAlbumSeconds), "-ac",
             "2"});
        pAlbum->AddBackgroundMusic(music.string());
        CDVDProject::SetGlobalDVDProject(&m_project);
        m_pPreview = std::make_unique<CAlbumPreviewDlg>(0, &m_parent);
        m_pPreview->resize(160, 120);
        m_pPreview->SetFromStart(true);
    }
    ~AlbumPreviewSoundTest() override
    {
        m_pPreview.reset();
        CDVDProject::SetGlobalDVDProject(nullptr);
    }

    // Pumps events until the condition holds or the time is up.
    template <class Condition>
    static bool PumpUntil(Condition condition, int nMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < nMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    }

    testsupport::ScratchFolder m_folder;
    const std::string m_strSound = (m_folder / "sound.raw").string();
    testsupport::ScopedEnv m_driver{"SDL_AUDIODRIVER", "disk"};
    testsupport::ScopedEnv m_output{"SDL_DISKAUDIOFILE", m_strSound.c_str()};
    CDVDProject m_project;
    WidgetMessageRecorder m_parent;
    std::unique_ptr<CAlbumPreviewDlg> m_pPreview;
};

TEST_F(AlbumPreviewSoundTest, TheAlbumPlaysWithItsMusicToTheFinish)
{
    ASSERT_EQ(m_pPreview->PlayAlbumAt(0), 1);
    ASSERT_TRUE(PumpUntil([&] { return Count(m_parent, WM_PREVIEW_COMMAND, kPreviewFinishedAll) > 0; }, 20000));
    EXPECT_FALSE(m_pPreview->IsPreviewRunning());
    const double fExpected = double(kAlbumSeconds * kBytesPerSecond);
    EXPECT_NEAR(double(SoundBytes(m_strSound)), fExpected, fExpected * 0.01);
}

TEST_F(AlbumPreviewSoundTest, AStopPartWayEndsEveryWorkerWithoutAFinish)
{
    ASSERT_EQ(m_pPreview->PlayAlbumAt(0), 1);
    PumpUntil([] { return false; }, 1500);
    ASSERT_TRUE(m_pPreview->IsPreviewRunning());
    m_parent.Clear();
    m_pPreview->Stop();
    EXPECT_FALSE(m_pPreview->IsPreviewRunning());
    PumpUntil([] { return false; }, 300);
    ASSERT_FALSE(m_parent.Received().empty());
    EXPECT_EQ(m_parent.Received().back(), (RecordedMessage{WM_PREVIEW_POSITION, 0, 100}));
    EXPECT_EQ(Count(m_parent, WM_PREVIEW_COMMAND, kPreviewFinishedAll), 0);
    EXPECT_EQ(Count(m_parent, WM_PREVIEW_COMMAND, kPreviewFinishedMusic), 0);
}

} // namespace
