// lvdev video on a project file written by hand: a video file ffprobe reads, and the Blu-ray job's
// clear failure without its tool.
#include "hand_project.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolRun;

namespace {

struct LvdevVideoCase {
    const char* pszName;
    std::vector<std::string> options;
    int nExitCode;
    const char* pszOutput; // printed by lvdev (the file's path below OUTDIR, or a part of the error)
    const char* pszFormat; // of the file, for a success
};

class LvdevVideo : public ::testing::TestWithParam<LvdevVideoCase> {
protected:
    ToolRun Lvdev(std::vector<std::string> args)
    {
        args.insert(args.begin(), (testsupport::BinDir() / "lvdev").string());
        return RunTool(args,
                       {.errorsIntoOutput = true,
                        .environment = {"XDG_CACHE_HOME=" + (m_folder / "cache").string(),
                                        "XDG_CONFIG_HOME=" + (m_folder / "config").string(), "PATH=/usr/bin:/bin"}});
    }

    testsupport::ScratchFolder m_folder;
};

TEST_P(LvdevVideo, MakesTheVideoFilesOrSaysWhyNot)
{
    const LvdevVideoCase& c = GetParam();
    const fs::path music = m_folder / "music.wav";
    testsupport::MakeTone(music, 1);
    menutest::WritePicture(m_folder / "one.png", 320, 240, 0x00335577);
    const fs::path project = m_folder / "trip.lmv";
    // One second of slideshow: the Blu-ray profile's pictures are large.
    lvdevtest::WriteHandProject(project, music, {m_folder / "one.png"}, 0);
    const fs::path out = m_folder / "out";
    std::vector<std::string> args{"video", project.string(), out.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun run = Lvdev(args);
    EXPECT_EQ(run.exitCode, c.nExitCode) << run.output;
    if (c.nExitCode != 0) {
        EXPECT_NE(run.output.find(c.pszOutput), std::string::npos) << run.output;
        return;
    }
    const fs::path file = out / c.pszOutput;
    EXPECT_NE(run.output.find(file.string() + "\n"), std::string::npos) << run.output;
    EXPECT_EQ(testsupport::Ffprobe(file, "format=format_name")["format_name"], std::vector<std::string>{c.pszFormat});
}

INSTANTIATE_TEST_SUITE_P(
    Options, LvdevVideo,
    ::testing::Values(LvdevVideoCase{"Mpeg1", {}, 0, "MPEG/trip_Trip.mpg", "mpeg"},
                      LvdevVideoCase{"Mpeg4", {"--profile", "1"}, 0, "trip_Trip.mp4", "mov,mp4,m4a,3gp,3g2,mj2"},
                      LvdevVideoCase{"NoSuchProfile", {"--profile", "9"}, 2, "lvdev video: there is no profile 9", ""},
                      LvdevVideoCase{"BlurayWithoutItsTool", {"--bluray"}, 1, "tsMuxeR is not installed", ""}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
