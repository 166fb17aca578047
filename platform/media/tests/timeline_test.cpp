#include "capture_renderers.h"

#include "core/event.h"
#include "media/filter_graph.h"
#include "media/render_engine.h"
#include "media/timeline.h"
#include "testsupport/fixtures.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

constexpr REFERENCE_TIME kSecond = kUnitsPerSecond;

class CollectLog : public IMediaErrorLog {
public:
    explicit CollectLog(std::vector<std::string>& lines) : m_lines(lines) {}
    HRESULT LogError(long, const std::string& strDescription, long, HRESULT, const ExtraInfo* pExtra) override
    {
        m_lines.push_back(strDescription + ": " + (pExtra ? std::get<std::string>(*pExtra) : ""));
        return S_OK;
    }

private:
    std::vector<std::string>& m_lines;
};

std::vector<int16_t> Render(CTimeline& timeline)
{
    PcmCapture capture; // outlives the graph, which disconnects it when it goes
    CFilterGraph graph;
    graph.AddFilter(&capture, "capture");
    CRenderEngine engine;
    engine.SetFilterGraph(&graph);
    engine.SetTimelineObject(&timeline);
    EXPECT_EQ(engine.RenderOutputPins(&capture), S_OK);
    EXPECT_EQ(graph.Run(), S_OK);
    EXPECT_EQ(graph.WaitForCompletion(10000), EC_COMPLETE);
    graph.Stop();
    EXPECT_EQ(capture.m_nEnds, 1);
    return capture.m_samples;
}

} // namespace

TEST(VolumeEnvelope, JumpsHoldAndLinesInterpolate)
{
    CVolumeEnvelope fade;
    fade.AddPoint({0, 0.0, false});
    fade.AddPoint({100, 1.0, true});
    fade.AddPoint({300, 1.0, false});
    fade.AddPoint({400, 0.0, true});
    const struct {
        REFERENCE_TIME t;
        double value;
    } cases[] = {{0, 0.0}, {50, 0.5}, {100, 1.0}, {200, 1.0}, {350, 0.5}, {400, 0.0}, {500, 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(fade.ValueAt(c.t), c.value) << c.t;
    CVolumeEnvelope step;
    step.AddPoint({100, 0.25, false});
    EXPECT_DOUBLE_EQ(step.ValueAt(50), 1.0);
    EXPECT_DOUBLE_EQ(step.ValueAt(150), 0.25);
}

// Tracks are mixed sample by sample, clips sit at their timeline times and play from their media start,
// a volume envelope scales its track only, and the stream is exactly as long as the longest track.
TEST(Timeline, MixesTracksWithEnvelopeAtExactTimes)
{
    ScratchFolder dir;
    const auto ramp = WriteWav(dir / "ramp.wav", 1000, 3000, [](uint32_t i) { return int16_t(i); });
    const auto level = WriteWav(dir / "level.wav", 1000, 3000, [](uint32_t) { return int16_t(1000); });
    CTimeline timeline;
    CTimelineGroup& group = timeline.AddGroup();
    group.SetMediaType(MakePcmMediaType(1000, 1));
    // Ramp samples 500.. placed from 1 s to 2 s.
    group.AddTrack().AddClip({ramp.string(), 1 * kSecond, 2 * kSecond, kSecond / 2, 3 * kSecond / 2});
    // A constant level from 0.5 s to 2.5 s, faded in over its first second.
    CTimelineTrack& faded = group.AddTrack();
    faded.AddClip({level.string(), kSecond / 2, 5 * kSecond / 2, 0, 2 * kSecond});
    CTimelineEffect fade{kSecond / 2, 5 * kSecond / 2, {}};
    fade.volume.AddPoint({0, 0.0, false});
    fade.volume.AddPoint({kSecond, 1.0, true});
    faded.AddEffect(fade);

    const std::vector<int16_t> out = Render(timeline);
    ASSERT_EQ(out.size(), 2500u);
    EXPECT_EQ(out[100], 0);            // nothing yet
    EXPECT_EQ(out[500], 0);            // the fade starts at zero
    EXPECT_NEAR(out[750], 250, 1);     // a quarter second into a one-second fade
    EXPECT_EQ(out[1000], 500 + 500);   // the ramp starts at its media start; the fade is half-way
    EXPECT_EQ(out[1999], 1499 + 1000); // the fade is over
    EXPECT_EQ(out[2000], 1000);        // the ramp's clip is over
    EXPECT_EQ(out[2499], 1000);
}

// The mix saturates instead of wrapping round.
TEST(Timeline, LoudTracksClipAtFullScale)
{
    ScratchFolder dir;
    const auto loud =
        WriteWav(dir / "loud.wav", 1000, 1000, [](uint32_t i) { return int16_t(i % 2 ? -30000 : 30000); });
    CTimeline timeline;
    CTimelineGroup& group = timeline.AddGroup();
    group.SetMediaType(MakePcmMediaType(1000, 1));
    for (int i = 0; i < 2; ++i)
        group.AddTrack().AddClip({loud.string(), 0, kSecond, 0, kSecond});
    const std::vector<int16_t> out = Render(timeline);
    ASSERT_EQ(out.size(), 1000u);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
}

// A missing file is reported and left silent; the rest still plays and the stream keeps its length.
TEST(Timeline, MissingSourceIsReportedAndSilent)
{
    ScratchFolder dir;
    const auto level = WriteWav(dir / "level.wav", 1000, 1000, [](uint32_t) { return int16_t(700); });
    std::vector<std::string> lines;
    CTimeline timeline;
    timeline.SetErrorLog(std::make_unique<CollectLog>(lines));
    CTimelineGroup& group = timeline.AddGroup();
    group.SetMediaType(MakePcmMediaType(1000, 1));
    group.AddTrack().AddClip({(dir / "gone.mp3").string(), 0, 2 * kSecond, 0, 2 * kSecond});
    group.AddTrack().AddClip({level.string(), 0, kSecond, 0, kSecond});
    EXPECT_EQ(timeline.ValidateSourceNames(), S_FALSE);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("gone.mp3"), std::string::npos);
    const std::vector<int16_t> out = Render(timeline);
    ASSERT_EQ(out.size(), 2000u);
    EXPECT_EQ(out[10], 700);
    EXPECT_EQ(out[1500], 0);
}

// Stopping a graph whose renderer blocks ends the run promptly with a user abort.
TEST(FilterGraph, StopEndsARunningGraph)
{
    ScratchFolder dir;
    const auto level = WriteWav(dir / "long.wav", 8000, 8000 * 30, [](uint32_t) { return int16_t(1); });
    class SlowRenderer : public PcmCapture {
    public:
        HRESULT Receive(CMediaSample&) override { return m_stop.Wait(WAIT_INFINITE) ? E_FAIL : S_OK; }
        void Run() override { m_stop.Reset(); }
        void Stop() override { m_stop.Set(); }
        CEvent m_stop;
    } slow;
    CFilterGraph graph;
    graph.AddFilter(&slow, "slow");
    ASSERT_EQ(graph.RenderFile(level.string()), S_OK);
    ASSERT_TRUE(slow.IsConnected());
    ASSERT_EQ(graph.Run(), S_OK);
    EXPECT_EQ(graph.WaitForCompletion(50), 0);
    graph.Stop();
    EXPECT_EQ(graph.WaitForCompletion(0), EC_USERABORT);
}
