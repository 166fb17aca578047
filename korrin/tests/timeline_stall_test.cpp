// The render's watch gives up on a render only when nothing moves: a reader held between two pictures
// for longer than the stall limit, but still reading, is slow work; one held for good is a stall, and
// the render names the clip it was reading.
#include "korrin/timeline_project.h"

#include "korrin/album_movie.h"
#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>

namespace {

namespace fs = std::filesystem;
using testsupport::ScratchFolder;

// Two seconds of pictures without sound: the timeline's sound is then silence, which reads no file.
const std::string& SilentClip()
{
    static const std::string clip =
        testsupport::Ffmpeg(testsupport::SharedScratchFolder() / "timeline-stall-silent.mp4",
                            {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-t", "2", "-c:v", "libx264"})
            .string();
    return clip;
}

// Time that stands still until the test moves it; it counts how often the render reads it.
class CHeldClock {
public:
    uint64_t Read()
    {
        std::lock_guard lock(m_lock);
        ++m_nReads;
        m_changed.notify_all();
        return m_nNow;
    }
    void Advance(uint64_t nMs)
    {
        std::lock_guard lock(m_lock);
        m_nNow += nMs;
    }
    // Waits until the render has read the time twice more: a whole round of its watch has looked.
    bool WaitForWatch()
    {
        std::unique_lock lock(m_lock);
        const uint64_t nTarget = m_nReads + 2;
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_nReads >= nTarget; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    uint64_t m_nNow = 1000;
    uint64_t m_nReads = 0;
};

// The sound's end: after it only the pictures' reading can show that the render moves.
class CSoundEnd : public CPcmOutput {
public:
    explicit CSoundEnd(CEvent& ended) : m_ended(ended) {}
    std::error_code Write(const void*, size_t, CEvent*) override { return {}; }
    std::error_code Close() override
    {
        m_ended.Set();
        return {};
    }

private:
    CEvent& m_ended;
};

// A render of the silent clip whose reading is held from its 20th step on, a few pictures in, once the
// sound has ended: the hold runs on the reading thread at each step with the step's number.
struct HeldRender {
    static constexpr int kFirstHeldStep = 20;

    explicit HeldRender(std::function<void(HeldRender& render, int nStep, CEvent& stop)> hold)
    {
        timeline.SetClock([this] { return clock.Read(); });
        timeline.SetReadStepHook([this, hold](CEvent& stop) {
            const int nStep = ++nSteps;
            if (nStep < kFirstHeldStep)
                return;
            if (nStep == kFirstHeldStep) {
                EXPECT_TRUE(soundEnded.Wait(20000));
            }
            hold(*this, nStep, stop);
        });
        timeline.SetEncodeNotifyWindow(0, nullptr, &finished);
        const fs::path pictures = dir / "out.y4m";
        timeline.SetEncodeParamForVideoOutput(
            64, 48, 25.0,
            [pictures] { return ::open(pictures.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); },
            std::make_unique<CSoundEnd>(soundEnded));
        static _DV_LIST_ITEM_DATA clip;
        timeline.AddVideoFileWithDuration(SilentClip(), 0, 2000, 0, 0, &clip);
    }

    ScratchFolder dir;
    CHeldClock clock;
    CEvent soundEnded, finished;
    std::atomic<int> nSteps{0};
    CTimelineProject timeline;
};

TEST(TimelineStall, AReaderSlowBetweenTwoPicturesButStillReadingFinishes)
{
    // Three steps of reading, each 0.6 of the limit after the one before, the watch looking at each: no
    // picture for 1.8 times the limit, yet the reading moves.
    constexpr int kSlowSteps = 3;
    std::atomic<int> nSlow{0};
    HeldRender render([&nSlow](HeldRender& r, int nStep, CEvent&) {
        if (nStep >= HeldRender::kFirstHeldStep + kSlowSteps)
            return;
        r.clock.Advance(CTimelineProject::kStallMs * 6 / 10);
        EXPECT_TRUE(r.clock.WaitForWatch());
        ++nSlow;
    });
    ASSERT_EQ(render.timeline.StartDecodeForVideoOutput(), 1);
    ASSERT_TRUE(render.finished.Wait(60000));
    render.timeline.JoinRender();
    EXPECT_EQ(nSlow.load(), kSlowSteps);
    EXPECT_TRUE(render.timeline.IsRenderComplete());
    EXPECT_EQ(render.timeline.GetStallReason(), "");
}

TEST(TimelineStall, AReaderHeldForGoodEndsTheRenderNamingItsClip)
{
    CEvent held;
    HeldRender render([&held](HeldRender&, int nStep, CEvent& stop) {
        if (nStep != HeldRender::kFirstHeldStep)
            return;
        held.Set();
        // As a read waiting for data, it lets go only when the render gives up on it.
        EXPECT_TRUE(stop.Wait(60000));
    });
    ASSERT_EQ(render.timeline.StartDecodeForVideoOutput(), 1);
    ASSERT_TRUE(held.Wait(60000));
    ASSERT_TRUE(render.clock.WaitForWatch()); // the watch has seen the reading stand still
    render.clock.Advance(2 * CTimelineProject::kStallMs);
    ASSERT_TRUE(render.finished.Wait(60000));
    render.timeline.JoinRender();
    EXPECT_FALSE(render.timeline.IsRenderComplete());
    EXPECT_EQ(render.timeline.GetStallReason(), "nothing came from the clip \"" + SilentClip() + "\" for 10 seconds");
}

} // namespace
