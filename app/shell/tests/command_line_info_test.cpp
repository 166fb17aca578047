/*
 * Checks that parsing sets the reset flag for -setup in any letter case, with one or two dashes.
 * It keeps the first argument that does not start with a dash as the file name, wherever it
 * stands, and collects every other dash argument, minus its dashes, as an unknown flag.
 */
#include "shell/command_line_info.h"

#include <gtest/gtest.h>

TEST(CommandLineInfo, TakesTheSetupFlagAndTheFirstPlainParameter)
{
    struct Case {
        std::vector<std::string> args;
        bool bReset;
        std::string strFile;
        std::vector<std::string> unknown;
    } const cases[] = {
        {{}, false, "", {}},
        {{"-setup"}, true, "", {}},
        {{"--SeTuP"}, true, "", {}},
        // A slash starts a path here, never a flag.
        {{"/setup"}, false, "/setup", {}},
        {{"-setup", "trip.lmv", "other.lmv"}, true, "trip.lmv", {}},
        {{"/home/me/trip.lmv", "-setup"}, true, "/home/me/trip.lmv", {}},
        {{"-nologo", "-", "trip.lmv"}, false, "trip.lmv", {"nologo", ""}},
        {{"-setupx"}, false, "", {"setupx"}},
    };
    // A fresh parser for each row, so no state carries over between cases.
    for (const Case& c : cases) {
        CLumivaneCommandLineInfo info;
        info.ParseCommandLine(c.args);
        const std::string what = testing::PrintToString(c.args);
        EXPECT_EQ(info.m_bResetSettings, c.bReset) << what;
        EXPECT_EQ(info.m_strFileName, c.strFile) << what;
        EXPECT_EQ(info.m_unknownFlags, c.unknown) << what;
    }
}
