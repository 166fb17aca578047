// A video album of two 1920 x 1080 H.264 clips (31 s each) joined by a 2-second wipe, 60 seconds in
// all, rendered by its timeline at the PAL DVD group size (768 x 576, letterboxed) into /dev/null, and
// for scale ffmpeg decoding, scaling and padding the same clips to the same size. Prints both wall
// times and their ratio (the goal is 1.3 or less).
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

std::string MakeClip(const fs::path& folder, const char* name, const char* source)
{
    const fs::path clip = folder / name;
    if (!fs::exists(clip))
        TimedToolSeconds({"ffmpeg",     "-v",       "error", "-y",
                          "-f",         "lavfi",    "-i",    std::string(source) + "=size=1920x1080:rate=25",
                          "-f",         "lavfi",    "-i",    "sine=frequency=440",
                          "-t",         "31",       "-c:v",  "libx264",
                          "-preset",    "veryfast", "-c:a",  "aac",
                          clip.string()});
    return clip.string();
}

double RenderAlbum(const std::string& a, const std::string& b)
{
    CTimelineProject timeline;
    CEvent finished;
    timeline.SetEncodeNotifyWindow(0, nullptr, &finished);
    std::error_code ec;
    timeline.SetEncodeParamForVideoOutput(
        768, 576, 25.0, [] { return ::open("/dev/null", O_WRONLY | O_CLOEXEC); }, CreatePcmFileOutput("/dev/null", ec));
    _DV_LIST_ITEM_DATA first, second;
    second.dwTransDuration = 2000;
    second.nTransEffect = 49; // "Circle"
    timeline.AddVideoFileWithDuration(a, 0, 31000, 1, 1, &first);
    timeline.AddVideoFileWithDuration(b, 0, 31000, 1, 1, &second);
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
    const std::string a = MakeClip(folder, "a.mp4", "testsrc2");
    const std::string b = MakeClip(folder, "b.mp4", "mandelbrot");
    const double ours = RenderAlbum(a, b);
    const char* scale = "scale=768:432,pad=768:576:0:72";
    const double ffmpeg = TimedToolSeconds(
        {"ffmpeg", "-v", "error", "-i", a, "-i", b, "-filter_complex",
         std::string("[0:v]") + scale + "[a];[1:v]" + scale + "[b];[a][b]concat=n=2:v=1:a=0,format=bgr24", "-f",
         "rawvideo", "-y", "/dev/null"});
    if (ours < 0 || ffmpeg < 0) {
        std::fprintf(stderr, "video_album_bench: a run failed (timeline %.2f s, ffmpeg %.2f s)\n", ours, ffmpeg);
        return 1;
    }
    std::printf("timeline render (60 s album, wipe, sound): %6.2f s\n", ours);
    std::printf("ffmpeg decode, scale and pad (62 s):       %6.2f s\n", ffmpeg);
    std::printf("ratio:                                     %6.2f\n", ours / ffmpeg);
    return 0;
}
