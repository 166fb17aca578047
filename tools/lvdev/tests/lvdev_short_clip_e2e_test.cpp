// lvdev's jobs on a video album whose clip plays shorter than the project asks (a recording cut short
// since it was added): every output is made, and the job's warnings name the clip, how long it plays
// and how far the album plays it.
#include "lvdev_run.h"

#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace fs = std::filesystem;

namespace {

TEST(LvdevShortClip, EveryOutputNamesTheClipInItsWarnings)
{
    const testsupport::ScratchFolder folder;
    // A camera's recording of 4 s, and the same cut at half its bytes.
    const fs::path whole = testsupport::MakeMatroskaRecording(folder / "whole.mkv", 4);
    const fs::path cut = testsupport::CutShort(whole, folder / "cut.mkv", 50);
    const double dPlays = testsupport::DecodedEnd(cut);
    ASSERT_GT(dPlays, 1.0);
    ASSERT_LT(dPlays, 3.0);

    const struct Case {
        const char* what;
        fs::path clip;
        std::vector<std::string> command; // after the project and the output
    } cases[] = {
        {"a DVD", cut, {"dvd"}},
        {"an SVCD", cut, {"vcd", "--svcd"}},
        {"video files", cut, {"video"}},
        {"a Blu-ray", cut, {"video", "--bluray"}},
        {"video files of the whole clip", whole, {"video"}},
    };
    const std::string strTold = "lvdev: The clip " + cut.string() + " plays ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path run = folder / ("run" + std::to_string(&c - cases));
        fs::create_directories(run);
        const fs::path project = run / "project.lmv";
        lvdevtest::WriteOneClipProject(project, c.clip, 4000);
        std::vector<std::string> argv{(testsupport::BinDir() / "lvdev").string(), c.command[0], project.string(),
                                      (run / "out").string()};
        argv.insert(argv.end(), c.command.begin() + 1, c.command.end());
        const testsupport::ToolRun ran =
            testsupport::RunTool(argv, {.errorsIntoOutput = true,
                                        .environment = {"XDG_CACHE_HOME=" + (run / "cache").string(),
                                                        "XDG_CONFIG_HOME=" + (run / "config").string()}});
        EXPECT_EQ(ran.exitCode, 0) << ran.output;
        const size_t nTold = ran.output.find(strTold);
        if (c.clip == whole) {
            EXPECT_EQ(ran.output.find("lvdev: The clip"), std::string::npos) << ran.output;
            continue;
        }
        ASSERT_NE(nTold, std::string::npos) << ran.output;
        const std::string strLine = ran.output.substr(nTold, ran.output.find('\n', nTold) - nTold);
        double dTold = 0, dHeld = 0;
        int nMatched = 0;
        std::sscanf(strLine.c_str() + strTold.size(),
                    "%lf s, but the album \"Clips\" plays it up to 4.0 s: its last picture is held for %lf s without "
                    "its sound.%n",
                    &dTold, &dHeld, &nMatched);
        ASSERT_EQ(size_t(nMatched), strLine.size() - strTold.size()) << strLine;
        EXPECT_NEAR(dTold, dPlays, 0.1);
        EXPECT_NEAR(dHeld, 4 - dTold, 0.1);
    }
}

} // namespace
