// What the video-file job's dialog shows of ffmpeg's progress.
#include "production/video_job_progress.h"

#include <gtest/gtest.h>

namespace {

// Checks the formatting behind the video job's progress dialog. FormatKiloBytes turns a byte count
// into whole kilobytes with comma groups. GetVideoJobProgress takes the current album's frame, the
// file size, the album's frame count, the frames of finished albums, the job's total and the
// elapsed milliseconds, and returns two bars, a time-left text and the size text, or nothing.
TEST(VideoJobProgress, FileSizesInKilobytesWithThousandsSeparated)
{
    // Bytes are divided by 1024 and truncated, so 1500 * 1024 + 1023 still reads 1,500 KB and 1023
    // reads 0 KB.
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0 KB"},
        {1023, "0 KB"},
        {999 * 1024, "999 KB"},
        {1000 * 1024, "1,000 KB"}, // not "1000 KB"
        {1500 * 1024 + 1023, "1,500 KB"},
        {999999ull * 1024, "999,999 KB"},
        {1000000ull * 1024, "1,000,000 KB"},
        {1234567ull * 1024, "1,234,567 KB"},
        {5000000007ull * 1024, "5000,000,007 KB"},
    };
    for (const auto& [nBytes, pszText] : cases)
        EXPECT_EQ(FormatKiloBytes(nBytes), pszText) << nBytes;
}

TEST(VideoJobProgress, BarsAndTimeLeftFromTheAlbumAndTheWholeJob)
{
    struct Case {
        const char* pszName;
        uint64_t nFrame, nAlbumFrames, nFramesDone, nAllFrames, nElapsedMs;
        JobBars bars;
        const char* pszTimeLeft;
    };
    // Bars are whole per cent plus hundredths. In the first case, 25 of 100 gives {25, 0}, and the
    // overall (0 + 25) / 200 = 12.5 % gives {12, 50}. The estimate uses the whole 12 %: 10 s /
    // 0.12 is about 83.3 s, so about 73 s remain, " 1m:13s". In the last case, 1 % after an hour
    // projects 100 hours, leaving 99h.
    const Case cases[] = {
        {"first album, a quarter", 25, 100, 0, 200, 10000, {{25, 0}, {12, 50}}, " 1m:13s"},
        {"second album, half", 50, 100, 100, 200, 60000, {{50, 0}, {75, 0}}, " 0m:20s"},
        {"below one per cent overall: no estimate", 1, 1000, 0, 300, 5000, {{0, 10}, {0, 33}}, ""},
        {"under a second gone: no estimate", 50, 100, 100, 400, 999, {{50, 0}, {37, 50}}, ""},
        {"past the end stays full", 130, 100, 100, 200, 1000, {{100, 0}, {100, 0}}, " 0m:00s"},
        {"an hour and more left", 1, 100, 0, 100, 3600000, {{1, 0}, {1, 0}}, "99h:00m:00s"},
    };
    for (const Case& c : cases) {
        const auto view =
            GetVideoJobProgress(c.nFrame, 2048, c.nAlbumFrames, c.nFramesDone, c.nAllFrames, c.nElapsedMs);
        ASSERT_TRUE(view) << c.pszName;
        EXPECT_EQ(view->bars, c.bars) << c.pszName;
        EXPECT_EQ(view->strTimeLeft, c.pszTimeLeft) << c.pszName;
        EXPECT_EQ(view->strFileSize, "2 KB") << c.pszName;
    }
}

TEST(VideoJobProgress, NothingWhileATotalIsZero)
{
    EXPECT_FALSE(GetVideoJobProgress(10, 0, 0, 0, 100, 1000));
    EXPECT_FALSE(GetVideoJobProgress(10, 0, 100, 0, 0, 1000));
}

} // namespace
