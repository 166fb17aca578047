#include "capture_renderers.h"

#include "media/filter_graph.h"
#include "media/render_engine.h"
#include "media/smpte_wipe.h"
#include "media/timeline.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testsupport;

namespace {

constexpr REFERENCE_TIME kMs = kUnitsPerMs;
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Keeps every picture it receives.
class FrameCapture : public TypedCapture {
public:
    FrameCapture() : TypedCapture(MediaSubType::RGB24) {}
    HRESULT Receive(CMediaSample& sample) override
    {
        m_frames.emplace_back(sample.pData, sample.pData + sample.cbData);
        m_times.push_back(sample.tStart);
        return S_OK;
    }
    HRESULT EndOfStream() override { return S_OK; }

    // Blue, green, red of a pixel, y counted from the top.
    std::array<int, 3> Pixel(size_t nFrame, int x, int y) const
    {
        const uint8_t* p = &m_frames.at(nFrame)[size_t(kHeight - 1 - y) * Rgb24Stride(kWidth) + size_t(x) * 3];
        return {p[0], p[1], p[2]};
    }

    std::vector<std::vector<uint8_t>> m_frames;
    std::vector<REFERENCE_TIME> m_times;
};

// Clips made once for the whole program: flat colours of two shapes, and a clip whose every frame
// is brighter by 3 studio-range steps than the one before (key frames one second apart), in MP4 and in
// the MPEG transport and program streams cameras write.
struct Clips {
    std::string red, blue, tall, wideSamples, counter, counterMts, counterMpg;
};

const Clips& TestClips()
{
    static const Clips clips = [] {
        const ScratchFolder& dir = SharedScratchFolder();
        auto flat = [&](const std::string& name, const std::string& colour, const std::string& size) {
            return Ffmpeg(dir / name, {"-f", "lavfi", "-i", "color=c=" + colour + ":s=" + size + ":r=25:d=2", "-c:v",
                                       "libx264", "-qp", "0", "-pix_fmt", "yuv444p"})
                .string();
        };
        auto counter = [&](const std::string& name, const std::string& format, std::vector<std::string> encoding) {
            std::vector<std::string> args = {"-f",  "lavfi",
                                             "-i",  "color=c=black:s=64x48:r=25:d=2.8",
                                             "-vf", "format=" + format + ",geq=lum='16+N*3':cb=128:cr=128",
                                             "-g",  "25"};
            args.insert(args.end(), encoding.begin(), encoding.end());
            return Ffmpeg(dir / name, args).string();
        };
        Clips c;
        c.red = flat("red.mp4", "0xff0000", "64x48");
        c.blue = flat("blue.mp4", "0x0000ff", "64x48");
        c.tall = flat("tall.mp4", "0x00ff00", "24x48");
        // Stored 24x48 like tall.mp4, but each sample is twice as wide as high: shown 48x48.
        c.wideSamples =
            Ffmpeg(dir / "wide-samples.mp4", {"-f", "lavfi", "-i", "color=c=0x00ff00:s=24x48:r=25:d=2", "-vf",
                                              "setsar=2", "-c:v", "libx264", "-qp", "0", "-pix_fmt", "yuv444p"})
                .string();
        const std::vector<std::string> h264 = {"-c:v", "libx264", "-qp", "0", "-sc_threshold", "0"};
        c.counter = counter("counter.mp4", "yuv444p", h264);
        // A camera's transport stream: 192-byte packets, starting 1.4 s into its clock.
        std::vector<std::string> mts = h264;
        mts.insert(mts.end(), {"-mpegts_m2ts_mode", "1"});
        c.counterMts = counter("counter.mts", "yuv444p", mts);
        // MPEG-2 with B-frames in a program stream, its intra DC and steps fine enough to keep the levels.
        c.counterMpg =
            counter("counter.mpg", "yuv420p",
                    {"-c:v", "mpeg2video", "-q:v", "1", "-qmin", "1", "-intra_vlc", "1", "-dc", "10", "-bf", "2"});
        return c;
    }();
    return clips;
}

struct ClipAt {
    std::string strFile;
    REFERENCE_TIME tStart, tStop, mStart;
    int nMask = -1; // a transition over the clip's first nMaskMs; -1 none
    int nMaskMs = 400;
};

// Renders a video group of the clips, each on its own track in order, at 25 fps.
FrameCapture Render(const std::vector<ClipAt>& clips, int nStretch = RESIZEF_PRESERVEASPECTRATIO)
{
    CTimeline timeline;
    CTimelineGroup& group = timeline.AddGroup();
    group.SetMediaType(MakeRgb24MediaType(kWidth, kHeight, 400000));
    group.SetOutputFPS(25.0);
    for (const ClipAt& c : clips) {
        CTimelineTrack& track = group.AddTrack();
        CTimelineClip clip;
        clip.strMediaName = c.strFile;
        clip.tStart = c.tStart;
        clip.tStop = c.tStop;
        clip.mStart = c.mStart;
        clip.mStop = c.mStart + c.tStop - c.tStart;
        clip.nStretchMode = nStretch;
        track.AddClip(clip);
        if (c.nMask >= 0)
            track.AddTransition({c.tStart, c.tStart + c.nMaskMs * kMs, c.nMask, 6});
    }
    FrameCapture capture; // made before the graph, which stops its renderers as it goes
    CFilterGraph graph;
    graph.AddFilter(&capture, "capture");
    CRenderEngine engine;
    engine.SetFilterGraph(&graph);
    engine.SetTimelineObject(&timeline);
    EXPECT_EQ(engine.RenderOutputPins(nullptr, &capture), S_OK);
    EXPECT_EQ(graph.Run(), S_OK);
    EXPECT_EQ(graph.WaitForCompletion(60000), EC_COMPLETE);
    graph.Stop();
    return capture;
}

void ExpectColour(const std::array<int, 3>& pixel, const std::array<int, 3>& bgr, int nTolerance = 3)
{
    for (size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(pixel[c], bgr[c], nTolerance) << "channel " << c;
}

constexpr std::array<int, 3> kRed{0, 0, 255};
constexpr std::array<int, 3> kBlue{255, 0, 0};
constexpr std::array<int, 3> kBlack{0, 0, 0};

TEST(VideoTimeline, GapsAreBlackAndTheFrameCountIsWholeFramesOfTheGroup)
{
    // Red 0 to 400 ms, nothing until 800 ms, blue to 1030 ms: 25 whole frames fit in 1030 ms.
    const FrameCapture out = Render({{TestClips().red, 0, 400 * kMs, 0}, {TestClips().blue, 800 * kMs, 1030 * kMs, 0}});
    ASSERT_EQ(out.m_frames.size(), 25u);
    EXPECT_EQ(int(out.m_type.bmiHeader.biWidth), kWidth); // a packed field: compared by value
    EXPECT_EQ(out.m_times[10], 4000000);
    ExpectColour(out.Pixel(9, 32, 24), kRed);
    ExpectColour(out.Pixel(10, 32, 24), kBlack, 0);
    ExpectColour(out.Pixel(19, 32, 24), kBlack, 0);
    ExpectColour(out.Pixel(20, 32, 24), kBlue);
}

TEST(VideoTimeline, ClipsKeepTheirAspectOnBlackOrStretchWhenAsked)
{
    const FrameCapture boxed = Render({{TestClips().tall, 0, 200 * kMs, 0}});
    ExpectColour(boxed.Pixel(0, 2, 24), kBlack, 0); // 24x48 in 64x48: 20 black columns each side
    ExpectColour(boxed.Pixel(0, 32, 24), {0, 255, 0});
    ExpectColour(boxed.Pixel(0, 61, 24), kBlack, 0);
    const FrameCapture stretched = Render({{TestClips().tall, 0, 200 * kMs, 0}}, RESIZEF_STRETCH);
    ExpectColour(stretched.Pixel(0, 2, 24), {0, 255, 0});
    // By the display aspect, not the stored one: 48x48 in 64x48 leaves 8 black columns each side.
    const FrameCapture wide = Render({{TestClips().wideSamples, 0, 200 * kMs, 0}});
    ExpectColour(wide.Pixel(0, 5, 24), kBlack, 0);
    ExpectColour(wide.Pixel(0, 10, 24), {0, 255, 0});
    ExpectColour(wide.Pixel(0, 53, 24), {0, 255, 0});
    ExpectColour(wide.Pixel(0, 58, 24), kBlack, 0);
}

// Pictures without any sound: the sound group still gives silence as long as the pictures, so that
// an encoder of the sound has a stream to make.
TEST(VideoTimeline, ASoundGroupWithoutClipsIsSilentForAsLongAsThePictures)
{
    CTimeline timeline;
    CTimelineGroup& pictures = timeline.AddGroup();
    pictures.SetMediaType(MakeRgb24MediaType(kWidth, kHeight, 400000));
    CTimelineClip clip;
    clip.strMediaName = TestClips().red;
    clip.tStop = clip.mStop = 400 * kMs;
    pictures.AddTrack().AddClip(clip);
    timeline.AddGroup().SetMediaType(MakePcmMediaType(1000, 1));
    FrameCapture frames;
    PcmCapture sound;
    CFilterGraph graph;
    graph.AddFilter(&frames, "frames");
    graph.AddFilter(&sound, "sound");
    CRenderEngine engine;
    engine.SetFilterGraph(&graph);
    engine.SetTimelineObject(&timeline);
    ASSERT_EQ(engine.RenderOutputPins(&sound, &frames), S_OK);
    ASSERT_EQ(graph.Run(), S_OK);
    EXPECT_EQ(graph.WaitForCompletion(60000), EC_COMPLETE);
    graph.Stop();
    EXPECT_EQ(frames.m_frames.size(), 10u);
    EXPECT_EQ(sound.m_samples, std::vector<int16_t>(400, 0));
}

TEST(VideoTimeline, EveryFrameIsTheClipsFrameAtItsMediaTime)
{
    // Starting near the start, on a key frame, just after one, between two and in the last second, in
    // MP4 and in the MPEG streams whose search by time lands on any picture near the time.
    struct Clip {
        const char* pszName;
        const std::string& strFile;
    };
    const Clip clips[] = {
        {"mp4", TestClips().counter}, {"mts", TestClips().counterMts}, {"mpg", TestClips().counterMpg}};
    for (const Clip& clip : clips) {
        for (const REFERENCE_TIME mStart : {40 * kMs, 1000 * kMs, 1040 * kMs, 1480 * kMs, 2280 * kMs}) {
            SCOPED_TRACE(std::string(clip.pszName) + " from " + std::to_string(mStart / kMs) + " ms");
            const FrameCapture out = Render({{clip.strFile, 0, 400 * kMs, mStart}});
            ASSERT_EQ(out.m_frames.size(), 10u);
            for (size_t n = 0; n < out.m_frames.size(); ++n) {
                const int nSource = int(mStart / (40 * kMs)) + int(n);
                EXPECT_NEAR(out.Pixel(n, 10, 10)[1], nSource * 3 * 255.0 / 219.0, 2) << "frame " << n;
            }
        }
    }
}

TEST(VideoTimeline, AFadeBlendsTheTracksBelowIntoTheClip)
{
    // Blue over red from 400 ms, fading over 400 ms: frames 10 to 19.
    const FrameCapture out =
        Render({{TestClips().red, 0, 1000 * kMs, 0}, {TestClips().blue, 400 * kMs, 1000 * kMs, 0, 0}});
    ExpectColour(out.Pixel(10, 5, 5), kRed);
    ExpectColour(out.Pixel(19, 5, 5), kBlue);
    for (size_t n : {12u, 17u}) {
        const double p = double(n - 10) / 9.0;
        ExpectColour(out.Pixel(n, 5, 5), {int(std::lround(255 * p)), 0, int(std::lround(255 * (1 - p)))}, 1);
    }
}

TEST(VideoTimeline, TheFadesMiddleFrameIsFfmpegsEvenBlendOfTheTwoClipsFrames)
{
    // Two moving pictures stored losslessly as RGB, so that decoding adds nothing of its own.
    const ScratchFolder& dir = SharedScratchFolder();
    auto clip = [&](const std::string& name, const std::string& filter) {
        return Ffmpeg(dir / name, {"-f", "lavfi", "-i", "testsrc2=s=64x48:r=25:d=2", "-vf", filter, "-c:v", "ffv1",
                                   "-pix_fmt", "bgr0"})
            .string();
    };
    const std::string a = clip("pattern.mkv", "null"), b = clip("negative.mkv", "negate,hflip");
    // B fades in from 400 ms over 360 ms: frames 10 to 18, the middle (p = 1/2) frame 14 shows A's frame
    // 14 and B's frame 4.
    const FrameCapture out = Render({{a, 0, 1000 * kMs, 0}, {b, 400 * kMs, 1000 * kMs, 0, 0, 360}});
    ASSERT_GT(out.m_frames.size(), 14u);
    const std::filesystem::path blend =
        Ffmpeg(dir / "blend.bgr", {"-i", a, "-i", b, "-filter_complex",
                                   "[0:v]trim=start_frame=14:end_frame=15,setpts=PTS-STARTPTS,format=gbrp[a];"
                                   "[1:v]trim=start_frame=4:end_frame=5,setpts=PTS-STARTPTS,format=gbrp[b];"
                                   "[a][b]blend=all_expr='A*0.5+B*0.5',format=bgr24",
                                   "-frames:v", "1", "-f", "rawvideo"});
    const std::vector<uint8_t> expected = ReadBytes(blend);
    ASSERT_EQ(expected.size(), size_t(kWidth) * kHeight * 3);
    int nWorst = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::array<int, 3> pixel = out.Pixel(14, x, y);
            for (size_t c = 0; c < 3; ++c)
                nWorst = std::max(nWorst, std::abs(pixel[c] - expected[(size_t(y) * kWidth + size_t(x)) * 3 + c]));
        }
    EXPECT_LE(nWorst, 1);
    // The two frames do differ, so the comparison shows the blend and not a copy of either.
    EXPECT_NE(out.Pixel(14, 5, 5), out.Pixel(10, 5, 5));
    EXPECT_NE(out.Pixel(14, 5, 5), out.Pixel(18, 5, 5));
}

TEST(VideoTimeline, AWipeGoesFromTheEarlierClipToTheLaterOne)
{
    const FrameCapture out =
        Render({{TestClips().red, 0, 1000 * kMs, 0}, {TestClips().blue, 400 * kMs, 1000 * kMs, 0, 1}});
    for (int x : {0, 31, 63}) {
        ExpectColour(out.Pixel(10, x, 24), kRed);
        ExpectColour(out.Pixel(19, x, 24), kBlue);
    }
    // Code 1 sweeps from the left: half way the left is blue and the right red.
    ExpectColour(out.Pixel(14, 4, 24), kBlue);
    ExpectColour(out.Pixel(14, 60, 24), kRed);
}

// Weight of B at pixel (x, y from the top) after a wipe of code between A = 0 and B = 255.
class WipeProbe {
public:
    WipeProbe(int nCode, double dProgress) : m_out(size_t(Rgb24Stride(kWidth)) * kHeight)
    {
        const std::vector<uint8_t> a(m_out.size(), 0), b(m_out.size(), 255);
        ApplyWipe(*GetWipeMap(nCode, kWidth, kHeight), dProgress, 6, a.data(), b.data(), m_out.data(),
                  int(Rgb24Stride(kWidth)));
    }
    int At(int x, int y) const { return m_out[size_t(kHeight - 1 - y) * Rgb24Stride(kWidth) + size_t(x) * 3]; }
    int Min() const { return *std::min_element(m_out.begin(), m_out.end()); }
    int Max() const { return *std::max_element(m_out.begin(), m_out.end()); }

private:
    std::vector<uint8_t> m_out;
};

TEST(SmpteWipes, EveryCodeStartsWithTheEarlierPictureEndsWithTheLaterAndMovesBetween)
{
    for (int nCode : GetSmpteWipeCodes()) {
        EXPECT_EQ(WipeProbe(nCode, 0.0).Max(), 0) << "code " << nCode;
        EXPECT_EQ(WipeProbe(nCode, 1.0).Min(), 255) << "code " << nCode;
        const WipeProbe half(nCode, 0.5);
        EXPECT_TRUE(half.Min() < 128 && half.Max() > 128) << "code " << nCode;
    }
}

TEST(SmpteWipes, CodeOnesEdgeMovesLinearlyWithASoftBorderOfAboutSixPixels)
{
    auto edge = [](double p) { // the first column from the left still below half
        const WipeProbe probe(1, p);
        int x = 0;
        while (x < kWidth && probe.At(x, 20) >= 128)
            ++x;
        return x;
    };
    const double dSpeed = (edge(0.75) - edge(0.25)) / 0.5;
    for (double p : {0.2, 0.4, 0.6, 0.8})
        EXPECT_NEAR(edge(p), edge(0.25) + dSpeed * (p - 0.25), 1.0) << p;
    const WipeProbe half(1, 0.5);
    int nPartial = 0;
    for (int x = 0; x < kWidth; ++x)
        nPartial += half.At(x, 20) > 0 && half.At(x, 20) < 255;
    EXPECT_GE(nPartial, 4);
    EXPECT_LE(nPartial, 8);
}

TEST(SmpteWipes, EachCodeHasItsStandardShape)
{
    // At the given progress the "new" pixels (x, y from the top of 64 x 48) already show the later
    // picture and the "old" ones still the earlier.
    struct Pixel {
        int x, y;
    };
    struct Case {
        int nCode;
        double dProgress;
        std::vector<Pixel> news, olds;
    };
    const Case cases[] = {
        {3, 0.3, {{2, 2}}, {{40, 2}, {2, 30}, {61, 45}}},                    // box from the top left
        {7, 0.3, {{1, 1}, {62, 1}, {1, 46}, {62, 46}}, {{32, 24}, {32, 1}}}, // four boxes from the corners
        {8, 0.3, {{16, 12}, {48, 36}}, {{1, 1}, {32, 24}}},                  // four boxes from the quarters' centres
        {21, 0.3, {{32, 1}, {32, 46}}, {{2, 24}, {61, 24}}},                 // a vertical line opening sideways
        {23, 0.4, {{32, 1}}, {{1, 1}, {32, 46}}},                            // box from the top's middle
        {43, 0.4, {{32, 1}, {32, 46}}, {{1, 24}, {32, 24}}},                 // wedges from the top and bottom
        {45, 0.3, {{32, 24}, {4, 45}}, {{1, 1}, {62, 46}}},                  // the SW to NE diagonal opening
        {47, 0.3, {{32, 24}, {8, 6}, {56, 6}}, {{32, 1}, {1, 24}}},          // the diagonals' cross
        {48, 0.3, {{16, 12}, {48, 36}}, {{32, 24}, {1, 1}}},                 // a diamond opening both ways
        {61, 0.4, {{32, 1}}, {{1, 1}, {32, 46}}},                            // wedge moving down
        {65, 0.3, {{32, 46}, {1, 1}, {62, 1}}, {{32, 1}, {32, 24}}},         // V from the bottom's middle
        {101, 0.3, {{32, 24}}, {{1, 1}, {32, 1}}},                           // rectangle from the centre
        {119, 0.2, {{32, 24}}, {{1, 1}, {32, 1}}},                           // circle from the centre
        {201, 0.2, {{36, 4}}, {{28, 4}, {50, 40}}},                          // clock hand from 12
        {221, 0.3, {{62, 4}}, {{2, 4}, {32, 46}}},                           // hand at the top, clockwise
        {242, 0.3, {{62, 46}}, {{2, 2}}},                                    // hand at the bottom left, anticlockwise
        {251, 0.3, {{31, 1}, {33, 1}}, {{31, 45}, {2, 40}}},                 // saloon doors at the top
        {301, 0.1, {{2, 2}}, {{62, 46}, {2, 14}}},                           // snake along the rows
        {310, 0.1, {{2, 2}, {20, 2}}, {{2, 40}}},                            // spiral, clockwise
        {314, 0.1, {{2, 2}, {2, 20}}, {{20, 2}}},                            // spiral, anticlockwise
    };
    for (const Case& c : cases) {
        const WipeProbe probe(c.nCode, c.dProgress);
        for (const Pixel& px : c.news)
            EXPECT_GT(probe.At(px.x, px.y), 200) << "code " << c.nCode << " at " << px.x << "," << px.y;
        for (const Pixel& px : c.olds)
            EXPECT_LT(probe.At(px.x, px.y), 55) << "code " << c.nCode << " at " << px.x << "," << px.y;
    }
}

TEST(SmpteWipes, MapsAreKeptPerCodeAndSizeAndUnknownCodesHaveNone)
{
    EXPECT_EQ(GetWipeMap(101, 32, 16), GetWipeMap(101, 32, 16));
    EXPECT_NE(GetWipeMap(101, 32, 16), GetWipeMap(101, 16, 32));
    EXPECT_EQ(GetWipeMap(9, 32, 16), nullptr);
    EXPECT_EQ(GetWipeMap(kFadeWipeCode, 32, 16), nullptr);
    EXPECT_EQ(GetWipeMap(1, 0, 16), nullptr);
}

} // namespace
