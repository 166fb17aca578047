/*
 * Checks CTimelineProject from the outside: how transition indexes fold, where added clips land
 * and how far they overlap, which clips bring sound, how music is cut, the volume envelope a build
 * gives, the frame sizes the encode parameters set, the prompt for a missing clip, and reset.
 * TestMedia makes the media files once per run with ffmpeg and a WAV writer and caches them. Each
 * test uses a fresh CTimelineProject. It adds sources first and calls BuildTimeline only where it
 * reads the built groups.
 */
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "korrin/timeline_project.h"
#include "media/timeline.h"

#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::Ffmpeg;
using testsupport::SharedScratchFolder;
using testsupport::WriteWav;

// Expectations are written in milliseconds and multiplied by kMs to compare with the
// REFERENCE_TIME values the sources hold; kSecond does the same for envelope times.
constexpr REFERENCE_TIME kMs = kUnitsPerMs;
constexpr REFERENCE_TIME kSecond = kUnitsPerSecond;

// Files made once: music of several lengths (8 kHz WAV, tiny), a clip with sound and one without.
struct Media {
    std::string clip, silentClip, music1s, music4s, music5s, music60s;
};

const Media& TestMedia()
{
    // A function-local static set by a lambda that is called at once, so the files are written
    // only on the first call and later tests reuse the same paths.
    static const Media media = [] {
        const fs::path dir = SharedScratchFolder() / "timeline-project";
        fs::create_directories(dir);
        auto music = [&](const char* name, uint32_t nSeconds) {
            // Sample i is i % 200 at 8000 samples a second, so nSeconds gives nSeconds * 8000
            // samples: 4 seconds is 32000 samples.
            return WriteWav(dir / name, 8000, nSeconds * 8000, [](uint32_t i) { return int16_t(i % 200); }).string();
        };
        Media m;
        // Two lavfi inputs, a 64x48 test pattern at 25 frames a second and a 440 Hz sine, cut to 2
        // seconds, give a clip with both a picture stream and a sound stream.
        m.clip = Ffmpeg(dir / "clip.mp4", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-f", "lavfi", "-i",
                                           "sine=frequency=440", "-t", "2", "-c:v", "mpeg4", "-c:a", "aac"})
                     .string();
        // Only the picture input, so this 1-second file has no sound stream, and AddAudioFile must
        // refuse it.
        m.silentClip =
            Ffmpeg(dir / "silent.mp4", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-t", "1", "-c:v", "mpeg4"})
                .string();
        m.music1s = music("one.wav", 1);
        m.music4s = music("four.wav", 4);
        m.music5s = music("five.wav", 5);
        m.music60s = music("sixty.wav", 60);
        return m;
    }();
    return media;
}

// Every record gets effect 5 and no audio fade; only the transition length, volume and sound flag
// vary between tests.
_DV_LIST_ITEM_DATA Clip(uint32_t dwTransition, int nVolume = 100, int bHasAudio = 1)
{
    _DV_LIST_ITEM_DATA clip;
    clip.dwTransDuration = dwTransition;
    clip.nTransEffect = 5;
    clip.nAudioVolume = nVolume;
    clip.bHasAudio = bHasAudio;
    clip.bAudioFadeInOut = 0;
    return clip;
}

// 133 and 134 land on 0 and 1, so indexes fold modulo 133, and negative ones wrap from the end: -2
// gives entry 131, -134 gives 132, and -133 gives 0.
TEST(TimelineWipeTable, IndexesFoldIntoTheTableAndMinusOneIsRandom)
{
    const struct {
        int nIndex;
        const char* szName;
        int nCode;
    } cases[] = {
        {0, "Alpha Blend", 0},
        {1, "Horizontal", 1},
        {133, "Alpha Blend", 0},
        {134, "Horizontal", 1},
        {132, "Waterfall, horizontal, left", 352},
        {-2, "Waterfall, right", 351},
        {-134, "Waterfall, horizontal, left", 352},
        {-133, "Alpha Blend", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CTimelineProject::GetTransitionEffectName(c.nIndex), c.szName) << c.nIndex;
        EXPECT_EQ(CTimelineProject::GetTransitionCode(c.nIndex), c.nCode) << c.nIndex;
    }
    EXPECT_EQ(CTimelineProject::GetTransitionEffectName(-1), "Random Transition");
    // -1 alone escapes folding: it stays -1 and names a random transition rather than entry 132.
    EXPECT_EQ(CTimelineProject::FoldTransitionIndex(-1), -1);
}

// A clip overlaps the one before by its transition only where the transition is on, and never by more
// than half of either clip: a short clip between two long ones keeps a moment of its own, and the
// transition lasts as long as the overlap.
TEST(TimelineProject, ClipsOverlapByTheirTransitionOnlyWhereItIsOnAndAtMostHalfOfEitherClip)
{
    // Lengths and transitions are in milliseconds, as passed to AddVideoFileWithDuration; tStart
    // is the expected start on the timeline.
    struct Added {
        uint32_t dwLength, dwTransition;
        int bTransition;
        REFERENCE_TIME tStart; // ms
    };
    struct Case {
        const char* pszName;
        std::vector<Added> clips;
    } cases[] = {
        {"the first clip starts at 0", {{10000, 1500, 1, 0}, {4000, 1500, 1, 8500}}},
        {"a transition that is off", {{3000, 1000, 0, 0}, {400, 1000, 0, 3000}, {3000, 1000, 0, 3400}}},
        {"a short clip between long ones", {{3000, 1000, 1, 0}, {400, 1000, 1, 2800}, {3000, 1000, 1, 3000}}},
        {"transitions longer than the clips", {{3000, 0, 0, 0}, {5000, 20000, 1, 1500}, {1000, 20000, 1, 6000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTimelineProject timeline;
        std::vector<_DV_LIST_ITEM_DATA> records;
        for (const Added& added : c.clips)
            records.push_back(Clip(added.dwTransition));
        // Each clip is taken from 500 ms into its media, so every source must keep mStart at 500
        // ms whatever its place on the timeline.
        for (size_t i = 0; i < c.clips.size(); ++i)
            ASSERT_EQ(timeline.AddVideoFileWithDuration("clip", 500, 500 + c.clips[i].dwLength, c.clips[i].bTransition,
                                                        1, &records[i]),
                      0);
        ASSERT_EQ(timeline.GetVideoSources().size(), c.clips.size());
        size_t i = 0;
        for (const _MEDIA_SOURCE_STRUCT& source : timeline.GetVideoSources()) {
            EXPECT_EQ(source.tStart, c.clips[i].tStart * kMs) << i;
            EXPECT_EQ(source.tStop, (c.clips[i].tStart + c.clips[i].dwLength) * kMs) << i;
            EXPECT_EQ(source.mStart, 500 * kMs) << i;
            // The first clip fades in from black over its transition, at most half of it; the others
            // blend over their overlap with the clip before.
            const Added& clip = c.clips[i];
            // In the short-clip case the 400 ms clip may overlap by at most 200 ms, so it starts
            // at 3000 - 200 = 2800 and the next clip at 2800 + 400 - 200 = 3000. In the last case
            // the 20000 ms transition is cut to 1500 (half of 3000), then to 500 (half of 1000).
            const REFERENCE_TIME tTransition =
                i == 0 ? (clip.bTransition ? std::min(clip.dwTransition, clip.dwLength / 2) : 0)
                       : (c.clips[i - 1].tStart + c.clips[i - 1].dwLength - clip.tStart);
            EXPECT_EQ(REFERENCE_TIME(source.dwTransitionLength), tTransition) << i;
            ++i;
        }
        // After the clips are added, the current position sits at the end of the last clip, in
        // milliseconds.
        uint32_t dwPosition = 0;
        timeline.GetCurrentTimelinePosition(dwPosition);
        EXPECT_EQ(dwPosition * kMs, timeline.GetVideoSources().back().tStop);
    }
    CTimelineProject timeline;
    // A null record is refused with E_FAIL.
    EXPECT_EQ(timeline.AddVideoFileWithDuration("d", 0, 1000, 1, 1, nullptr), E_FAIL);
}

// Only volume 100 with sound present and asked for adds an audio source; volume 0, a clip without
// sound, or bAddSound 0 each leave the audio list empty.
TEST(TimelineProject, AClipsSoundJoinsOnlyWithSoundAskedAndAVolumeAboveZero)
{
    const struct {
        int nVolume, bHasAudio, bAddSound;
        size_t nAudio;
    } cases[] = {{100, 1, 1, 1}, {0, 1, 1, 0}, {50, 0, 1, 0}, {50, 1, 0, 0}};
    for (const auto& c : cases) {
        CTimelineProject timeline;
        const _DV_LIST_ITEM_DATA clip = Clip(0, c.nVolume, c.bHasAudio);
        // The return value is not checked here; only the audio list is.
        timeline.AddVideoFileWithDuration("a", 0, 1000, 0, c.bAddSound, &clip);
        EXPECT_EQ(timeline.GetAudioSources().size(), c.nAudio) << c.nVolume << c.bHasAudio << c.bAddSound;
    }
}

// music5s on 1000..3000 ms keeps 2 seconds of its file, so mStop is 2000 ms; music1s asked for
// 3000..9000 stops at 4000 ms, where its one second runs out. Neither the soundless file nor the
// missing one is kept.
TEST(TimelineProject, MusicIsCutAtTheSpanOrEndsWithItsFile)
{
    CTimelineProject timeline;
    EXPECT_EQ(timeline.AddAudioFile(TestMedia().music5s, 1000, 3000, 0, 100), 0); // cut at the span's end
    EXPECT_EQ(timeline.AddAudioFile(TestMedia().music1s, 3000, 9000, 0, 100), 0); // ends with the file
    EXPECT_EQ(timeline.AddAudioFile(TestMedia().silentClip, 0, 9000, 0, 100), E_FAIL);
    EXPECT_TRUE(FAILED(timeline.AddAudioFile(TestMedia().music1s + ".gone", 0, 9000, 0, 100)));
    ASSERT_EQ(timeline.GetAudioSources().size(), 2u);
    EXPECT_EQ(timeline.GetAudioSources().front().tStop, 3000 * kMs);
    EXPECT_EQ(timeline.GetAudioSources().front().mStop, 2000 * kMs);
    EXPECT_EQ(timeline.GetAudioSources().back().tStop, 4000 * kMs);
}

// The "Vol" envelope of the one audio track of a built timeline; empty without a volume effect.
std::vector<CEnvelopePoint> Envelope(const std::string& strMusic, uint32_t dwMs, int bFade, int nVolume)
{
    CTimelineProject timeline;
    EXPECT_EQ(timeline.AddAudioFile(strMusic, 0, dwMs, bFade, nVolume), 0);
    EXPECT_EQ(timeline.BuildTimeline(), S_OK);
    // Group 1 holds the audio in this build; at() throws if the build made fewer groups or tracks,
    // which fails the test instead of reading past the end.
    const CTimelineGroup& audio = *timeline.GetTimeline()->Groups().at(1);
    const CTimelineTrack& track = *audio.Tracks().at(0);
    return track.Effects().empty() ? std::vector<CEnvelopePoint>{} : track.Effects()[0].volume.Points();
}

// The 4-second music with a fade keeps one point at 0.8 (volume 80 of 100). The 5-second music
// ramps over 2 seconds at each end to 0.5, and the 60-second music over 3 seconds to 1.0. Volume 0
// without a fade gives one point at 0, and volume -1 adds no volume effect.
TEST(TimelineProject, AudioFadesSpanTwoOrThreeSecondsAndShortOrUnfadedSourcesHoldTheirVolume)
{
    using P = CEnvelopePoint;
    const struct {
        // A reference into the static Media, which lives for the whole run, so no case is left
        // pointing at a freed string.
        const std::string& strMusic;
        uint32_t dwMs;
        int bFade, nVolume;
        std::vector<P> points;
    } cases[] = {
        {TestMedia().music4s, 4000, 1, 80, {{0, 0.8, false}}},
        {TestMedia().music5s,
         5000,
         1,
         50,
         {{0, 0, false}, {2 * kSecond, 0.5, true}, {3 * kSecond, 0.5, true}, {5 * kSecond, 0, true}}},
        {TestMedia().music60s,
         60000,
         1,
         100,
         {{0, 0, false}, {3 * kSecond, 1, true}, {57 * kSecond, 1, true}, {60 * kSecond, 0, true}}},
        {TestMedia().music60s, 60000, 0, 0, {{0, 0.0, false}}},
        {TestMedia().music5s, 5000, 1, -1, {}},
    };
    for (const auto& c : cases) {
        const std::vector<P> points = Envelope(c.strMusic, c.dwMs, c.bFade, c.nVolume);
        ASSERT_EQ(points.size(), c.points.size()) << c.dwMs << " " << c.nVolume;
        for (size_t i = 0; i < points.size(); ++i) {
            // Times are compared exactly, and levels with EXPECT_DOUBLE_EQ's tolerance of a few
            // units in the last place.
            EXPECT_EQ(points[i].t, c.points[i].t);
            EXPECT_DOUBLE_EQ(points[i].value, c.points[i].value);
            EXPECT_EQ(points[i].bInterpolate, c.points[i].bInterpolate);
        }
    }
}

// Shrink 10 takes 10 percent off: 720x576 becomes 648x518 and 720x480 becomes 648x432. Correction
// 1 on PAL gives 768x576, and correction 2 on an NTSC DVD gives 852x480. The encode width is 720
// for DVD and 480 otherwise, and the sample rate follows the same flag.
TEST(TimelineProject, ShrinkAndAspectSetTheFramesTheGroupRenders)
{
    const struct {
        int bDVD, bPAL, nShrink, nCorrection;
        int nWidth, nHeight, nEncodeWidth, nRate;
    } cases[] = {
        {1, 1, 0, 1, 768, 576, 720, 48000}, {1, 1, 10, 0, 648, 518, 720, 48000}, {0, 0, 10, 0, 648, 432, 480, 44100},
        {1, 0, 0, 2, 852, 480, 720, 48000}, {0, 1, 0, 7, 768, 576, 480, 44100},
    };
    for (const auto& c : cases) {
        CTimelineProject timeline;
        timeline.SetEncodeParam(c.bDVD, c.bPAL, c.nShrink, c.nCorrection, 1, 1);
        EXPECT_EQ(timeline.GetGroupFrameWidth(), c.nWidth);
        EXPECT_EQ(timeline.GetGroupFrameHeight(), c.nHeight);
        EXPECT_EQ(timeline.GetEncodeWidth(), c.nEncodeWidth);
        EXPECT_EQ(timeline.GetAudioSampleRate(), c.nRate);
    }
}

// Answers with a fixed file and counts the questions.
class FixedPrompter : public ITimelineFilePrompter {
public:
    explicit FixedPrompter(std::string strAnswer) : m_strAnswer(std::move(strAnswer)) {}
    // Each call is counted so the test can tell how many questions were asked; the refused case
    // uses an empty answer.
    std::string AskForMissingFile(const std::string&) override
    {
        ++m_nAsked;
        return m_strAnswer;
    }
    std::string m_strAnswer;
    int m_nAsked = 0;
};

// Both records name the same moved file. With no prompter the build fails. With a prompter that
// answers with the real clip, the clip in the video group's track 1 and the last audio source both
// take the answer. An empty answer fails the build again.
TEST(TimelineProject, AMissingClipFailsTheEncodeBuildAndThePreviewAsksForIt)
{
    const std::string strGone = TestMedia().clip + ".moved";
    const _DV_LIST_ITEM_DATA clip = Clip(0, 100);
    auto fill = [&](CTimelineProject& timeline) {
        timeline.AddVideoFileWithDuration(strGone, 0, 1000, 0, 1, &clip);
        timeline.AddVideoFileWithDuration(strGone, 0, 500, 0, 1, &clip);
    };
    CTimelineProject encode;
    fill(encode);
    EXPECT_EQ(encode.BuildTimeline(), E_FAIL);

    CTimelineProject preview;
    fill(preview);
    FixedPrompter found(TestMedia().clip);
    preview.SetFilePrompter(&found);
    EXPECT_EQ(preview.BuildTimeline(), S_OK);
    // Two records share one path, so one question serves both.
    EXPECT_EQ(found.m_nAsked, 1); // once per file
    const CTimelineGroup& video = *preview.GetTimeline()->Groups().at(0);
    EXPECT_EQ(video.Tracks().at(1)->Clips().at(0).strMediaName, TestMedia().clip);
    EXPECT_EQ(preview.GetAudioSources().back().strFile, TestMedia().clip);

    CTimelineProject refused;
    fill(refused);
    FixedPrompter nothing("");
    refused.SetFilePrompter(&nothing);
    EXPECT_EQ(refused.BuildTimeline(), E_FAIL);
}

TEST(TimelineProject, ResetDropsTheSourcesWhetherOrNotATimelineWasBuilt)
{
    const _DV_LIST_ITEM_DATA clip = Clip(0);
    // Runs once without a build and once after one, so reset must work from both states.
    for (const bool bBuild : {false, true}) {
        CTimelineProject timeline;
        timeline.AddVideoFileWithDuration(TestMedia().clip, 0, 1000, 0, 1, &clip);
        if (bBuild) {
            ASSERT_EQ(timeline.BuildTimeline(), S_OK);
            uint32_t dwMs = 0;
            timeline.GetTotalDuration(dwMs);
            EXPECT_EQ(dwMs, 1000u);
        }
        EXPECT_EQ(timeline.ResetAllStaff(), 0);
        EXPECT_TRUE(timeline.GetVideoSources().empty() && timeline.GetAudioSources().empty()) << bBuild;
        // Starts at 1, so a call that left it untouched would not pass.
        uint32_t dwPosition = 1;
        timeline.GetCurrentTimelinePosition(dwPosition);
        EXPECT_EQ(dwPosition, 0u);
    }
}

} // namespace
