/*
 * Checks two computations behind the structure files: SplitEpMap, which splits entry points into
 * coarse and fine levels, and ChapterTimes, which places chapter marks. The expected values are
 * worked out by hand from the entries' times and packet numbers.
 */
#include "bdmux/clip_info_file.h"
#include "bdmux/playlist_file.h"

#include <gtest/gtest.h>

namespace {

TEST(EpMap, ACoarseEntryStartsWhereTheHighPartOfTheTimeOrThePacketNumberChanges)
{
    // 2^19 ticks make one step of the coarse time.
    const uint64_t nCoarseStep = uint64_t{1} << 19;
    const std::vector<EpEntry> entries = {
        {nCoarseStep - 512, 5},
        {nCoarseStep, 100},                 // the time's high part changes
        {nCoarseStep + 1024, 0x20000 + 3},  // the packet number's
        {nCoarseStep + 2048, 0x20000 + 50}, // neither
    };
    std::vector<EpCoarse> coarse;
    std::vector<EpFine> fine;
    SplitEpMap(entries, coarse, fine);
    ASSERT_EQ(coarse.size(), 3u);
    // Entry 0 opens coarse 0 with time 0. Entry 1 crosses 2^19 and opens coarse 1 at fine index 1.
    // Entry 2 keeps coarse time 1, but its packet number 0x20003 crosses 0x20000, so it opens
    // coarse 2. Entry 3 changes neither and opens nothing.
    const EpCoarse expectedCoarse[] = {{0, 0, 5}, {1, 1, 100}, {2, 1, 0x20003}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(coarse[i].nFirstFine, expectedCoarse[i].nFirstFine) << i;
        EXPECT_EQ(coarse[i].nPtsCoarse, expectedCoarse[i].nPtsCoarse) << i;
        EXPECT_EQ(coarse[i].nSpn, expectedCoarse[i].nSpn) << i;
    }
    ASSERT_EQ(fine.size(), 4u);
    // Fine time is bits 9 to 19, so (2^19 - 512) >> 9 = 0x3FF and (2^19 + 1024) >> 9 = 0x402. The
    // fine packet number keeps the low 17 bits, so 0x20003 gives 3.
    const EpFine expectedFine[] = {{0x3FF, 5}, {0x400, 100}, {0x402, 3}, {0x404, 50}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fine[i].nPtsFine, expectedFine[i].nPtsFine) << i;
        EXPECT_EQ(fine[i].nSpnFine, expectedFine[i].nSpnFine) << i;
        // What a reader puts back together from the two levels: their time bits overlap in bit 19.
        const EpCoarse& c = coarse[i < 1 ? 0 : i < 2 ? 1 : 2];
        // Entry 0 rebuilds as 0 + (0x3FF << 9) = 2^19 - 512; the coarse value's bit 0 is cleared
        // because the fine value already holds bit 19.
        EXPECT_EQ((uint64_t{c.nPtsCoarse & ~1u} << 19) + (uint64_t{fine[i].nPtsFine} << 9),
                  entries[i].nPts & ~uint64_t{511});
        EXPECT_EQ((c.nSpn & ~0x1FFFFu) | fine[i].nSpnFine, entries[i].nSpn);
    }
}

struct ChapterCase {
    const char* pszName;
    uint32_t nIn, nOut;
    int nMinutes;
    std::vector<uint32_t> times;
};

class Chapters : public ::testing::TestWithParam<ChapterCase> {};

TEST_P(Chapters, MarkTheStartAndThenEverySoManyMinutesBeforeTheEnd)
{
    EXPECT_EQ(ChapterTimes(GetParam().nIn, GetParam().nOut, GetParam().nMinutes), GetParam().times);
}

// The clock runs at 45 kHz, so a minute is 2,700,000 ticks.
constexpr uint32_t kMinute = 45000 * 60;

// Marks fall at the start and every so many minutes strictly before the end: 12 minutes give marks
// at 0, 5 and 10, while exactly 10 minutes give no mark at 10. An interval of 0 leaves only the
// start.
INSTANTIATE_TEST_SUITE_P(
    Cases, Chapters,
    ::testing::Values(
        ChapterCase{"ShorterThanOneStep", 63000, 63000 + 4 * kMinute, 5, {63000}},
        ChapterCase{"SeveralSteps", 63000, 63000 + 12 * kMinute, 5, {63000, 63000 + 5 * kMinute, 63000 + 10 * kMinute}},
        ChapterCase{"NoMarkAtTheVeryEnd", 0, 10 * kMinute, 5, {0, 5 * kMinute}},
        ChapterCase{"NoAutomaticChapters", 0, 60 * kMinute, 0, {0}}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
