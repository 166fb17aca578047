// The BIN/CUE sink and its disc-at-once writer, with a fake burner that records the cue sheet, checks
// that every write continues where the last one ended and keeps the sectors.
#include "vcdimage/image_sink.h"

#include "test_support.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "burn/burn_engine.h"
#include "vcdimage/cd_sector.h"
#include "vcdimage/vcd_author.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

using testsupport::SharedScratchFolder;

namespace {

using Bytes = std::vector<uint8_t>;

// Stands in for a disc writer: it records the cue sheet, the writing modes asked for and each
// write, so the tests can check what the sink hands over and in what order.
class FakeBurnEngine final : public CBurnEngine {
public:
    void SetCueSheet(const uint8_t* pCueSheet, size_t cbCueSheet) override
    {
        cueSheet.assign(pCueSheet, pCueSheet + cbCueSheet);
    }
    void SetCDWritingMode(int nMode) override
    {
        mode = nMode;
        modes.push_back(nMode);
    }
    // Rawness is judged from whatever mode is current, so a test can make one mode raw and another
    // cooked through rawInMode.
    int IsCDWritingRawMode() override { return rawInMode(mode); }
    int InitDAO(std::string& text, CEvent*) override
    {
        // InitDAO is counted so a test can see how many writing modes got as far as starting; the
        // text is filled so that a refused start carries a reason.
        ++initCalls;
        text = "no disc";
        return bInitWorks;
    }
    int StartDAO(std::string&, CEvent*) override { return 1; }
    int WriteData(uint32_t first, const uint8_t* data, size_t size, CEvent* pCancel) override
    {
        // Each write must start at the sector count written so far, e.g. after 27 sectors the next
        // call must pass first == 27.
        EXPECT_EQ(written, first) << "writes continue where the last one ended";
        EXPECT_EQ(0u, size % kCdSectorSize);
        // Blocks for up to 5000 ms on the caller's cancel event: a signalled cancel makes the
        // write fail (0), a timeout lets it succeed.
        if (bWaitForCancel)
            return pCancel->Wait(5000) ? 0 : 1;
        // failWrite is compared with the number of writes that already succeeded, so failWrite = 1
        // lets the first write through and fails the second.
        if (int(writeSizes.size()) == failWrite)
            return 0;
        writeSizes.push_back(size / kCdSectorSize);
        sectors.insert(sectors.end(), data, data + size);
        written += static_cast<uint32_t>(size / kCdSectorSize);
        return 1;
    }
    void SetLeadoutStart(uint32_t dwSectors) override { leadoutStart = static_cast<int>(dwSectors); }
    int FinishDAO(std::string&, CEvent*) override
    {
        bFinishCalled = true;
        return bFinishWorks;
    }

    // By default no mode counts as raw, so sectors go to the fake unscrambled.
    std::function<int(int)> rawInMode = [](int) { return 0; };
    bool bInitWorks = true;
    bool bFinishWorks = true;
    bool bWaitForCancel = false;
    // -1 never equals a write count, so by default no write fails.
    int failWrite = -1;
    int mode = 0;
    std::vector<int> modes;
    int initCalls = 0;
    Bytes cueSheet;
    std::vector<size_t> writeSizes;
    Bytes sectors;
    uint32_t written = 0;
    // -1 shows that SetLeadoutStart was never called, as opposed to a lead-out at sector 0.
    int leadoutStart = -1;
    bool bFinishCalled = false;
};

// A window that keeps the numbers (and texts) of the messages it gets.
struct MessageLog {
    MessageLog()
    {
        // Keeps every message number and each non-empty payload; returning 0 marks the message as
        // handled.
        hWnd = CreateMessageWindow(0, [this](CMessage& message) {
            numbers.push_back(message.nMessage);
            if (!message.payload.empty())
                texts.push_back(message.payload);
            return LRESULT(0);
        });
    }
    ~MessageLog() { DestroyMessageWindow(hWnd); }
    // Handles the queued messages first; the vector returned holds every number received since
    // construction, not just the new ones.
    const std::vector<UINT>& Pump()
    {
        PumpMessages();
        return numbers;
    }
    // Counts over all messages received so far, pumping first so that messages posted from the
    // writer's side are included.
    size_t Count(UINT message)
    {
        Pump();
        return std::count(numbers.begin(), numbers.end(), message);
    }

    HWND hWnd = 0;
    std::vector<UINT> numbers;
    std::vector<std::string> texts;
};

// The sink mode is process-wide, so it is put back to 0 when the scope ends and the next test
// starts with nothing set.
struct ModeScope {
    explicit ModeScope(unsigned mode) { SetVcdSinkMode(mode); }
    ~ModeScope() { SetVcdSinkMode(0); }
};

// Every data byte is the low byte of the address, so sectors differ from one another and a
// misplaced or reordered sector changes the compared bytes.
std::array<uint8_t, kCdSectorSize> Form2Sector(uint32_t address)
{
    std::array<uint8_t, kCdSectorSize> sector;
    std::array<uint8_t, kCdForm2DataSize> data;
    data.fill(static_cast<uint8_t>(address));
    EncodeMode2Sector(sector, data.data(), address, 1, 1, 0x62, 0x0F);
    return sector;
}

// Both files go in the shared scratch folder under the given name, so a test that reuses a name
// overwrites the earlier files.
struct Paths {
    explicit Paths(const std::string& name)
        : cue((SharedScratchFolder() / (name + ".cue")).string()),
          bin((SharedScratchFolder() / (name + ".bin")).string())
    {}
    std::string cue, bin;
};

// Track 1 at sector 0, a pregap at 1350 before track 2 at 1500, and the lead-out at 30000.
const std::vector<VcdCueEntry> kTwoTracks = {
    {0, VCD_CUE_TRACK}, {1350, VCD_CUE_PREGAP}, {1500, VCD_CUE_TRACK}, {30000, VCD_CUE_LEADOUT}};

TEST(CueBinSink, WritesTheCueTextAndTheBinaryCueSheet)
{
    ModeScope mode(VCD_SINK_IMAGE_FILES | VCD_SINK_BURN);
    FakeBurnEngine engine;
    MessageLog log;
    VcdWriteOwner owner{log.hWnd, 30000, nullptr, &engine};
    Paths paths("cue-text");
    auto sink = CreateCueBinSink(paths.cue, paths.bin, &owner);
    ASSERT_NE(nullptr, sink);
    // A list with no lead-out entry is refused with -1, and the valid list below is still
    // accepted.
    EXPECT_EQ(-1, sink->SetCueList({{0, VCD_CUE_TRACK}}, &owner)) << "no lead-out";
    ASSERT_EQ(0, sink->SetCueList(kTwoTracks, &owner));
    ASSERT_EQ(0, sink->Close());
    // Cue times are minutes:seconds:frames at 75 sectors a second: 1350 / 75 = 18 s gives 00:18:00
    // and 1500 / 75 = 20 s gives 00:20:00.
    EXPECT_EQ("FILE \"" + paths.bin +
                  "\" BINARY\r\n"
                  "  TRACK 01 MODE2/2352\r\n    FLAGS DCP\r\n    INDEX 01 00:00:00\r\n"
                  "  TRACK 02 MODE2/2352\r\n    FLAGS DCP\r\n    INDEX 00 00:18:00\r\n    INDEX 01 00:20:00\r\n",
              testsupport::ReadText(paths.cue));
    const Bytes expected = {0x41, 0x00, 0x00, 0x24, 0, 0x00, 0x00, 0x00, 0x41, 0x01, 0x00, 0x21, 0, 0x00, 0x00, 0x00,
                            0x41, 0x01, 0x01, 0x21, 0, 0x00, 0x02, 0x00, 0x41, 0x02, 0x00, 0x21, 0, 0x00, 0x14, 0x00,
                            0x41, 0x02, 0x01, 0x21, 0, 0x00, 0x16, 0x00, 0x41, 0xAA, 0x01, 0x24, 0, 0x06, 0x2A, 0x00};
    EXPECT_EQ(expected, engine.cueSheet);
    // Close is reached with no sector written, so the lead-out is set at sector 0 and the disc is
    // still finished.
    EXPECT_EQ(0, engine.leadoutStart) << "an image of no sectors still finishes";
    EXPECT_EQ(WM_VCD_CUE_LIST, log.Pump().front());
}

TEST(CueBinSink, ShortSectorFormatAndFileOnlyMode)
{
    ModeScope mode(VCD_SINK_IMAGE_FILES);
    MessageLog log;
    VcdWriteOwner owner{log.hWnd, 3, nullptr, nullptr};
    Paths paths("short");
    auto sink = CreateCueBinSink(paths.cue, paths.bin, &owner);
    // A refused value gives -2, as does a missing one, while the speed option gives -1.
    EXPECT_EQ(-2, sink->SetOption("sector", "2048"));
    EXPECT_EQ(-2, sink->SetOption("bin", nullptr));
    EXPECT_EQ(-1, sink->SetOption("speed", "4"));
    // With 2336-byte sectors, each sector in the BIN drops the 12-byte sync and the 4-byte header,
    // hence the offset of 16 below.
    ASSERT_EQ(0, sink->SetOption("sector", "2336"));
    ASSERT_EQ(0, sink->SetCueList({{0, VCD_CUE_TRACK}, {3, VCD_CUE_LEADOUT}}, &owner));
    Bytes expected;
    for (uint32_t address = 0; address < 3; ++address) {
        const auto sector = Form2Sector(address);
        ASSERT_EQ(0, sink->WriteSector(sector.data(), address));
        expected.insert(expected.end(), sector.begin() + 16, sector.end());
    }
    ASSERT_EQ(0, sink->Close());
    sink.reset();
    EXPECT_EQ(expected, testsupport::ReadBytes(paths.bin));
    EXPECT_NE(std::string::npos, testsupport::ReadText(paths.cue).find("TRACK 01 MODE2/2336"));
    // With no burner the sink reports progress itself, one WM_VCD_SECTOR per sector.
    EXPECT_EQ(3u, log.Count(WM_VCD_SECTOR));
}

TEST(CueBinSink, BurningOnlyCreatesNoFiles)
{
    ModeScope mode(VCD_SINK_BURN);
    FakeBurnEngine engine;
    MessageLog log;
    VcdWriteOwner owner{log.hWnd, 2, nullptr, &engine};
    Paths paths("burn-only");
    auto sink = CreateCueBinSink(paths.cue, paths.bin, &owner);
    ASSERT_EQ(0, sink->SetCueList({{0, VCD_CUE_TRACK}, {2, VCD_CUE_LEADOUT}}, &owner));
    for (uint32_t address = 0; address < 2; ++address)
        ASSERT_EQ(0, sink->WriteSector(Form2Sector(address).data(), address));
    ASSERT_EQ(0, sink->Close());
    EXPECT_FALSE(std::filesystem::exists(paths.bin));
    EXPECT_FALSE(std::filesystem::exists(paths.cue));
    // When only burning, no per-sector or cue-list messages are posted; the disc writer's own
    // completion message is the only report.
    EXPECT_EQ(0u, log.Count(WM_VCD_SECTOR));
    EXPECT_EQ(0u, log.Count(WM_VCD_CUE_LIST));
    EXPECT_EQ(1u, log.Count(WM_VCD_DAO_DONE));
    EXPECT_EQ(2u, engine.written);

    // Set directly rather than through a new scope; the ModeScope above still resets it to 0 when
    // the test ends.
    SetVcdSinkMode(VCD_SINK_BURN);
    VcdWriteOwner noBurner{log.hWnd, 2, nullptr, nullptr};
    EXPECT_EQ(nullptr, CreateCueBinSink(paths.cue, paths.bin, &noBurner)) << "nothing to burn with";
}

TEST(CueBinSink, RawWritingScramblesSectorsAndWritesThemTwentySevenAtATime)
{
    ModeScope mode(VCD_SINK_BURN);
    FakeBurnEngine engine;
    engine.rawInMode = [](int) { return 1; };
    MessageLog log;
    VcdWriteOwner owner{log.hWnd, 100, nullptr, &engine};
    auto sink = CreateCueBinSink("unused.cue", "unused.bin", &owner);
    ASSERT_EQ(0, sink->SetCueList({{0, VCD_CUE_TRACK}, {100, VCD_CUE_LEADOUT}}, &owner));
    for (uint32_t address = 0; address < 100; ++address)
        ASSERT_EQ(0, sink->WriteSector(Form2Sector(address).data(), address));
    ASSERT_EQ(0, sink->Close());
    // In raw mode the writes are at most 27 sectors each: 100 = 27 + 27 + 27 + 19.
    EXPECT_EQ((std::vector<size_t>{27, 27, 27, 19}), engine.writeSizes);
    EXPECT_EQ(100, engine.leadoutStart);
    ASSERT_EQ(100 * kCdSectorSize, engine.sectors.size());
    for (uint32_t address : {0u, 99u}) {
        std::array<uint8_t, kCdSectorSize> sector;
        std::memcpy(sector.data(), &engine.sectors[address * kCdSectorSize], kCdSectorSize);
        EXPECT_NE(Form2Sector(address), sector) << "scrambled";
        // Scrambling XORs with a fixed pattern, so applying it once more to what was written gives
        // back the plain sector.
        ScrambleCdSector(sector);
        EXPECT_EQ(Form2Sector(address), sector) << address;
    }
    EXPECT_EQ(0x02, engine.sectors[13] ^ 0x80) << "header 00 02 00, scrambled";
    // One mode message and one init, a progress message for each of the four writes, then the
    // lead-out and done.
    const std::vector<UINT> expected = {WM_VCD_DAO_MODE,     WM_VCD_DAO_INIT,     WM_VCD_DAO_PROGRESS,
                                        WM_VCD_DAO_PROGRESS, WM_VCD_DAO_PROGRESS, WM_VCD_DAO_PROGRESS,
                                        WM_VCD_DAO_LEADOUT,  WM_VCD_DAO_DONE};
    EXPECT_EQ(expected, log.Pump());
}

TEST(CueBinSink, WritingModeMustSendTheKindOfSectorsTheSinkSends)
{
    ModeScope mode(VCD_SINK_BURN);
    FakeBurnEngine engine;
    // Mode 1 reports raw and mode 2 cooked; the engine starts in mode 2, as left by the burn view.
    engine.rawInMode = [](int m) { return m == 1 ? 1 : 0; };
    engine.mode = 2; // as the burn view left it: cooked sectors
    // With no window, messages are not collected in this test.
    VcdWriteOwner owner{0, 1, nullptr, &engine};
    auto sink = CreateCueBinSink("unused.cue", "unused.bin", &owner);
    ASSERT_EQ(0, sink->SetCueList({{0, VCD_CUE_TRACK}, {1, VCD_CUE_LEADOUT}}, &owner));
    ASSERT_EQ(0, sink->WriteSector(Form2Sector(0).data(), 0));
    ASSERT_EQ(0, sink->Close());
    // Mode 1 is set first, found raw and dropped without an InitDAO, then mode 2 is set and
    // started, so the sectors are written unscrambled.
    EXPECT_EQ((std::vector<int>{1, 2}), engine.modes);
    EXPECT_EQ(1, engine.initCalls) << "mode 1 would want raw sectors";
    ASSERT_EQ(kCdSectorSize, engine.sectors.size());
    EXPECT_EQ(0, std::memcmp(Form2Sector(0).data(), engine.sectors.data(), kCdSectorSize)) << "not scrambled";
}

// A whole disc through the author: the BIN file and the burned sectors are the same bytes.
TEST(CueBinSink, ImageFilesAndDiscGetTheSameSectors)
{
    ModeScope mode(VCD_SINK_IMAGE_FILES | VCD_SINK_BURN);
    // The author writes a whole image of a 30-frame stream; BeginOutput returns the number of
    // sectors, which becomes the owner's total.
    VcdAuthorPtr author(VcdAuthor_Create(VCD_TYPE_VCD_20));
    const auto stream = vcdtest::MakeSyntheticStream("dao.mpg", 30);
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(author.get(), MpegSource_Create(OpenFileSource(stream)), "", ""));
    const int64_t size = VcdAuthor_BeginOutput(author.get());
    ASSERT_GT(size, 0);
    FakeBurnEngine engine;
    MessageLog log;
    VcdWriteOwner owner{log.hWnd, uint32_t(size), nullptr, &engine};
    Paths paths("dao");
    auto sink = CreateCueBinSink(paths.cue, paths.bin, &owner);
    ASSERT_EQ(0, VcdAuthor_WriteImage(author.get(), sink.get(), nullptr, nullptr, &owner));
    // Dropping the sink finishes the BIN file before it is read back.
    sink.reset();
    EXPECT_EQ(testsupport::ReadBytes(paths.bin), engine.sectors);
    EXPECT_EQ(size, engine.leadoutStart);
    EXPECT_EQ(0u, log.Count(WM_VCD_SECTOR)) << "while burning, progress comes from the disc writer";
    EXPECT_EQ(1u, log.Count(WM_VCD_DAO_DONE));
    // The author's own completion message comes after the disc writer's.
    EXPECT_EQ(WM_VCD_IMAGE_DONE, log.Pump().back());
}

TEST(CueBinSink, FailuresAreReportedAndLeaveNoImage)
{
    struct Case {
        const char* what;
        std::function<void(FakeBurnEngine&)> setUp;
        bool bMessage;
    };
    // Each case breaks a different step: starting, a mid-stream write, and finishing the disc.
    const Case cases[] = {
        {"no writing mode starts", [](FakeBurnEngine& e) { e.bInitWorks = false; }, true},
        {"a write fails", [](FakeBurnEngine& e) { e.failWrite = 1; }, true},
        {"the disc cannot be finished", [](FakeBurnEngine& e) { e.bFinishWorks = false; }, true},
    };
    for (const Case& c : cases) {
        ModeScope mode(VCD_SINK_IMAGE_FILES | VCD_SINK_BURN);
        FakeBurnEngine engine;
        c.setUp(engine);
        MessageLog log;
        VcdWriteOwner owner{log.hWnd, 5000, nullptr, &engine};
        Paths paths("fail");
        auto sink = CreateCueBinSink(paths.cue, paths.bin, &owner);
        ASSERT_EQ(0, sink->SetCueList({{0, VCD_CUE_TRACK}, {5000, VCD_CUE_LEADOUT}}, &owner));
        // More than the 10 MB queue holds: the producer must not wait for room forever.
        int result = 0;
        // The loop stops at the first failing write; if every write succeeds, the failure must
        // show up in Close instead.
        for (uint32_t address = 0; address < 5000 && result == 0; ++address)
            result = sink->WriteSector(Form2Sector(address).data(), address);
        if (result == 0)
            result = sink->Close();
        // 5000 sectors of 2352 bytes come to 11,760,000 bytes, so every case needs the writer to
        // fail before the queue can take them all.
        EXPECT_EQ(1, result) << c.what;
        sink.reset();
        EXPECT_FALSE(std::filesystem::exists(paths.bin)) << c.what;
        EXPECT_EQ(0u, log.Count(WM_VCD_DAO_DONE)) << c.what;
        EXPECT_EQ(1u, log.Count(WM_VCD_DAO_FAILED)) << c.what;
        // The failure reaches the window as exactly one message with a non-empty reason text.
        ASSERT_EQ(1u, log.texts.size());
        EXPECT_FALSE(log.texts[0].empty());
    }
}

TEST(CueBinSink, CancelEndsBothSidesAndAnAbandonedImageIsNotFinished)
{
    ModeScope mode(VCD_SINK_BURN);
    CEvent cancel;
    FakeBurnEngine engine;
    engine.bWaitForCancel = true;
    MessageLog log, log2;
    VcdWriteOwner owner{log.hWnd, 6000, &cancel, &engine};
    auto sink = CreateCueBinSink("unused.cue", "unused.bin", &owner);
    ASSERT_EQ(0, sink->SetCueList({{0, VCD_CUE_TRACK}, {6000, VCD_CUE_LEADOUT}}, &owner));
    // Signals cancel after 100 ms while the fake writer is blocked in its first write and the
    // producer fills the queue.
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel.Set();
    });
    int result = 0;
    uint32_t address = 0;
    for (; address < 6000 && result == 0; ++address)
        result = sink->WriteSector(Form2Sector(address).data(), address);
    canceller.join();
    EXPECT_EQ(1, result) << "the producer, blocked on a full queue, gives up";
    // The producer stops before writing all 6000 sectors (over 14 MB), because it gives up once
    // cancel is signalled.
    EXPECT_LT(address, 6000u);
    sink.reset();
    // A cancelled burn is never finished.
    EXPECT_FALSE(engine.bFinishCalled);
    EXPECT_EQ(1u, log.Count(WM_VCD_DAO_FAILED)) << "a cancelled burn says so";

    FakeBurnEngine second;
    VcdWriteOwner owner2{log2.hWnd, 10, nullptr, &second};
    auto abandoned = CreateCueBinSink("unused.cue", "unused.bin", &owner2);
    ASSERT_EQ(0, abandoned->SetCueList({{0, VCD_CUE_TRACK}, {10, VCD_CUE_LEADOUT}}, &owner2));
    for (uint32_t a = 0; a < 5; ++a)
        ASSERT_EQ(0, abandoned->WriteSector(Form2Sector(a).data(), a));
    // Half of the 10 declared sectors are written; the lead-out is then never set, so leadoutStart
    // keeps its initial -1.
    abandoned.reset(); // the author stopped: the sink is dropped without being closed
    EXPECT_EQ(-1, second.leadoutStart);
    EXPECT_FALSE(second.bFinishCalled);
    EXPECT_EQ(1u, log2.Count(WM_VCD_DAO_FAILED)) << "an abandoned burn says so";
}

// The library's own engine cannot write mode-2 sectors: both writing modes are refused at InitDAO, the
// failure is posted with the reason, and the producer's writes fail instead of filling the queue.
TEST(CueBinSink, TheLibraryEngineRefusesAVideoCdAndTheProducerDoesNotWait)
{
    ModeScope mode(VCD_SINK_BURN);
    CEvent cancel;
    CBurnEngine engine;
    MessageLog log;
    // The real engine with a 40000-sector disc: the producer would block on a full queue unless
    // the refusal made its writes fail.
    VcdWriteOwner owner{log.hWnd, 40000, &cancel, &engine};
    auto sink = CreateCueBinSink("unused.cue", "unused.bin", &owner);
    ASSERT_EQ(0, sink->SetCueList({{0, VCD_CUE_TRACK}, {40000, VCD_CUE_LEADOUT}}, &owner));
    int result = 0;
    for (uint32_t address = 0; address < 40000 && result == 0; ++address)
        result = sink->WriteSector(Form2Sector(address).data(), address);
    EXPECT_EQ(1, result) << "the writes fail once the writer has given up";
    EXPECT_EQ(1, sink->Close());
    // Both writing modes are tried and reported, and neither reaches a successful InitDAO.
    EXPECT_EQ(2u, log.Count(WM_VCD_DAO_MODE));
    EXPECT_EQ(0u, log.Count(WM_VCD_DAO_INIT));
    EXPECT_EQ(1u, log.Count(WM_VCD_DAO_FAILED));
    ASSERT_EQ(1u, log.texts.size());
    // The single failure text gives the reason, which names mode-2 sectors.
    EXPECT_NE(log.texts[0].find("mode-2"), std::string::npos) << log.texts[0];
}

} // namespace
