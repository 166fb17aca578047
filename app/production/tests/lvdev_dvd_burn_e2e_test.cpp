// lvdev dvd --burn onto a pseudo-drive: the disc holds the image mkisofs streams of the DVD folder.
#include "hand_project.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolRun;

namespace {

// lvdev with its settings and temporary folders in the test's folder; what it printed, complaints too.
ToolRun Lvdev(const testsupport::ScratchFolder& folder, std::vector<std::string> args)
{
    args.insert(args.begin(), (testsupport::BinDir() / "lvdev").string());
    return RunTool(args, {.errorsIntoOutput = true,
                          .environment = {"XDG_CACHE_HOME=" + (folder / "cache").string(),
                                          "XDG_CONFIG_HOME=" + (folder / "config").string()}});
}

} // namespace

// The image file asked for beside the disc is the same stream: the two files are equal, the size is the
// one mkisofs measures for the DVD folder, and the disc reads as one ISO session of that many blocks.
TEST(LvdevDvdBurn, BurnsTheDvdFolderImageOntoThePseudoDriveAndIntoTheImageFile)
{
    testsupport::ScratchFolder folder;
    const fs::path music = folder / "music.wav";
    testsupport::MakeTone(music, 3);
    menutest::WritePicture(folder / "one.png", 320, 240, 0x00335577);
    const fs::path project = folder / "trip.lmv";
    lvdevtest::WriteHandProject(project, music, {folder / "one.png"});
    // Saved once so that the recorder options are written out, then the image file is asked for.
    ASSERT_EQ(Lvdev(folder, {"resave", project.string(), project.string()}).exitCode, 0);
    std::string text = testsupport::ReadText(project);
    const size_t option = text.find("output_disc_image=\"0\"");
    ASSERT_NE(option, std::string::npos) << text;
    text.replace(option, std::strlen("output_disc_image=\"0\""), "output_disc_image=\"1\"");
    testsupport::WriteText(project, text);

    const fs::path out = folder / "out";
    const fs::path disc = folder / "disc-drive.iso";
    const ToolRun run = Lvdev(folder, {"dvd", project.string(), out.string(), "--burn", "stdio:" + disc.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.output, match, std::regex("(\\S+/DVD_Folder)\n"))) << run.output;
    const fs::path dvd = match[1].str();

    const std::vector<uint8_t> burned = testsupport::ReadBytes(disc);
    ASSERT_FALSE(burned.empty());
    EXPECT_TRUE(burned == testsupport::ReadBytes(out / "disc.iso"));
    const std::string sectors = std::to_string(burned.size() / 2048);
    const ToolRun size = RunTool({"mkisofs", "-quiet", "-print-size", "-dvd-video", dvd.string()});
    EXPECT_NE(size.output.find(sectors), std::string::npos) << size.output << size.errors;
    const std::string info = RunTool({"isoinfo", "-d", "-i", disc.string()}).output;
    EXPECT_NE(info.find("Volume size is: " + sectors), std::string::npos) << info;
    const ToolRun toc = RunTool({"xorriso", "-indev", "stdio:" + disc.string(), "-toc"}, {.errorsIntoOutput = true});
    EXPECT_NE(toc.output.find(sectors + " data blocks"), std::string::npos) << toc.output;
    const std::string titles = RunTool({"lsdvd", disc.string()}).output;
    EXPECT_NE(titles.find("Title: 01"), std::string::npos) << titles;
}
