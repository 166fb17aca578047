// The full-screen display's photo index under timer advances and manual moves.
#include "previewcore/full_screen_core.h"

#include <gtest/gtest.h>

namespace {

TEST(FullScreenCore, AdvancesEveryPeriodAndEndsAfterTheLastPhoto)
{
    // With three photos, two advances reach index 2, the last; a third advance reports the end and
    // leaves the index there.
    CFullScreenCore display(3);
    EXPECT_TRUE(display.OnAdvance());
    EXPECT_TRUE(display.OnAdvance());
    EXPECT_EQ(display.GetIndex(), 2);
    EXPECT_FALSE(display.OnAdvance()); // the last photo's time is over
    EXPECT_EQ(display.GetIndex(), 2);
}

TEST(FullScreenCore, AManualMoveHoldsTheNextAdvanceAndPauseStopsIt)
{
    CFullScreenCore display(4);
    display.Apply(CFullScreenCore::Next);
    EXPECT_TRUE(display.OnAdvance()); // consumed by the move
    EXPECT_EQ(display.GetIndex(), 1);
    EXPECT_TRUE(display.OnAdvance());
    EXPECT_EQ(display.GetIndex(), 2);

    // While paused, advances leave the index where First put it, at 0.
    display.Apply(CFullScreenCore::Pause);
    display.Apply(CFullScreenCore::First);
    display.OnAdvance();
    display.OnAdvance();
    EXPECT_EQ(display.GetIndex(), 0);
    display.Apply(CFullScreenCore::Play);
    display.OnAdvance(); // the move made while paused still holds one period
    display.OnAdvance();
    EXPECT_EQ(display.GetIndex(), 1);

    // Moves at either end stay put: Previous at 0, and Next at 3, the last of four; Last and First
    // jump to 3 and 0 from anywhere.
    struct Case {
        int nFrom, nCommand, nTo;
    } moves[] = {{0, CFullScreenCore::Previous, 0},
                 {3, CFullScreenCore::Next, 3},
                 {1, CFullScreenCore::Last, 3},
                 {2, CFullScreenCore::First, 0}};
    for (const Case& m : moves) {
        display.SetIndex(m.nFrom);
        EXPECT_TRUE(display.Apply(m.nCommand));
        EXPECT_EQ(display.GetIndex(), m.nTo) << m.nCommand;
    }
    // Close makes Apply answer false.
    EXPECT_FALSE(display.Apply(CFullScreenCore::Close));
}

TEST(FullScreenCore, StartsAtTheSelectedPhotoUnlessItIsTheLastOrNoneIs)
{
    struct Case {
        int nSelected, nCount, nStart;
    } cases[] = {{-1, 5, 0}, {0, 5, 0}, {2, 5, 2}, {3, 5, 3}, {4, 5, 0}, {0, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FullScreenStartIndex(c.nSelected, c.nCount), c.nStart) << c.nSelected << " of " << c.nCount;
}

} // namespace
