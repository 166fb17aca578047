// The media-file record: its part of the file, and when two records name the same thing.
#include "mostrum/media_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

TEST(MediaSource, AFileWithALengthIsUsedWhole)
{
    // A source built from a name and a length covers the whole length: start 0, end 5000 and real
    // duration 5000.
    const _MEDIA_SOURCE source("C:/Music/Song.mp3", 5000);
    EXPECT_EQ(source.GetStartPos(), 0u);
    EXPECT_EQ(source.GetEndPos(), 5000u);
    EXPECT_EQ(source.GetOffsetInTrack(), 0u);
    EXPECT_EQ(source.GetRealDuration(), 5000u);
    EXPECT_EQ(source.strSecondText, "");
    EXPECT_EQ(source.dwFurther, (std::array<uint32_t, 6>{}));
    // Names are compared without regard to case, and two default-built sources also compare equal.
    EXPECT_TRUE(source.IsEqual(_MEDIA_SOURCE("c:/music/SONG.MP3", 5000))) << "names compare without case";
    EXPECT_TRUE(_MEDIA_SOURCE().IsEqual(_MEDIA_SOURCE()));
}

TEST(MediaSource, EachPositionCountsForEqualityAndNothingElse)
{
    // Each change touches one of the five fields that IsEqual compares.
    const std::function<void(_MEDIA_SOURCE&)> changes[] = {
        [](_MEDIA_SOURCE& s) { s.strFile = "C:/Music/Song2.mp3"; },
        [](_MEDIA_SOURCE& s) { s.dwLength = 5001; },
        [](_MEDIA_SOURCE& s) { s.dwStartPos = 1; },
        [](_MEDIA_SOURCE& s) { s.dwEndPos = 4999; },
        [](_MEDIA_SOURCE& s) { s.dwOffsetInTrack = 1; },
    };
    const _MEDIA_SOURCE source("C:/Music/Song.mp3", 5000);
    for (size_t i = 0; i < std::size(changes); ++i) {
        _MEDIA_SOURCE other = source;
        changes[i](other);
        EXPECT_FALSE(source.IsEqual(other)) << "change " << i;
        // Checked from both sides, so neither side's call ignores the changed field.
        EXPECT_FALSE(other.IsEqual(source)) << "change " << i;
    }
    // strSecondText and dwFurther are left out of the comparison, including dwFurther's first and
    // last entries.
    const std::function<void(_MEDIA_SOURCE&)> ignored[] = {
        [](_MEDIA_SOURCE& s) { s.strSecondText = "text"; },
        [](_MEDIA_SOURCE& s) { s.dwFurther[0] = 1; },
        [](_MEDIA_SOURCE& s) { s.dwFurther[5] = 7; },
    };
    for (size_t i = 0; i < std::size(ignored); ++i) {
        _MEDIA_SOURCE other = source;
        ignored[i](other);
        EXPECT_TRUE(source.IsEqual(other)) << "ignored change " << i;
    }
}

TEST(MediaSource, ADurationEndsThePartButNeverPastTheLength)
{
    struct Case {
        uint32_t dwStart;
        uint32_t dwDuration;
        uint32_t dwEnd;
    };
    const Case cases[] = {
        {1000, 2000, 3000},
        {1000, 4000, 5000},
        {1000, 9000, 5000},
        {1000, 0, 1000},
        // A duration that would carry start + duration past 32 bits still stops at the length.
        {1000, UINT32_MAX, 5000},
    };
    for (const Case& c : cases) {
        _MEDIA_SOURCE source("clip.avi", 5000);
        source.dwStartPos = c.dwStart;
        // SetDuration ends the part at start plus duration, capped at the length: 1000 + 9000 =
        // 10000 becomes 5000, and a duration of 0 ends it at the start. With UINT32_MAX a wrapping
        // sum would give 999, yet the end is still 5000.
        source.SetDuration(c.dwDuration);
        EXPECT_EQ(source.GetEndPos(), c.dwEnd) << c.dwDuration;
        // The real duration is end minus start, so 4000 for each capped case and 0 for the zero
        // duration.
        EXPECT_EQ(source.GetRealDuration(), c.dwEnd - c.dwStart) << c.dwDuration;
    }
}
