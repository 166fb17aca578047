#include "cdaudio/cd_toc.h"

#include <gtest/gtest.h>

// A disc of three audio tracks at 0, 15000 and 30000 with the lead-out at 45000: three tracks, each
// ending where the next begins.
TEST(CDTocTest, TracksEndWhereTheNextBegins)
{
    const CDToc toc = BuildCDToc(1, {{1, 0x01, 0}, {2, 0x01, 15000}, {3, 0x01, 30000}}, {kCDLeadOutTrack, 0x01, 45000});
    EXPECT_EQ(toc[1], 2 + 4 * 8) << "the data length counts the bytes after itself";
    const std::vector<CDTocTrack> tracks = ParseCDToc(toc);
    ASSERT_EQ(tracks.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tracks[i].nNumber, int(i) + 1);
        EXPECT_EQ(tracks[i].dwStart, 15000 * i);
        EXPECT_EQ(tracks[i].dwEnd, 15000 * (i + 1));
    }
}

// The identifier sums the start addresses of the sound tracks only.
TEST(CDTocTest, DiscIdLeavesOutDataTracks)
{
    const CDToc toc = BuildCDToc(1, {{1, 0x01, 0x1000}, {2, kCDTocDataTrack | 0x01, 0x5000}, {3, 0x01, 0x0A2B}},
                                 {kCDLeadOutTrack, 0x01, 0x9000});
    EXPECT_EQ(ComputeCDDiscId(toc), 0x1A2Bu);
}

// A table read from a drive is outside data: a header that does not fit gives no tracks.
TEST(CDTocTest, MalformedHeadersGiveNoTracks)
{
    struct Case {
        const char* what;
        uint8_t byLength, byFirst, byLast;
    };
    for (const Case& c :
         {Case{"no first track", 34, 0, 3}, Case{"last before first", 34, 3, 2},
          Case{"length too short for the lead-out", 26, 1, 3}, Case{"more tracks than fit", 255, 1, 120}}) {
        CDToc toc{};
        toc[1] = c.byLength;
        toc[0] = c.byLength == 255 ? 3 : 0;
        toc[2] = c.byFirst;
        toc[3] = c.byLast;
        EXPECT_TRUE(ParseCDToc(toc).empty()) << c.what;
    }
    EXPECT_TRUE(ParseCDToc(BuildCDToc(1, {}, {kCDLeadOutTrack, 1, 0})).empty()) << "no tracks";
}

TEST(CDTocTest, MsfAddressCountsTheLeadIn)
{
    EXPECT_EQ(CDMsfAddress(0), 0x000200u);                   // 00:02:00
    EXPECT_EQ(CDMsfAddress(45000 - 150), 0x0A0000u);         // 10:00:00
    EXPECT_EQ(CDMsfAddress(4500 * 3 + 74 - 150), 0x03004Au); // 03:00:74
}
