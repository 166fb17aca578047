#include "audiotools/trim_audio_dlg.h"

#include "ui/ctrl_id.h"
#include "ui/minor_skin.h"
#include "ui/percent_bar_static.h"

#include "korrin/album_records.h"

#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include "windowtests/flat_skin_program.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A three-second song on the disk audio driver, whose output file shows what was played.
class TrimAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_skin.LoadSkin(kFlatProgramFolder, "pux.xml", false);
        m_song = testsupport::MakeTone(m_folder / "song.wav", 3.0, 44100, 2, 330);
    }

    // Lets the dialog's timer and posted messages run until the condition holds (at most 5 s).
    template <class Condition>
    bool RunUntil(Condition done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    void SetPercent(CTrimAudioDlg& dialog, int nPercent) { dialog.PositionBar()->SetPercent(nPercent); }

    testsupport::ScratchFolder m_folder;
    const std::string m_out = (m_folder / "played.raw").string();
    testsupport::ScopedEnv m_driver{"SDL_AUDIODRIVER", "disk"};
    testsupport::ScopedEnv m_output{"SDL_DISKAUDIOFILE", m_out.c_str()};
    CMinorSkin m_skin;
    std::filesystem::path m_song;
};

} // namespace

TEST(TrimAudioTimeTest, MinutesAreNotWrappedIntoHours)
{
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00.00"}, {185250, "03:05.25"}, {75 * 60000, "75:00.00"}, {59999, "00:59.99"}};
    for (const auto& [nMs, pszText] : cases)
        EXPECT_EQ(CTrimAudioDlg::FormatTime(nMs), pszText) << nMs;
}

// The header shows the skin's picture at its own size above the controls.
TEST_F(TrimAudioTest, TheHeaderShowsTheSkinsHintPictureWhole)
{
    _AUDIO_SOURCE source(m_song.string(), 3000);
    CTrimAudioDlg dialog(&source, CTrimAudioDlg::kTrimMode, nullptr, &m_skin);
    dialog.show();
    const QWidget* pHeader = ui::FindCtrl(&dialog, 1453);
    ASSERT_NE(pHeader, nullptr);
    const QImage picture = m_skin.m_hintBitmaps.GetHintBitmap(7);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(pHeader->isVisible());
    EXPECT_EQ(pHeader->size(), picture.size());
}

// Playing from the start mark stops at the end mark: the device got (end - start) x 176.4 bytes a
// millisecond, beginning where ffmpeg's decoding from the start mark begins.
TEST_F(TrimAudioTest, PlaysFromStartMarkToEndMark)
{
    _AUDIO_SOURCE source(m_song.string(), 3000);
    source.dwStart = 1500; // on a whole percent: playing starts where the bar stands
    source.dwEnd = 2500;
    CTrimAudioDlg dialog(&source, CTrimAudioDlg::kTrimMode, nullptr, &m_skin);
    dialog.OnTrimButton(CTrimAudioDlg::kPlay);
    ASSERT_EQ(dialog.GetGraphState(), CTrimAudioGraph::Running);
    ASSERT_TRUE(RunUntil([&] { return dialog.GetGraphState() == CTrimAudioGraph::Stopped; }));
    EXPECT_NEAR(double(dialog.Graph().GetBytesPlayed()), 1000 * 176.4, 1000 * 176.4 * 0.01);
    EXPECT_EQ(dialog.GetPercent(), 50) << "a stop goes back to the start mark";

    const testsupport::ToolRun expected = testsupport::RunTool(
        {"ffmpeg", "-v", "error", "-ss", "1.5", "-i", m_song.string(), "-t", "0.5", "-f", "s16le", "-"});
    ASSERT_EQ(expected.exitCode, 0) << expected.errors;
    // The device may play silence before the first samples arrive: both are compared from their first
    // sound on.
    const std::vector<uint8_t> played = testsupport::ReadBytes(m_out);
    const auto firstPlayed = std::find_if(played.begin(), played.end(), [](uint8_t b) { return b != 0; });
    const auto firstExpected =
        std::find_if(expected.output.begin(), expected.output.end(), [](char c) { return c != 0; });
    ASSERT_GE(played.end() - firstPlayed, expected.output.end() - firstExpected);
    EXPECT_TRUE(std::equal(firstExpected, expected.output.end(), firstPlayed,
                           [](char a, uint8_t b) { return uint8_t(a) == b; }));
}

// The marks come from the bar's percentage; Home and End go to the mark, then to the file's edge.
TEST_F(TrimAudioTest, MarksAndHomeEndFollowTheBar)
{
    _AUDIO_SOURCE source(m_song.string(), 3000);
    CTrimAudioDlg dialog(&source, CTrimAudioDlg::kTrimMode, nullptr, &m_skin);
    SetPercent(dialog, 40);
    dialog.OnTrimButton(CTrimAudioDlg::kSetStart);
    SetPercent(dialog, 70);
    dialog.OnTrimButton(CTrimAudioDlg::kSetEnd);
    EXPECT_EQ(dialog.GetStartMark(), 1200);
    EXPECT_EQ(dialog.GetEndMark(), 2100);
    EXPECT_EQ(dialog.GetPercent(), 40) << "setting the end returns to the start mark";

    const std::pair<CTrimAudioDlg::Button, int> presses[] = {
        {CTrimAudioDlg::kEnd, 70}, {CTrimAudioDlg::kEnd, 100}, {CTrimAudioDlg::kHome, 40}, {CTrimAudioDlg::kHome, 0}};
    for (const auto& [button, nPercent] : presses) {
        dialog.OnTrimButton(button);
        EXPECT_EQ(dialog.GetPercent(), nPercent);
    }
    dialog.accept();
    EXPECT_EQ(source.dwStart, 1200u);
    EXPECT_EQ(source.dwEnd, 2100u);
}

// An end marked before the start plays nothing and is stored the right way round; Cancel stores nothing.
TEST_F(TrimAudioTest, BackwardRangeAndCancel)
{
    _AUDIO_SOURCE source(m_song.string(), 3000);
    {
        CTrimAudioDlg dialog(&source, CTrimAudioDlg::kTrimMode, nullptr, &m_skin);
        SetPercent(dialog, 50);
        dialog.OnTrimButton(CTrimAudioDlg::kSetStart);
        SetPercent(dialog, 20);
        dialog.OnTrimButton(CTrimAudioDlg::kSetEnd);
        dialog.OnTrimButton(CTrimAudioDlg::kPlay);
        ASSERT_TRUE(RunUntil([&] { return dialog.GetGraphState() == CTrimAudioGraph::Stopped; }));
        EXPECT_EQ(dialog.Graph().GetBytesPlayed(), 0u);
        dialog.reject();
    }
    EXPECT_EQ(source.dwStart, 0u);
    EXPECT_EQ(source.dwEnd, 3000u);
    CTrimAudioDlg dialog(&source, CTrimAudioDlg::kTrimMode, nullptr, &m_skin);
    SetPercent(dialog, 50);
    dialog.OnTrimButton(CTrimAudioDlg::kSetStart);
    SetPercent(dialog, 20);
    dialog.OnTrimButton(CTrimAudioDlg::kSetEnd);
    dialog.accept();
    EXPECT_EQ(source.dwStart, 600u);
    EXPECT_EQ(source.dwEnd, 1500u);
}

// Play mode starts by itself; pause keeps the place and resumes from it.
TEST_F(TrimAudioTest, PlayModeStartsAndPauseResumes)
{
    _AUDIO_SOURCE source(m_song.string(), 3000);
    CTrimAudioDlg dialog(&source, CTrimAudioDlg::kPlayMode, nullptr, &m_skin);
    ASSERT_TRUE(RunUntil([&] { return dialog.GetGraphState() == CTrimAudioGraph::Running; }));
    RunUntil([&] { return dialog.Graph().GetCurrentPosition() > 2000000; });
    dialog.OnTrimButton(CTrimAudioDlg::kPause);
    ASSERT_EQ(dialog.GetGraphState(), CTrimAudioGraph::Paused);
    const REFERENCE_TIME paused = dialog.Graph().GetCurrentPosition();
    EXPECT_GT(paused, 0);
    EXPECT_FALSE(m_skin.m_audioTrimButton.IsButtonEnabled(CTrimAudioDlg::kPause));
    EXPECT_TRUE(m_skin.m_audioTrimButton.IsButtonEnabled(CTrimAudioDlg::kPlay));
    dialog.OnTrimButton(CTrimAudioDlg::kPause);
    EXPECT_EQ(dialog.GetGraphState(), CTrimAudioGraph::Running);
    EXPECT_GE(dialog.Graph().GetCurrentPosition(), paused);
    dialog.OnTrimButton(CTrimAudioDlg::kStop);
    EXPECT_EQ(dialog.GetGraphState(), CTrimAudioGraph::Stopped);
    EXPECT_EQ(dialog.GetPercent(), 0);
}

// A file that cannot be played leaves Play disabled; OK keeps the record's marks.
TEST_F(TrimAudioTest, UnplayableFileDisablesPlay)
{
    const auto bad = m_folder.Write("bad.mp3", "not a song");
    _AUDIO_SOURCE source(bad.string(), 3000);
    source.dwStart = 500;
    CTrimAudioDlg dialog(&source, CTrimAudioDlg::kTrimMode, nullptr, &m_skin);
    EXPECT_FALSE(m_skin.m_audioTrimButton.IsButtonEnabled(CTrimAudioDlg::kPlay));
    dialog.OnTrimButton(CTrimAudioDlg::kPlay);
    EXPECT_EQ(dialog.GetGraphState(), CTrimAudioGraph::Stopped);
    dialog.accept();
    EXPECT_EQ(source.dwStart, 500u);
    EXPECT_EQ(source.dwEnd, 3000u);
}
