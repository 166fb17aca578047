// The slide queue: what the loader decodes, in which order, how far ahead, and how it stops.
#include "player_fakes.h"
#include "previewcore/preview_slide_queue.h"

#include <gtest/gtest.h>

namespace {

struct QueueRun {
    CEvent stop, loaderDone, renderDone{CEvent::Mode::ManualReset, false};
    CPreviewSlideQueue queue{5, 2};

    ~QueueRun()
    {
        stop.Set();
        renderDone.Set();
    }
};

TEST(PreviewSlideQueue, KeepsTwoReadyOfFiveBuffersBehindABlankFrame)
{
    SolidSlides slides(5);
    QueueRun run;
    run.queue.Start(&slides, &run.stop, &run.loaderDone, &run.renderDone, 32, 24, 7);
    ASSERT_EQ(run.queue.WaitUntilFilled(), 1);
    EXPECT_EQ(run.queue.GetReadyCount(), 2);
    EXPECT_EQ(run.queue.GetFreeCount(), 3);
    bool bEnd = true;
    CxImage* pBlank = run.queue.PopReadySlide(bEnd);
    ASSERT_NE(pBlank, nullptr);
    EXPECT_FALSE(bEnd);
    EXPECT_EQ(pBlank->GetWidth(), 32u);     // the frame size, not the decode size
    EXPECT_EQ(pBlank->GetBits(0)[0], 0xFF); // blue, the album's background

    std::vector<CxImage*> popped;
    for (int i = 0; i < 5; ++i) {
        run.queue.WaitUntilFilled();
        EXPECT_LE(run.queue.GetReadyCount(), 2);
        popped.push_back(run.queue.PopReadySlide(bEnd));
        ASSERT_NE(popped.back(), nullptr);
        run.queue.ReleaseSlide(popped.back());
    }
    EXPECT_EQ(run.queue.PopReadySlide(bEnd), nullptr);
    EXPECT_TRUE(bEnd);
    // A start index beyond the album starts at its first photo.
    EXPECT_EQ(slides.Decoded(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(run.queue.ReleaseSlide(nullptr), 0);
}

TEST(PreviewSlideQueue, OnePhotoThenTheEndAndTheLoaderWaitsForTheRenderer)
{
    SolidSlides slides(1);
    QueueRun run;
    run.queue.Start(&slides, &run.stop, &run.loaderDone, &run.renderDone, 32, 24, 0);
    run.queue.WaitUntilFilled();
    bool bEnd = false;
    EXPECT_NE(run.queue.PopReadySlide(bEnd), nullptr);
    EXPECT_NE(run.queue.PopReadySlide(bEnd), nullptr);
    EXPECT_EQ(run.queue.PopReadySlide(bEnd), nullptr);
    EXPECT_TRUE(bEnd);
    EXPECT_FALSE(run.loaderDone.IsSet()); // the renderer still holds its pictures
    run.renderDone.Set();
    run.queue.StopLoader();
    EXPECT_TRUE(run.loaderDone.IsSet());
    EXPECT_TRUE(run.queue.IsStopped());
    EXPECT_EQ(run.queue.WaitUntilFilled(), 0); // a stopped loader never fills
    run.queue.StopLoader();                    // returns at once
}

TEST(PreviewSlideQueue, TheStopEventEndsTheLoaderWhileItIdles)
{
    SolidSlides slides(20);
    QueueRun run;
    run.renderDone.Set();
    run.queue.Start(&slides, &run.stop, &run.loaderDone, &run.renderDone, 32, 24, 3);
    run.queue.WaitUntilFilled();
    run.stop.Set();
    int nPumps = 0;
    run.queue.StopLoader([&] { ++nPumps; });
    EXPECT_TRUE(run.loaderDone.IsSet());
    EXPECT_EQ(slides.Decoded(), (std::vector<int>{3})); // never beyond the look-ahead
    bool bEnd = false;
    EXPECT_EQ(run.queue.PopReadySlide(bEnd), nullptr);
    EXPECT_TRUE(bEnd);
}

TEST(PreviewSlideQueue, WithoutASourceTheLoaderEndsAtOnce)
{
    QueueRun run;
    run.queue.Start(nullptr, &run.stop, &run.loaderDone, &run.renderDone, 32, 24, 0);
    EXPECT_EQ(run.queue.WaitUntilFilled(), 0);
    run.queue.StopLoader();
    EXPECT_TRUE(run.queue.IsStopped());
}

} // namespace
