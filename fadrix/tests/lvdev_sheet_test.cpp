// lvdev sheet end to end: a contact sheet ffprobe reads, laid out four transitions a row, and the
// arguments it refuses.
#include <gtest/gtest.h>

#include <algorithm>

#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

using namespace testsupport;

namespace {

class LvdevSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_lvdev = BinDir() / "lvdev";
        if (!std::filesystem::exists(m_lvdev))
            GTEST_SKIP() << "lvdev is not built";
    }

    ToolRun Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {m_lvdev.string(), "sheet"});
        return RunTool(args);
    }

    // ffprobe's "width,height" of a picture.
    std::string Size(const std::filesystem::path& picture)
    {
        return ToolAnswer(
            {"ffprobe", "-v", "error", "-show_entries", "stream=width,height", "-of", "csv=p=0", picture.string()});
    }

    std::filesystem::path m_lvdev;
    ScratchFolder m_folder;
};

TEST_F(LvdevSheetTest, LaysOutThreeFramesOfEachTransitionFourTransitionsARow)
{
    // A cell is three 96 x 64 frames with 4-pixel gaps under a 14-pixel label; cells are 12 pixels
    // apart and rows 4, with a 4-pixel margin.
    const std::filesystem::path few = m_folder / "few.png";
    ASSERT_EQ(Run({few.string(), "3", "148", "262"}).exitCode, 0);
    EXPECT_EQ(Size(few), "928,86");
    const std::filesystem::path all = m_folder / "all.png";
    ASSERT_EQ(Run({all.string()}).exitCode, 0);
    EXPECT_EQ(Size(all), "1236,5416"); // 263 transitions in 66 rows
}

TEST_F(LvdevSheetTest, RefusesWhatItCannotDraw)
{
    const std::string out = (m_folder / "out.png").string();
    const std::vector<std::vector<std::string>> cases = {
        {}, {out, "263"}, {out, "-1"}, {out, "12x"}, {(m_folder / "missing" / "out.png").string(), "3"},
    };
    for (const std::vector<std::string>& args : cases) {
        const ToolRun run = Run(args);
        EXPECT_NE(run.exitCode, 0) << (args.empty() ? "" : args.back());
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

} // namespace
