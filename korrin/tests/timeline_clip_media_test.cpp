// Clips as cameras and phones leave them, in every container they write: streams that do not start at
// 0, a damaged stretch in the middle, a recording cut short. A video album of one clip, rendered at
// 25 frames a second, shows its pictures and plays its sound where ffmpeg decodes them from the same
// file, for as long as that decodes, and is silent after.
#include "korrin/album_movie.h"
#include "korrin/media_probe.h"
#include "korrin/timeline_project.h"

#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/flash_beep.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testsupport::ScratchFolder;

constexpr double kHalfFrame = 0.020; // at 25 frames a second
constexpr double kClipSeconds = 4;

struct Container {
    const char* pszExtension;
    std::vector<std::string> codecs;
    size_t nDamageShare; // the damaged stretch is this share of the file: as much as ffmpeg reads past
};

// Each in its usual codecs, as ffmpeg writes them: MPEG streams start after 0, WebM's sound before it,
// Matroska's pictures after the sound.
const Container kContainers[] = {
    {"mp4", {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"}, 16},
    {"mov", {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"}, 16},
    {"webm", {"-c:v", "libvpx", "-c:a", "libopus"}, 256},
    {"mkv", {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"}, 64},
    {"mts", {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-f", "mpegts"}, 16},
    {"mpg", {"-c:v", "mpeg2video", "-c:a", "mp2", "-f", "vob"}, 16},
    {"avi", {"-c:v", "mpeg4", "-c:a", "libmp3lame"}, 256},
};

// kClipSeconds of black with a flash and a beep at 1 s and at 3 s, a key picture every second.
fs::path MakeClip(const fs::path& folder, const Container& container)
{
    std::vector<std::string> codecs = {"-g", "25"};
    codecs.insert(codecs.end(), container.codecs.begin(), container.codecs.end());
    return testsupport::MakeFlashBeepClip(folder / (std::string("clip.") + container.pszExtension), kClipSeconds,
                                          {1.0, 3.0}, "64x48", "25", codecs);
}

// A video album of the clip from 0 to dwMs rendered at 25 frames a second, 64 x 48, 44100 Hz stereo.
struct Rendered {
    fs::path video; // YUV4MPEG2
    fs::path sound; // WAV
    size_t nFrames = 0;
};

Rendered Render(const fs::path& folder, const fs::path& clip, uint32_t dwMs)
{
    Rendered out;
    out.video = folder / "out.y4m";
    out.sound = folder / "out.wav";
    const fs::path pcm = folder / "out.pcm";
    const int fd = ::open(out.video.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0);
    CTimelineProject timeline;
    CEvent finished;
    timeline.SetEncodeNotifyWindow(0, nullptr, &finished);
    std::error_code ec;
    timeline.SetEncodeParamForVideoOutput(
        64, 48, 25.0, [fd] { return fd; }, CreatePcmFileOutput(pcm.string(), ec));
    _DV_LIST_ITEM_DATA record;
    record.bHasAudio = 1;
    record.nAudioVolume = 100;
    record.bAudioFadeInOut = 0;
    EXPECT_EQ(timeline.AddVideoFileWithDuration(clip.string(), 0, dwMs, 0, 1, &record), 0);
    EXPECT_EQ(timeline.StartDecodeForVideoOutput(), 1);
    EXPECT_TRUE(finished.Wait(120000));
    timeline.JoinRender();
    EXPECT_TRUE(timeline.IsRenderComplete());
    const std::vector<uint8_t> bytes = testsupport::ReadBytes(pcm);
    testsupport::WritePcmWav(out.sound, 44100, 16, 2, bytes);
    const size_t cbFrame = 6 + 64 * 48 * 3 / 2;
    std::ifstream in(out.video, std::ios::binary);
    std::string strHeader;
    std::getline(in, strHeader);
    out.nFrames = (fs::file_size(out.video) - strHeader.size() - 1) / cbFrame;
    return out;
}

} // namespace

namespace {

// The largest sample, as a share of full scale, of a WAV's sound from dFrom seconds on.
double PeakFrom(const fs::path& wav, double dFrom)
{
    const std::vector<uint8_t> bytes = testsupport::ReadBytes(wav);
    constexpr size_t kHeader = 44;
    size_t nFirst = kHeader + size_t(dFrom * 44100) * 4;
    int nPeak = 0;
    for (size_t i = nFirst; i + 1 < bytes.size(); i += 2)
        nPeak = std::max(nPeak, std::abs(int(int16_t(bytes[i] | bytes[i + 1] << 8))));
    return nPeak / 32768.0;
}

// Where in the file the packets from dSeconds on (from where its first stream starts) begin: the first
// such packet's byte position.
size_t BytesBefore(const fs::path& clip, double dSeconds)
{
    const auto packets = testsupport::Ffprobe(clip, "format=start_time:packet=pts_time,pos");
    const std::vector<std::string>& times = packets.at("pts_time");
    const std::vector<std::string>& positions = packets.at("pos");
    const double dAt = dSeconds + std::atof(packets.at("start_time").at(0).c_str());
    size_t nAt = SIZE_MAX;
    for (size_t i = 0; i < std::min(times.size(), positions.size()); ++i)
        if (times[i] != "N/A" && positions[i] != "N/A" && std::atof(times[i].c_str()) >= dAt)
            nAt = std::min<size_t>(nAt, std::strtoull(positions[i].c_str(), nullptr, 10));
    return nAt;
}

// A copy of the file with nGarbage bytes from nAt on replaced by garbage, or cut at nAt (nGarbage 0).
fs::path Spoilt(const fs::path& clip, const fs::path& copy, size_t nAt, size_t nGarbage)
{
    std::vector<uint8_t> bytes = testsupport::ReadBytes(clip);
    if (nGarbage == 0) {
        bytes.resize(std::min(nAt, bytes.size()));
    } else {
        uint32_t nSeed = 12345;
        for (size_t i = nAt; i < std::min(bytes.size(), nAt + nGarbage); ++i) {
            nSeed = nSeed * 1103515245 + 12345;
            bytes[i] = uint8_t(nSeed >> 16);
        }
    }
    testsupport::WriteBytes(copy, bytes);
    return copy;
}

class ClipMedia : public ::testing::TestWithParam<Container> {
protected:
    void SetUp() override { m_clip = MakeClip(m_folder.Path(), GetParam()); }

    ScratchFolder m_folder;
    fs::path m_clip;
};

void PrintTo(const Container& container, std::ostream* pOut)
{
    *pOut << container.pszExtension;
}

std::string Name(const ::testing::TestParamInfo<Container>& info)
{
    return info.param.pszExtension;
}

// Each flash and beep lands where ffmpeg decodes it (on the file's time line from where its first
// stream starts): the sound to a few milliseconds, the picture on the nearest frame.
TEST_P(ClipMedia, PicturesAndSoundStayWhereTheFileHasThem)
{
    const std::vector<double> flashes = testsupport::FlashTimes(m_clip);
    const std::vector<double> beeps = testsupport::BeepTimes(m_clip);
    ASSERT_EQ(flashes.size(), 2u);
    ASSERT_EQ(beeps.size(), 2u);
    const Rendered out = Render(m_folder.Path(), m_clip, uint32_t(kClipSeconds * 1000));
    EXPECT_EQ(out.nFrames, 100u);
    const std::vector<double> shown = testsupport::FlashTimes(out.video);
    const std::vector<double> heard = testsupport::BeepTimes(out.sound);
    ASSERT_EQ(shown.size(), 2u) << ::testing::PrintToString(shown);
    ASSERT_EQ(heard.size(), 2u) << ::testing::PrintToString(heard);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(shown[i], flashes[i], kHalfFrame + 0.001) << "flash " << i;
        EXPECT_NEAR(heard[i], beeps[i], 0.005) << "beep " << i;
        EXPECT_NEAR(heard[i] - shown[i], beeps[i] - flashes[i], kHalfFrame + 0.001) << "mark " << i;
    }
}

// Garbage over the middle of the file (from 1.8 s on): what decodes after it (the marks at 3 s) keeps
// its time.
TEST_P(ClipMedia, WhatFollowsADamagedStretchKeepsItsTime)
{
    const fs::path damaged =
        Spoilt(m_clip, m_folder / (std::string("damaged.") + GetParam().pszExtension), BytesBefore(m_clip, 1.8),
               testsupport::ReadBytes(m_clip).size() / GetParam().nDamageShare);
    const std::vector<double> flashes = testsupport::FlashTimes(damaged);
    const std::vector<double> beeps = testsupport::BeepTimes(damaged);
    ASSERT_FALSE(flashes.empty());
    ASSERT_FALSE(beeps.empty());
    ASSERT_NEAR(beeps.back(), 3.0, 0.1) << "ffmpeg no longer hears the last beep";
    const Rendered out = Render(m_folder.Path(), damaged, uint32_t(kClipSeconds * 1000));
    EXPECT_EQ(out.nFrames, 100u);
    const std::vector<double> shown = testsupport::FlashTimes(out.video);
    const std::vector<double> heard = testsupport::BeepTimes(out.sound);
    ASSERT_FALSE(shown.empty());
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(shown.back(), flashes.back(), kHalfFrame + 0.001);
    EXPECT_NEAR(heard.back(), beeps.back(), 0.040);
}

// How long ffmpeg decodes pictures of a file: the time of its last picture, from where its first
// stream starts. (An MPEG program stream's sound may run on further: it is stored ahead of the
// pictures.)
double DecodedLength(const fs::path& media)
{
    const auto frames = testsupport::Ffprobe(media, "format=start_time:frame=media_type,best_effort_timestamp_time");
    const std::vector<std::string>& kinds = frames.at("media_type");
    const std::vector<std::string>& times = frames.at("best_effort_timestamp_time");
    double dLast = 0;
    for (size_t i = 0; i < std::min(kinds.size(), times.size()); ++i)
        if (kinds[i] == "video" && times[i] != "N/A")
            dLast = std::max(dLast, std::atof(times[i].c_str()));
    return dLast - std::atof(frames.at("start_time").at(0).c_str());
}

// A recording cut short inside its second beep: it is measured at most at what decodes, and an album
// that still plays it for its whole length holds its last picture in silence. A file that ffmpeg
// cannot read at all (an MP4 whose index was to come at its end) is refused.
TEST_P(ClipMedia, ARecordingCutShortLastsWhatDecodesAndIsSilentAfter)
{
    const fs::path cut =
        Spoilt(m_clip, m_folder / (std::string("cut.") + GetParam().pszExtension), BytesBefore(m_clip, 3.05), 0);
    uint32_t dwDuration = 0, dwFrames = 0;
    int bHasAudio = 0, bIsDV = 0;
    BITMAPINFOHEADER header{};
    uint8_t* pFrame = nullptr;
    uint32_t cbFrame = 0;
    const HRESULT hr =
        GetVideoFileInfoWithBitmap(cut.string(), dwDuration, bHasAudio, &header, dwFrames, &pFrame, &cbFrame, bIsDV, 0);
    std::free(pFrame);
    if (testsupport::Ffprobe(cut, "stream=codec_type").empty()) {
        EXPECT_TRUE(FAILED(hr)) << "a file ffmpeg cannot read is taken"; // an MP4 without its index at the end
        return;
    }
    ASSERT_EQ(hr, S_OK);
    const double dDecoded = DecodedLength(cut);
    ASSERT_GT(dDecoded, 1.2) << "ffmpeg decodes nothing past the first mark";
    // Never longer than its pictures (a Matroska header says what the recording was to last); an MPEG
    // program stream is measured by its last timestamps, which may fall some frames short.
    EXPECT_LE(dwDuration / 1000.0, dDecoded + 0.1);
    EXPECT_GT(dwDuration / 1000.0, 1.2);

    const Rendered out = Render(m_folder.Path(), cut, uint32_t(kClipSeconds * 1000));
    EXPECT_EQ(out.nFrames, 100u);
    const std::vector<double> beeps = testsupport::BeepTimes(cut);
    const std::vector<double> heard = testsupport::BeepTimes(out.sound);
    ASSERT_FALSE(beeps.empty());
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.front(), beeps.front(), 0.005);
    EXPECT_LT(PeakFrom(out.sound, dDecoded + 0.1), 0.01) << "noise after what decodes";
}

INSTANTIATE_TEST_SUITE_P(Containers, ClipMedia, ::testing::ValuesIn(kContainers), Name);

} // namespace
