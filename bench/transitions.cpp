// Rendering a slide show's frames at 720 x 480 from two 3000 x 2000 photos: per-frame benchmarks of
// the pieces, then a whole job (a 5-second pan/zoom and a 2-second cross-fade at 25 frames a second,
// written as YUV4MPEG2 to /dev/null) timed beside ffmpeg's single-threaded mpeg2video encoding of the
// same stream. The goal is a frame rendered faster than the encoder encodes it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "cximage/ximage.h"
#include "fadrix/panzoom_engines.h"
#include "fadrix/transition_basic.h"
#include "plenova/plenova.h"
#include "timed_tool.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 480;
constexpr int kPanZoomFrames = 125;   // 5 seconds
constexpr int kTransitionFrames = 50; // 2 seconds

// A photo-like 3000 x 2000 picture: smooth colour fields with some fine detail.
CxImage MakePhoto(double phase)
{
    CxImage photo;
    photo.Create(3000, 2000, 24);
    for (uint32_t row = 0; row < 2000; ++row) {
        uint8_t* p = photo.GetBits(row);
        for (int x = 0; x < 3000; ++x) {
            const double fx = x / 3000.0;
            const double fy = row / 2000.0;
            p[3 * x] = static_cast<uint8_t>(128 + 100 * std::sin(6 * fx + phase) * std::cos(4 * fy));
            p[3 * x + 1] = static_cast<uint8_t>(128 + 90 * std::sin(9 * fy + 2 * phase));
            p[3 * x + 2] = static_cast<uint8_t>(128 + 60 * std::sin(40 * fx + 30 * fy) + 40 * fx);
        }
    }
    return photo;
}

// Two photos and the engines of one slide show: photo A moving, then a cross-fade into photo B.
struct SlideShow {
    CxImage photoA = MakePhoto(0);
    CxImage photoB = MakePhoto(1.5);
    CPanZoomExIPP panA;
    CPanZoomExIPP panB;
    CTransitionAlphaBlend fade{1, 0, 0, 1, 1, 40};

    SlideShow()
    {
        _tagPanZoomWorkParamEx param;
        param.nWidth = kWidth;
        param.nHeight = kHeight;
        param.nFrames = kPanZoomFrames + kTransitionFrames;
        int moves = 0;
        CPanZoomEx::GetPanZoomType_PresetValue(15, moves, param);
        param.pOrgXImage = &photoA;
        panA.SetPanZoomExWorkParam(param);
        CPanZoomEx::GetPanZoomType_PresetValue(3, moves, param);
        param.pOrgXImage = &photoB;
        panB.SetPanZoomExWorkParam(param);
        _tagTransWorkParam work;
        work.nWidth = kWidth;
        work.nHeight = kHeight;
        work.nTotalFrames = kTransitionFrames;
        fade.SetTransWorkParam(work);
    }

    // Frame i of the job: A alone, then A fading into B, each under its own motion.
    const CxImage* Frame(int i)
    {
        CxImage* a = panA.StepIt(i == 0 ? 1 : i);
        if (i < kPanZoomFrames)
            return a;
        fade.SetImages(a, panB.StepIt(i - kPanZoomFrames + 1));
        return fade.StepIt(i - kPanZoomFrames);
    }
};

SlideShow& Show()
{
    static SlideShow show;
    return show;
}

void BM_PanZoomWarp(benchmark::State& state)
{
    SlideShow& show = Show();
    int k = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(show.panA.StepIt(k++ % 100 + 1));
}
BENCHMARK(BM_PanZoomWarp)->Unit(benchmark::kMillisecond);

void BM_CrossFadeBlend(benchmark::State& state)
{
    SlideShow& show = Show();
    show.fade.SetImages(show.panA.StepIt(5), show.panB.StepIt(5));
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(show.fade.StepIt(k++ % kTransitionFrames));
}
BENCHMARK(BM_CrossFadeBlend)->Unit(benchmark::kMillisecond);

void BM_WriteYuvFrame(benchmark::State& state)
{
    const CxImage& frame = *Show().panA.StepIt(7);
    CPlenova writer(1);
    writer.InitYUV(::open("/dev/null", O_WRONLY | O_CLOEXEC), kWidth, kHeight, 1, 0, 0);
    for (auto _ : state)
        writer.AppendFrame(frame.GetBits(), kWidth, kHeight, 1, nullptr);
    writer.CloseFile();
}
BENCHMARK(BM_WriteYuvFrame)->Unit(benchmark::kMillisecond);

void BM_TransitionFrame(benchmark::State& state)
{
    // The hot path of a transition frame: two warps, the mask and blend, the conversion and write.
    SlideShow& show = Show();
    CPlenova writer(1);
    writer.InitYUV(::open("/dev/null", O_WRONLY | O_CLOEXEC), kWidth, kHeight, 1, 0, 0);
    int i = 0;
    for (auto _ : state) {
        const CxImage* frame = show.Frame(kPanZoomFrames + i++ % kTransitionFrames);
        writer.AppendFrame(frame->GetBits(), kWidth, kHeight, 1, nullptr);
    }
    writer.CloseFile();
}
BENCHMARK(BM_TransitionFrame)->Unit(benchmark::kMillisecond);

// Renders the whole job into fd; returns the seconds it took.
double RenderJob(int fd)
{
    SlideShow& show = Show();
    CPlenova writer(1);
    writer.InitYUV(fd, kWidth, kHeight, 1, 0, 0);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPanZoomFrames + kTransitionFrames; ++i) {
        const CxImage* frame = show.Frame(i);
        writer.AppendFrame(frame->GetBits(), kWidth, kHeight, 1, nullptr);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    writer.CloseFile();
    return seconds;
}

// Seconds ffmpeg takes to encode the stream to MPEG-2 on one thread, or a negative value on failure.
double EncodeSeconds(const std::filesystem::path& stream)
{
    return TimedToolSeconds({"ffmpeg", "-v", "error", "-threads", "1", "-i", stream.string(), "-c:v", "mpeg2video",
                             "-b:v", "6000k", "-threads", "1", "-f", "null", "-"});
}

void RunWholeJob()
{
    const int frames = kPanZoomFrames + kTransitionFrames;
    const double render = RenderJob(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    const std::filesystem::path stream = std::filesystem::temp_directory_path() / "lumivane-transitions-bench.y4m";
    RenderJob(::open(stream.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    const double encode = EncodeSeconds(stream);
    std::filesystem::remove(stream);
    std::printf("\nWhole job, %d frames of %dx%d (5 s pan/zoom + 2 s cross-fade of two 3000x2000 photos):\n", frames,
                kWidth, kHeight);
    std::printf("  render + YUV4MPEG2 write to /dev/null: %7.2f ms a frame\n", 1000 * render / frames);
    if (encode < 0) {
        std::printf("  ffmpeg mpeg2video encode:              failed\n");
        return;
    }
    std::printf("  ffmpeg mpeg2video encode (1 thread):   %7.2f ms a frame\n", 1000 * encode / frames);
    std::printf("  render time / encode time:             %7.2f (goal: below 1)\n", render / encode);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RunWholeJob();
    return 0;
}
