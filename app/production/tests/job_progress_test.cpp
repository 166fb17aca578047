/*
 * Tests the job's progress arithmetic and its cancel wait. Encoded frames map to a stage bar and
 * to the first 95 percent of the overall bar, and writing fills the last 5 percent. Time estimates
 * and elapsed-time texts are checked against fixed numbers. A cancel returns once the stage's
 * worker events are set, and a pumping wait on a cancelled job gives 0 even when its events are
 * set.
 */
#include "production/job_control.h"
#include "production/job_progress.h"

#include <gtest/gtest.h>

#include <thread>

TEST(JobProgress, EncodingFillsNinetyFivePercentOfTheOverallBar)
{
    // Each case gives the frame reached, the stage's frame total, the frames done before this
    // stage and the job's frame total, then the expected stage bar and overall bar.
    struct Case {
        uint64_t nFrame, nStage, nDone, nAll;
        JobBars expected;
    };
    // The second case traces as (200 done + 200 of this stage) / 400 = the whole encode, so the
    // overall bar stops at 95 and leaves the rest to writing.
    const Case cases[] = {
        {50, 200, 0, 400, {{25, 0}, {11, 47}}},    // 12 and 50 hundredths, each x 0.95
        {200, 200, 200, 400, {{100, 0}, {95, 0}}}, // the last frame of the job
        {1, 3, 0, 3, {{33, 33}, {31, 31}}},
        {250, 200, 0, 200, {{100, 0}, {100, 0}}}, // beyond the stage: capped
        // Beyond 32 bits: a five-day job of 25 fps frames still counts correctly.
        {5'000'000'000ull, 10'000'000'000ull, 0, 10'000'000'000ull, {{50, 0}, {47, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodePercents(c.nFrame, c.nStage, c.nDone, c.nAll), c.expected) << c.nFrame << "/" << c.nStage;
}

TEST(JobProgress, EncoderReportsCountOnlyAboveTheHighestFrameOfAStage)
{
    CJobControl control;
    control.Begin(0);
    // Without a stage total there is nothing to divide by, so no report comes back.
    EXPECT_FALSE(OnEncodeProgress(control, 10)); // no stage total yet
    control.m_nStageTotal = 100;
    control.m_nAllFrames = 100;
    ASSERT_TRUE(OnEncodeProgress(control, 10));
    EXPECT_EQ(control.m_nHighestFrame, 10u);
    // A repeat of the highest frame, or a lower one, gives no report: only a new highest frame
    // counts.
    EXPECT_FALSE(OnEncodeProgress(control, 10));
    EXPECT_FALSE(OnEncodeProgress(control, 9));
    // 20 of the stage's 100 frames reads as 20.00 on the detailed bar.
    EXPECT_EQ(OnEncodeProgress(control, 20)->detailed, (JobPercent{20, 0}));
}

TEST(JobProgress, WritingFillsTheLastFivePercent)
{
    // A total of 0 bytes gives no bars at all.
    EXPECT_FALSE(WritePercents(1, 0));
    EXPECT_EQ(WritePercents(0, 1000), (JobBars{{0, 0}, {95, 0}}));
    // Half written puts the writing bar at 50 and the overall bar at 95 + 5 x 0.5 = 97.50.
    EXPECT_EQ(WritePercents(500, 1000), (JobBars{{50, 0}, {97, 50}}));
    EXPECT_EQ(WritePercents(1000, 1000), (JobBars{{100, 0}, {100, 0}}));
}

TEST(JobProgress, EstimatesAndTexts)
{
    EXPECT_FALSE(EstimateTotalMs(5000, 0));
    // Under a second of elapsed time gives no estimate, however far the job has got.
    EXPECT_FALSE(EstimateTotalMs(999, 35)) << "under a second gone";
    // 25 percent done after 5000 ms gives 5000 x 100 / 25 = 20000 ms in all.
    EXPECT_EQ(EstimateTotalMs(5000, 25), 20000u);
    EXPECT_EQ(EstimateTotalMsWriting(60000, 1000, 10), 70000u);
    EXPECT_EQ(FormatPercent({5, 7}), " 5.07%");
    // Below an hour the text is minutes and seconds padded to seven characters; from 3600000 ms
    // on, hours are added.
    EXPECT_EQ(FormatElapsed(65'000), " 1m:05s");
    EXPECT_EQ(FormatElapsed(3599'999), "59m:59s");
    EXPECT_EQ(FormatElapsed(3600'000), " 1h:00m:00s");
    EXPECT_EQ(FormatElapsed(3661'000), " 1h:01m:01s");
    // An estimate uses the same digits without the leading pad.
    EXPECT_EQ(FormatEstimate(3661'000), "1h:01m:01s");
}

TEST(JobControl, CancelWaitsForTheWorkersOfTheStage)
{
    CJobControl control;
    control.Begin(0);
    // Two workers must report before the cancel is complete.
    control.m_nWaitCount = 2;
    // The thread waits for the cancel event, then sets both worker events, as a stage's source and
    // sink would.
    std::thread worker([&] {
        control.CancelEvent().Wait();
        control.WorkerEvent(EJobWorker::StreamSource).Set();
        control.WorkerEvent(EJobWorker::StreamSink).Set();
    });
    // The call returns 1 only after both worker events are set.
    EXPECT_EQ(control.CancelJobAndWait(), 1);
    EXPECT_TRUE(control.WorkerEvent(EJobWorker::StreamSource).IsSet());
    EXPECT_TRUE(control.WorkerEvent(EJobWorker::StreamSink).IsSet());
    EXPECT_EQ(control.m_bStop, 1);
    worker.join();

    CEvent* events[] = {&control.WorkerEvent(EJobWorker::StreamSource)};
    EXPECT_EQ(WaitHandlesPumping(control, 1, events), 0); // all set, but the job was cancelled
    // After Begin, the same wait on the event, which is still set, gives 1.
    control.Begin(0);
    control.WorkerEvent(EJobWorker::StreamSource).Set();
    EXPECT_EQ(WaitHandlesPumping(control, 1, events), 1);
}
