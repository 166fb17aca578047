// The preview clock drops frames instead of losing time.
#include "previewcore/menu_highlight.h"
#include "previewcore/slide_clock.h"

#include <gtest/gtest.h>

namespace {

// The cases pin the step at each lag: lags of 0 and 49 ms advance one frame, 50 ms advances two,
// 230 ms six and 1000 ms twenty-one.
TEST(SlideClock, LateTicksSkipFrames)
{
    struct Case {
        int64_t nLagMs;
        int nStep;
    } cases[] = {{0, 1}, {49, 1}, {50, 2}, {230, 6}, {1000, 21}};
    for (const Case& c : cases)
        EXPECT_EQ(FramesToAdvance(c.nLagMs), c.nStep) << c.nLagMs;
}

// Each case gives the two durations, the lag and the expected frame pair; lag removes frames from
// the second value only, so 500 ms turns 100 into 90.
TEST(SlideClock, ALateSlideChangeShortensTheNextSlide)
{
    struct Case {
        int nOne, nTwo;
        int64_t nLagMs;
        SlideFrames frames;
    } cases[] = {
        {2, 3, 0, {40, 100}},  {2, 3, 40, {40, 100}}, // on time
        {2, 3, 500, {40, 90}},                        // 10 frames late
        {1, 1, 2000, {0, 1}},                         // later than the whole slide: one frame
        {0, 0, 0, {0, 1}},                            // an empty slide still ends
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlideFramesAfterChange(c.nOne, c.nTwo, c.nLagMs), c.frames) << c.nLagMs;
}

// On a page of three items both ends stop: Next from 4 stays at 4 and Previous from 0 stays at 0;
// without the previous button, Next from 2 skips 3.
TEST(MenuHighlight, MovesOverAlbumsAndPageButtons)
{
    const MenuPageData both{3, true, true};
    int h = 2;
    for (int expected : {3, 4, 4})
        EXPECT_EQ(h = NextMenuButton(h, both), expected);
    const MenuPageData nextOnly{3, false, true};
    EXPECT_EQ(NextMenuButton(2, nextOnly), 4);
    EXPECT_EQ(PreviousMenuButton(4, nextOnly), 2);
    EXPECT_EQ(PreviousMenuButton(0, both), 0);
    EXPECT_EQ(PreviousMenuButton(4, both), 3);
    const MenuPageData previousOnly{2, true, false};
    EXPECT_EQ(NextMenuButton(1, previousOnly), 2);
    EXPECT_EQ(NextMenuButton(2, previousOnly), 2);
}

TEST(MenuHighlight, APassLastsTheMenuInPreviewFramesAndNeverNone)
{
    // Every case returns at least one frame, even with a rate of 0.
    EXPECT_EQ(MenuPassFrames(450, 25), 360);
    EXPECT_EQ(MenuPassFrames(10, 25), 1); // shorter than a second
    EXPECT_EQ(MenuPassFrames(450, 0), 1);
}

} // namespace
