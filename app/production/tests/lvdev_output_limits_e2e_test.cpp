// lvdev's jobs on projects no output of the kind can hold: each is refused with the reason before any
// album is encoded, rather than after the work.
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolRun;

namespace {

// A project of `nAlbums` albums: each of `nPhotos` copies of one photo, each shown `nSeconds` with no
// transition; with a clip, the first album ("Clips") holds its first `nClipMs` instead.
void WriteAlbums(const fs::path& project, const fs::path& photo, const fs::path& clip, int nClipMs, int nAlbums,
                 int nPhotos, int nSeconds)
{
    std::ofstream out(project);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Pictavo_Project version=\"7.00\" album_count=\"" << nAlbums
        << "\">\n";
    for (int a = 0; a < nAlbums; ++a) {
        if (a == 0 && !clip.empty()) {
            out << " <Album_Data id=\"0\" type=\"movie\" name=\"Clips\">\n  <Video_Staff_Data id=\"0\" "
                   "segment_count=\"1\"><File_Name>"
                << clip.string() << "</File_Name><Media_Segment id=\"0\" start=\"0\" end=\"1000\" media_start=\"0\" "
                << "media_end=\"" << nClipMs << "\"/></Video_Staff_Data>\n </Album_Data>\n";
            continue;
        }
        out << " <Album_Data id=\"" << a << "\" type=\"stillimage\" name=\"Album " << a + 1 << "\" image_count=\""
            << nPhotos << "\" duration_t_one=\"0\" duration_t_two=\"" << nSeconds << "\">\n";
        for (int p = 0; p < nPhotos; ++p)
            out << "  <Image_Data id=\"" << p << "\" angle=\"0\"><File_Name>" << photo.string()
                << "</File_Name></Image_Data>\n";
        out << " </Album_Data>\n";
    }
    out << "</Pictavo_Project>\n";
}

// What a job left in its work folder (OUTDIR, or OUTBASE.work for a disc image) but its log.
std::vector<fs::path> LeftInWorkFolder(const fs::path& folder)
{
    std::vector<fs::path> left;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.path().filename() != "lvdev.log")
            left.push_back(entry.path());
    return left;
}

TEST(LvdevOutputLimits, WhatNoDiscHoldsIsRefusedBeforeAnyAlbumIsEncoded)
{
    testsupport::ScratchFolder folder;
    const fs::path photo = folder / "photo.png";
    menutest::WritePicture(photo, 64, 48, 0x00335577);
    const fs::path clip = testsupport::Ffmpeg(
        folder / "clip.mp4", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-t", "1", "-c:v", "mpeg4"});
    const struct Case {
        const char* what;
        int nClipMs; // the first album holds a clip that long: reading it makes a picture no refused job may leave
        int nAlbums, nPhotos, nSeconds;
        std::vector<std::string> command; // after the project and the output
        const char* reason;
    } cases[] = {
        {"100 albums on a DVD",
         1000,
         100,
         1,
         2,
         {"dvd"},
         "The project has 100 albums; a DVD holds at most 99 titles, one an album."},
        {"99 albums on an SVCD",
         1000,
         99,
         1,
         2,
         {"vcd", "--svcd"},
         "The project has 99 albums; an SVCD holds at most 98 MPEG tracks, one an album."},
        {"1980 photos on a VCD",
         0,
         1,
         1980,
         2,
         {"vcd"},
         "The project's photos and menu pages make 1981 stills; a VCD holds at most 1980."},
        // Two photos of the longest a disc plays each: an album no DVD title plays.
        {"an album of 200 hours on a DVD",
         0,
         1,
         2,
         359999,
         {"dvd"},
         "The album \"Album 1\" plays 199:59:58; a DVD title plays at most 99:59:59."},
        {"albums of 200 hours on an SVCD",
         0,
         1,
         2,
         359999,
         {"vcd", "--svcd"},
         "The albums play 199:59:58 together; an SVCD plays at most 9:06:07."},
        {"an album of no length in video files",
         0,
         1,
         2,
         0,
         {"video"},
         "The album \"Album 1\" lasts no time: its photos, title and credits last 0 seconds together."},
        {"an album of no length on a VCD",
         0,
         1,
         2,
         0,
         {"vcd"},
         "The album \"Album 1\" lasts no time: its photos, title and credits last 0 seconds together."},
        // A Blu-ray playlist counts its times in 32 bits of a 45 kHz clock.
        {"albums of 100 hours on a Blu-ray",
         1000,
         2,
         2,
         180001,
         {"video", "--bluray"},
         "The albums play 100:00:03 together; a Blu-ray plays at most 26:30:43."},
        // A clip cut shorter than one picture: no encoder makes a video of it.
        {"a video album shorter than a picture on a DVD",
         30,
         2,
         1,
         2,
         {"dvd"},
         "The album \"Clips\" lasts 30 ms, less than one picture at 30 frames a second"},
        {"a video album shorter than a picture on an SVCD",
         30,
         2,
         1,
         2,
         {"vcd", "--svcd"},
         "The album \"Clips\" lasts 30 ms, less than one picture at 30 frames a second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path run = folder / ("run-" + c.command[0] + std::to_string(&c - cases));
        fs::create_directories(run);
        const fs::path project = run / "project.lmv";
        WriteAlbums(project, photo, c.nClipMs ? clip : fs::path(), c.nClipMs, c.nAlbums, c.nPhotos, c.nSeconds);
        std::vector<std::string> argv{(testsupport::BinDir() / "lvdev").string(), c.command[0], project.string(),
                                      (run / "out").string()};
        argv.insert(argv.end(), c.command.begin() + 1, c.command.end());
        const ToolRun ran = RunTool(argv, {.errorsIntoOutput = true,
                                           .environment = {"XDG_CACHE_HOME=" + (run / "cache").string(),
                                                           "XDG_CONFIG_HOME=" + (run / "config").string()}});
        EXPECT_EQ(ran.exitCode, 1) << ran.output;
        EXPECT_NE(ran.output.find(c.reason), std::string::npos) << ran.output;
        EXPECT_EQ(ran.output.find("Encoding album"), std::string::npos) << "no stage begins: " << ran.output;
        const fs::path work = run / (c.command[0] == "vcd" ? "out.work" : "out");
        EXPECT_EQ(LeftInWorkFolder(work), std::vector<fs::path>{}) << "nothing but the log";
        EXPECT_FALSE(fs::exists(run / "out.bin"));
    }
}

} // namespace
