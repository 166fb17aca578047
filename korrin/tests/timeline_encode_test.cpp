#include "korrin/album_movie.h"
#include "korrin/timeline_preview.h"
#include "korrin/timeline_project.h"

#include "core/byte_queue.h"
#include "core/messages.h"
#include "core/named_pipe.h"
#include "testsupport/fixtures.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::Ffmpeg;
using testsupport::Ffprobe;
using testsupport::RunTool;
using testsupport::ScratchFolder;

// Two short clips with sound, of different sizes.
struct Clips {
    std::string a, b;
};

const Clips& TestClips()
{
    static const Clips clips = [] {
        const fs::path dir = testsupport::SharedScratchFolder() / "timeline-encode";
        fs::create_directories(dir);
        Clips c;
        c.a = Ffmpeg(dir / "a.mp4", {"-f", "lavfi", "-i", "testsrc=size=96x72:rate=25", "-f", "lavfi", "-i",
                                     "sine=frequency=440", "-t", "2", "-c:v", "libx264", "-c:a", "aac"})
                  .string();
        c.b = Ffmpeg(dir / "b.mp4", {"-f", "lavfi", "-i", "testsrc2=size=64x64:rate=30", "-f", "lavfi", "-i",
                                     "sine=frequency=660", "-t", "2", "-c:v", "mpeg4", "-c:a", "aac"})
                  .string();
        return c;
    }();
    return clips;
}

// Two clips overlapping by a 500 ms wipe: 3500 ms.
void AddClips(CTimelineProject& timeline)
{
    static _DV_LIST_ITEM_DATA first, second;
    second.dwTransDuration = 500;
    second.nTransEffect = 1;
    timeline.AddVideoFileWithDuration(TestClips().a, 0, 2000, 1, 1, &first);
    timeline.AddVideoFileWithDuration(TestClips().b, 0, 2000, 1, 1, &second);
}

std::string ReadHeaderLine(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string strLine;
    std::getline(in, strLine);
    return strLine;
}

TEST(TimelineVideoOutput, FramesAndSoundGoToTheCallersOutputsAtTheAskedRate)
{
    const struct {
        double dFps;
        const char* szRate;
        size_t nFrames;
    } cases[] = {{25.0, "F25000:1000", 87}, {23.976, "F23976:1000", 83}};
    for (const auto& c : cases) {
        ScratchFolder dir;
        const fs::path yuv = dir / "out.y4m", pcm = dir / "out.pcm";
        const int fd = ::open(yuv.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        std::error_code ec;
        CTimelineProject timeline;
        CEvent finished;
        timeline.SetEncodeNotifyWindow(0, nullptr, &finished);
        timeline.SetEncodeParamForVideoOutput(
            64, 48, c.dFps, [fd] { return fd; }, CreatePcmFileOutput(pcm.string(), ec));
        AddClips(timeline);
        ASSERT_EQ(timeline.StartDecodeForVideoOutput(), 1);
        ASSERT_TRUE(finished.Wait(60000));
        timeline.JoinRender();
        EXPECT_TRUE(timeline.IsRenderComplete());
        EXPECT_EQ(timeline.IsDecodeForVideoOutputFinished(), 1);
        EXPECT_EQ(ReadHeaderLine(yuv), std::string("YUV4MPEG2 W64 H48 ") + c.szRate + " Ip A0:0");
        const size_t cbFrame = 6 + 64 * 48 * 3 / 2;
        EXPECT_EQ((fs::file_size(yuv) - ReadHeaderLine(yuv).size() - 1) / cbFrame, c.nFrames);
        EXPECT_EQ(fs::file_size(pcm), 3500u * 441 / 10 * 4); // 3.5 s of 44100 Hz stereo
    }
}

TEST(TimelineVideoOutput, FifosReadByFfmpegMakeAFileOfTheTimelinesLength)
{
    ScratchFolder dir;
    CNamedPipe yuvPipe, pcmPipe;
    ASSERT_FALSE(yuvPipe.Create("lv_timeline_test_yuv", CNamedPipe::Direction::ToTool));
    ASSERT_FALSE(pcmPipe.Create("lv_timeline_test_pcm", CNamedPipe::Direction::ToTool));
    const fs::path out = dir / "out.mp4";
    testsupport::ToolRun run;
    std::thread tool([&] {
        run = RunTool({"ffmpeg",    "-nostdin",
                       "-v",        "error",
                       "-f",        "s16le",
                       "-ar",       "44100",
                       "-ac",       "2",
                       "-i",        pcmPipe.Path().string(),
                       "-f",        "yuv4mpegpipe",
                       "-i",        yuvPipe.Path().string(),
                       "-c:v",      "mpeg4",
                       "-c:a",      "aac",
                       out.string()});
    });
    ASSERT_EQ(pcmPipe.Connect(20000, nullptr), CNamedPipe::ConnectResult::Connected);
    CTimelineProject timeline;
    CEvent finished;
    timeline.SetEncodeNotifyWindow(0, nullptr, &finished);
    // ffmpeg opens the YUV input only once it has read the start of the sound.
    auto openYuv = [&yuvPipe] {
        const bool bConnected = yuvPipe.Connect(20000, nullptr) == CNamedPipe::ConnectResult::Connected;
        const int fd = bConnected ? yuvPipe.OpenWriteHandle() : -1;
        yuvPipe.Close();
        return fd;
    };
    timeline.SetEncodeParamForVideoOutput(64, 48, 25.0, openYuv, MakePcmPipeOutput(pcmPipe));
    AddClips(timeline);
    ASSERT_EQ(timeline.StartDecodeForVideoOutput(), 1);
    ASSERT_TRUE(finished.Wait(60000));
    timeline.JoinRender();
    tool.join();
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const auto probe = Ffprobe(out, "format=duration");
    EXPECT_NEAR(std::stod(probe.at("duration").at(0)), 3.5, 0.1);
}

// A 0.4 s clip between two 3 s clips, all with a 1 s cross-fade, turned off and on: each clip shows
// whole for a time of its own, the short one too, and no frame fades to black on the way. With the
// fades on each takes half of the short clip (200 ms, 5 frames): red fades to lime over frames 70-74,
// lime to blue over 75-79. Told apart by the colour of the middle of each frame.
TEST(TimelineVideoOutput, AShortClipBetweenLongOnesIsSeenWithItsTransitionsOffAndOn)
{
    const fs::path dir = testsupport::SharedScratchFolder() / "timeline-short-clip";
    fs::create_directories(dir);
    auto colour = [&dir](const char* pszColour, const char* pszSeconds) {
        return Ffmpeg(dir / (std::string(pszColour) + ".mp4"),
                      {"-f", "lavfi", "-i", std::string("color=c=") + pszColour + ":rate=25:size=64x48", "-t",
                       pszSeconds, "-c:v", "mpeg4", "-q:v", "2"})
            .string();
    };
    const struct {
        std::string strFile;
        uint32_t dwMs;
    } clips[] = {{colour("red", "3"), 3000}, {colour("lime", "0.4"), 400}, {colour("blue", "3"), 3000}};
    const struct {
        int bTransition;
        size_t nFrames, nRed, nLime, nBlue;
    } cases[] = {{0, 160, 75, 10, 75}, {1, 150, 56, 4, 72}}; // on: red fades in from black over a second
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bTransition ? "transitions on" : "transitions off");
        ScratchFolder out;
        const fs::path yuv = out / "out.y4m";
        const int fd = ::open(yuv.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        CTimelineProject timeline;
        CEvent finished;
        timeline.SetEncodeNotifyWindow(0, nullptr, &finished);
        std::error_code ec;
        timeline.SetEncodeParamForVideoOutput(
            64, 48, 25.0, [fd] { return fd; }, CreatePcmFileOutput((out / "out.pcm").string(), ec));
        _DV_LIST_ITEM_DATA record;
        record.dwTransDuration = 1000;
        record.nTransEffect = 0; // the cross-fade
        for (const auto& clip : clips)
            ASSERT_EQ(timeline.AddVideoFileWithDuration(clip.strFile, 0, clip.dwMs, c.bTransition, 1, &record), 0);
        ASSERT_EQ(timeline.StartDecodeForVideoOutput(), 1);
        ASSERT_TRUE(finished.Wait(60000));
        timeline.JoinRender();
        ASSERT_TRUE(timeline.IsRenderComplete());

        std::ifstream in(yuv, std::ios::binary);
        std::string strLine;
        std::getline(in, strLine);
        size_t nFrames = 0, nRed = 0, nLime = 0, nBlue = 0;
        int nDarkest = 255; // the brightest channel of the darkest frame
        constexpr size_t kLuma = 64 * 48, kChroma = 32 * 24;
        std::vector<unsigned char> frame(6 + kLuma + 2 * kChroma);
        while (in.read(reinterpret_cast<char*>(frame.data()), std::streamsize(frame.size()))) {
            ++nFrames;
            const double y = frame[6 + 24 * 64 + 32] - 16.0;
            const double u = frame[6 + kLuma + 12 * 32 + 16] - 128.0;
            const double v = frame[6 + kLuma + kChroma + 12 * 32 + 16] - 128.0;
            const int r = int(1.164 * y + 1.596 * v), g = int(1.164 * y - 0.392 * u - 0.813 * v),
                      b = int(1.164 * y + 2.017 * u);
            nRed += r >= 160 && g <= 96 && b <= 96;
            nLime += g >= 160 && r <= 96 && b <= 96;
            nBlue += b >= 160 && r <= 96 && g <= 96;
            if (nFrames > 25) // after the album's fade-in, a second long
                nDarkest = std::min(nDarkest, std::max({r, g, b}));
        }
        EXPECT_EQ(nFrames, c.nFrames);
        EXPECT_EQ(nRed, c.nRed);
        EXPECT_EQ(nLime, c.nLime);
        EXPECT_EQ(nBlue, c.nBlue);
        EXPECT_GE(nDarkest, 110); // a half-way blend of two clips; a fade through black would reach 0
    }
}

TEST(TimelineVideoOutput, AnOutputWhoseReaderHasGoneFailsTheRender)
{
    ScratchFolder dir;
    const int fd = ::open((dir / "out.y4m").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    CByteQueue queue(4096);
    queue.CloseRead();
    CTimelineProject timeline;
    CEvent finished;
    timeline.SetEncodeNotifyWindow(0, nullptr, &finished);
    timeline.SetEncodeParamForVideoOutput(
        64, 48, 25.0, [fd] { return fd; }, MakePcmQueueOutput(queue));
    AddClips(timeline);
    ASSERT_EQ(timeline.StartDecodeForVideoOutput(), 1);
    ASSERT_TRUE(finished.Wait(60000));
    timeline.JoinRender();
    EXPECT_FALSE(timeline.IsRenderComplete());
}

// The stand-in of an encoder that is slow to start: it opens its picture input and takes its first
// sound only when the test lets it go, and says when both streams wait for it.
class CStartingEncoder {
public:
    class Sound : public CPcmOutput {
    public:
        explicit Sound(CStartingEncoder& encoder) : m_encoder(encoder) {}
        std::error_code Write(const void*, size_t, CEvent*) override
        {
            m_encoder.soundWaiting.Set();
            m_encoder.letGo.Wait();
            return {};
        }
        std::error_code Close() override { return {}; }

    private:
        CStartingEncoder& m_encoder;
    };

    explicit CStartingEncoder(const fs::path& pictures) : m_pictures(pictures) {}
    int OpenPictures()
    {
        pictureWaiting.Set();
        letGo.Wait();
        return ::open(m_pictures.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }

    CEvent pictureWaiting, soundWaiting, letGo;

private:
    fs::path m_pictures;
};

// An encoder still starting holds the render's samples for longer than the stall limit: the render
// waits for it and then delivers the whole timeline.
TEST(TimelineVideoOutput, AnEncoderSlowToStartIsNoStall)
{
    ScratchFolder dir;
    CStartingEncoder encoder(dir / "out.y4m");
    // Time stands still until both streams wait for the encoder, then jumps past the limit; the
    // render's watch reads it twice more (a whole round of its loop) before the encoder starts.
    std::atomic<uint64_t> nNow{1000};
    std::atomic<int> nReadsAfterJump{0};
    CEvent watchedAfterJump;
    CTimelineProject timeline;
    timeline.SetClock([&] {
        const uint64_t nTime = nNow.load();
        if (nTime > 1000 && ++nReadsAfterJump == 2)
            watchedAfterJump.Set();
        return nTime;
    });
    CEvent finished;
    timeline.SetEncodeNotifyWindow(0, nullptr, &finished);
    timeline.SetEncodeParamForVideoOutput(
        64, 48, 25.0, [&encoder] { return encoder.OpenPictures(); },
        std::make_unique<CStartingEncoder::Sound>(encoder));
    AddClips(timeline);
    ASSERT_EQ(timeline.StartDecodeForVideoOutput(), 1);
    ASSERT_TRUE(encoder.pictureWaiting.Wait(60000));
    ASSERT_TRUE(encoder.soundWaiting.Wait(60000));
    nNow = 1000 + 10 * CTimelineProject::kStallMs;
    // A render that gave up no longer watches: the wait then ends by its time-out.
    EXPECT_TRUE(watchedAfterJump.Wait(20000));
    encoder.letGo.Set();
    ASSERT_TRUE(finished.Wait(60000));
    timeline.JoinRender();
    EXPECT_TRUE(timeline.IsRenderComplete());
    const size_t cbFrame = 6 + 64 * 48 * 3 / 2;
    EXPECT_EQ((fs::file_size(dir / "out.y4m") - ReadHeaderLine(dir / "out.y4m").size() - 1) / cbFrame, 87u);
}

// The PCM of a timeline of one music source (a 6 s tone) at a volume, faded or not.
fs::path RenderMusic(const ScratchFolder& dir, const std::string& strName, int bFade, int nVolume)
{
    static const std::string strTone =
        testsupport::MakeTone(testsupport::SharedScratchFolder() / "tone.wav", 6).string();
    const fs::path pcm = dir / strName;
    std::error_code ec;
    CTimelineProject timeline;
    CEvent finished;
    timeline.SetEncodeNotifyWindow(0, nullptr, &finished);
    timeline.SetEncodeParamForVideoOutput(
        64, 48, 25.0, [] { return -1; }, CreatePcmFileOutput(pcm.string(), ec));
    EXPECT_EQ(timeline.AddAudioFile(strTone, 0, 6000, bFade, nVolume), 0);
    EXPECT_EQ(timeline.StartDecodeForVideoOutput(), 1);
    EXPECT_TRUE(finished.Wait(60000));
    timeline.JoinRender();
    EXPECT_TRUE(timeline.IsRenderComplete());
    return pcm;
}

TEST(TimelineSound, FadesAndVolumesScaleTheSound)
{
    using testsupport::MeanVolume;
    ScratchFolder dir;
    const fs::path faded = RenderMusic(dir, "faded.pcm", 1, 100);
    EXPECT_LT(MeanVolume(faded, 44100, 2, 0, 0.5) + 6, MeanVolume(faded, 44100, 2, 2.5, 1));
    const fs::path full = RenderMusic(dir, "full.pcm", 0, 100);
    const fs::path half = RenderMusic(dir, "half.pcm", 0, 50);
    EXPECT_NEAR(MeanVolume(full, 44100, 2, 1, 4) - MeanVolume(half, 44100, 2, 1, 4), 6.02, 0.5);
    EXPECT_LE(MeanVolume(RenderMusic(dir, "silent.pcm", 0, 0), 44100, 2, 0, 6), -90.0);
}

// The preview without a window: frames to a callback, the run's end posted as 2382. Without a sound
// device (an audio driver that does not exist) the pictures play all the same.
TEST(TimelinePreview, RunsSeeksAndPostsItsEnd)
{
    for (const char* pszDriver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(pszDriver);
        setenv("SDL_AUDIODRIVER", pszDriver, 1);
        std::vector<long> ends;
        const HWND hWnd = CreateMessageWindow(0, [&](CMessage& message) {
            if (message.nMessage == WM_TIMELINE_GRAPH_NOTIFY)
                ends.push_back(long(message.wParam));
            return LRESULT{0};
        });
        auto waitForEnd = [&](size_t nEnds) {
            for (int i = 0; i < 600 && ends.size() < nEnds; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                PumpMessages();
            }
            return ends.size() == nEnds;
        };
        CTimelineProject timeline;
        AddClips(timeline);
        ASSERT_EQ(timeline.BuildTimeline(), S_OK);
        std::atomic<int> nFrames{0};
        ASSERT_EQ(timeline.RenderIt(
                      [&](CMediaSample&) {
                          ++nFrames;
                          return S_OK;
                      },
                      hWnd),
                  S_OK);
        CTimelinePreview& preview = *timeline.GetGraphBuilder();
        ASSERT_EQ(preview.Run(), S_OK);
        ASSERT_TRUE(waitForEnd(1));
        EXPECT_EQ(ends[0], EC_COMPLETE);
        EXPECT_EQ(nFrames.load(), 87);
        nFrames = 0;
        ASSERT_EQ(preview.Seek(3000), S_OK);
        ASSERT_EQ(preview.Run(), S_OK);
        ASSERT_TRUE(waitForEnd(2));
        EXPECT_EQ(nFrames.load(), 12); // 3000 to 3480 ms
        preview.Stop();
        DestroyMessageWindow(hWnd);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class TimelineEncodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_timeline.SetEncodeTempFolder(m_dir.Path().string() + "/");
        m_timeline.SetEncodeParam(1, 1, 0, 1, 1, 1);
        m_timeline.SetEncodeNotifyWindow(0, &m_cancel, &m_finished);
    }

    ScratchFolder m_dir;
    CEvent m_cancel, m_finished;
    CTimelineProject m_timeline;
};

TEST_F(TimelineEncodeTest, ADvdEncodeWritesMpeg2AndAc3OfTheTimelinesLength)
{
    AddClips(m_timeline);
    ASSERT_EQ(m_timeline.EncodeIt(), 0);
    EXPECT_TRUE(m_finished.IsSet());
    const auto video = Ffprobe(m_dir / "temp.m2v", "stream=codec_name,width,height,nb_read_frames");
    EXPECT_EQ(video.at("codec_name").at(0), "mpeg2video");
    EXPECT_EQ(video.at("width").at(0), "720");
    EXPECT_EQ(video.at("height").at(0), "576");
    EXPECT_EQ(video.at("nb_read_frames").at(0), "87"); // trunc(3500 x 25 / 1000)
    const auto audio = Ffprobe(m_dir / "temp.ac3", "stream=codec_name,sample_rate:format=duration");
    EXPECT_EQ(audio.at("codec_name").at(0), "ac3");
    EXPECT_EQ(audio.at("sample_rate").at(0), "48000");
    EXPECT_NEAR(std::stod(audio.at("duration").at(0)), 3.5, 0.033);
}

// A disc's frame shows the picture as the group has it, in the disc's pixel shape: the square-pixelled
// group frame is scaled across to the encode frame, and a shrunk one keeps its black border there.
TEST(TimelineEncodeFrame, ThePictureFillsTheDiscsFrameInItsPixelsAndAShrunkOneKeepsItsBorder)
{
    struct Case {
        const char* pszName;
        int bDVD, bPAL, nShrink, nCorrection;
        const char* pszClipSize; // square pixels
        int nBoxWidth, nBoxHeight;
    };
    const Case cases[] = {
        {"NTSC DVD 4:3", 1, 0, 0, 1, "64x48", 720, 480},
        {"NTSC DVD 4:3 shrunk", 1, 0, 10, 1, "64x48", 648, 432},
        {"PAL DVD 16:9 shrunk", 1, 1, 10, 2, "64x36", 648, 518},
        {"NTSC SVCD 4:3 shrunk", 0, 0, 10, 1, "64x48", 432, 432},
    };
    for (const Case& c : cases) {
        ScratchFolder dir;
        const std::string strClip =
            Ffmpeg(dir / "white.mp4", {"-f", "lavfi", "-i", std::string("color=c=white:rate=25:size=") + c.pszClipSize,
                                       "-t", "0.4", "-c:v", "mpeg4", "-q:v", "2"})
                .string();
        CTimelineProject timeline;
        timeline.SetEncodeTempFolder(dir.Path().string() + "/");
        timeline.SetEncodeParam(c.bDVD, c.bPAL, c.nShrink, c.nCorrection, 1, 1);
        CEvent cancel, finished;
        timeline.SetEncodeNotifyWindow(0, &cancel, &finished);
        static _DV_LIST_ITEM_DATA clip;
        timeline.AddVideoFileWithDuration(strClip, 0, 400, 0, 1, &clip);
        ASSERT_EQ(timeline.EncodeIt(), 0) << c.pszName;
        const testsupport::PixelBox box = testsupport::BrightBoxAt(dir / "temp.m2v", 0.1);
        EXPECT_NEAR(box.width, c.nBoxWidth, 4) << c.pszName;
        EXPECT_NEAR(box.height, c.nBoxHeight, 2) << c.pszName;
    }
}

TEST_F(TimelineEncodeTest, AMissingClipFailsTheEncodeAndStillEndsIt)
{
    static _DV_LIST_ITEM_DATA clip;
    m_timeline.AddVideoFileWithDuration((m_dir / "gone.mp4").string(), 0, 1000, 0, 1, &clip);
    EXPECT_EQ(m_timeline.EncodeIt(), E_FAIL);
    EXPECT_TRUE(m_finished.IsSet());
}

TEST_F(TimelineEncodeTest, ACancelDuringTheRenderEndsTheEncodeSoonAsAFailure)
{
    // 20 s of the clips over and over: far longer than the test waits.
    static _DV_LIST_ITEM_DATA clip;
    for (int i = 0; i < 10; ++i)
        m_timeline.AddVideoFileWithDuration(TestClips().a, 0, 2000, 0, 1, &clip);
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        m_cancel.Set();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_timeline.EncodeIt(), E_FAIL);
    canceller.join();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(1500 + 5000)); // nowhere near the 20 s of the album
    EXPECT_TRUE(m_finished.IsSet());
}

} // namespace
