/*
 * Tests the control files and the PBC layout built from a VcdAuthor. Each test creates an author
 * of one disc type, adds PBC nodes or items, and places them with VcdAuthor_LayoutPsd or
 * VcdAuthor_BeginOutput. It then writes one file into a byte buffer and checks fields at fixed
 * offsets, reading 16-bit values big-endian. Setting a parameter after BeginOutput and writing
 * again changes the output, so the writers read parameters at write time.
 */
#include "vcdimage/control_files.h"

#include "test_support.h"
#include "vcdimage/vcd_author.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vcdtest::FakeSource;
using Bytes = std::vector<uint8_t>;

VcdAuthorPtr MakeAuthor(int type)
{
    return VcdAuthorPtr(VcdAuthor_Create(type));
}

unsigned BigEndian16(const uint8_t* p)
{
    // High byte first, the order in which every 16-bit field in these files is read.
    return (p[0] << 8) | p[1];
}

// Adds `count` placeholder ids x0, x1, and so on: as items of a play list, or as options for any
// other kind. This count sets the descriptor's size in layout. The raw pointer is taken before
// ownership moves to the author, so the test can read what layout writes into the node.
PbcNode* AddNode(VcdAuthor* author, int kind, const std::string& id, size_t count = 0)
{
    auto node = PbcNode_Create(kind);
    node->id = id;
    for (size_t i = 0; i < count; ++i)
        (kind == PBC_PLAY_LIST ? node->itemIds : node->optionIds).push_back("x" + std::to_string(i));
    PbcNode* added = node.get();
    EXPECT_EQ(0, VcdAuthor_AddPbcNode(author, std::move(node)));
    return added;
}

TEST(ControlFiles, PbcTimes)
{
    struct Case {
        int seconds;
        uint8_t encoded;
    };
    // The cases fit seconds up to 60 stored as they are, and longer times as 60 plus whole
    // 10-second steps beyond 60: 75 gives 61 and 2000 gives 254. The result is capped at 254, and
    // -1 becomes 0xFF.
    for (const Case& c :
         {Case{-1, 0xFF}, Case{0, 0}, Case{60, 60}, Case{61, 60}, Case{75, 61}, Case{2000, 254}, Case{2500, 0xFE}})
        EXPECT_EQ(c.encoded, EncodePbcTime(c.seconds)) << c.seconds;
}

TEST(ControlFiles, ContentCodes)
{
    MpegStreamInfo info;
    EXPECT_EQ(0u, VcdVideoType(info));
    info.video[1].bSeen = true;
    info.video[1].verticalSize = 240;
    EXPECT_EQ(1u, VcdVideoType(info));
    info.video[2].bSeen = true;
    info.video[2].verticalSize = 576;
    // Stream 2 at 576 lines overrides stream 1 and gives 6; adding stream 0 at 288 lines gives 7.
    EXPECT_EQ(6u, VcdVideoType(info)) << "stream 2 before stream 1";
    info.video[0].bSeen = true;
    info.video[0].verticalSize = 288;
    EXPECT_EQ(7u, VcdVideoType(info));

    EXPECT_EQ(0u, VcdAudioType(info, false));
    info.audio[0] = {true, MPEG_AUDIO_JOINT_STEREO};
    EXPECT_EQ(2u, VcdAudioType(info, false));
    info.audio[0].mode = MPEG_AUDIO_SINGLE;
    EXPECT_EQ(1u, VcdAudioType(info, false));
    info.audio[0].mode = MPEG_AUDIO_DUAL;
    EXPECT_EQ(3u, VcdAudioType(info, false));
    // With the second argument true the mode no longer matters: one seen audio stream gives 1 and
    // two give 2.
    EXPECT_EQ(1u, VcdAudioType(info, true));
    info.audio[1].bSeen = true;
    EXPECT_EQ(2u, VcdAudioType(info, true));

    struct Case {
        bool s0, s1, s2;
        unsigned type;
    };
    // The type counts seen subtitle streams from stream 0 up to the first gap, so a missing stream
    // 0 gives 0; with false the result is always 0.
    for (const Case& c : {Case{true, false, false, 1}, Case{true, true, false, 2}, Case{true, true, true, 3},
                          Case{true, false, true, 1}, Case{false, true, true, 0}}) {
        MpegStreamInfo subtitles;
        subtitles.subtitle[0] = c.s0;
        subtitles.subtitle[1] = c.s1;
        subtitles.subtitle[2] = c.s2;
        EXPECT_EQ(c.type, VcdSubtitleType(subtitles, true)) << c.s0 << c.s1 << c.s2;
        EXPECT_EQ(0u, VcdSubtitleType(subtitles, false));
    }
}

TEST(ControlFiles, PsdLayoutRoundsDescriptorsAndKeepsThemInsideSectors)
{
    auto author = MakeAuthor(VCD_TYPE_SVCD);
    // On SVCD a three-item play list takes 24 bytes and a one-item list 16, so 124 one-item lists
    // after it end at 24 + 124 × 16 = 2008.
    PbcNode* three = AddNode(author.get(), PBC_PLAY_LIST, "three", 3);
    for (int i = 0; i < 124; ++i)
        AddNode(author.get(), PBC_PLAY_LIST, "one-" + std::to_string(i), 1);
    PbcNode* menu = AddNode(author.get(), PBC_SELECTION_LIST, "menu", 9);
    PbcNode* end = AddNode(author.get(), PBC_END_LIST, "end");
    ASSERT_EQ(0, VcdAuthor_LayoutPsd(author.get()));
    EXPECT_EQ(0u, three->psdOffset);
    EXPECT_EQ(1u, three->lid);
    EXPECT_EQ(24u + 124 * 16, 2008u);
    EXPECT_EQ(2048u, menu->psdOffset) << "96 bytes from 2008 would cross the sector";
    // Lists are numbered from 1 in order of addition: 1 + 124 + 1 = 126.
    EXPECT_EQ(126u, menu->lid);
    EXPECT_EQ(2048u + 96, end->psdOffset);
    // The 8-byte end list directly follows the 96-byte menu.
    EXPECT_EQ(2048u + 96 + 8, author->psdSize);
    EXPECT_EQ(0u, author->psdSizeExtended) << "only VCD 2.0 has an extended PSD";

    auto vcd = MakeAuthor(VCD_TYPE_VCD_20);
    PbcNode* short1 = AddNode(vcd.get(), PBC_SELECTION_LIST, "a", 9);
    PbcNode* short2 = AddNode(vcd.get(), PBC_SELECTION_LIST, "b", 9);
    ASSERT_EQ(0, VcdAuthor_LayoutPsd(vcd.get()));
    // On VCD 2.0 a nine-option selection list takes 38 bytes, rounded up to 40. In the extended
    // PSD each list takes 96 bytes, so the second starts at 96 and the total is 192.
    EXPECT_EQ(40u, short2->psdOffset) << "38 bytes rounded up";
    EXPECT_EQ(96u, short2->psdOffsetExtended);
    EXPECT_EQ(0u, short1->psdOffsetExtended);
    EXPECT_EQ(192u, vcd->psdSizeExtended);
}

TEST(ControlFiles, PsdDescriptorsAndLot)
{
    auto author = MakeAuthor(VCD_TYPE_VCD_20);
    PbcNode* menu = AddNode(author.get(), PBC_SELECTION_LIST, "menu");
    // The menu points at itself, at play and at "nowhere", which names no node; play names an item
    // that does not exist; hidden is rejected.
    menu->optionIds = {"play", "nowhere"};
    menu->previousId = "menu";
    menu->nextId = "play";
    menu->defaultId = "play";
    menu->timeoutId = "play";
    menu->timeoutTime = 75;
    menu->loopCount = 200;
    menu->bJumpTiming = true;
    menu->baseSelection = 1;
    menu->itemId = "still";
    menu->optionAreas = {PbcArea{1, 2, 3, 4}, std::nullopt};
    PbcNode* play = AddNode(author.get(), PBC_PLAY_LIST, "play");
    play->itemIds = {"movie", "unknown"};
    play->returnId = "menu";
    play->playingTime = 2.5;
    play->waitTime = -1;
    play->autoPauseWaitTime = 61;
    PbcNode* hidden = AddNode(author.get(), PBC_PLAY_LIST, "hidden");
    hidden->bRejected = true;
    ASSERT_EQ(0, VcdAuthor_AddSegmentItem(author.get(), FakeSource(10), "still"));
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(author.get(), FakeSource(10), "movie", ""));
    ASSERT_EQ(0, VcdAuthor_LayoutPsd(author.get()));

    Bytes psd(author->psdSize);
    WritePsdFile(author.get(), psd.data(), false);
    const uint8_t* s = psd.data();
    EXPECT_EQ(0x18, s[0]);
    EXPECT_EQ(0, s[1]) << "no SVCD flag on a VCD";
    EXPECT_EQ(2, s[2]);
    EXPECT_EQ(1, s[3]);
    EXPECT_EQ(1u, BigEndian16(s + 4));
    EXPECT_EQ(0u, BigEndian16(s + 6)) << "itself, at offset 0";
    // Descriptor offsets are stored divided by 8, which the rounding to 8 bytes keeps exact.
    EXPECT_EQ(play->psdOffset / 8, BigEndian16(s + 8));
    EXPECT_EQ(0xFFFFu, BigEndian16(s + 10)) << "no return list";
    EXPECT_EQ(play->psdOffset / 8, BigEndian16(s + 12));
    EXPECT_EQ(play->psdOffset / 8, BigEndian16(s + 14));
    // The 75 s timeout encodes as 61, as in PbcTimes.
    EXPECT_EQ(61, s[16]);
    // loopCount 200 is capped at 127, and bJumpTiming sets bit 7.
    EXPECT_EQ(0x80 | 127, s[17]);
    EXPECT_EQ(1000u, BigEndian16(s + 18));
    EXPECT_EQ(play->psdOffset / 8, BigEndian16(s + 20));
    EXPECT_EQ(0xFFFFu, BigEndian16(s + 22)) << "a list that does not exist";

    const uint8_t* p = psd.data() + play->psdOffset;
    // Two items, list number 2, no previous or next list, and the return list menu at offset 0.
    // Then come the 2.5 s playing time as 37, wait time -1 as 0xFF and the 61 s auto pause as 60,
    // followed by the sequence as 2 and the unknown item as 0.
    const Bytes expectedPlay{0x10, 2, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 37, 0xFF, 60, 0, 2, 0, 0};
    EXPECT_EQ(expectedPlay, Bytes(p, p + expectedPlay.size()));
    EXPECT_EQ(0x8003u, BigEndian16(&psd[hidden->psdOffset + 2])) << "a rejected list keeps its number, bit 15 set";

    Bytes extended(author->psdSizeExtended);
    WritePsdFile(author.get(), extended.data(), true);
    EXPECT_EQ(0x1A, extended[0]);
    EXPECT_EQ(play->psdOffsetExtended / 8, BigEndian16(&extended[8]));
    // The first option's area holds its four values, and the nullopt area is all zeros.
    EXPECT_EQ((Bytes{1, 2, 3, 4, 0, 0, 0, 0}), Bytes(&extended[24 + 16], &extended[24 + 24])) << "option areas";

    Bytes lot(kLotSize);
    WriteLotFile(author.get(), lot.data(), false);
    // Menu (list 1, offset 0) sits at bytes 2-3 and play (list 2) at bytes 4-5, so list n is at
    // byte 2n; bytes 0-1 are zero here.
    EXPECT_EQ(0u, BigEndian16(&lot[0]));
    EXPECT_EQ(0u, BigEndian16(&lot[2]));
    EXPECT_EQ(play->psdOffset / 8, BigEndian16(&lot[4]));
    EXPECT_EQ(0xFFFFu, BigEndian16(&lot[6])) << "a rejected list has no LOT entry";
}

TEST(ControlFiles, InfoAndEntries)
{
    auto author = MakeAuthor(VCD_TYPE_VCD_20);
    VcdAuthor_SetStringParam(author.get(), VCD_PARAM_ALBUM_ID, "ALBUM");
    VcdAuthor_SetUIntParam(author.get(), VCD_PARAM_RESTRICTION, 2);
    // 151 packets exceed one 150-sector unit, so the segment takes two units and the ISO track
    // ends at 225 + 2 × 150 = 525.
    ASSERT_EQ(0, VcdAuthor_AddSegmentItem(author.get(), FakeSource(151), "still"));
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(author.get(), FakeSource(100), "", ""));
    ASSERT_GT(VcdAuthor_BeginOutput(author.get()), 0);
    Bytes info(2048);
    WriteInfoFile(author.get(), info.data());
    EXPECT_EQ("VIDEO_CD", std::string(info.begin(), info.begin() + 8));
    EXPECT_EQ(2, info[8]);
    EXPECT_EQ("ALBUM           ", std::string(info.begin() + 10, info.begin() + 26));
    EXPECT_EQ(1u, BigEndian16(&info[26]));
    EXPECT_EQ(0x01, info[30]) << "sequence 0 is PAL";
    // Restriction 2 is stored shifted left by one bit.
    EXPECT_EQ(2 << 1, info[43]);
    EXPECT_EQ(Bytes(4, 0), Bytes(&info[44], &info[48])) << "no PBC";
    // Sector 225 plus the 150-sector offset is 375 frames, which is 0:05:00 in BCD.
    EXPECT_EQ((Bytes{0x00, 0x05, 0x00}), Bytes(&info[48], &info[51])) << "segments at 225 + 150";
    EXPECT_EQ(0, info[51]);
    EXPECT_EQ(0u, BigEndian16(&info[52]));
    // Two segment units, each with its own content byte; the second has 0x20 added.
    EXPECT_EQ(2u, BigEndian16(&info[54]));
    EXPECT_EQ(7 << 2, info[56]);
    EXPECT_EQ((7 << 2) | 0x20, info[57]) << "the item's second unit";

    Bytes entries(2048);
    WriteEntriesFile(author.get(), entries.data());
    EXPECT_EQ("ENTRYVCD", std::string(entries.begin(), entries.begin() + 8));
    EXPECT_EQ(2, entries[8]);
    EXPECT_EQ(1u, BigEndian16(&entries[10]));
    // ISO track 525 sectors (segments end at 525), track pregap 150: the entry is at 675 + 150.
    EXPECT_EQ(525u, author->isoTrackSize);
    // 825 frames is exactly 11 seconds: track 2 at 00:11:00 in BCD.
    EXPECT_EQ((Bytes{0x02, 0x00, 0x11, 0x00}), Bytes(&entries[12], &entries[16]));

    auto svcd = MakeAuthor(VCD_TYPE_SVCD);
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(svcd.get(), FakeSource(100), "", ""));
    ASSERT_GT(VcdAuthor_BeginOutput(svcd.get()), 0);
    WriteEntriesFile(svcd.get(), entries.data());
    // Without VCD_PARAM_SVCD_ENTRYSVD, the SVCD file keeps the VCD id and uses version 1.
    EXPECT_EQ("ENTRYVCD", std::string(entries.begin(), entries.begin() + 8)) << "without parameter 12";
    EXPECT_EQ(1, entries[8]);
    VcdAuthor_SetBoolParam(svcd.get(), VCD_PARAM_SVCD_ENTRYSVD, 1);
    WriteEntriesFile(svcd.get(), entries.data());
    EXPECT_EQ("ENTRYSVD", std::string(entries.begin(), entries.begin() + 8));
}

TEST(ControlFiles, SvcdTracksSearchAndScanData)
{
    auto author = MakeAuthor(VCD_TYPE_SVCD);
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(author.get(), FakeSource(100, 6500), "", ""));
    ASSERT_EQ(1, VcdAuthor_AddSequenceItem(author.get(), FakeSource(100, 1.5, {0, 40, 80}), "", ""));
    ASSERT_GT(VcdAuthor_BeginOutput(author.get()), 0);
    Bytes tracks(2048);
    WriteTracksFile(author.get(), tracks.data());
    EXPECT_EQ("TRACKSVD", std::string(tracks.begin(), tracks.begin() + 8));
    EXPECT_EQ(2, tracks[10]);
    // 6500 s is beyond 99 minutes, so the first track's time is 99:59:74; 1.5 s is 1 second and 37
    // frames.
    EXPECT_EQ((Bytes{0x99, 0x59, 0x74, 0x00, 0x01, 0x37}), Bytes(&tracks[11], &tracks[17])) << "1.5 s is 0:01:37";
    EXPECT_EQ(7 << 2, tracks[17]);

    VcdAuthor_SetBoolParam(author.get(), VCD_PARAM_SVCD_CUMULATIVE_TRACKS, 1);
    WriteTracksFile(author.get(), tracks.data());
    // Cumulative times wrap at 100 minutes; the second track adds its 1.5 s to reach 8:21:37.
    EXPECT_EQ((Bytes{0x08, 0x20, 0x00}), Bytes(&tracks[11], &tracks[14])) << "6500 s less 6000 is 8:20";
    EXPECT_EQ((Bytes{0x08, 0x21, 0x37}), Bytes(&tracks[16], &tracks[19]));

    auto short1 = MakeAuthor(VCD_TYPE_SVCD);
    ASSERT_EQ(0, VcdAuthor_AddSequenceItem(short1.get(), FakeSource(100, 10.2, {0, 50, 99}), "", ""));
    ASSERT_GT(VcdAuthor_BeginOutput(short1.get()), 0);
    // One point per half second from 0 through 10.0 s gives 21 points of 3 bytes after a 13-byte
    // header.
    ASSERT_EQ(13u + 3 * 21, SearchFileSize(short1.get())) << "10.2 s give 21 half seconds";
    Bytes search(SearchFileSize(short1.get()));
    WriteSearchFile(short1.get(), search.data());
    EXPECT_EQ("SEARCHSV", std::string(search.begin(), search.begin() + 8));
    EXPECT_EQ(21u, BigEndian16(&search[10]));
    EXPECT_EQ(1, search[12]);
    // Points at 0, 5.1 and 10.2 s on sectors 450, 500 and 549 (plus 150): 0 s, 2.5 s, then 3 s moves on.
    const uint32_t base = short1->isoTrackSize + short1->sequences[0].relativeStart;
    EXPECT_EQ(450u, base);
    // Each point takes the nearest scan point. Sectors 450, 500 and 549 plus 150 are 600, 650 and
    // 699 frames: 00:08:00, 00:08:50 and 00:09:24. At 2.5 s the 0 s point is nearer (2.5 against
    // 2.6); at 3 s the 5.1 s point is.
    const Bytes first{0x00, 0x08, 0x00}, second{0x00, 0x08, 0x50}, third{0x00, 0x09, 0x24};
    EXPECT_EQ(first, Bytes(&search[13], &search[16]));
    EXPECT_EQ(first, Bytes(&search[13 + 3 * 5], &search[16 + 3 * 5]));
    EXPECT_EQ(second, Bytes(&search[13 + 3 * 6], &search[16 + 3 * 6]));
    EXPECT_EQ(third, Bytes(search.end() - 3, search.end()));

    Bytes scan(ScanDataFileSize(short1.get()));
    ASSERT_EQ(18u + 6 + 3 * 21, scan.size());
    WriteScanDataFile(short1.get(), scan.data());
    EXPECT_EQ("SCAN_VCD", std::string(scan.begin(), scan.begin() + 8));
    EXPECT_EQ(21u, BigEndian16(&scan[10]));
    EXPECT_EQ(1u, BigEndian16(&scan[12]));
    // 10.2 s is 10 seconds and 15 frames, since 0.2 × 75 = 15.
    EXPECT_EQ((Bytes{0x00, 0x10, 0x15}), Bytes(&scan[16], &scan[19])) << "10.2 s";
    EXPECT_EQ(3u, BigEndian16(&scan[19]));
    EXPECT_EQ((Bytes{2, 0, 3}), Bytes(&scan[21], &scan[24]));
    EXPECT_EQ(first, Bytes(&scan[24], &scan[27]));
}

} // namespace
