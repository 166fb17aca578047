// A video album whose clip cannot be read is refused before any encoding, with the clip's file named
// and why it cannot be read: it never becomes an album of flat grey.
#include "lvdev_run.h"

#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

struct Container {
    const char* extension;
    std::vector<std::string> codec;
};

struct Damage {
    const char* name;
    const char* why; // what the refusal says of the file
    void (*make)(const fs::path& whole, const fs::path& damaged);
};

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const Damage kDamages[] = {
    {"empty", "the file is empty", [](const fs::path&, const fs::path& out) { std::ofstream(out, std::ios::binary); }},
    {"200 bytes", "cannot be read",
     [](const fs::path& whole, const fs::path& out) {
         std::ofstream(out, std::ios::binary) << Bytes(whole).substr(0, 200);
     }},
    {"random", "cannot be read",
     [](const fs::path&, const fs::path& out) {
         std::mt19937 random(7);
         std::string text(64 << 10, '\0');
         for (char& c : text)
             c = static_cast<char>(random());
         std::ofstream(out, std::ios::binary) << text;
     }},
    // Cut half way through its first picture: what the file holds before the cut opens, but no picture
    // of it is whole (an MPEG or AVI decoder fills the rest in grey; an MP4 loses its index at its end).
    {"cut", "cannot be read",
     [](const fs::path& whole, const fs::path& out) {
         const auto packets = testsupport::Ffprobe(whole, "packet=pos,size");
         ASSERT_FALSE(packets.at("pos").empty());
         const size_t cut = std::stoul(packets.at("pos").front()) + std::stoul(packets.at("size").front()) / 2;
         std::ofstream(out, std::ios::binary) << Bytes(whole).substr(0, cut);
     }},
};

TEST(LvdevUnreadableClips, EachIsRefusedWithItsFileNamed)
{
    const testsupport::ScratchFolder folder;
    const Container containers[] = {
        {"mpg", {"-c:v", "mpeg2video", "-f", "mpeg"}},
        {"mp4", {"-c:v", "libx264"}},
        {"avi", {"-c:v", "mpeg4"}},
        {"mkv", {"-c:v", "libx264"}},
    };
    for (const Container& container : containers) {
        std::vector<std::string> args = {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-t", "3"};
        args.insert(args.end(), container.codec.begin(), container.codec.end());
        const fs::path whole = testsupport::Ffmpeg(folder / (std::string("whole.") + container.extension), args);
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(std::string(container.extension) + ", " + damage.name);
            const fs::path clip = folder / (std::string(damage.name) + "." + container.extension);
            damage.make(whole, clip);
            const fs::path project = folder / "clips.lmv";
            lvdevtest::WriteOneClipProject(project, clip, 3000);
            const fs::path out = folder / "out";
            const testsupport::ToolRun run = testsupport::RunTool(
                {(testsupport::BinDir() / "lvdev").string(), "video", project.string(), out.string()},
                {.errorsIntoOutput = true, .environment = {"XDG_CACHE_HOME=" + (folder / "cache").string()}});
            EXPECT_EQ(run.exitCode, 1) << run.output;
            const std::string strRefusal =
                "the video album (#01) \"Clips\" has nothing to play: the clip " + clip.string() + ": ";
            EXPECT_NE(run.output.find(strRefusal), std::string::npos) << run.output;
            EXPECT_NE(run.output.find(damage.why), std::string::npos) << run.output;
            EXPECT_FALSE(fs::exists(out / "MPEG")) << "no album was made";
            fs::remove_all(out);
        }
    }
}

} // namespace
