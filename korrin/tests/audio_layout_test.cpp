#include "../src/render/audio_layout.h"

#include <gtest/gtest.h>

namespace {

constexpr REFERENCE_TIME kSecond = kUnitsPerSecond;

_AUDIO_SOURCE Clip(const char* pszPath, uint32_t dwMs, uint32_t dwOffset = 0)
{
    _AUDIO_SOURCE clip(pszPath, dwMs);
    clip.dwOffsetInTrack = dwOffset;
    return clip;
}

// Fade length of the one effect on a track, 0 when there is none.
REFERENCE_TIME FadeOf(const CTimelineTrack& track)
{
    if (track.Effects().empty())
        return 0;
    return track.Effects().front().volume.Points()[1].t;
}

} // namespace

// Clips of 2 s or less never fade; up to 8 s the fade is half the clip less a second; from 8 s on 3 s.
TEST(AudioLayout, FadeLengthFollowsClipLength)
{
    const struct {
        REFERENCE_TIME length;
        REFERENCE_TIME fade;
    } cases[] = {
        {2 * kSecond, 0}, {5 * kSecond, 15 * kSecond / 10}, {8 * kSecond, 3 * kSecond}, {10 * kSecond, 3 * kSecond}};
    for (const auto& c : cases) {
        CTimelineTrack track;
        SetFadeInOut(track, 7 * kSecond, 7 * kSecond + c.length);
        EXPECT_EQ(FadeOf(track), c.fade) << c.length;
        if (c.fade) {
            const CVolumeEnvelope& volume = track.Effects().front().volume;
            EXPECT_DOUBLE_EQ(volume.ValueAt(0), 0.0);
            EXPECT_DOUBLE_EQ(volume.ValueAt(c.length / 2), 1.0);
            EXPECT_DOUBLE_EQ(volume.ValueAt(c.length), 0.0);
        }
    }
}

// A looped list repeats from the stop of the previous pass's last clip until a clip reaches T, which is
// cut there; a cut keeping 6 s or less does not fade.
TEST(AudioLayout, LoopedMusicIsCutAtTheEnd)
{
    const CAudioSourceList clips = {Clip("a.mp3", 6000), Clip("b.mp3", 5000, 6000)};
    const struct {
        REFERENCE_TIME T;
        size_t nClips;
        REFERENCE_TIME lastStart;
        REFERENCE_TIME lastMediaStop;
        bool bLastFades;
    } cases[] = {
        {20 * kSecond, 4, 17 * kSecond, 3 * kSecond, false}, // a b a b(3 s kept)
        {25 * kSecond, 5, 22 * kSecond, 3 * kSecond, false}, // a b a b a(3 s)
        {28 * kSecond, 5, 22 * kSecond, 6 * kSecond, true},  // a b a b a: ends exactly at T, not cut
        {30 * kSecond, 6, 28 * kSecond, 2 * kSecond, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        CTimelineGroup group;
        const REFERENCE_TIME stop = LayOutMusic(group, clips, c.T, {true, true});
        ASSERT_EQ(group.Tracks().size(), c.nClips);
        const CTimelineTrack& last = *group.Tracks().back();
        EXPECT_EQ(last.Clips()[0].tStart, c.lastStart);
        EXPECT_EQ(last.Clips()[0].mStop, c.lastMediaStop);
        EXPECT_EQ(stop, std::min(c.T, last.Clips()[0].tStop));
        EXPECT_EQ(group.GetDuration(), c.T);
        EXPECT_EQ(!last.Effects().empty(), c.bLastFades);
    }
}

// Without looping the list plays once; zero-length clips are skipped, and a skipped last clip stops the
// repeating; the decode limit ends the layout with the clip that reached it.
TEST(AudioLayout, OncePassesEmptyClipsAndLimit)
{
    CTimelineGroup once;
    EXPECT_EQ(LayOutMusic(once, {Clip("a.mp3", 4000)}, 60 * kSecond, {true, false}), 4 * kSecond);
    EXPECT_EQ(once.Tracks().size(), 1u);

    CTimelineGroup emptyLast;
    LayOutMusic(emptyLast, {Clip("a.mp3", 4000), Clip("b.mp3", 0, 4000)}, 60 * kSecond, {true, true});
    EXPECT_EQ(emptyLast.Tracks().size(), 1u);

    CTimelineGroup limited;
    MusicLayoutOptions options;
    options.limit = 600 * kSecond;
    options.pszLimitError = "limit";
    LayOutMusic(limited, {Clip("a.mp3", 250000)}, 1800 * kSecond, options);
    ASSERT_EQ(limited.Tracks().size(), 3u); // 250, 500, 750 s: the third reaches the limit
    EXPECT_EQ(limited.GetDuration(), 750 * kSecond);
}
