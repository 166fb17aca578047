// lvdev vcd on a project file written by hand: a VCD and an SVCD image that vcd-info reads.
#include "hand_project.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolRun;

namespace {

class LvdevVcd : public ::testing::TestWithParam<bool> {
protected:
    ToolRun Lvdev(std::vector<std::string> args)
    {
        args.insert(args.begin(), (testsupport::BinDir() / "lvdev").string());
        return RunTool(args, {.errorsIntoOutput = true,
                              .environment = {"XDG_CACHE_HOME=" + (m_folder / "cache").string(),
                                              "XDG_CONFIG_HOME=" + (m_folder / "config").string()}});
    }

    testsupport::ScratchFolder m_folder;
};

} // namespace

TEST_P(LvdevVcd, WritesTheImageAtOutbase)
{
    const bool bSvcd = GetParam();
    const fs::path music = m_folder / "music.wav";
    testsupport::MakeTone(music, 2);
    menutest::WritePicture(m_folder / "one.png", 320, 240, 0x00335577);
    const fs::path project = m_folder / "trip.lmv";
    lvdevtest::WriteHandProject(project, music, {m_folder / "one.png"});
    const fs::path outbase = m_folder / "disc";
    std::vector<std::string> args{"vcd", project.string(), outbase.string()};
    if (bSvcd)
        args.push_back("--svcd");
    const ToolRun run = Lvdev(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(outbase.string() + ".cue\n" + outbase.string() + ".bin\n"), std::string::npos)
        << run.output;
    const ToolRun info = RunTool({"vcd-info", "--no-banner", "--cue-file=" + outbase.string() + ".cue", "-f"});
    EXPECT_EQ(info.exitCode, 0) << info.errors;
    EXPECT_NE(info.output.find(bSvcd ? "SVCD detected" : "VCD 2.0 detected"), std::string::npos) << info.output;
}

INSTANTIATE_TEST_SUITE_P(VcdAndSvcd, LvdevVcd, ::testing::Bool());
