/*
 * Tests CBurnEngine end to end on one pseudo-drive, a file named by the pseudo-drive variable and
 * fed through a named pipe by FifoWriterFixture's tool. The fixture's tests check the disc and
 * image bytes, the window messages posted, disc queries before and after a burn, the tray lock and
 * a held erase. Free-standing tests cover the error code of a drive without a disc, Msf block
 * conversion, and for cue images the cdrdao command line, progress parsing and the failure report.
 */
#include "burn/burn_engine.h"

#include "testsupport/fifo_writer_fixture.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testsupport;

namespace {

// The engine on a pseudo-drive, fed through a named pipe by a stand-in for mkisofs.
class BurnEngine : public ::testing::Test, protected FifoWriterFixture {
protected:
    BurnEngine() : FifoWriterFixture("lv-burn-engine-test") {}
    void SetUp() override
    {
        // A pipe the fixture could not make is reported through pipeError and stops the test here.
        ASSERT_FALSE(pipeError) << pipeError.message();
        ASSERT_EQ(m_engine.Initialize(0), 1);
        ASSERT_GE(m_engine.GetCDBurnerCount(), 1);
        // Pseudo-drives come after real ones, so the last index selects the file.
        ASSERT_EQ(m_engine.SetWorkCDBurner(m_engine.GetCDBurnerCount() - 1), 1);
        m_engine.SetNotifyEvent(&cancel, &done);
        m_engine.SetNotifyWnd(hWnd);
    }

    ScratchFolder m_folder;
    std::filesystem::path m_disc = m_folder / "disc.iso";
    std::filesystem::path m_image = m_folder / "image.iso";
    // Members are built in declaration order, so m_disc exists when this names it, and the
    // variable is set before SetUp initializes the engine.
    ScopedEnv m_drives{kPseudoDrivesVariable, ("stdio:" + m_disc.string()).c_str()};
    CBurnEngine m_engine;
};

} // namespace

TEST_F(BurnEngine, BurnsTheDiscAndTheImageOfTheFirstCopyAndReportsProgress)
{
    const std::vector<uint8_t> data = PatternSectors(40);
    ASSERT_TRUE(StartTool(data));
    // The fourth argument 1 asks for the image file; with 0, as in LaterCopiesWriteNoImage, none
    // is written.
    ASSERT_EQ(m_engine.Burn(&pipe, 40, m_image.string(), 1, 0, 1), 1);
    Finish();
    EXPECT_EQ(m_engine.GetLastBurnError(), "");
    EXPECT_EQ(ReadBytes(m_disc), data);
    EXPECT_EQ(ReadBytes(m_image), data);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages.front(), WM_BURN_WRITE_BEGIN);
    EXPECT_EQ(messages.back(), WM_BURN_WRITE_END);
    EXPECT_TRUE(Posted(WM_BURN_WRITE_PROGRESS));
    EXPECT_FALSE(Posted(WM_BURN_PADDING));
}

// Padding fills the last 16-sector block of the disc with zeros; the image file stays the stream itself.
TEST_F(BurnEngine, PaddingFillsTheDiscsLastBlockAndNotTheImage)
{
    const std::vector<uint8_t> data = PatternSectors(20);
    m_engine.SetPaddingDVD(1);
    ASSERT_TRUE(StartTool(data));
    ASSERT_EQ(m_engine.Burn(&pipe, 20, m_image.string(), 1, 0, 1), 1);
    Finish();
    ASSERT_EQ(m_engine.GetLastBurnError(), "");
    std::vector<uint8_t> padded = data;
    // 20 sectors round up to the next multiple of 16, which is 32, so the disc gets 12 zero
    // sectors after the data.
    padded.resize(32 * 2048, 0);
    EXPECT_EQ(ReadBytes(m_disc), padded);
    EXPECT_EQ(ReadBytes(m_image), data);
    EXPECT_TRUE(Posted(WM_BURN_PADDING));
    EXPECT_EQ(messages.back(), WM_BURN_WRITE_END);
}

TEST_F(BurnEngine, LaterCopiesWriteNoImage)
{
    ASSERT_TRUE(StartTool(PatternSectors(4)));
    ASSERT_EQ(m_engine.Burn(&pipe, 4, m_image.string(), 0, 0, 1), 1);
    Finish();
    EXPECT_EQ(m_engine.GetLastBurnError(), "");
    EXPECT_EQ(ReadBytes(m_disc), PatternSectors(4));
    EXPECT_FALSE(std::filesystem::exists(m_image));
}

// A short stream is never filled up, padding or not.
TEST_F(BurnEngine, AShortImageFailsTheBurnAndLeavesNoImageFile)
{
    m_engine.SetPaddingDVD(1);
    ASSERT_TRUE(StartTool(PatternSectors(10)));
    // Ten sectors are fed for eleven asked; even with padding on, the stream fails as "ended after
    // 10 of 11", is reported as cancelled, and leaves neither the image nor a ".part" file.
    ASSERT_EQ(m_engine.Burn(&pipe, 11, m_image.string(), 1, 0, 1), 1);
    Finish();
    EXPECT_NE(m_engine.GetLastBurnError().find("ended after 10 of 11"), std::string::npos)
        << m_engine.GetLastBurnError();
    EXPECT_EQ(messages.back(), WM_BURN_CANCELLED);
    EXPECT_FALSE(std::filesystem::exists(m_image));
    EXPECT_FALSE(std::filesystem::exists(m_image.string() + ".part"));
}

TEST_F(BurnEngine, CancelEndsABurnWhoseImageStalls)
{
    ASSERT_TRUE(StartTool(PatternSectors(2), true));
    // This form of Burn takes no image path.
    ASSERT_EQ(m_engine.Burn(&pipe, 50, 0, 1), 1);
    ASSERT_TRUE(WaitUntilToolHolds()); // its two sectors are in the pipe; the rest never comes
    cancel.Set();
    Finish();
    EXPECT_NE(m_engine.GetLastBurnError().find("cancelled"), std::string::npos) << m_engine.GetLastBurnError();
    EXPECT_EQ(messages.back(), WM_BURN_CANCELLED);
}

TEST_F(BurnEngine, ABurnThatCannotStartStillSetsTheDoneEvent)
{
    CBurnEngine unchosen;
    unchosen.SetNotifyEvent(&cancel, &done);
    // Without Initialize and SetWorkCDBurner no recorder is chosen; Burn fails at once but still
    // sets done, so a waiter is not left hanging.
    EXPECT_EQ(unchosen.Burn(&pipe, 4, 0, 1), 0);
    EXPECT_TRUE(done.IsSet());
    EXPECT_EQ(unchosen.GetLastBurnError(), "no recorder was chosen");
}

TEST_F(BurnEngine, DiscQuestionsFollowWhatWasBurned)
{
    int nEmpty = -1, nProfile = 0;
    uint8_t info[CBurnEngine::kDiscInfoSize] = {};
    ASSERT_EQ(m_engine.IsDiscEmpty(&nEmpty), 1);
    ASSERT_EQ(m_engine.GetProfile(&nProfile), 1);
    ASSERT_EQ(m_engine.GetDiscInfo(info), 1);
    EXPECT_EQ(nEmpty, 1);
    EXPECT_EQ(nProfile, 0x13);
    EXPECT_EQ(info[2], 0x10);

    ASSERT_TRUE(StartTool(PatternSectors(20)));
    ASSERT_EQ(m_engine.Burn(&pipe, 20, 0, 1), 1);
    Finish();
    ASSERT_EQ(m_engine.GetLastBurnError(), "");
    ASSERT_EQ(m_engine.IsDiscEmpty(&nEmpty), 1);
    EXPECT_EQ(nEmpty, 0);
    uint8_t discInfo[kDiscInformationSize] = {};
    ASSERT_EQ(m_engine.ReadDiscInformation(m_engine.GetDevice(), discInfo), 1);
    EXPECT_EQ(discInfo[2] & 0x03, 2) << "a written pseudo-drive is complete";
    // Bytes 21 to 23 hold the lead-out as minute, second, frame. Msf::Block counts 75 frames a
    // second from 0:00:00, with 150 being 0:02:00, so after 20 written sectors the lead-out must
    // be at least block 170.
    const Msf leadOut{discInfo[21], discInfo[22], discInfo[23]};
    EXPECT_GE(leadOut.Block(), 20u + 150u) << "the lead-out lies after the written sectors";
}

// The tray lock is kept between grabs; a locked drive still burns, and the tray commands work on it.
TEST_F(BurnEngine, ALockedDriveStillBurnsAndTakesTrayCommands)
{
    // 1 locks the tray and 0 unlocks it; the lock must survive the burn's own grab and still let
    // LoadUnload move the tray.
    ASSERT_EQ(m_engine.PreventRemove(m_engine.GetDevice(), 1), 1);
    ASSERT_TRUE(StartTool(PatternSectors(4)));
    ASSERT_EQ(m_engine.Burn(&pipe, 4, 0, 1), 1);
    Finish();
    EXPECT_EQ(m_engine.GetLastBurnError(), "");
    EXPECT_EQ(m_engine.LoadUnload(0), 1);
    EXPECT_EQ(m_engine.LoadUnload(1), 1);
    EXPECT_EQ(m_engine.PreventRemove(m_engine.GetDevice(), 0), 1);
    EXPECT_EQ(m_engine.IsUnitReady(), 1);
}

// The erase runs on its own: the drive is not ready until it has ended, and then the disc is blank.
// An engine whose erase waits for the test before it blanks the disc.
class HeldEraseEngine : public CBurnEngine {
public:
    // reached is set when the erase begins; the erase then waits on release before it goes on.
    CEvent reached, release;

protected:
    bool EraseDisc(CGrabbedBurnDrive& drive, bool bFull, std::string& strError) override
    {
        reached.Set();
        release.Wait();
        return CBurnEngine::EraseDisc(drive, bFull, strError);
    }
};

TEST_F(BurnEngine, BlankingAWrittenDiscKeepsTheDriveBusyUntilItIsBlank)
{
    ASSERT_TRUE(StartTool(PatternSectors(20)));
    ASSERT_EQ(m_engine.Burn(&pipe, 20, 0, 1), 1);
    Finish();
    ASSERT_EQ(m_engine.GetLastBurnError(), "");
    HeldEraseEngine eraser;
    ASSERT_EQ(eraser.Initialize(0), 1);
    ASSERT_EQ(eraser.SetWorkCDBurner(eraser.GetCDBurnerCount() - 1), 1);
    eraser.SetNotifyEvent(&cancel, &done);
    // BlankCDRWDisc returns 1 once the erase is started on its own; while the override holds it,
    // done stays unset, a second blank is refused and the unit is not ready.
    ASSERT_EQ(eraser.BlankCDRWDisc(1), 1);
    eraser.reached.Wait();
    EXPECT_FALSE(done.IsSet());
    EXPECT_EQ(eraser.BlankCDRWDisc(1), 0) << "one erase at a time";
    EXPECT_EQ(eraser.IsUnitReady(), 0) << "busy while it erases";
    eraser.release.Set();
    // done is set when the erase ends; only then must the drive be ready and the disc blank.
    done.Wait();
    EXPECT_EQ(eraser.GetLastBurnError(), "");
    ASSERT_EQ(eraser.IsUnitReady(), 1);
    int nEmpty = 0;
    ASSERT_EQ(eraser.IsDiscEmpty(&nEmpty), 1);
    EXPECT_EQ(nEmpty, 1);
}

TEST(BurnEngineErrorCode, NoMediumOnlyWhenTheDriveHasNoDisc)
{
    ScratchFolder folder;
    const std::string present = "stdio:" + (folder / "disc.iso").string();
    const std::string absent = "stdio:" + (folder / "no such folder" / "disc.iso").string();
    ScopedEnv drives{kPseudoDrivesVariable, (present + "|" + absent).c_str()};
    CBurnEngine engine;
    ASSERT_EQ(engine.Initialize(0), 1);
    const int nCount = engine.GetCDBurnerCount();
    ASSERT_GE(nCount, 2);
    // The absent drive's file lies in a folder that does not exist; the present drive must give
    // four zero bytes and the absent one 4, 2, 2, 58, in the order listed.
    const struct {
        int nIndex;
        std::array<uint8_t, 4> code;
    } cases[] = {{nCount - 2, {0, 0, 0, 0}}, {nCount - 1, {4, 2, 2, 58}}};
    for (const auto& c : cases) {
        ASSERT_EQ(engine.SetWorkCDBurner(c.nIndex), 1);
        // Filled with 9 so that bytes left unwritten would show; only the first four are compared.
        uint8_t code[CBurnEngine::kErrorCodeSize] = {9, 9, 9, 9, 9};
        ASSERT_EQ(engine.GetErrorCode(code), 1);
        EXPECT_TRUE(std::equal(c.code.begin(), c.code.end(), code)) << c.nIndex;
        EXPECT_EQ(engine.IsUnitReady(), c.nIndex == nCount - 2 ? 1 : 0);
    }
}

TEST(BurnEngineMsf, CdTimesOfBlockAddresses)
{
    // Worked: 150 blocks are 2 seconds at 75 frames a second; 30150 = 6 × 4500 + 42 × 75; 74 × 60
    // × 75 + 74 is 74:00:74, frame 74 being the last of a second.
    const struct {
        uint64_t nBlock;
        int m, s, f;
    } cases[] = {{0, 0, 0, 0}, {150, 0, 2, 0}, {30150, 6, 42, 0}, {74 * 60 * 75 + 74, 74, 0, 74}};
    for (const auto& c : cases) {
        const Msf msf = Msf::FromBlock(c.nBlock);
        EXPECT_EQ(msf.nMinute, c.m) << c.nBlock;
        EXPECT_EQ(msf.nSecond, c.s) << c.nBlock;
        EXPECT_EQ(msf.nFrame, c.f) << c.nBlock;
        EXPECT_EQ(msf.Block(), c.nBlock);
    }
}

namespace {

TEST(CueImageWrite, TheWriterCommandAndTheDrivesItRefuses)
{
    const struct {
        std::string strAddress;
        int nSpeed;
        bool bSimulate;
        std::vector<std::string> args; // empty: refused
    } cases[] = {
        {"/dev/sr0", 0, false, {"cdrdao", "write", "--device", "/dev/sr0", "-n", "/t/Out.CUE"}},
        {"/dev/sr1", 8, true, {"cdrdao", "simulate", "--device", "/dev/sr1", "-n", "--speed", "8", "/t/Out.CUE"}},
        {"stdio:/t/disc.bin", 0, false, {}},
        {"", 0, false, {}},
    };
    // Device paths give a cdrdao command; simulation swaps write for simulate, a speed of 0 leaves
    // out --speed, and a "stdio:" pseudo-drive or an empty address is refused with an error and no
    // arguments.
    for (const auto& c : cases) {
        std::string strError;
        EXPECT_EQ(CueImageWriteArguments(c.strAddress, "/t/Out.CUE", c.nSpeed, c.bSimulate, strError), c.args)
            << c.strAddress;
        EXPECT_EQ(strError.empty(), !c.args.empty()) << c.strAddress << ": " << strError;
    }
}

TEST(CueImageWrite, ProgressLines)
{
    const struct {
        const char* pszLine;
        bool bProgress;
        int nDone, nTotal;
    } cases[] = {
        {"Wrote 12 of 640 MB (Buffers 100%  96%).", true, 12, 640},
        {"Wrote 0 of 1 MB (Buffers  50%  10%).", true, 0, 1},
        {"Wrote 5 of 0 MB", false, 0, 0},
        {"Starting write at speed 8...", false, 0, 0},
        {"Wrote -1 of 3 MB", false, 0, 0},
    };
    // A line counts only as "Wrote D of T MB" with D not negative and T above zero; otherwise it
    // is rejected and both outputs stay 0.
    for (const auto& c : cases) {
        int nDone = 0, nTotal = 0;
        EXPECT_EQ(ParseCueWriteProgress(c.pszLine, nDone, nTotal), c.bProgress) << c.pszLine;
        EXPECT_EQ(nDone, c.nDone) << c.pszLine;
        EXPECT_EQ(nTotal, c.nTotal) << c.pszLine;
    }
}

} // namespace

namespace {

TEST(CueImageWrite, AWriterThatFailsIsReportedWithItsReason)
{
    ScratchFolder folder;
    const std::string strCue = folder
                                   .Write("disc.cue", "FILE \"disc.bin\" BINARY\r\n  TRACK 01 MODE2/2352\r\n"
                                                      "    INDEX 01 00:00:00\r\n")
                                   .string();
    CBurnEngine engine;
    // AddCDBurner returns the new entry's index, which is selected at once; with /dev/null as the
    // device, cdrdao is expected to fail.
    ASSERT_EQ(engine.SetWorkCDBurner(engine.AddCDBurner("/dev/null")), 1);
    int nProgressCalls = 0;
    std::string strError;
    EXPECT_EQ(engine.WriteCueImage(
                  strCue, true, nullptr, [&](int, int) { ++nProgressCalls; }, strError),
              0);
    // rfind from position 0 is a prefix test: the message must begin with this text, and no
    // progress callback may have been made.
    EXPECT_EQ(strError.rfind("cdrdao could not write the disc (exit status ", 0), 0u) << strError;
    EXPECT_EQ(nProgressCalls, 0);
}

} // namespace
