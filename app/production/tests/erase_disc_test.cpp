// The erase worker on pseudo-drives: a written disc is blanked with the elapsed time reported before the
// end, and a drive that cannot erase ends at once with the reason.
#include "production/erase_disc.h"

#include "burn/burn_engine.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

using testsupport::RunTool;
using testsupport::ScratchFolder;
using testsupport::ToolRun;

namespace {

// Records, in order, every message number posted to its window, and from WM_ERASE_DONE the wParam
// and payload text.
struct SentLog {
    SentLog()
    {
        // The window lives as long as the log, and the destructor destroys it.
        hWnd = CreateMessageWindow(0, [this](CMessage& message) {
            numbers.push_back(message.nMessage);
            if (message.nMessage == WM_ERASE_DONE) {
                nDoneParam = message.wParam;
                strWhy = message.payload;
            }
            return LRESULT(0);
        });
    }
    ~SentLog() { DestroyMessageWindow(hWnd); }
    HWND hWnd = 0;
    std::vector<UINT> numbers;
    // 99 is a value neither test expects, so a missing WM_ERASE_DONE shows up as a mismatch.
    WPARAM nDoneParam = 99;
    std::string strWhy;
};

// Short timing for the worker's polling keeps the tests quick.
constexpr EraseDiscTiming kQuickPolls{50, 20000};

} // namespace

TEST(EraseDisc, AWrittenPseudoDriveIsBlankedFully)
{
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "tree");
    folder.Write("tree/a.txt", "some data\n");
    const auto disc = folder / "disc.iso";
    ASSERT_EQ(RunTool({"genisoimage", "-quiet", "-o", disc.string(), (folder / "tree").string()}).exitCode, 0);
    // The pseudo-drive variable names the ISO file as a stdio: drive for the burn engine to find.
    testsupport::ScopedEnv drives{kPseudoDrivesVariable, ("stdio:" + disc.string()).c_str()};
    CBurnEngine engine;
    ASSERT_EQ(engine.Initialize(0), 1);
    // The pseudo-drive is taken as the last burner the engine counts.
    ASSERT_EQ(engine.SetWorkCDBurner(engine.GetCDBurnerCount() - 1), 1);

    SentLog log;
    // Result 0 and the message order: the elapsed time is reported first and WM_ERASE_DONE comes
    // last.
    EXPECT_EQ(EraseDiscThread(&engine, {log.hWnd, 1}, kQuickPolls), 0);
    ASSERT_GE(log.numbers.size(), 2u);
    EXPECT_EQ(log.numbers.front(), WM_ERASE_ELAPSED);
    EXPECT_EQ(log.numbers.back(), WM_ERASE_DONE);
    EXPECT_EQ(log.nDoneParam, 0u) << log.strWhy;
    // Standard error is merged into the output so that "is blank" is found on either stream.
    const ToolRun toc = RunTool({"xorriso", "-indev", "stdio:" + disc.string(), "-toc"}, {.errorsIntoOutput = true});
    EXPECT_NE(toc.output.find("is blank"), std::string::npos) << toc.output;
}

TEST(EraseDisc, ADriveThatCannotEraseEndsWithTheReason)
{
    ScratchFolder folder;
    // The drive's file lies in a folder that does not exist, so the erase cannot happen.
    testsupport::ScopedEnv drives{kPseudoDrivesVariable,
                                  ("stdio:" + (folder / "no such folder" / "disc.iso").string()).c_str()};
    CBurnEngine engine;
    ASSERT_EQ(engine.Initialize(0), 1);
    ASSERT_EQ(engine.SetWorkCDBurner(engine.GetCDBurnerCount() - 1), 1);
    SentLog log;
    EXPECT_EQ(EraseDiscThread(&engine, {log.hWnd, 0}, kQuickPolls), -1);
    // Only WM_ERASE_DONE arrives, with no elapsed report before it.
    EXPECT_EQ(log.numbers, std::vector<UINT>{WM_ERASE_DONE});
    EXPECT_EQ(log.nDoneParam, 1u);
    EXPECT_FALSE(log.strWhy.empty());

    SentLog none;
    // With no engine, the worker returns -1 without posting anything; the timing is left to its
    // default.
    EXPECT_EQ(EraseDiscThread(nullptr, {none.hWnd, 1}), -1);
    EXPECT_TRUE(none.numbers.empty());
}
