// Recordings that stopped short (cut at a tenth, half and nine tenths of their bytes, with no index at
// their end) in every container a camera, phone or browser writes: a video album of one shows the
// pictures that decode, or is refused naming the clip. It never becomes an album of black reported as
// made, nor an album that holds the clip's last picture without a word.
#include "lvdev_run.h"

#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct Container {
    const char* name; // of the files made
    const char* extension;
    std::vector<std::string> codecs;
};

// 4 s of a moving test picture with sound, each in its container's usual codecs, with the encoders'
// own key picture spacing (one key picture in all for H.264).
const Container kContainers[] = {
    {"mkv", "mkv", {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"}},
    {"mp4", "mp4", {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"}},
    // As recorders write MP4 while they record: in fragments, each listing its samples ahead of them.
    {"fragmented",
     "mp4",
     {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-movflags", "frag_keyframe+empty_moov"}},
    {"mov", "mov", {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"}},
    {"avi", "avi", {"-c:v", "mpeg4", "-c:a", "libmp3lame"}},
    {"mpg", "mpg", {"-c:v", "mpeg2video", "-c:a", "mp2", "-f", "mpeg"}},
    {"mts", "mts", {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-f", "mpegts"}},
    {"webm",
     "webm",
     {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-threads", "1", "-c:a", "libopus"}},
};

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LvdevCutClips, ShowWhatDecodesOrAreRefusedByName)
{
    const testsupport::ScratchFolder folder;
    for (const Container& container : kContainers) {
        std::vector<std::string> args = {
            "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-f", "lavfi", "-i", "sine=frequency=440", "-t", "4"};
        args.insert(args.end(), container.codecs.begin(), container.codecs.end());
        const std::string strFile = std::string(container.name) + "." + container.extension;
        const fs::path whole = testsupport::Ffmpeg(folder / ("whole-" + strFile), args);
        const std::string bytes = Bytes(whole);
        for (const int nPercent : {10, 50, 90}) {
            const std::string strName = "cut" + std::to_string(nPercent) + "-" + strFile;
            SCOPED_TRACE(strName);
            const fs::path clip = folder / strName;
            std::ofstream(clip, std::ios::binary) << bytes.substr(0, bytes.size() * nPercent / 100);
            const fs::path project = folder / "clips.lmv";
            lvdevtest::WriteOneClipProject(project, clip, 4000);
            const fs::path out = folder / "out";
            const testsupport::ToolRun run = testsupport::RunTool(
                {(testsupport::BinDir() / "lvdev").string(), "video", project.string(), out.string()},
                {.errorsIntoOutput = true, .environment = {"XDG_CACHE_HOME=" + (folder / "cache").string()}});
            if (run.exitCode == 0) {
                const fs::path video = out / "MPEG" / ("clips_Clips.mpg");
                ASSERT_TRUE(fs::exists(video)) << run.output;
                // Past the album's fade-in the picture shows: the last one that decoded stays.
                EXPECT_GT(testsupport::BrightBoxAt(video, 2).width, 0) << "the album is black: " << run.output;
                // The album asks all 4 s of a clip cut at half its bytes or less.
                if (nPercent <= 50) {
                    EXPECT_NE(run.output.find("lvdev: The clip " + clip.string() + " plays "), std::string::npos)
                        << run.output;
                }
            } else {
                EXPECT_EQ(run.exitCode, 1) << run.output;
                EXPECT_NE(run.output.find("the clip " + clip.string() + ": "), std::string::npos) << run.output;
            }
            fs::remove_all(out);
        }
    }
}

} // namespace
