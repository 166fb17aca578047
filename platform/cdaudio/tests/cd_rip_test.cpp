#include "cdaudio/cd_rip.h"
#include "core/wave_file_writer.h"

#include "testsupport/cd_image.h"
#include "testsupport/file_bytes.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

constexpr UINT kNotify = 1954;

struct Posted {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    std::string payload;
};

// A window that keeps what reaches it.
class RecordingWindow {
public:
    RecordingWindow()
        : m_hWnd(CreateMessageWindow(0, [this](CMessage& m) {
              m_messages.push_back({m.nMessage, m.wParam, m.lParam, m.payload});
              return LRESULT(0);
          }))
    {}
    ~RecordingWindow() { DestroyMessageWindow(m_hWnd); }

    // Delivers messages until one with this number came; false after ten seconds.
    bool PumpUntil(UINT nMessage)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            PumpMessages();
            for (const Posted& posted : m_messages)
                if (posted.nMessage == nMessage)
                    return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    std::vector<UINT> Numbers() const
    {
        std::vector<UINT> numbers;
        for (const Posted& posted : m_messages)
            if (posted.nMessage != WM_CDRIP_PROGRESS && posted.nMessage != WM_CDPLAY_PROGRESS)
                numbers.push_back(posted.nMessage);
        return numbers;
    }

    HWND m_hWnd;
    std::vector<Posted> m_messages;
};

// A drive whose first read waits for the test: the ripper's reader is held at a known point.
class HeldDrive : public CCDAudioDrive {
public:
    bool ReadCDDA(uint32_t dwSector, uint32_t nSectors, uint8_t* pBuffer) override
    {
        if (!m_bReached.exchange(true)) {
            reached.Set();
            release.Wait();
        }
        return CCDAudioDrive::ReadCDDA(dwSector, nSectors, pBuffer);
    }
    CEvent reached, release;

private:
    std::atomic<bool> m_bReached{false};
};

uint32_t DataSizeInHeader(const std::vector<uint8_t>& wav)
{
    return wav.size() < CWaveFileWriter::kHeaderSize
               ? 0
               : uint32_t(wav[40]) | uint32_t(wav[41]) << 8 | uint32_t(wav[42]) << 16 | uint32_t(wav[43]) << 24;
}

class CDRipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(m_drive.Open(m_image.cue.string()));
    }

    CdTrackSpan Track(int nIndex) const
    {
        char szTitle[16];
        std::snprintf(szTitle, sizeof szTitle, "Track %02d", nIndex + 1);
        return {nIndex, m_image.trackStarts[size_t(nIndex)], m_image.trackStarts[size_t(nIndex) + 1], szTitle};
    }

    testsupport::ScratchFolder m_folder;
    testsupport::AudioCDImage m_image = testsupport::MakeAudioCDImage(m_folder.Path(), {150, 225, 30});
    CCDAudioDrive m_drive;
    RecordingWindow m_dialog, m_opener;
};

} // namespace

// Ripping tracks 2 and 3: each becomes a 44.1 kHz 16-bit stereo WAV file in the disc's folder that
// holds exactly that track's bytes of the image, and each is reported to the opener with its path.
TEST_F(CDRipTest, RipsTracksIntoWaveFiles)
{
    CCDAudioImport import(m_drive);
    ASSERT_TRUE(import.StartRip({Track(1), Track(2)}, 0x1A2B, (m_folder / "temp").string() + "/", m_dialog.m_hWnd,
                                m_opener.m_hWnd, kNotify));
    EXPECT_FALSE(import.StartPreview({Track(0)}, m_dialog.m_hWnd)) << "busy";
    ASSERT_TRUE(m_dialog.PumpUntil(WM_CDRIP_END));
    EXPECT_EQ(m_dialog.Numbers(), (std::vector<UINT>{WM_CDRIP_TRACK_START, WM_CDRIP_TRACK_DONE, WM_CDRIP_TRACK_START,
                                                     WM_CDRIP_TRACK_DONE, WM_CDRIP_END}));
    ASSERT_TRUE(m_opener.PumpUntil(kNotify));

    const std::filesystem::path wav = m_folder / "temp/AudioCD/DISC#1A2B/Track 02.wav";
    ASSERT_EQ(m_opener.m_messages.size(), 2u);
    EXPECT_EQ(m_opener.m_messages[0].payload, wav.string());
    const auto probe = testsupport::Ffprobe(wav, "stream=sample_rate,channels,bits_per_sample");
    EXPECT_EQ(probe.at("sample_rate").front(), "44100");
    EXPECT_EQ(probe.at("channels").front(), "2");
    EXPECT_EQ(probe.at("bits_per_sample").front(), "16");

    const std::filesystem::path cut = m_folder / "track2.raw";
    ASSERT_EQ(testsupport::RunTool({"dd", "if=" + m_image.bin.string(), "of=" + cut.string(), "bs=2352", "skip=150",
                                    "count=225", "status=none"})
                  .exitCode,
              0);
    const std::vector<uint8_t> bytes = testsupport::ReadBytes(wav);
    const std::vector<uint8_t> expected = testsupport::ReadBytes(cut);
    EXPECT_EQ(DataSizeInHeader(bytes), expected.size());
    EXPECT_TRUE(std::vector<uint8_t>(bytes.begin() + CWaveFileWriter::kHeaderSize, bytes.end()) == expected);
    // The progress reaches the dialog in thousandths of the track.
    bool bHalfWay = false;
    for (const Posted& posted : m_dialog.m_messages)
        bHalfWay |= posted.nMessage == WM_CDRIP_PROGRESS && posted.wParam == 1 && posted.lParam == 150 * 1000 / 225;
    EXPECT_TRUE(bHalfWay);
}

// A track that cannot be read is reported and ends the run: the tracks after it are not ripped.
TEST_F(CDRipTest, ReadFailureStopsTheRun)
{
    CdTrackSpan beyond = Track(2);
    beyond.dwStart = 1000;
    beyond.dwEnd = 1010;
    CCDAudioImport import(m_drive);
    ASSERT_TRUE(
        import.StartRip({beyond, Track(0)}, 1, m_folder.Path().string(), m_dialog.m_hWnd, m_opener.m_hWnd, kNotify));
    ASSERT_TRUE(m_dialog.PumpUntil(WM_CDRIP_END));
    EXPECT_EQ(m_dialog.Numbers(), (std::vector<UINT>{WM_CDRIP_TRACK_START, WM_CDRIP_ERROR, WM_CDRIP_END}));
    PumpMessages();
    EXPECT_TRUE(m_opener.m_messages.empty());
    EXPECT_EQ(import.GetWorkState(), CCDAudioImport::kIdle);
}

// A cancelled writer keeps what it wrote, with a header that gives that size, and reports nothing. The
// pipe holds one part: the second part fits only once the writer has taken the first, which it writes
// before it looks at the cancel again.
TEST_F(CDRipTest, CancelledWriterLeavesAnHonestHeader)
{
    const std::vector<uint8_t> first(5000, 0x5A), second(5000, 0xA5);
    CByteQueue pipe(first.size());
    CEvent cancel, readerDone, writerDone;
    CdRipJob job{0,           Track(0),        &m_drive,        &pipe,   &cancel, &readerDone,
                 &writerDone, m_dialog.m_hWnd, m_opener.m_hWnd, kNotify, 7,       m_folder.Path().string()};
    int nResult = 0;
    std::thread writer([&] { nResult = WriteWaveThreadProc(job); });
    ASSERT_FALSE(pipe.Write(first.data(), first.size()));
    ASSERT_FALSE(pipe.Write(second.data(), second.size()));
    cancel.Set();
    writer.join();
    EXPECT_EQ(nResult, -1);
    EXPECT_TRUE(writerDone.IsSet());
    const std::vector<uint8_t> wav = testsupport::ReadBytes(m_folder / "AudioCD/DISC#7/Track 01.wav");
    ASSERT_GE(wav.size(), CWaveFileWriter::kHeaderSize + first.size());
    EXPECT_EQ(DataSizeInHeader(wav), wav.size() - CWaveFileWriter::kHeaderSize);
    std::vector<uint8_t> given = first;
    given.insert(given.end(), second.begin(), second.end());
    const std::vector<uint8_t> data(wav.begin() + CWaveFileWriter::kHeaderSize, wav.end());
    ASSERT_LE(data.size(), given.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), given.begin())) << "what was written, in order";
    PumpMessages();
    EXPECT_TRUE(m_opener.m_messages.empty());
}

// A cancel while the first track is read ends the whole run: that track is reported cancelled, no
// track after it is read, nothing reaches the opener, and the dialog still gets the end.
TEST_F(CDRipTest, CancelEndsTheRun)
{
    HeldDrive drive;
    ASSERT_TRUE(drive.Open(m_image.cue.string()));
    CCDAudioImport import(drive);
    ASSERT_TRUE(import.StartRip({Track(0), Track(1), Track(2)}, 1, m_folder.Path().string(), m_dialog.m_hWnd,
                                m_opener.m_hWnd, kNotify));
    drive.reached.Wait();
    import.Cancel();
    drive.release.Set();
    ASSERT_TRUE(m_dialog.PumpUntil(WM_CDRIP_END));
    EXPECT_TRUE(import.IsTrackWorkDone());
    EXPECT_EQ(m_dialog.Numbers(), (std::vector<UINT>{WM_CDRIP_TRACK_START, WM_CDRIP_CANCELLED, WM_CDRIP_END}));
    PumpMessages();
    EXPECT_TRUE(m_opener.m_messages.empty());
}

// Playing reads the checked tracks into the player, which plays every byte of them.
TEST_F(CDRipTest, PreviewPlaysTheTracks)
{
    CCDAudioImport import(m_drive);
    ASSERT_TRUE(import.StartPreview({Track(2)}, m_dialog.m_hWnd));
    ASSERT_TRUE(m_dialog.PumpUntil(WM_CDPLAY_END));
    EXPECT_EQ(m_dialog.Numbers(), (std::vector<UINT>{WM_CDPLAY_TRACK_START, WM_CDPLAY_TRACK_DONE, WM_CDPLAY_END}));
    EXPECT_EQ(import.GetPlayPosition(), 30u * kCDAudioSectorSize);
}

TEST(WaveHeaderTest, FileNameAndFolder)
{
    EXPECT_EQ(SanitizeTrackFileName("a*b:c?d|e/f\\g<h>i\"j"), "a_b_c_d_e_f_g_h_i_j");
    EXPECT_EQ(CDRipFolder("/tmp/base//", 0x1a2b), "/tmp/base/AudioCD/DISC#1A2B/");
}
