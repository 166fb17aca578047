// Writing a laid-out disc into a sink that keeps every sector: cue list, addresses and the subheaders
// that tell a player what each sector holds.
#include "vcdimage/vcd_author.h"

#include "test_support.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "vcdimage/cd_sector.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>

using testsupport::SharedScratchFolder;

namespace {

using Sector = std::array<uint8_t, kCdSectorSize>;

// The four subheader bytes of a raw Mode 2 sector, read from bytes 16-19 after the 12 sync and 4
// header bytes; printing them in hex makes mismatches readable.
struct Subheader {
    uint8_t file, channel, submode, coding;
    bool operator==(const Subheader&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Subheader& s)
{
    return out << "{" << int(s.file) << ", " << int(s.channel) << ", 0x" << std::hex << int(s.submode) << ", 0x"
               << int(s.coding) << std::dec << "}";
}

// Keeps every sector in memory so tests can inspect any address after the write; failAt makes one
// WriteSector call fail.
class RecordingSink final : public VcdImageSink {
public:
    int SetCueList(const std::vector<VcdCueEntry>& list, VcdWriteOwner*) override
    {
        cue = list;
        return 0;
    }
    int WriteSector(const uint8_t* sector, uint32_t address) override
    {
        // Addresses must arrive in order from 0, because a stored sector's index in the vector
        // stands for its address.
        EXPECT_EQ(sectors.size(), address) << "addresses follow one another";
        // A failing sector is not stored, so after a failure at address N the sink holds exactly N
        // sectors.
        if (failAt >= 0 && address == uint32_t(failAt))
            return 1;
        sectors.emplace_back();
        std::memcpy(sectors.back().data(), sector, kCdSectorSize);
        return 0;
    }
    int Close() override
    {
        bClosed = true;
        return 0;
    }
    int SetOption(std::string_view, const char*) override { return -1; }
    bool WritesImageFiles() const override { return false; }

    Subheader At(size_t sector) const
    {
        const Sector& s = sectors.at(sector);
        // Uses at(), so asking for a sector that was never written throws instead of reading past
        // the vector.
        return {s[16], s[17], s[18], s[19]};
    }

    std::vector<VcdCueEntry> cue;
    std::vector<Sector> sectors;
    bool bClosed = false;
    int failAt = -1;
};

// Each call rewrites the named synthetic stream in the shared scratch folder, so names must differ
// between tests.
std::unique_ptr<MpegSource> StreamSource(const std::string& name, uint32_t packets, bool bEndWithPadding = false)
{
    return MpegSource_Create(OpenFileSource(vcdtest::MakeSyntheticStream(name, packets, bEndWithPadding)));
}

struct Written {
    // Bundles an author of the given disc type with its sink and the results Write records.
    explicit Written(int type) : author(VcdAuthor_Create(type)) {}
    VcdAuthorPtr author;
    RecordingSink sink;
    int64_t size = 0;
    int result = 0;
};

void Write(Written& w)
{
    // BeginOutput lays the disc out and returns its total sector count, which tests compare with
    // what the sink received; if layout fails, the ASSERT returns from Write early and result
    // stays 0.
    w.size = VcdAuthor_BeginOutput(w.author.get());
    ASSERT_GT(w.size, 0) << w.author->error;
    w.result = VcdAuthor_WriteImage(w.author.get(), &w.sink, nullptr, nullptr, nullptr);
}

TEST(TrackWriter, Vcd20TracksHavePregapMarginsAndTypedPackets)
{
    Written w(VCD_TYPE_VCD_20);
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(w.author.get(), StreamSource("t1.mpg", 20), "", ""));
    ASSERT_EQ(1, VcdAuthor_AddSequenceItem(w.author.get(), StreamSource("t2.mpg", 8), "", ""));
    Write(w);
    ASSERT_EQ(0, w.result);
    EXPECT_TRUE(w.sink.bClosed);
    ASSERT_EQ(size_t(w.size), w.sink.sectors.size());

    const uint32_t iso = w.author->isoTrackSize;
    // A 150-sector pregap precedes each track: track 1 covers 450..749 and track 2 covers
    // 900..1049.
    ASSERT_EQ(300u, iso);
    // Each track lasts 4 seconds as a recorder counts it (up to the next pregap, the last one over the
    // lead-out pregap): the first 30 + 20 + 250, the second 30 + 8 + 112 + 150.
    const std::vector<std::pair<uint32_t, int>> expectedCue = {{0, VCD_CUE_TRACK},   {300, VCD_CUE_PREGAP},
                                                               {450, VCD_CUE_TRACK}, {750, VCD_CUE_PREGAP},
                                                               {900, VCD_CUE_TRACK}, {1200, VCD_CUE_LEADOUT}};
    ASSERT_EQ(expectedCue.size(), w.sink.cue.size());
    for (size_t i = 0; i < expectedCue.size(); ++i) {
        EXPECT_EQ(expectedCue[i].first, w.sink.cue[i].address) << i;
        EXPECT_EQ(expectedCue[i].second, w.sink.cue[i].kind) << i;
    }

    const RecordingSink& s = w.sink;
    EXPECT_EQ((Subheader{0, 0, 0x20, 0}), s.At(300)) << "pregap";
    EXPECT_EQ((Subheader{1, 0, 0x60, 0}), s.At(450)) << "front margin";
    // The pregap spans 300..449 and the front margin 450..479, so packet 0 of t1.mpg lands at 480
    // and packet 19 at 499.
    EXPECT_EQ((Subheader{1, 1, 0x62, 0x0F}), s.At(480)) << "the first packet, 180 sectors after the pregap";
    // Every fourth synthetic pack (index 3, 7, ...) is audio, so sector 483 holds audio.
    EXPECT_EQ((Subheader{1, 1, 0x64, 0x7F}), s.At(483)) << "audio";
    EXPECT_EQ((Subheader{1, 1, 0x65, 0x7F}), s.At(499)) << "the last packet ends a record";
    EXPECT_EQ((Subheader{1, 0, 0x60, 0}), s.At(500));
    // The rear margin runs 500..749, 250 sectors, so the track takes 30 + 20 + 250 = 300 sectors,
    // 4 seconds at 75 a second.
    EXPECT_EQ((Subheader{1, 0, 0x60, 0}), s.At(748)) << "the rear margin, lengthened";
    EXPECT_EQ((Subheader{1, 0, 0xE0, 0}), s.At(749)) << "the last rear margin sector ends the file";
    EXPECT_EQ((Subheader{2, 1, 0x62, 0x0F}), s.At(930)) << "the second track's file number";
    // Track 2's 8 packets fill 930..937 after its 30-sector front margin, and a 112-sector rear
    // margin follows up to 1049.
    EXPECT_EQ((Subheader{2, 0, 0xE0, 0}), s.At(1049)) << "the second track's rear margin ends its file";
    EXPECT_EQ((Subheader{0, 0, 0x20, 0}), s.At(1050)) << "lead-out pregap";
    EXPECT_EQ((Subheader{0, 0, 0x20, 0}), s.At(1199)) << "lead-out pregap";

    const auto packet = testsupport::ReadBytes(SharedScratchFolder() / "t1.mpg");
    // The packet's bytes start at 24, after sync, header and 8 subheader bytes, unchanged from the
    // file.
    EXPECT_EQ(0, std::memcmp(&s.sectors[480][24], packet.data(), kMpegPacketSize));
    uint8_t msf[3];
    // The header address is the absolute sector plus 150, in BCD minutes, seconds and frames.
    LbaToBcdMsf(480 + 150, msf);
    EXPECT_EQ(0, std::memcmp(&s.sectors[480][12], msf, 3));

    // The ISO track of a disc without PBC.
    EXPECT_EQ((Subheader{0, 0, 0x08, 0}), s.At(0));
    EXPECT_EQ((Subheader{0, 0, 0x09, 0}), s.At(16)) << "pvd";
    EXPECT_EQ((Subheader{0, 0, 0x89, 0}), s.At(17)) << "terminator";
    EXPECT_EQ(0, std::memcmp(&s.sectors[16][25], "CD001", 5));
    EXPECT_EQ((Subheader{0, 0, 0x88, 0}), s.At(150)) << "info";
    EXPECT_EQ(0, std::memcmp(&s.sectors[150][24], "VIDEO_CD", 8));
    // Sectors 152 up to the end of the system area are filler with the same subheader as sector 0.
    for (uint32_t sector = 152; sector < w.author->systemAreaSize; ++sector)
        ASSERT_EQ((Subheader{0, 0, 0x08, 0}), s.At(sector)) << sector;
    EXPECT_EQ((Subheader{0, 0, 0x08, 0}), s.At(w.author->systemAreaSize)) << "filled up to the ISO track size";
}

TEST(TrackWriter, SvcdPacketsAreMarkedForTheSvcdDecoder)
{
    Written w(VCD_TYPE_SVCD);
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(w.author.get(), StreamSource("s1.mpg", 6, true), "", ""));
    Write(w);
    ASSERT_EQ(0, w.result);
    // The first packet sits right after the pregap, with no front margin before it.
    const uint32_t first = w.author->isoTrackSize + w.author->trackPregap;
    EXPECT_EQ((Subheader{1, 1, 0x62, 0x80}), w.sink.At(first));
    EXPECT_EQ((Subheader{1, 1, 0x64, 0x80}), w.sink.At(first + 3)) << "audio stream 0";
    // SVCD tracks have no rear margin of their own: the six packets get one that makes the track 4 seconds
    // long with the lead-out pregap, and its last sector ends the file.
    EXPECT_EQ((Subheader{1, 0, 0x61, 0x80}), w.sink.At(first + 5)) << "the last packet";
    // Margin sectors first + 6 .. first + 149 bring the track to 150 sectors, which with the
    // 150-sector lead-out pregap makes 300, 4 seconds.
    EXPECT_EQ((Subheader{1, 0, 0x60, 0}), w.sink.At(first + 6));
    EXPECT_EQ((Subheader{1, 0, 0xE0, 0}), w.sink.At(first + 149));
    EXPECT_EQ((Subheader{0, 0, 0x20, 0}), w.sink.At(first + 150)) << "lead-out pregap";
}

TEST(TrackWriter, SegmentsFillWholeUnitsAndCustomFilesFollow)
{
    Written w(VCD_TYPE_VCD_20);
    const auto stillPath = vcdtest::MakeSyntheticStream("segment.mpg", 200);
    ASSERT_EQ(0, VcdAuthor_AddSegmentItem(w.author.get(), MpegSource_Create(OpenFileSource(stillPath)), "still"));
    const auto notes = SharedScratchFolder() / "notes.txt";
    std::vector<uint8_t> text(5000);
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<uint8_t>('a' + i % 26);
    testsupport::WriteBytes(notes, text);
    ASSERT_EQ(0, VcdAuthor_AddFile(w.author.get(), "notes.txt", OpenFileSource(notes), false));
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(w.author.get(), StreamSource("segment-seq.mpg", 4), "", ""));
    Write(w);
    ASSERT_EQ(0, w.result) << w.author->error;

    const uint32_t start = w.author->segments[0].startSector;
    ASSERT_EQ(225u, start);
    EXPECT_EQ((Subheader{1, 1, 0x62, 0x0F}), w.sink.At(start));
    EXPECT_EQ((Subheader{1, 1, 0x64, 0x7F}), w.sink.At(start + 3));
    EXPECT_EQ((Subheader{1, 1, 0xE4, 0x7F}), w.sink.At(start + 199)) << "the item's last packet ends the file";
    // Sectors 200..299 of the segment are filler, rounding 200 packets up to 300 sectors.
    for (uint32_t i = 200; i < 300; ++i)
        ASSERT_EQ((Subheader{1, 0, 0x60, 0}), w.sink.At(start + i)) << i;
    EXPECT_FALSE(std::filesystem::exists(stillPath)) << "a written segment's file is removed";

    const uint32_t file = w.author->files[0].extent;
    // The custom file's extent starts right after the segment's 300 sectors.
    EXPECT_EQ(start + 300, file);
    // 5000 bytes take three sectors of 2048 user bytes, 2048 + 2048 + 904; only the last one's
    // submode has the extra 0x80 bit that ends a file.
    EXPECT_EQ((Subheader{1, 0, 0x08, 0}), w.sink.At(file));
    EXPECT_EQ((Subheader{1, 0, 0x08, 0}), w.sink.At(file + 1));
    EXPECT_EQ((Subheader{1, 0, 0x88, 0}), w.sink.At(file + 2));
    // The third sector holds bytes 4096..4999 of the file from offset 24.
    EXPECT_EQ(0, std::memcmp(&w.sink.sectors[file + 2][24], text.data() + 4096, 904));
    EXPECT_EQ(0, w.sink.sectors[file + 2][24 + 904]) << "the last piece is zero-filled";
}

TEST(TrackWriter, StopsOnUnknownPacketsSinkFailuresAndTheCallback)
{
    // Pack 5 keeps its 12-byte pack header, but everything after it becomes 0x11, which the parser
    // cannot classify.
    const auto broken = vcdtest::MakeSyntheticStream("broken.mpg", 10);
    {
        auto bytes = testsupport::ReadBytes(broken);
        std::memset(bytes.data() + 5 * kMpegPacketSize + 12, 0x11, kMpegPacketSize - 12);
        testsupport::WriteBytes(broken, bytes);
    }
    Written unknown(VCD_TYPE_VCD_20);
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(unknown.author.get(), MpegSource_Create(OpenFileSource(broken)), "", ""));
    Write(unknown);
    EXPECT_EQ(1, unknown.result);
    EXPECT_FALSE(unknown.sink.bClosed) << "a failed image is not closed as if complete";
    EXPECT_NE(std::string::npos, unknown.author->error.find("packet 5"));

    Written failing(VCD_TYPE_VCD_20);
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(failing.author.get(), StreamSource("fail.mpg", 10), "", ""));
    // failAt 200 makes WriteSector return 1 at address 200; the writer must stop there, leaving
    // sectors 0..199.
    failing.sink.failAt = 200;
    Write(failing);
    EXPECT_EQ(1, failing.result);
    EXPECT_EQ(200u, failing.sink.sectors.size()) << "nothing is written after the failure";

    auto author = VcdAuthorPtr(VcdAuthor_Create(VCD_TYPE_VCD_20));
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(author.get(), StreamSource("stop.mpg", 10), "", ""));
    ASSERT_GT(VcdAuthor_BeginOutput(author.get()), 0);
    struct Calls {
        std::vector<VcdProgressInfo> seen;
    } calls;
    RecordingSink sink;
    // The callback returns nonzero to stop; it is called before any sector and then every 75
    // sectors, so it stops on its third call with 150 sectors written.
    const int result = VcdAuthor_WriteImage(
        author.get(), &sink,
        [](const VcdProgressInfo& info, void* user) {
            auto* c = static_cast<Calls*>(user);
            c->seen.push_back(info);
            return info.sectorsWritten >= 150 ? 1 : 0;
        },
        &calls, nullptr);
    EXPECT_EQ(1, result);
    ASSERT_EQ(3u, calls.seen.size()) << "at the start, then every 75 sectors";
    EXPECT_EQ(0u, calls.seen[0].sectorsWritten);
    EXPECT_EQ(75u, calls.seen[1].sectorsWritten);
    // tracks counts the ISO track too, so one sequence item gives 2.
    EXPECT_EQ(2, calls.seen[0].tracks);
    EXPECT_EQ(1, calls.seen[0].currentTrack);
    // ISO track 300 + pregap 150 + front margin 30 + 10 packets + rear margin 110; the track's 150
    // sectors plus the 150-sector lead-out pregap make 300, 4 seconds.
    EXPECT_EQ(300u + 150 + 30 + 10 + 110, calls.seen[0].totalSectors) << "a rear margin lengthened to 4 seconds";
    EXPECT_EQ(150u, sink.sectors.size());
    // A null sink is rejected with -1, distinct from the 1 of a failed or stopped write.
    EXPECT_EQ(-1, VcdAuthor_WriteImage(author.get(), nullptr, nullptr, nullptr, nullptr));
}

} // namespace
