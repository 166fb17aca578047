// lvdev vcd on a project file written by hand: a VCD and an SVCD image that vcd-info reads.
#include "hand_project.h"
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

class LvdevVcd : public ::testing::TestWithParam<bool> {
protected:
    // lvdev vcd (--svcd as the parameter says) on a project of one album of "one.png" and the given
    // photos, over music, into OUTBASE "disc".
    ToolRun RunVcd(std::vector<fs::path> photos = {})
    {
        const fs::path music = m_folder / "music.wav";
        testsupport::MakeTone(music, 2);
        menutest::WritePicture(m_folder / "one.png", 320, 240, 0x00335577);
        photos.insert(photos.begin(), m_folder / "one.png");
        const fs::path project = m_folder / "trip.lmv";
        lvdevtest::WriteHandProject(project, music, photos);
        std::vector<std::string> args{(testsupport::BinDir() / "lvdev").string(), "vcd", project.string(),
                                      m_outbase.string()};
        if (GetParam())
            args.push_back("--svcd");
        return RunTool(args, {.errorsIntoOutput = true,
                              .environment = {"XDG_CACHE_HOME=" + (m_folder / "cache").string(),
                                              "XDG_CONFIG_HOME=" + (m_folder / "config").string()}});
    }

    testsupport::ScratchFolder m_folder;
    const fs::path m_outbase = m_folder / "disc";
};

} // namespace

TEST_P(LvdevVcd, WritesTheImageAtOutbase)
{
    const ToolRun run = RunVcd();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(m_outbase.string() + ".cue\n" + m_outbase.string() + ".bin\n"), std::string::npos)
        << run.output;
    const ToolRun info = RunTool({"vcd-info", "--no-banner", "--cue-file=" + m_outbase.string() + ".cue", "-f"});
    EXPECT_EQ(info.exitCode, 0) << info.errors;
    EXPECT_NE(info.output.find(GetParam() ? "SVCD detected" : "VCD 2.0 detected"), std::string::npos) << info.output;
}

// A photo that cannot be read is named as the DVD job names it, on both discs, and one larger than
// any picture is taken says so; its still or slide shows the album's background colour and the disc
// is made.
TEST_P(LvdevVcd, NamesAPhotoItCannotRead)
{
    const fs::path broken = m_folder / "broken.jpg";
    std::ofstream(broken) << std::string("\xFF\xD8\xFF\xE0", 4) << "and no picture follows";
    // A PNG of 100000 x 100000 pixels, refused at its header.
    const fs::path huge = testsupport::SourceDir() / "platform/cximage/tests/data/huge.png";
    const ToolRun run = RunVcd({broken, huge});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("lvdev: The photo " + broken.string() +
                              " cannot be read; its slide shows the background colour.\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("lvdev: The photo " + huge.string() +
                              " is too large: it is 100000x100000 pixels, and the largest photo taken has 100000000 "
                              "pixels, 65535 at most a side; its slide shows the background colour.\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find((m_folder / "one.png").string()), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(VcdAndSvcd, LvdevVcd, ::testing::Bool());
