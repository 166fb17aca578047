// Commands that read a project but need no temporary folder leave none behind, neither in the user's
// cache nor in OUTDIR.
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolRun;

// Each command runs against the same one-album project, with its output files written into the
// scratch folder so nothing outside it is touched.
TEST(LvdevTempFolder, CommandsThatNeedNoneLeaveNone)
{
    const testsupport::ScratchFolder folder;
    const fs::path photo =
        testsupport::Ffmpeg(folder / "photo.png", {"-f", "lavfi", "-i", "testsrc2=size=160x120", "-frames:v", "1"});
    const fs::path music = testsupport::MakeTone(folder / "music.wav", 1);
    const fs::path project = folder / "trip.lmv";
    std::ofstream(project) << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                              "<Pictavo_Project version=\"7.00\" album_count=\"1\">\n"
                              " <Album_Data id=\"0\" type=\"stillimage\" name=\"Trip\" image_count=\"1\""
                              " duration_t_one=\"1\" duration_t_two=\"1\" bk_music_count=\"1\">\n"
                              "  <Background_Music id=\"0\">"
                           << music.string()
                           << "</Background_Music>\n"
                              "  <Image_Data id=\"0\" angle=\"0\"><File_Name>"
                           << photo.string()
                           << "</File_Name></Image_Data>\n"
                              " </Album_Data>\n"
                              "</Pictavo_Project>\n";
    // The test never creates cache itself, so anything found under it afterwards was made by
    // lvdev.
    const fs::path cache = folder / "cache";
    const fs::path menus = folder / "menus";
    // Each entry holds the command's arguments without the program path; the menus entry gives
    // OUTDIR as the relative "menus", which resolves against the working folder set below, so it
    // lands at folder/menus.
    const std::vector<std::vector<std::string>> commands = {
        {"resave", project.string(), (folder / "again.lmv").string()},
        {"prepare", project.string(), "0", "0", (folder / "photo_out.png").string(), "--size", "160x120"},
        {"album-audio", project.string(), "0", "8000", (folder / "sound.pcm").string()},
        // OUTDIR as typed in the folder the user works in.
        {"menus", project.string(), "menus"},
    };
    // args is taken by copy because the program path is inserted at its front.
    for (std::vector<std::string> args : commands) {
        const std::string name = args[0];
        args.insert(args.begin(), (testsupport::BinDir() / "lvdev").string());
        // XDG_CONFIG_HOME also points inside the scratch folder, keeping any configuration the
        // tool reads or writes away from the user's own.
        const ToolRun run = RunTool(args, {.workingDir = folder.Path(),
                                           .environment = {"XDG_CACHE_HOME=" + cache.string(),
                                                           "XDG_CONFIG_HOME=" + (folder / "config").string()}});
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.errors;
        // Checked after every command rather than once at the end, so a failure names the command
        // that left the folder behind.
        EXPECT_FALSE(fs::exists(cache / "Lumivane" / "Temp")) << name;
    }
    // The menus command must still write its output into OUTDIR, but no work subfolder may remain
    // there.
    EXPECT_FALSE(fs::exists(menus / "work"));
    EXPECT_TRUE(fs::exists(menus / "menu_out_01.mpg"));
}
