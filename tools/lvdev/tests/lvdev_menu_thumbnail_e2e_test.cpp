// A video album's button on the disc menu shows its first clip, on a DVD, an SVCD and a VCD menu, for a
// project file whose temporary folder was another machine's (or is gone): read back from the encoded
// menu, the button is the clip's red, not an empty white frame.
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolRun;

namespace {

// The pixels of the first picture of an MPEG file that are plainly red.
int RedPixelsOfFirstPicture(const fs::path& mpeg)
{
    const ToolRun run = RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", mpeg.string(), "-frames:v", "1", "-f",
                                 "rawvideo", "-pix_fmt", "rgb24", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    int nRed = 0;
    for (size_t i = 0; i + 2 < run.output.size(); i += 3) {
        const auto r = uint8_t(run.output[i]), g = uint8_t(run.output[i + 1]), b = uint8_t(run.output[i + 2]);
        if (r > 160 && g < 90 && b < 90)
            ++nRed;
    }
    return nRed;
}

TEST(LvdevMenuThumbnail, AVideoAlbumsButtonShowsItsFirstClipOnEveryDiscMenu)
{
    const testsupport::ScratchFolder folder;
    const fs::path clip =
        testsupport::Ffmpeg(folder / "red.mp4", {"-f", "lavfi", "-i", "color=c=red:size=320x240:rate=25", "-t", "4",
                                                 "-c:v", "libx264", "-pix_fmt", "yuv420p"});
    const fs::path project = folder / "clips.lmv";
    std::ofstream(project)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
           "<Pictavo_Project version=\"7.00\" album_count=\"1\">\n"
           " <Temp_File_Path>/home/someone/.cache/Lumivane/Temp/261201093000</Temp_File_Path>\n"
           " <Album_Data id=\"0\" type=\"movie\" name=\"Clips\">\n"
           "  <Video_Staff_Data id=\"0\" segment_count=\"1\">\n"
           "   <File_Name>"
        << clip.string() << "</File_Name>\n   <File_Name_Src>" << clip.string()
        << "</File_Name_Src>\n"
           "   <Media_Segment id=\"0\" start=\"0\" end=\"4000\" media_start=\"0\" media_end=\"4000\"/>\n"
           "  </Video_Staff_Data>\n"
           " </Album_Data>\n"
           "</Pictavo_Project>\n";
    struct Disc {
        const char* pszOption;
        const char* pszMenu;
    };
    for (const Disc& disc :
         {Disc{"", "menu_out_01.mpg"}, Disc{"--svcd", "menu_01.mpg"}, Disc{"--vcd", "menu_01.mpg"}}) {
        SCOPED_TRACE(*disc.pszOption ? disc.pszOption : "DVD");
        const fs::path out = folder / (std::string("menus") + disc.pszOption);
        std::vector<std::string> args = {(testsupport::BinDir() / "lvdev").string(), "menus", project.string(),
                                         out.string()};
        if (*disc.pszOption)
            args.push_back(disc.pszOption);
        const ToolRun run = RunTool(args, {.errorsIntoOutput = true,
                                           .environment = {"XDG_CACHE_HOME=" + (folder / "cache").string(),
                                                           "XDG_CONFIG_HOME=" + (folder / "config").string()}});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The button's picture is some thousands of pixels on any of the menus' frames.
        EXPECT_GT(RedPixelsOfFirstPicture(out / disc.pszMenu), 2000);
    }
}

} // namespace
