/*
 * Tests VcdAuthor from creation to layout. An author is made for one disc type and then takes
 * parameters, sequences, segments, PBC nodes and files, each checked against the type and against
 * identifiers already taken. VcdAuthor_BeginOutput then lays out the system area, the segments,
 * the custom files and the tracks, and returns the disc size or -1 with the author's error set.
 * VcdAuthor_EndOutput clears the modules that the layout made.
 */
#include "vcdimage/vcd_author.h"

#include "test_support.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

using testsupport::SharedScratchFolder;

namespace {

using vcdtest::FakeSource;

// Wraps the created author in VcdAuthorPtr, so an unknown type stays a null pointer that the tests
// can compare.
VcdAuthorPtr MakeAuthor(int type)
{
    return VcdAuthorPtr(VcdAuthor_Create(type));
}

TEST(VcdAuthor, CreatesOnlyKnownTypesWithTheirMargins)
{
    // Types 0 and 6 lie outside the known ones, so creation yields no author.
    EXPECT_EQ(nullptr, MakeAuthor(0));
    EXPECT_EQ(nullptr, MakeAuthor(6));
    auto vcd = MakeAuthor(VCD_TYPE_VCD_20);
    EXPECT_EQ(30u, vcd->frontMargin);
    EXPECT_EQ(45u, vcd->rearMargin);
    auto svcd = MakeAuthor(VCD_TYPE_SVCD);
    EXPECT_EQ(0u, svcd->frontMargin);
    EXPECT_EQ(0u, svcd->rearMargin);
    // On SVCD both pregaps are 150 sectors, two seconds at 75 sectors a second, and the margins
    // are zero.
    EXPECT_EQ(150u, svcd->trackPregap);
    EXPECT_EQ(150u, svcd->leadoutPregap);
    EXPECT_EQ(1u, svcd->volumeCount);
    EXPECT_EQ(1u, svcd->volumeNumber);
}

TEST(VcdAuthor, ParametersAreClampedAndCheckedAgainstTheType)
{
    auto author = MakeAuthor(VCD_TYPE_VCD_20);
    VcdAuthor* a = author.get();
    // Each number is clamped to its range rather than refused: the track pregap to 1..300, the
    // restriction to at most 3, the volume count to at least 1, the volume number to at most 65534
    // and the front margin to at most 150.
    VcdAuthor_SetUIntParam(a, VCD_PARAM_TRACK_PREGAP, 0);
    EXPECT_EQ(1u, a->trackPregap);
    VcdAuthor_SetUIntParam(a, VCD_PARAM_TRACK_PREGAP, 400);
    EXPECT_EQ(300u, a->trackPregap);
    VcdAuthor_SetUIntParam(a, VCD_PARAM_RESTRICTION, 9);
    EXPECT_EQ(3u, a->restriction);
    VcdAuthor_SetUIntParam(a, VCD_PARAM_VOLUME_COUNT, 0);
    EXPECT_EQ(1u, a->volumeCount);
    VcdAuthor_SetUIntParam(a, VCD_PARAM_VOLUME_NUMBER, 70000);
    EXPECT_EQ(65534u, a->volumeNumber);
    VcdAuthor_SetUIntParam(a, VCD_PARAM_FRONT_MARGIN, 200);
    EXPECT_EQ(150u, a->frontMargin);
    // Turning the lead-out pregap flag off sets the lead-out pregap itself to 0.
    VcdAuthor_SetBoolParam(a, VCD_PARAM_LEADOUT_PREGAP_FLAG, 0);
    EXPECT_EQ(0u, a->leadoutPregap);
    // Flags meant for another type are taken without error but leave the field false.
    VcdAuthor_SetBoolParam(a, VCD_PARAM_SVCD_MPEGAV, 1);
    EXPECT_FALSE(a->bSvcdMpegav) << "SVCD only";
    VcdAuthor_SetBoolParam(a, VCD_PARAM_UPDATE_SCAN_OFFSETS, 1);
    EXPECT_FALSE(a->bUpdateScanOffsets) << "SVCD family only";
    EXPECT_EQ(0, VcdAuthor_SetUIntParam(a, 99, 1)) << "unknown numbers are accepted and ignored";

    // Strings are cut rather than refused: the volume label to 32 characters and the album id to
    // 16.
    VcdAuthor_SetStringParam(a, VCD_PARAM_VOLUME_LABEL, std::string(40, 'L'));
    EXPECT_EQ(std::string(32, 'L'), a->volumeLabel);
    VcdAuthor_SetStringParam(a, VCD_PARAM_VOLUME_LABEL, "SHORT");
    EXPECT_EQ("SHORT", a->volumeLabel);
    VcdAuthor_SetStringParam(a, VCD_PARAM_ALBUM_ID, std::string(20, 'A'));
    EXPECT_EQ(16u, a->albumId.size());

    auto svcd = MakeAuthor(VCD_TYPE_SVCD);
    VcdAuthor_SetBoolParam(svcd.get(), VCD_PARAM_SVCD_MPEGAV, 7);
    EXPECT_TRUE(svcd->bSvcdMpegav) << "any non-zero flag is true";
}

TEST(VcdAuthor, IdentifiersShareOneNamespace)
{
    auto author = MakeAuthor(VCD_TYPE_VCD_20);
    VcdAuthor* a = author.get();
    auto menu = PbcNode_Create(PBC_SELECTION_LIST);
    menu->id = "menu";
    menu->itemId = "still-1";
    // A list may name an item that is not there yet; adding a list whose item already exists is
    // refused further down.
    EXPECT_EQ(0, VcdAuthor_AddPbcNode(a, std::move(menu))) << "a list is added before the item it shows";
    EXPECT_EQ(0, VcdAuthor_AddSegmentItem(a, FakeSource(151), "still-1"));
    EXPECT_EQ(0, VcdAuthor_AddSegmentItem(a, FakeSource(10), "still-2"));
    // Sequences return their index, 0 and then 1, while segments return 0 on success.
    EXPECT_EQ(0, VcdAuthor_AddSequenceItem(a, FakeSource(100), "seq-1", "entry-1"));
    EXPECT_EQ(1, VcdAuthor_AddSequenceItem(a, FakeSource(100), "seq-2", ""));

    struct Case {
        const char* id;
        unsigned pin;
        int kind;
    };
    // Sequences are play items 2 and 3 because track 1 is the ISO track, and entries start at 100.
    // still-1 has 151 packets, which needs two 150-packet items (1000 and 1001), so still-2 is
    // item 1002. A node or an unknown name has play item number 0.
    for (const Case& c : {Case{"seq-1", 2, VCD_ITEM_SEQUENCE}, Case{"seq-2", 3, VCD_ITEM_SEQUENCE},
                          Case{"entry-1", 100, VCD_ITEM_ENTRY}, Case{"still-1", 1000, VCD_ITEM_SEGMENT},
                          Case{"still-2", 1002, VCD_ITEM_SEGMENT}, Case{"menu", 0, VCD_ITEM_NODE},
                          Case{"nothing", 0, VCD_ITEM_NONE}, Case{"", 0, VCD_ITEM_NONE}}) {
        EXPECT_EQ(c.pin, VcdAuthor_GetPlayItemNumber(a, c.id)) << c.id;
        EXPECT_EQ(c.kind, VcdAuthor_LookupItem(a, c.id)) << c.id;
    }

    auto late = PbcNode_Create(PBC_SELECTION_LIST);
    late->id = "late";
    late->itemId = "still-1";
    EXPECT_EQ(-1, VcdAuthor_AddPbcNode(a, std::move(late))) << "its item is already there";
    auto twin = PbcNode_Create(PBC_PLAY_LIST);
    twin->id = "menu";
    EXPECT_EQ(-1, VcdAuthor_AddPbcNode(a, std::move(twin))) << "a second list of one name";
    EXPECT_EQ(-1, VcdAuthor_AddSequenceItem(a, FakeSource(100), "seq-1", "")) << "identifier taken";
    EXPECT_EQ(-1, VcdAuthor_AddSequenceItem(a, FakeSource(100), "seq-3", "seq-3")) << "entry equals the item";
    EXPECT_EQ(-1, VcdAuthor_AddSequenceItem(a, FakeSource(100), "seq-3", "still-2")) << "entry taken";
    // A segment needs an identifier and at least one packet; failed additions leave the counts at
    // two each.
    EXPECT_EQ(-1, VcdAuthor_AddSegmentItem(a, FakeSource(10), "")) << "segments need an identifier";
    EXPECT_EQ(-1, VcdAuthor_AddSegmentItem(a, FakeSource(0), "empty")) << "no packets";
    EXPECT_EQ(2u, a->sequences.size());
    EXPECT_EQ(2u, a->segments.size());

    auto vcd11 = MakeAuthor(VCD_TYPE_VCD_11);
    // VCD 1.1 takes neither segments nor PBC nodes.
    EXPECT_EQ(-1, VcdAuthor_AddSegmentItem(vcd11.get(), FakeSource(10), "s")) << "no segments on VCD 1.1";
    EXPECT_EQ(-1, VcdAuthor_AddPbcNode(vcd11.get(), PbcNode_Create(PBC_PLAY_LIST)));
}

TEST(VcdAuthor, RefusesWhatTheFormatsCannotHold)
{
    auto author = MakeAuthor(VCD_TYPE_VCD_20);
    // Sequence indexes 0..97 are tracks 2..99, so the 99th sequence is refused and the error names
    // 98.
    for (int i = 0; i < 98; ++i)
        ASSERT_EQ(i, VcdAuthor_AddSequenceItem(author.get(), FakeSource(1), "", ""));
    EXPECT_EQ(-1, VcdAuthor_AddSequenceItem(author.get(), FakeSource(1), "", "")) << "tracks 2 to 99 only";
    EXPECT_NE(std::string::npos, author->error.find("98"));

    auto stills = MakeAuthor(VCD_TYPE_VCD_20);
    // 150 × 1979 packets fill items 1000..2978 and "last" takes item 2979, so even one more packet
    // has no item number.
    EXPECT_EQ(0, VcdAuthor_AddSegmentItem(stills.get(), FakeSource(150 * 1979), "big"));
    EXPECT_EQ(0, VcdAuthor_AddSegmentItem(stills.get(), FakeSource(150), "last"));
    EXPECT_EQ(-1, VcdAuthor_AddSegmentItem(stills.get(), FakeSource(1), "over")) << "play items end at 2979";
}

TEST(VcdAuthor, RawFilesMustBeWholeSectors)
{
    auto author = MakeAuthor(VCD_TYPE_VCD_20);
    const auto whole = SharedScratchFolder() / "raw-whole.dat";
    const auto partial = SharedScratchFolder() / "raw-partial.dat";
    // 4672 bytes is two whole 2336-byte raw sectors; 4000 bytes is not whole, so it is refused as
    // raw but takes two 2048-byte sectors as a plain file.
    testsupport::WriteBytes(whole, std::vector<uint8_t>(4672));
    testsupport::WriteBytes(partial, std::vector<uint8_t>(4000));
    EXPECT_EQ(0, VcdAuthor_AddFile(author.get(), "cdi/raw.dat", OpenFileSource(whole), true));
    EXPECT_EQ(1, VcdAuthor_AddFile(author.get(), "cdi/bad.dat", OpenFileSource(partial), true));
    EXPECT_EQ(0, VcdAuthor_AddFile(author.get(), "cdi/plain.dat", OpenFileSource(partial), false));
    // AddFile fails with 1, not -1, and a refused file is not kept, so two files remain; ISO paths
    // are upper-cased.
    EXPECT_EQ(1, VcdAuthor_AddFile(author.get(), "missing", nullptr, false));
    ASSERT_EQ(2u, author->files.size());
    EXPECT_EQ("CDI/RAW.DAT", author->files[0].isoPath);
    EXPECT_EQ(2u, author->files[0].sectors);
    EXPECT_EQ(2u, author->files[1].sectors);
}

TEST(VcdAuthor, LayoutGivesTracksTheirPregapMarginsAndPackets)
{
    auto author = MakeAuthor(VCD_TYPE_VCD_20);
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(author.get(), FakeSource(1000), "", ""));
    ASSERT_EQ(1, VcdAuthor_AddSequenceItem(author.get(), FakeSource(10), "", ""));
    ASSERT_EQ(2, VcdAuthor_AddSequenceItem(author.get(), FakeSource(10), "", ""));
    const int64_t size = VcdAuthor_BeginOutput(author.get());
    EXPECT_EQ(300u, author->isoTrackSize) << "an ISO track is at least 300 sectors";
    // The system area rounds up to a multiple of 75 sectors, so 152 sectors become 225.
    EXPECT_EQ(225u, author->systemAreaSize) << "152 sectors rounded up to whole seconds";
    // relativeStart counts from the end of the ISO track. The first track starts after its
    // 150-sector pregap and spans 30 + 1000 + 45 = 1075 sectors, so the second track's pregap
    // begins at 1225.
    EXPECT_EQ(150u, author->sequences[0].relativeStart);
    EXPECT_EQ(45u, author->sequences[0].rearMargin);
    // A track shorter than 4 seconds (300 sectors) up to the next pregap gets a longer rear margin; the
    // last one counts the lead-out pregap, which runs on from it.
    EXPECT_EQ(1225u + 150, author->sequences[1].relativeStart);
    EXPECT_EQ(300u - 30 - 10, author->sequences[1].rearMargin);
    EXPECT_EQ(1225u + 150 + 300 + 150, author->sequences[2].relativeStart);
    EXPECT_EQ(300u - 30 - 10 - 150, author->sequences[2].rearMargin);
    // The size is 300 for the ISO track, 1225 for the first track with its pregap, 450 for the
    // second track's pregap and its 300 sectors, 300 for the third track's pregap and its 150
    // sectors, and 150 for the lead-out pregap.
    EXPECT_EQ(300 + 1225 + 450 + 300 + 150, size);
    const VcdModule* dir = VcdAuthor_FindModule(author.get(), "dir");
    ASSERT_NE(nullptr, dir);
    EXPECT_EQ(18u, dir->start);
    // The path table follows the directory with no gap.
    EXPECT_EQ(18u + dir->sectors, VcdAuthor_FindModule(author.get(), "ptl")->start);
    // Ending output clears the modules, so VcdAuthor_FindModule finds nothing until BeginOutput
    // runs again.
    VcdAuthor_EndOutput(author.get());
    EXPECT_FALSE(author->bInOutput);
    EXPECT_TRUE(author->modules.empty());
}

TEST(VcdAuthor, LayoutPlacesModulesSegmentsAndFiles)
{
    auto author = MakeAuthor(VCD_TYPE_SVCD);
    auto node = PbcNode_Create(PBC_PLAY_LIST);
    node->id = "play";
    ASSERT_EQ(0, VcdAuthor_AddPbcNode(author.get(), std::move(node)));
    ASSERT_EQ(0, VcdAuthor_AddSegmentItem(author.get(), FakeSource(200), "still"));
    const auto file = SharedScratchFolder() / "extra.txt";
    testsupport::WriteBytes(file, std::vector<uint8_t>(5000, 'x'));
    ASSERT_EQ(0, VcdAuthor_AddFile(author.get(), "extra/notes.txt", OpenFileSource(file), false));
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(author.get(), FakeSource(40, 2.0, {0, 20}), "", ""));
    ASSERT_GT(VcdAuthor_BeginOutput(author.get()), 0);

    struct Case {
        const char* module;
        uint32_t start;
        uint32_t sectors;
    };
    // The SVCD modules run one after another from sector 150, and the 32-sector LOT is the only
    // one longer than a sector. The scan data goes right after the segment area.
    for (const Case& c : {Case{"info", 150, 1}, Case{"entries", 151, 1}, Case{"lot", 152, 32}, Case{"psd", 184, 1},
                          Case{"tracks", 185, 1}, Case{"search", 186, 1}, Case{"scandata", 525, 1}}) {
        const VcdModule* module = VcdAuthor_FindModule(author.get(), c.module);
        ASSERT_NE(nullptr, module) << c.module;
        EXPECT_EQ(c.start, module->start) << c.module;
        EXPECT_EQ(c.sectors, module->sectors) << c.module;
    }
    EXPECT_EQ(225u, author->systemAreaSize);
    // The 200-packet segment takes two 150-sector items starting at 225, so the segment area ends
    // at 225 + 300 = 525. The 5000-byte file then takes sectors 526..528, which puts the ISO
    // track's end at 529.
    EXPECT_EQ(225u, author->segments[0].startSector);
    EXPECT_EQ(525u, author->segmentAreaEnd);
    EXPECT_EQ(526u, author->customFileAreaStart);
    EXPECT_EQ(526u, author->files[0].extent);
    EXPECT_EQ(529u, author->isoTrackSize);
}

TEST(VcdAuthor, RefusesLayoutsTheFileSystemCannotHold)
{
    struct Case {
        const char* what;
        std::vector<std::string> paths;
    };
    // Each path is accepted by AddFile; the clash shows only when BeginOutput builds the file
    // system, which then returns -1 with an error.
    const Case cases[] = {
        {"a name taken by the disc's own files", {"VCD/INFO.VCD"}},
        {"the same path twice", {"A/B.TXT", "a/b.txt"}},
        {"a path through a file", {"A", "A/B"}},
    };
    const auto file = SharedScratchFolder() / "small.txt";
    testsupport::WriteBytes(file, std::vector<uint8_t>(10, 'x'));
    for (const Case& c : cases) {
        auto author = MakeAuthor(VCD_TYPE_VCD_20);
        ASSERT_EQ(0, VcdAuthor_AddSequenceItem(author.get(), FakeSource(10), "", ""));
        for (const std::string& path : c.paths)
            ASSERT_EQ(0, VcdAuthor_AddFile(author.get(), path, OpenFileSource(file), false));
        EXPECT_EQ(-1, VcdAuthor_BeginOutput(author.get())) << c.what;
        EXPECT_FALSE(author->error.empty()) << c.what;
    }

    auto crowded = MakeAuthor(VCD_TYPE_VCD_20);
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(crowded.get(), FakeSource(10), "", ""));
    // 300 directories of one file each are too many for the layout.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(0, VcdAuthor_AddFile(crowded.get(), "D" + std::to_string(i) + "/F", OpenFileSource(file), false));
    EXPECT_EQ(-1, VcdAuthor_BeginOutput(crowded.get()))
        << "directories beyond sector 149 or a path table over a sector";
}

} // namespace
