#include "korrin/album_image.h"
#include "korrin/dstl_audio.h"
#include "korrin/dvd_project.h"
#include "korrin/music_duration.h"
#include "testsupport/fixtures.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using namespace testsupport;

namespace {

// A window that counts the messages it gets.
class Listener {
public:
    Listener()
    {
        m_hWnd = CreateMessageWindow(0, [this](CMessage& message) {
            if (message.wParam == 0 && message.lParam == 0)
                ++m_counts[message.nMessage];
            return LRESULT(0);
        });
    }
    ~Listener() { DestroyMessageWindow(m_hWnd); }
    HWND Handle() const { return m_hWnd; }
    int Count(UINT nMessage)
    {
        PumpMessages();
        return m_counts[nMessage];
    }

private:
    HWND m_hWnd = 0;
    std::map<UINT, int> m_counts;
};

class AlbumAudioTest : public ::testing::Test {
protected:
    // Other suites of this program replace the measuring routine; these tests measure for real.
    void SetUp() override
    {
        SetMusicDurationProc([](const std::string& strPath) {
            uint32_t dwMs = 0;
            return SUCCEEDED(CDSTLAudio::GetMediaFileDuration(strPath, dwMs)) ? dwMs : 0u;
        });
    }

    // A photo album of the given photo slots (transition, display seconds).
    CDVDAlbumImage* MakeAlbum(std::initializer_list<std::pair<int, int>> slots)
    {
        CDVDAlbumImage* pAlbum = m_project.AllocImageAlbum();
        m_project.AddAlbum(pAlbum);
        for (auto [nOne, nTwo] : slots) {
            auto* pPhoto = new CDVDImage(pAlbum);
            pPhoto->Put_nOneDuration(nOne);
            pPhoto->Put_nTwoDuration(nTwo);
            pAlbum->AddDVDImage(pPhoto);
        }
        return pAlbum;
    }

    // Decodes the album into a file and waits; the result code.
    int DecodeToFile(CDVDAlbumImage* pAlbum, const std::filesystem::path& out, int nRate, int nChannelMode)
    {
        CDSTLAudio audio;
        CEvent stop, done;
        _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM param;
        param.pAlbum = pAlbum;
        param.hNotifyWnd = m_listener.Handle();
        param.hStopEvent = &stop;
        param.hDoneEvent = &done;
        std::error_code ec;
        param.hOutput = CreatePcmFileOutput(out.string(), ec);
        param.nSampleRate = nRate;
        param.nChannelMode = nChannelMode;
        EXPECT_EQ(audio.StartDecode(param), 1);
        EXPECT_EQ(param.hOutput, nullptr); // the decode owns it now
        EXPECT_TRUE(done.Wait(60000));
        return audio.GetResult();
    }

    // Starts decoding a 2-minute WAV into the pipe.
    void StartLongDecode(CDSTLAudio& audio, CByteQueue& pipe, CEvent& stop, CEvent& done)
    {
        m_files = {WriteWav(m_dir / "long.wav", 8000, 8000 * 120, [](uint32_t i) { return int16_t(i); }).string()};
        _DSTLAUDIO_DECODE_FILES_PARAM param;
        param.pFiles = &m_files;
        param.hNotifyWnd = m_listener.Handle();
        param.hStopEvent = &stop;
        param.hDoneEvent = &done;
        param.hOutput = MakePcmQueueOutput(pipe);
        param.nSampleRate = 44100;
        ASSERT_EQ(audio.StartDecode(param), 1);
    }

    ScratchFolder m_dir;
    std::vector<std::string> m_files;
    CDVDProject m_project;
    Listener m_listener;
};

} // namespace

// Two music files looped under a 20-second album with an annotation: the stream is exactly 20 s of
// PCM at the asked rate, mono is half of it, and the fade-in is quieter than the middle.
TEST_F(AlbumAudioTest, AlbumDecodesToExactLengthWithFadesAndAnnotation)
{
    CDVDAlbumImage* pAlbum = MakeAlbum({{2, 8}, {2, 8}}); // T = 20 s
    ASSERT_EQ(pAlbum->AddBackgroundMusic(MakeTone(m_dir / "one.mp3", 6.3, 44100, 2, 440).string()), 1);
    ASSERT_EQ(pAlbum->AddBackgroundMusic(MakeTone(m_dir / "two.wav", 5.0, 22050, 1, 660).string()), 1);
    pAlbum->Set_bMusicFadeInOut(1);
    CDVDImage* pSecond = pAlbum->GetDVDImageArray()[1];
    pSecond->SetAnnotation(MakeTone(m_dir / "note.wma", 3.0, 44100, 2, 880).string(), 3000);

    const auto stereo = m_dir / "album.pcm";
    EXPECT_EQ(DecodeToFile(pAlbum, stereo, 48000, 2), CDSTLAudio::kOk);
    EXPECT_EQ(std::filesystem::file_size(stereo), 20u * 48000 * 4);
    EXPECT_EQ(m_listener.Count(WM_DSTLAUDIO_DECODE_FINISHED), 1);
    const double fadeIn = MeanVolume(stereo, 48000, 2, 0.0, 0.5);
    const double middle = MeanVolume(stereo, 48000, 2, 2.0, 1.0);
    EXPECT_LT(fadeIn, middle - 6.0);

    const auto mono = m_dir / "album_mono.pcm";
    EXPECT_EQ(DecodeToFile(pAlbum, mono, 44100, 1), CDSTLAudio::kOk);
    EXPECT_EQ(std::filesystem::file_size(mono), 20u * 44100 * 2);
}

// A reader that goes away mid-way stops the decode with a failure; the message and the done event
// still come, and no thread is left.
TEST_F(AlbumAudioTest, DecodeIntoPipeWhoseReaderLeftFails)
{
    CByteQueue pipe(64 * 1024);
    CDSTLAudio audio;
    CEvent stop, done;
    StartLongDecode(audio, pipe, stop, done);
    std::vector<uint8_t> buffer(4096);
    size_t cbRead = 0;
    ASSERT_FALSE(pipe.Read(buffer.data(), buffer.size(), cbRead));
    EXPECT_GT(cbRead, 0u);
    pipe.CloseRead();
    ASSERT_TRUE(done.Wait(10000));
    EXPECT_EQ(audio.GetResult(), CDSTLAudio::kOutputFailed);
    EXPECT_EQ(m_listener.Count(WM_DSTLAUDIO_DECODE_FINISHED), 1);
}

// Stop ends a decode whose reader does not read; the pipe is closed for the reader.
TEST_F(AlbumAudioTest, StopEndsADecodeAndClosesTheOutput)
{
    CByteQueue pipe(64 * 1024);
    CDSTLAudio audio;
    CEvent stop, done;
    StartLongDecode(audio, pipe, stop, done);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(done.IsSet());
    EXPECT_EQ(audio.Stop(), 1);
    EXPECT_TRUE(done.IsSet());
    EXPECT_EQ(audio.GetResult(), CDSTLAudio::kStopped);
    // The reader gets what was written, then the end of the stream.
    std::vector<uint8_t> buffer(64 * 1024);
    size_t cbRead = 1, cbTotal = 0;
    while (!pipe.Read(buffer.data(), buffer.size(), cbRead) && cbRead > 0)
        cbTotal += cbRead;
    EXPECT_EQ(cbRead, 0u);
    EXPECT_GT(cbTotal, 0u);
}

// A list of which no file has a length is refused at once: no thread, the done event set, and the
// output stays with the caller.
TEST_F(AlbumAudioTest, FileListWithoutDurationsIsRefused)
{
    const std::vector<std::string> files = {(m_dir / "none.mp3").string(), m_dir.Path().string()};
    CByteQueue pipe(1024);
    CDSTLAudio audio;
    CEvent done;
    _DSTLAUDIO_DECODE_FILES_PARAM param;
    param.pFiles = &files;
    param.hDoneEvent = &done;
    param.hOutput = MakePcmQueueOutput(pipe);
    EXPECT_EQ(audio.StartDecode(param), 0);
    EXPECT_TRUE(done.IsSet());
    EXPECT_NE(param.hOutput, nullptr);
}

// Playing a list through SDL's dummy device ends with message 2608 and the done event.
TEST_F(AlbumAudioTest, PlayEndsWithMessageAndDoneEvent)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<std::string> files = {MakeTone(m_dir / "short.wav", 1.0).string()};
    CDSTLAudio audio;
    CEvent stop, done;
    _DSTLAUDIO_PLAY_FILES_PARAM param{&files, m_listener.Handle(), &stop, &done, 0, 0};
    ASSERT_EQ(audio.StartPlay(param), 1);
    ASSERT_TRUE(done.Wait(10000));
    EXPECT_EQ(audio.GetResult(), CDSTLAudio::kOk);
    EXPECT_EQ(m_listener.Count(WM_DSTLAUDIO_PLAY_FINISHED), 1);
}

// The music-duration measure takes only the music formats, through a graph; the second measure takes
// MP3 files in whole seconds through the music library and any other file to the millisecond.
TEST(MediaFileDuration, EachMeasureOfAFile)
{
    ScratchFolder dir;
    struct Case {
        std::filesystem::path path;
        bool bOk;       // GetMediaFileDuration
        uint32_t dwMs;  // its length, within 60 ms
        HRESULT hr2;    // GetMediaFileDuration2 (S_FALSE: any failure)
        uint32_t dwMs2; // its length, within 60 ms
    } cases[] = {
        {MakeTone(dir / "a.mp3", 2.5), true, 2500, S_OK, 2000},
        {MakeTone(dir / "b.wav", 3.5), true, 3500, S_OK, 3500},
        {MakeTone(dir / "c.wma", 2.0), true, 2000, S_OK, 2000},
        {MakeTone(dir / "d.MP3", 3.5), true, 3500, S_OK, 3000},
        {MakeTone(dir / "e.flac", 2.25), false, 0, S_OK, 2250},
        {WritePcmWav(dir / "seven-bit.wav", 8000, 7, 1, std::vector<uint8_t>(8000, 0x40)), false, 0, S_FALSE, 0},
        {dir / "missing.mp3", false, 0, S_OK, 0},
        {dir / "missing.wav", false, 0, S_FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        uint32_t dwMs = 12345;
        const HRESULT hr = CDSTLAudio::GetMediaFileDuration(c.path.string(), dwMs);
        EXPECT_EQ(SUCCEEDED(hr), c.bOk);
        if (c.bOk)
            EXPECT_NEAR(double(dwMs), c.dwMs, 60);
        else
            EXPECT_EQ(dwMs, 12345u);

        uint32_t dwMs2 = 12345;
        const HRESULT hr2 = CDSTLAudio::GetMediaFileDuration2(c.path.string(), dwMs2);
        if (c.hr2 == S_FALSE)
            EXPECT_TRUE(FAILED(hr2));
        else
            EXPECT_EQ(hr2, c.hr2);
        EXPECT_NEAR(double(dwMs2), c.dwMs2, 60);
    }
    EXPECT_EQ(GetMusicDuration(cases[1].path.string()), 3u); // the cache measures through the first
}
