/*
 * Tests CGrabbedBurnDrive and the drive listing against pseudo-drives: ordinary files addressed as
 * "stdio:" and /dev/null. MakeIso builds a small image with genisoimage, PipeFeeder streams bytes
 * into a pipe from its own thread, and Burn grabs a file, points ReadBurnDataFrom at the pipe's
 * read end and writes the requested sectors. The tests compare the file's bytes afterwards and
 * read its table of contents back with xorriso.
 */
#include "burn/burn_drive.h"

#include "testsupport/file_bytes.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace testsupport;

namespace {

// A small ISO image made by genisoimage, and its size in sectors.
struct IsoFixture {
    std::filesystem::path path;
    uint64_t nSectors = 0;
};

IsoFixture MakeIso(const ScratchFolder& scratch)
{
    std::filesystem::create_directories(scratch / "tree/sub");
    scratch.Write("tree/a.txt", "first file\n");
    // 70000 bytes need 35 sectors of 2048, so the image holds a file spanning many sectors.
    scratch.Write("tree/sub/b.txt", std::string(70000, 'b'));
    const auto iso = scratch / "source.iso";
    const ToolRun run =
        RunTool({"genisoimage", "-quiet", "-V", "BURNTEST", "-o", iso.string(), (scratch / "tree").string()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // Integer division gives the size in 2048-byte sectors, with any remainder dropped.
    return {iso, std::filesystem::file_size(iso) / 2048};
}

// Feeds the bytes into a pipe from a thread of its own; holdOpen keeps the write end open afterwards
// (a producer that stalls) until the feeder goes.
class PipeFeeder {
public:
    PipeFeeder(std::vector<uint8_t> bytes, bool holdOpen = false)
    {
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error("pipe");
        m_read = fds[0];
        m_write = fds[1];
        // The thread blocks in write while the pipe is full and resumes as the burn reads; it
        // stops early once write fails or returns 0.
        m_thread = std::thread([this, bytes = std::move(bytes), holdOpen] {
            size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t n = write(m_write, bytes.data() + done, bytes.size() - done);
                if (n <= 0)
                    break;
                done += static_cast<size_t>(n);
            }
            if (!holdOpen)
                CloseWrite();
        });
    }
    ~PipeFeeder()
    {
        close(m_read); // a writer blocked on a full pipe now fails
        m_thread.join();
        // Closing the write end here covers holdOpen, and does nothing if the thread already
        // closed it.
        CloseWrite();
    }
    int ReadEnd() const { return m_read; }

private:
    void CloseWrite()
    {
        // Swapping in -1 makes any later call do nothing.
        if (m_write >= 0)
            close(std::exchange(m_write, -1));
    }
    int m_read = -1;
    int m_write = -1;
    std::thread m_thread;
};

std::unique_ptr<CGrabbedBurnDrive> Grab(const std::filesystem::path& file)
{
    std::string error;
    // The "stdio:" prefix addresses the file as a pseudo-drive; on failure the test is marked
    // failed and null is returned, so callers assert before use.
    auto drive = GrabBurnDrive("stdio:" + file.string(), error);
    EXPECT_NE(drive, nullptr) << error;
    return drive;
}

bool Burn(const std::filesystem::path& disc, std::vector<uint8_t> bytes, uint64_t nSectors, std::string& error,
          bool bSimulate = false, std::vector<std::pair<uint64_t, uint64_t>>* pProgress = nullptr)
{
    auto drive = Grab(disc);
    // Declared after the drive, the feeder is destroyed first: its read end closes before the
    // drive goes, which also frees a writer still blocked on bytes nobody read.
    PipeFeeder feeder(std::move(bytes));
    BurnWriteRequest request;
    request.read = ReadBurnDataFrom(feeder.ReadEnd());
    request.nSectors = nSectors;
    request.bSimulate = bSimulate;
    if (pProgress != nullptr)
        request.progress = [pProgress](BurnPhase, uint64_t done, uint64_t total) {
            pProgress->push_back({done, total});
        };
    return drive->Write(request, error);
}

} // namespace

TEST(BurnDrive, PseudoDrivesFollowTheRealOnesInTheOrderNamed)
{
    ScratchFolder scratch;
    const std::string first = "stdio:" + (scratch / "one.iso").string();
    const std::string second = "stdio:" + (scratch / "two.iso").string();
    // The variable lists addresses separated by '|'; real drives, if any, come first, so the
    // pseudo-drives are the last two entries, in the order named.
    ScopedEnv env(kPseudoDrivesVariable, (first + "|" + second).c_str());
    std::string error;
    const auto drives = EnumerateBurnDrives(error);
    ASSERT_GE(drives.size(), 2u) << error;
    EXPECT_EQ(drives[drives.size() - 2].strAddress, first);
    EXPECT_EQ(drives.back().strAddress, second);
}

TEST(BurnDrive, PseudoDriveProfilesAndDiscStates)
{
    ScratchFolder scratch;
    // A random-access file reads as an overwriteable DVD-RW, blank and erasable while it is empty.
    auto file = Grab(scratch / "disc.iso");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetProfile(), 0x13);
    EXPECT_EQ(file->GetDiscStatus(), BurnDiscStatus::Blank);
    EXPECT_EQ(file->GetDiscInformation()[2], 0x10);
    EXPECT_GT(file->GetFreeSectors(), 0u);
    // A write-only device reads as a DVD-R.
    auto device = Grab("/dev/null");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetProfile(), 0x11);
}

TEST(BurnDrive, WritesThePipeSectorForSectorAndTheDiscThenReadsAsWritten)
{
    ScratchFolder scratch;
    const IsoFixture iso = MakeIso(scratch);
    const auto disc = scratch / "disc.iso";
    std::string error;
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    ASSERT_TRUE(Burn(disc, ReadBytes(iso.path), iso.nSectors, error, false, &progress)) << error;

    EXPECT_EQ(ReadBytes(disc), ReadBytes(iso.path));
    ASSERT_FALSE(progress.empty());
    // The final report has done equal to total, here the image's sector count.
    EXPECT_EQ(progress.back(), std::make_pair(iso.nSectors, iso.nSectors));
    const ToolRun toc = RunTool({"xorriso", "-indev", "stdio:" + disc.string(), "-toc"}, {.errorsIntoOutput = true});
    EXPECT_NE(toc.output.find(std::to_string(iso.nSectors) + " data blocks"), std::string::npos) << toc.output;

    auto drive = Grab(disc);
    ASSERT_NE(drive, nullptr);
    EXPECT_NE(drive->GetDiscStatus(), BurnDiscStatus::Blank);
    // The low two bits of byte 2 must read 2 for a full disc and 1 otherwise, agreeing with the
    // status reported.
    EXPECT_EQ(drive->GetDiscInformation()[2] & 0x03, drive->GetDiscStatus() == BurnDiscStatus::Full ? 2 : 1);
}

TEST(BurnDrive, OnlyTheAskedSectorsAreTakenFromALongerPipe)
{
    ScratchFolder scratch;
    const auto disc = scratch / "disc.iso";
    std::string error;
    // Five sectors are fed but three asked for, so the file must hold exactly 3 × 2048 = 6144
    // bytes.
    ASSERT_TRUE(Burn(disc, std::vector<uint8_t>(5 * 2048, 0x5a), 3, error)) << error;
    EXPECT_EQ(ReadBytes(disc), std::vector<uint8_t>(3 * 2048, 0x5a));
}

TEST(BurnDrive, APipeThatEndsEarlyFailsTheBurn)
{
    ScratchFolder scratch;
    std::string error;
    // Shorter by a sector, and shorter by part of one: neither may be filled up.
    for (const size_t bytes : {size_t{3 * 2048}, size_t{4 * 2048 - 100}, size_t{0}}) {
        error.clear();
        // Four sectors are asked for each time: 6144 bytes end after 3; 8092 bytes also report 3
        // of 4, as the count read is divided down to whole sectors; 0 bytes report 0 of 4.
        EXPECT_FALSE(Burn(scratch / ("disc" + std::to_string(bytes)), std::vector<uint8_t>(bytes, 1), 4, error))
            << bytes;
        EXPECT_NE(error.find("ended after"), std::string::npos) << bytes << ": " << error;
    }
}

TEST(BurnDrive, SimulationWritesNothing)
{
    ScratchFolder scratch;
    const auto disc = scratch / "disc.iso";
    std::string error;
    ASSERT_TRUE(Burn(disc, std::vector<uint8_t>(4 * 2048, 7), 4, error, true)) << error;
    EXPECT_TRUE(ReadBytes(disc).empty());
}

TEST(BurnDrive, CancelEndsAWriteWhoseProducerStalls)
{
    ScratchFolder scratch;
    auto drive = Grab(scratch / "disc.iso");
    ASSERT_NE(drive, nullptr);
    // One sector, then the write end stays open, so the reader polls an empty pipe for the other
    // 99; ReadBurnDataFrom checks the cancel before each 100 ms poll, so the write should end soon
    // after the cancel at 300 ms, well inside the 10-second bound.
    PipeFeeder feeder(std::vector<uint8_t>(2048, 1), true);
    CEvent cancel;
    BurnWriteRequest request;
    request.read = ReadBurnDataFrom(feeder.ReadEnd());
    request.nSectors = 100;
    request.pCancel = &cancel;
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel.Set();
    });
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    EXPECT_FALSE(drive->Write(request, error));
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_NE(error.find("cancelled"), std::string::npos) << error;
}

TEST(BurnDrive, ErasingAWrittenPseudoDriveLeavesItBlank)
{
    ScratchFolder scratch;
    const IsoFixture iso = MakeIso(scratch);
    const auto disc = scratch / "disc.iso";
    std::string error;
    ASSERT_TRUE(Burn(disc, ReadBytes(iso.path), iso.nSectors, error)) << error;
    {
        // The drive lives only in this block, so it is gone before the disc is grabbed again to
        // read its status.
        auto drive = Grab(disc);
        ASSERT_NE(drive, nullptr);
        ASSERT_TRUE(drive->IsErasable());
        ASSERT_TRUE(drive->Erase(true, nullptr, 60000, {}, error)) << error;
    }
    EXPECT_EQ(Grab(disc)->GetDiscStatus(), BurnDiscStatus::Blank);
    const ToolRun toc = RunTool({"xorriso", "-indev", "stdio:" + disc.string(), "-toc"}, {.errorsIntoOutput = true});
    EXPECT_NE(toc.output.find("is blank"), std::string::npos) << toc.output;
}
