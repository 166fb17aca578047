// A video album of two 1920 x 1080 H.264 clips (31 s each) joined by a 2-second wipe, 60 seconds in
// all, rendered by its timeline at the PAL DVD group size (768 x 576, letterboxed) into /dev/null, and
// for scale ffmpeg decoding, scaling and padding the same clips to the same size. Prints both wall
// times and their ratio (the goal is 1.3 or less). Then a phone's kind of clip, 3840 x 2160 10-bit HEVC
// at 30 frames a second, rendered alone the same way: the render's seconds for each second of the clip.
//
// usage: video_album_bench [FOLDER]   (the clips are made there once and kept; default: the temp folder)
#include "core/event.h"
#include "korrin/album_movie.h"
#include "korrin/timeline_project.h"
#include "timed_tool.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The clip made once in the folder by ffmpeg with these arguments (its inputs and encoding).
std::string MakeClip(const fs::path& folder, const char* name, std::vector<std::string> args)
{
    const fs::path clip = folder / name;
    if (!fs::exists(clip)) {
        args.insert(args.begin(), {"ffmpeg", "-v", "error", "-y"});
        args.push_back(clip.string());
        TimedToolSeconds(args);
    }
    return clip.string();
}

std::string MakeHdClip(const fs::path& folder, const char* name, const char* source)
{
    return MakeClip(folder, name,
                    {"-f", "lavfi", "-i", std::string(source) + "=size=1920x1080:rate=25", "-f", "lavfi", "-i",
                     "sine=frequency=440", "-t", "31", "-c:v", "libx264", "-preset", "veryfast", "-c:a", "aac"});
}

constexpr uint32_t kUhdClipMs = 5000;

std::string MakeUhdHevcClip(const fs::path& folder)
{
    return MakeClip(folder, "uhd-hevc-10bit.mp4", {"-f",           "lavfi",
                                                   "-i",           "testsrc2=size=3840x2160:rate=30",
                                                   "-f",           "lavfi",
                                                   "-i",           "sine=frequency=440",
                                                   "-t",           std::to_string(kUhdClipMs / 1000),
                                                   "-c:v",         "libx265",
                                                   "-preset",      "ultrafast",
                                                   "-x265-params", "log-level=error",
                                                   "-pix_fmt",     "yuv420p10le",
                                                   "-c:a",         "aac"});
}

// The clips in a row, each after the first coming in by a 2-second "Circle" wipe, rendered whole; the
// wall time, or -1 when the render failed.
double RenderAlbum(const std::vector<std::string>& clips, uint32_t dwClipMs)
{
    CTimelineProject timeline;
    CEvent finished;
    timeline.SetEncodeNotifyWindow(0, nullptr, &finished);
    std::error_code ec;
    timeline.SetEncodeParamForVideoOutput(
        768, 576, 25.0, [] { return ::open("/dev/null", O_WRONLY | O_CLOEXEC); }, CreatePcmFileOutput("/dev/null", ec));
    std::vector<_DV_LIST_ITEM_DATA> items(clips.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        if (i > 0) {
            items[i].dwTransDuration = 2000;
            items[i].nTransEffect = 49; // "Circle"
        }
        timeline.AddVideoFileWithDuration(clips[i], 0, dwClipMs, 1, 1, &items[i]);
    }
    const auto start = std::chrono::steady_clock::now();
    if (!timeline.StartDecodeForVideoOutput())
        return -1;
    finished.Wait();
    timeline.JoinRender();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return timeline.IsRenderComplete() ? seconds : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "lumivane-video-album-bench";
    fs::create_directories(folder);
    const std::string a = MakeHdClip(folder, "a.mp4", "testsrc2");
    const std::string b = MakeHdClip(folder, "b.mp4", "mandelbrot");
    const double ours = RenderAlbum({a, b}, 31000);
    const char* scale = "scale=768:432,pad=768:576:0:72";
    const double ffmpeg = TimedToolSeconds(
        {"ffmpeg", "-v", "error", "-i", a, "-i", b, "-filter_complex",
         std::string("[0:v]") + scale + "[a];[1:v]" + scale + "[b];[a][b]concat=n=2:v=1:a=0,format=bgr24", "-f",
         "rawvideo", "-y", "/dev/null"});
    const double uhd = RenderAlbum({MakeUhdHevcClip(folder)}, kUhdClipMs);
    if (ours < 0 || ffmpeg < 0 || uhd < 0) {
        std::fprintf(stderr, "video_album_bench: a run failed (timeline %.2f s, ffmpeg %.2f s, 4K HEVC %.2f s)\n", ours,
                     ffmpeg, uhd);
        return 1;
    }
    std::printf("timeline render (60 s album, wipe, sound): %6.2f s\n", ours);
    std::printf("ffmpeg decode, scale and pad (62 s):       %6.2f s\n", ffmpeg);
    std::printf("ratio:                                     %6.2f\n", ours / ffmpeg);
    std::printf("4K 10-bit HEVC clip, per clip-second:      %6.2f s\n", uhd * 1000 / kUhdClipMs);
    return 0;
}
