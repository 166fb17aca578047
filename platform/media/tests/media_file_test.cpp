#include "media/media_file.h"
#include "testsupport/fixtures.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testsupport;

namespace {

class RefuseNamed : public IGraphBuilderCallback {
public:
    explicit RefuseNamed(std::string strName) : m_strName(std::move(strName)) {}
    HRESULT SelectedFilter(const MediaFilterInfo& filter) override
    {
        m_asked.push_back(filter.strName);
        return filter.strName == m_strName ? E_FAIL : S_OK;
    }
    std::vector<std::string> m_asked;

private:
    std::string m_strName;
};

size_t DecodeAll(CAudioReader& reader, uint16_t nChannels, std::vector<int16_t>* pAll = nullptr)
{
    std::vector<int16_t> buffer(4096 * nChannels);
    size_t nTotal = 0;
    for (;;) {
        size_t nRead = 0;
        EXPECT_EQ(reader.Read(buffer.data(), 4096, nRead), S_OK);
        if (nRead == 0)
            return nTotal;
        if (pAll)
            pAll->insert(pAll->end(), buffer.begin(), buffer.begin() + nRead * nChannels);
        nTotal += nRead;
    }
}

} // namespace

// Every music format decodes to the asked rate and channel count; the frame count follows the length.
TEST(AudioReader, DecodesMusicFormatsToAnyRateAndLayout)
{
    ScratchFolder dir;
    struct Case {
        const char* name;
        int nSourceRate;
        int nSourceChannels;
        uint32_t nRate;
        uint16_t nChannels;
        double tolerance; // frames, for the codecs' own padding
    } cases[] = {
        {"a.wav", 44100, 2, 44100, 2, 0},    {"b.wav", 22050, 1, 48000, 2, 0},    {"c.mp3", 44100, 2, 48000, 2, 3000},
        {"d.mp3", 44100, 2, 44100, 1, 3000}, {"e.wma", 44100, 2, 44100, 2, 4096}, {"f.wav", 48000, 6, 44100, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = MakeTone(dir / c.name, 2.0, c.nSourceRate, c.nSourceChannels);
        CMediaFile file;
        ASSERT_EQ(file.Open(path.string(), nullptr), S_OK);
        EXPECT_TRUE(file.HasAudio());
        EXPECT_FALSE(file.HasVideo());
        EXPECT_NEAR(double(file.GetDuration()) / kUnitsPerSecond, 2.0, 0.1);
        CAudioReader reader;
        ASSERT_EQ(reader.Open(file, c.nRate, c.nChannels), S_OK);
        std::vector<int16_t> all;
        const size_t nFrames = DecodeAll(reader, c.nChannels, &all);
        EXPECT_NEAR(double(nFrames), 2.0 * c.nRate, c.tolerance);
        // A tone, not silence: the middle holds loud samples.
        int nPeak = 0;
        for (size_t i = all.size() / 4; i < all.size() / 2; ++i)
            nPeak = std::max(nPeak, std::abs(int(all[i])));
        EXPECT_GT(nPeak, 1000);
    }
}

// After a seek the very sample at the position comes next, wherever the position falls.
TEST(AudioReader, SeekIsSampleAccurate)
{
    ScratchFolder dir;
    const auto path = WriteWav(dir / "ramp.wav", 8000, 24000, [](uint32_t i) { return int16_t(i % 30000); });
    CMediaFile file;
    ASSERT_EQ(file.Open(path.string(), nullptr), S_OK);
    CAudioReader reader;
    ASSERT_EQ(reader.Open(file, 8000, 1), S_OK);
    for (uint32_t nTarget : {0u, 1u, 4095u, 12345u, 8000u, 23999u}) {
        SCOPED_TRACE(nTarget);
        ASSERT_EQ(reader.Seek(REFERENCE_TIME(nTarget) * kUnitsPerSecond / 8000), S_OK);
        int16_t samples[4] = {};
        size_t nRead = 0;
        ASSERT_EQ(reader.Read(samples, 4, nRead), S_OK);
        ASSERT_GE(nRead, 1u);
        EXPECT_EQ(samples[0], int16_t(nTarget % 30000));
    }
    // Past the end there is nothing left to read.
    ASSERT_EQ(reader.Seek(4 * kUnitsPerSecond), S_OK);
    int16_t sample = 0;
    size_t nRead = 1;
    EXPECT_EQ(reader.Read(&sample, 1, nRead), S_OK);
    EXPECT_EQ(nRead, 0u);
}

// A mono file is heard at its own level on both speakers, sample for sample.
TEST(AudioReader, MonoPlaysAtItsOwnLevelOnBothChannels)
{
    ScratchFolder dir;
    const auto sample = [](uint32_t i) { return int16_t(int(i % 2000) * 16 - 16000); };
    const auto path = WriteWav(dir / "mono.wav", 8000, 4000, sample);
    CMediaFile file;
    ASSERT_EQ(file.Open(path.string(), nullptr), S_OK);
    CAudioReader reader;
    ASSERT_EQ(reader.Open(file, 8000, 2), S_OK);
    std::vector<int16_t> all;
    ASSERT_EQ(DecodeAll(reader, 2, &all), 4000u);
    for (uint32_t i = 0; i < 4000; ++i) {
        ASSERT_EQ(all[2 * i], sample(i)) << "left, frame " << i;
        ASSERT_EQ(all[2 * i + 1], sample(i)) << "right, frame " << i;
    }
}

// PCM samples stored at a width their decoder does not read play as noise: the file is unreadable
// like any other the decoders cannot take, while the usual widths decode.
TEST(MediaFile, RefusesSamplesOfAWidthItsDecoderDoesNotRead)
{
    ScratchFolder dir;
    struct Case {
        uint16_t nBits;
        size_t nBytesPerSample;
        bool bReadable;
    } cases[] = {{8, 1, true}, {16, 2, true}, {24, 3, true}, {7, 1, false}, {12, 2, false}, {20, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nBits);
        const auto path = WritePcmWav(dir / (std::to_string(c.nBits) + ".wav"), 8000, c.nBits, 1,
                                      std::vector<uint8_t>(8000 * c.nBytesPerSample, 0x40));
        CMediaFile file;
        EXPECT_EQ(file.Open(path.string(), nullptr), c.bReadable ? S_OK : VFW_E_UNSUPPORTED_STREAM);
        EXPECT_EQ(file.HasAudio(), c.bReadable);
    }
}

// The site decides: a refused container reader makes the file unreadable, a refused decoder leaves
// its stream out.
TEST(MediaFile, SiteRefusesReadersAndDecoders)
{
    ScratchFolder dir;
    const auto wav = MakeTone(dir / "t.wav", 0.5);
    const auto clip = Ffmpeg(dir / "clip.mpg", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=1", "-f",
                                                "lavfi", "-i", "sine=duration=1", "-c:v", "mpeg2video", "-c:a", "mp2"});
    {
        RefuseNamed site("wav");
        CMediaFile file;
        EXPECT_EQ(file.Open(wav.string(), &site), VFW_E_UNSUPPORTED_STREAM);
    }
    {
        RefuseNamed site("mpeg2video");
        CMediaFile file;
        ASSERT_EQ(file.Open(clip.string(), &site), S_OK);
        EXPECT_TRUE(file.HasAudio());
        EXPECT_FALSE(file.HasVideo());
        EXPECT_EQ(site.m_asked.front(), "mpeg"); // the container reader is asked first
    }
    CMediaFile missing;
    EXPECT_TRUE(FAILED(missing.Open((dir / "none.mp3").string(), nullptr)));
}

// The first picture is bottom-up BGR24: a frame red above and blue below starts with blue rows.
TEST(VideoReader, FirstFrameIsBottomUpBgr)
{
    ScratchFolder dir;
    const auto clip = Ffmpeg(dir / "halves.mp4", {"-f", "lavfi", "-i", "color=red:size=62x32:rate=25:duration=1", "-f",
                                                  "lavfi", "-i", "color=blue:size=62x32:rate=25:duration=1",
                                                  "-filter_complex", "[0][1]vstack", "-c:v", "mpeg4", "-q:v", "2"});
    CMediaFile file;
    ASSERT_EQ(file.Open(clip.string(), nullptr), S_OK);
    CVideoReader reader;
    ASSERT_EQ(reader.Open(file), S_OK);
    const CMediaType type = reader.GetRgb24Type();
    // Copies: the header is packed, and EXPECT_EQ binds references to its fields.
    EXPECT_EQ(int32_t{type.bmiHeader.biWidth}, 62);
    EXPECT_EQ(int32_t{type.bmiHeader.biHeight}, 64);
    EXPECT_EQ(type.AvgTimePerFrame, 400000);
    EXPECT_EQ(uint32_t{type.bmiHeader.biSizeImage}, 188u * 64); // rows padded to 4 bytes
    std::vector<uint8_t> picture;
    REFERENCE_TIME t = -1;
    ASSERT_EQ(reader.ReadFrame(picture, t), S_OK);
    EXPECT_EQ(t, 0);
    ASSERT_EQ(picture.size(), size_t{type.bmiHeader.biSizeImage});
    auto pixel = [&](int x, int yFromBottom) { return &picture[size_t(yFromBottom) * 188 + size_t(x) * 3]; };
    EXPECT_GT(pixel(30, 5)[0], 200); // blue first in memory: the bottom row
    EXPECT_LT(pixel(30, 5)[2], 60);
    EXPECT_GT(pixel(30, 58)[2], 200); // red at the top
    EXPECT_LT(pixel(30, 58)[0], 60);
    // A position beyond the clip gives no picture at all.
    ASSERT_EQ(reader.SeekKeyFrame(5 * kUnitsPerSecond), S_OK);
    EXPECT_EQ(reader.ReadFrame(picture, t), S_FALSE);
}

// A clip stored lying, with the turn a player makes in its display matrix, reads upright: the upright
// size and sample shape, red on top. The matrix's turn is counter-clockwise, as ffmpeg's "rotate"
// tag takes it; the stored picture is the upright one turned the other way.
TEST(VideoReader, TurnsPicturesAsTheDisplayMatrixSays)
{
    ScratchFolder dir;
    struct Case {
        int nTurn;
        const char* pszStoring;
    } cases[] = {{0, "null"}, {90, "transpose=clock"}, {180, "hflip,vflip"}, {270, "transpose=cclock"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTurn);
        // Upright: 32 x 64, red above blue; its pixels twice as high as wide.
        const auto lying =
            Ffmpeg(dir / ("lying" + std::to_string(c.nTurn) + ".mp4"),
                   {"-f", "lavfi", "-i", "color=red:size=32x32:rate=25:duration=0.2", "-f", "lavfi", "-i",
                    "color=blue:size=32x32:rate=25:duration=0.2", "-filter_complex",
                    std::string("[0][1]vstack,setsar=1/2,") + c.pszStoring, "-c:v", "mpeg4", "-q:v", "2"});
        const std::string strClip = (dir / ("turned" + std::to_string(c.nTurn) + ".mp4")).string();
        const ToolRun tag = RunTool({"ffmpeg", "-v", "error", "-y", "-i", lying.string(), "-c", "copy",
                                     "-metadata:s:v:0", "rotate=" + std::to_string(c.nTurn), strClip});
        ASSERT_EQ(tag.exitCode, 0) << tag.errors;
        CMediaFile file;
        ASSERT_EQ(file.Open(strClip, nullptr), S_OK);
        CVideoReader reader;
        ASSERT_EQ(reader.Open(file), S_OK);
        const CMediaType type = reader.GetRgb24Type();
        EXPECT_EQ(int32_t{type.bmiHeader.biWidth}, 32);
        EXPECT_EQ(int32_t{type.bmiHeader.biHeight}, 64);
        EXPECT_DOUBLE_EQ(GetPixelShape(type.bmiHeader), 0.5);
        std::vector<uint8_t> picture;
        REFERENCE_TIME t = -1;
        ASSERT_EQ(reader.ReadFrame(picture, t), S_OK);
        ASSERT_EQ(picture.size(), size_t{type.bmiHeader.biSizeImage});
        auto pixel = [&](int x, int yFromBottom) { return &picture[size_t(yFromBottom) * 96 + size_t(x) * 3]; };
        EXPECT_GT(pixel(16, 5)[0], 200);  // blue at the bottom
        EXPECT_GT(pixel(16, 56)[2], 200); // red on top
        EXPECT_LT(pixel(16, 56)[0], 60);
    }
}
