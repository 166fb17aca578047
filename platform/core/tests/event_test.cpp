/*
 * Tests CEvent in its two modes and WaitForAnyEvent: a manual-reset event stays set for every wait
 * until Reset, while an auto-reset one is consumed by the one wait it releases. Wait takes
 * milliseconds, where 0 just polls, and returns whether the event was set.
 */
#include "core/event.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

TEST(Event, ManualResetStaysSetUntilReset)
{
    CEvent cancel(CEvent::Mode::ManualReset);
    EXPECT_FALSE(cancel.Wait(0));
    cancel.Set();
    EXPECT_TRUE(cancel.Wait(0));
    EXPECT_TRUE(cancel.Wait(0));
    cancel.Reset();
    EXPECT_FALSE(cancel.Wait(0));
}

TEST(Event, AutoResetReleasesExactlyOneWaiter)
{
    CEvent ready(CEvent::Mode::AutoReset);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (ready.Wait(300))
                ++released;
        });
    // Lets all three threads start waiting before the single Set.
    std::this_thread::sleep_for(50ms);
    ready.Set();
    for (auto& t : waiters)
        t.join();
    EXPECT_EQ(released.load(), 1);
    EXPECT_FALSE(ready.IsSet());
}

TEST(Event, WaitTimesOutAfterRoughlyTheTimeout)
{
    CEvent never;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(never.Wait(100));
    // At least the timeout must have passed.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
}

TEST(Event, WaitForAnyReportsTheEventSetFromAnotherThread)
{
    CEvent cancel, done(CEvent::Mode::AutoReset);
    std::array<CEvent*, 2> both{&cancel, &done};
    std::thread setter([&] {
        std::this_thread::sleep_for(30ms);
        done.Set();
    });
    // Returns the index of the event that was set: done is at 1.
    EXPECT_EQ(WaitForAnyEvent(both, 5000), 1);
    setter.join();
    EXPECT_FALSE(done.IsSet()) << "an auto-reset event is consumed by the wait that reports it";
    // WAIT_TIMED_OUT when none is set within the timeout.
    EXPECT_EQ(WaitForAnyEvent(both, 0), WAIT_TIMED_OUT);
    cancel.Set();
    done.Set();
    EXPECT_EQ(WaitForAnyEvent(both, 0), 0) << "the first set event in order wins";
    EXPECT_TRUE(done.IsSet()) << "events after the winner are left alone";
}
