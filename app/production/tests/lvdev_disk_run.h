// lvdev on a small disk of the test's own: a project of one photo shown one second, stand-ins for the
// tools that meet the full disk, lvdev run with them found first, and what it left.
#pragma once

#include "hand_project.h"

#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/tool_run.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lvdevtest {

// What WriteDiskRunProject made in the test's folder.
struct DiskRunFolder {
    std::filesystem::path project; // "trip.lmv": the album "Trip" of one photo over a second of music
    std::filesystem::path tools;   // an empty folder for the stand-ins
};

inline DiskRunFolder WriteDiskRunProject(const std::filesystem::path& folder)
{
    testsupport::MakeTone(folder / "music.wav", 1);
    menutest::WritePicture(folder / "one.png", 320, 240, 0x00335577);
    const DiskRunFolder made{folder / "trip.lmv", folder / "tools"};
    WriteHandProject(made.project, folder / "music.wav", {folder / "one.png"}, 1);
    std::filesystem::create_directories(made.tools);
    return made;
}

// "clips.lmv" in the folder: the video album "Clips" of one clip of a second, "clip.mp4".
inline std::filesystem::path WriteClipsProject(const std::filesystem::path& folder)
{
    const std::filesystem::path clip = testsupport::Ffmpeg(
        folder / "clip.mp4", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-t", "1", "-c:v", "mpeg4"});
    const std::filesystem::path project = folder / "clips.lmv";
    std::ofstream(project) << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Pictavo_Project version=\"7.00\" "
                              "album_count=\"1\">\n <Album_Data id=\"0\" type=\"movie\" name=\"Clips\">\n  "
                              "<Video_Staff_Data id=\"0\" segment_count=\"1\"><File_Name>"
                           << clip.string()
                           << "</File_Name><Media_Segment id=\"0\" start=\"0\" end=\"1000\" media_start=\"0\" "
                              "media_end=\"1000\"/></Video_Staff_Data>\n </Album_Data>\n</Pictavo_Project>\n";
    return project;
}

// lvdev with args (after its own name) and the environment added, the stand-ins in made.tools found
// before the real tools; they find the file to fill the disk with in $DISK_FILL, the file "fill" on the
// disk at out.
inline testsupport::ToolRun RunLvdevOnDisk(const std::filesystem::path& folder, const DiskRunFolder& made,
                                           const std::filesystem::path& out, std::vector<std::string> args,
                                           std::vector<std::string> environment = {})
{
    args.insert(args.begin(), (testsupport::BinDir() / "lvdev").string());
    environment.insert(environment.end(),
                       {"DISK_FILL=" + (out / "fill").string(), "PATH=" + made.tools.string() + ":/usr/bin:/bin",
                        "XDG_CACHE_HOME=" + (folder / "cache").string(),
                        "XDG_CONFIG_HOME=" + (folder / "config").string()});
    return testsupport::RunTool(args, {.errorsIntoOutput = true, .environment = std::move(environment)});
}

// What lies under the folder, relative to it, in order.
inline std::vector<std::string> LeftIn(const std::filesystem::path& folder)
{
    std::vector<std::string> left;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        left.push_back(entry.path().lexically_relative(folder).string());
    std::sort(left.begin(), left.end());
    return left;
}

} // namespace lvdevtest
