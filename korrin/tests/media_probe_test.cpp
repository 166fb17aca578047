/*
 * Tests GetVideoFileInfoWithBitmap and GetAudioFileInfo on clips made with ffmpeg during the test,
 * comparing their answers with ffprobe's. The video probe fills in the length, the sound and DV
 * flags, a picture header and a frame count, and hands back a picture that the caller frees with
 * std::free. Its last argument is the place of the picture asked for, in the same unit as the
 * length. The audio probe fills in a WAVEFORMATEX and both stream flags, even when it fails.
 */
#include "korrin/media_probe.h"
#include "testsupport/fixtures.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace testsupport;

// The video probe agrees with ffprobe on length, picture size and stream kinds for the clip kinds users
// bring, and returns the picture at the asked place.
TEST(MediaProbe, VideoProbeAgreesWithFfprobe)
{
    ScratchFolder dir;
    const std::vector<std::string> picture = {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=3"};
    const std::vector<std::string> sound = {"-f", "lavfi", "-i", "sine=duration=3:sample_rate=48000"};
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The clips are MPEG-2 with sound, DV with PCM sound and MPEG-4 without sound. DV gets its own
    // 720 by 576 source at 25 frames a second.
    const struct {
        std::filesystem::path path;
        bool bAudio;
        bool bDV;
    } cases[] = {
        {Ffmpeg(dir / "clip.mpg", join(join(picture, sound), {"-c:v", "mpeg2video", "-c:a", "mp2"})), true, false},
        {Ffmpeg(dir / "clip.dv",
                join(join({"-f", "lavfi", "-i", "testsrc=size=720x576:rate=25:duration=3"}, sound),
                     {"-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-ar", "48000", "-ac", "2", "-c:a", "pcm_s16le"})),
         true, true},
        {Ffmpeg(dir / "clip.mp4", join(picture, {"-c:v", "mpeg4"})), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        // Ffprobe gives each field's values as a list, one value per stream for stream fields, so
        // codec_type lists every stream's kind.
        const auto probe = Ffprobe(c.path, "format=duration:stream=codec_type,width,height");
        uint32_t dwDuration = 0, dwFrames = 0, cbFrame = 0;
        // Starting at -1 means a flag the probe leaves unset shows up as a failure.
        int bHasAudio = -1, bIsDV = -1;
        BITMAPINFOHEADER header{};
        uint8_t* pFrame = nullptr;
        ASSERT_EQ(GetVideoFileInfoWithBitmap(c.path.string(), dwDuration, bHasAudio, &header, dwFrames, &pFrame,
                                             &cbFrame, bIsDV, 2600),
                  S_OK);
        // ffprobe reports seconds, so times 1000 it must match the millisecond length within 1.
        EXPECT_NEAR(dwDuration, std::stod(probe.at("duration").at(0)) * 1000, 1);
        EXPECT_EQ(header.biWidth, std::stoi(probe.at("width").at(0)));
        EXPECT_EQ(header.biHeight, std::stoi(probe.at("height").at(0)));
        EXPECT_EQ(header.biBitCount, 24);
        const auto& kinds = probe.at("codec_type");
        EXPECT_EQ(bHasAudio == 1, std::count(kinds.begin(), kinds.end(), "audio") > 0);
        EXPECT_EQ(bHasAudio == 1, c.bAudio);
        EXPECT_EQ(bIsDV == 1, c.bDV);
        // At 25 frames a second a frame lasts 40 ms, so 3000 ms gives 75 frames.
        EXPECT_NEAR(dwFrames, dwDuration / 40, 1);
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(cbFrame, header.biSizeImage);
        std::free(pFrame);
    }
    // A camera's transport stream starts late (about 1.4 s) and may hold one key picture: its first picture
    // is found, where a search by time lands past the key picture and finds none.
    {
        const auto camera =
            Ffmpeg(dir / "camera.mts", join(join(picture, sound), {"-c:v", "libx264", "-g", "250", "-c:a", "ac3"}));
        uint32_t dwDuration = 0, dwFrames = 0, cbFrame = 0;
        int bHasAudio = 0, bIsDV = 0;
        BITMAPINFOHEADER header{};
        uint8_t* pFrame = nullptr;
        EXPECT_EQ(GetVideoFileInfoWithBitmap(camera.string(), dwDuration, bHasAudio, &header, dwFrames, &pFrame,
                                             &cbFrame, bIsDV, 0),
                  S_OK);
        // The length must be within one frame, 40 ms, of the 3 s source.
        EXPECT_NEAR(dwDuration, 3000, 40);
        EXPECT_NE(pFrame, nullptr);
        std::free(pFrame);
    }
    // Beyond the end: still S_OK, but no picture.
    uint32_t dwDuration = 0, dwFrames = 0, cbFrame = 0;
    int bHasAudio = 0, bIsDV = 0;
    BITMAPINFOHEADER header{};
    uint8_t* pFrame = nullptr;
    // cases[2] is the 3 s MPEG-4 clip, and 60000 lies far past its end.
    EXPECT_EQ(GetVideoFileInfoWithBitmap(cases[2].path.string(), dwDuration, bHasAudio, &header, dwFrames, &pFrame,
                                         &cbFrame, bIsDV, 60000),
              S_OK);
    EXPECT_EQ(pFrame, nullptr);
    // Sound alone is no video.
    const auto tone = MakeTone(dir / "tone.mp3", 1.0);
    EXPECT_EQ(GetVideoFileInfoWithBitmap(tone.string(), dwDuration, bHasAudio, &header, dwFrames, &pFrame, &cbFrame,
                                         bIsDV, 0),
              E_FAIL);
}

TEST(MediaProbe, AudioProbeReportsPcmFormatAndVideo)
{
    ScratchFolder dir;
    const auto tone = MakeTone(dir / "tone.wav", 2.0, 22050, 1);
    const auto clip = Ffmpeg(dir / "clip.mpg", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=2", "-f",
                                                "lavfi", "-i", "sine=duration=2", "-c:v", "mpeg2video", "-c:a", "mp2"});
    const auto silentClip =
        Ffmpeg(dir / "silent.mp4", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=1", "-c:v", "mpeg4"});
    // The MPEG clip's sound is reported as one channel at 44100 Hz. The silent clip fails but
    // still reports its video, and it leaves the format at zero.
    const struct {
        std::filesystem::path path;
        HRESULT hr;
        int bVideo;
        int bAudio;
        uint16_t nChannels;
        uint32_t nRate;
    } cases[] = {
        {tone, S_OK, 0, 1, 1, 22050},
        {clip, S_OK, 1, 1, 1, 44100},
        {silentClip, E_FAIL, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        uint32_t dwDuration = 0;
        WAVEFORMATEX format{};
        // Starting at -1 means both flags must be written even when the probe fails.
        int bHasVideo = -1, bHasAudio = -1;
        EXPECT_EQ(GetAudioFileInfo(c.path.string(), &dwDuration, &format, bHasVideo, bHasAudio), c.hr);
        EXPECT_EQ(bHasVideo, c.bVideo);
        EXPECT_EQ(bHasAudio, c.bAudio);
        EXPECT_EQ(format.nChannels, c.nChannels);
        EXPECT_EQ(format.nSamplesPerSec, c.nRate);
        if (c.hr == S_OK) {
            // On success the format is 16-bit PCM, whatever the coding of the source.
            EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
            EXPECT_EQ(format.wBitsPerSample, 16);
            EXPECT_NEAR(dwDuration, 2000, 60);
        }
    }
}
