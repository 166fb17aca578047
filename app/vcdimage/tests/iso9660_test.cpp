/*
 * Checks the ISO 9660 parts of the VCD image writer against the byte layout a disc reader expects.
 * It covers the sector bitmap that hands out extents, the directory tree that builds records, lays
 * out directory extents and writes path tables, and the primary volume descriptor with its
 * terminator. Tests add files and directories first, then call IsoTree_LayoutDirectories with the
 * first directory sector, and only after that write directories or path tables into caller
 * buffers. ReadDirectory and the two endian helpers parse the written bytes independently, so the
 * tests check the output bytes rather than the tree's own fields.
 */
#include "vcdimage/iso9660.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

uint32_t LittleEndian32(const uint8_t* p)
{
    // Returns the little-endian half of a both-byte-order field; p[3] is widened to uint32_t
    // before the 24-bit shift so a high bit lands in an unsigned value instead of overflowing an
    // int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

uint32_t BigEndian32(const uint8_t* p)
{
    // Big-endian counterpart: ISO 9660 stores many numbers twice, little-endian then big-endian,
    // and the tests compare the two halves.
    return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// One parsed directory record; offset is its byte position inside the directory extent, which lets
// tests check where records start and that none crosses a sector.
struct Record {
    size_t offset;
    std::string name;
    uint32_t extent;
    uint32_t size;
    uint8_t flags;
    uint16_t xaAttributes;
    uint8_t fileNumber;
};

// Reads the records of one directory the way a reader of the disc does.
std::vector<Record> ReadDirectory(const uint8_t* extent, uint32_t size)
{
    std::vector<Record> records;
    size_t offset = 0;
    while (offset < size) {
        const uint8_t length = extent[offset];
        if (length == 0) {
            // A zero length byte means no further record fits in this sector, so the reader jumps
            // to the next 2048-byte boundary: an offset of 2020 becomes (0 + 1) * 2048 = 2048.
            offset = (offset / kIsoBlockSize + 1) * kIsoBlockSize;
            continue;
        }
        const uint8_t* r = extent + offset;
        // Bytes 2-9 hold the extent and 10-17 the data length, each little-endian then big-endian;
        // a mismatch means the writer encoded one half wrong.
        EXPECT_EQ(LittleEndian32(r + 2), BigEndian32(r + 6));
        EXPECT_EQ(LittleEndian32(r + 10), BigEndian32(r + 14));
        const size_t nameLength = r[32];
        // The name is followed by one pad byte when its length is even, keeping the system use
        // area at an even offset: INFO.VCD;1 has 10 bytes, so its record is 33 + 10 + 1 + 14 = 58
        // long.
        const uint8_t* systemUse = r + 33 + nameLength + (nameLength % 2 == 0);
        // The system use area carries the XA extension: its signature sits 6 bytes in, the
        // attribute word is big-endian at bytes 4-5 and the file number at byte 8; the flags come
        // from byte 25 of the fixed part.
        EXPECT_EQ(0, std::memcmp(systemUse + 6, "XA", 2));
        records.push_back({offset, std::string(reinterpret_cast<const char*>(r + 33), nameLength),
                           LittleEndian32(r + 2), LittleEndian32(r + 10), r[25],
                           uint16_t(systemUse[4] << 8 | systemUse[5]), systemUse[8]});
        // Advancing by the record's own length byte is how a disc reader walks, so a wrong length
        // byte shows up as garbled later records.
        offset += length;
    }
    return records;
}

TEST(VcdSectorBitmap, AllocatesFirstFreeRunsAndRefusesTakenOnes)
{
    // Allocate with a start of -1 takes the lowest free run of that count, while an explicit start
    // claims exactly that run or returns -1 if any of its sectors is taken; Highest reports the
    // top used sector, -1 when none is used.
    VcdSectorBitmap bitmap;
    EXPECT_EQ(-1, VcdSectorBitmap_Highest(bitmap));
    EXPECT_EQ(0, VcdSectorBitmap_Allocate(bitmap, 0, 16));
    EXPECT_EQ(75, VcdSectorBitmap_Allocate(bitmap, 75, 75));
    EXPECT_EQ(-1, VcdSectorBitmap_Allocate(bitmap, 70, 10)) << "overlaps 75";
    // With 0..15 and 75..149 taken, the hole 16..74 is exactly 59 sectors, so a first-fit request
    // of 59 lands there and the next single sector goes to 150.
    EXPECT_EQ(16, VcdSectorBitmap_Allocate(bitmap, -1, 59)) << "16..74 fits exactly";
    EXPECT_EQ(150, VcdSectorBitmap_Allocate(bitmap, -1, 1));
    EXPECT_EQ(151, VcdSectorBitmap_Allocate(bitmap, -1, 0)) << "a count of 0 takes one sector";
    EXPECT_EQ(151, VcdSectorBitmap_Highest(bitmap));
    // Freeing 18..20 reopens a 3-sector hole below the highest sector; a 3-sector request fills
    // it, while a 4-sector one fits nowhere below and goes to 152.
    VcdSectorBitmap_Free(bitmap, 18, 3);
    EXPECT_EQ(18, VcdSectorBitmap_Allocate(bitmap, -1, 3));
    EXPECT_EQ(152, VcdSectorBitmap_Allocate(bitmap, -1, 4));
}

TEST(IsoTree, CreatesMissingDirectoriesAndRefusesClashes)
{
    IsoTree tree;
    // The three missing directories are made on the way down, each with one child, and the file
    // ends up as the only child of C.
    EXPECT_EQ(0, IsoTree_AddFile(tree, "A/B/C/FILE.DAT", 300, 10, false, 1));
    const IsoNode* node = &tree.root;
    for (const char* name : {"A", "B", "C"}) {
        ASSERT_EQ(1u, node->children.size());
        node = node->children[0].get();
        EXPECT_TRUE(node->bDirectory);
        EXPECT_EQ(name, node->name);
    }
    EXPECT_EQ("FILE.DAT", node->children[0]->name);
    EXPECT_EQ(-1, IsoTree_AddFile(tree, "A/B/C/FILE.DAT", 400, 10, false, 1)) << "duplicate";
    EXPECT_EQ(-1, IsoTree_AddFile(tree, "A/B/C/FILE.DAT/X", 400, 10, false, 1)) << "path through a file";
    EXPECT_EQ(-1, IsoTree_AddDirectory(tree, "MISSING/SUB")) << "parent must exist";
    // A record is 33 fixed bytes plus the name plus system use bytes, so a 230-byte name alone
    // passes the one-byte length limit of 255.
    EXPECT_EQ(-1, IsoTree_AddFile(tree, std::string(230, 'N'), 400, 10, false, 1)) << "record over 255 bytes";
}

TEST(IsoTree, DirectoryRecordsAreSortedAndCarryXaAttributes)
{
    IsoTree tree;
    ASSERT_EQ(0, IsoTree_AddDirectory(tree, "VCD"));
    ASSERT_EQ(0, IsoTree_AddFile(tree, "VCD/INFO.VCD", 150, 2048, false, 0));
    ASSERT_EQ(0, IsoTree_AddFile(tree, "a", 300, 100, false, 1));
    ASSERT_EQ(0, IsoTree_AddDirectory(tree, "B"));
    ASSERT_EQ(0, IsoTree_AddFile(tree, "A", 301, 4096, true, 1));
    // Root, B and VCD get one sector each from 18 on, so the layout returns 3; the VCD extent is
    // read at 2 * kIsoBlockSize below, so sector N sits N - 18 blocks into the buffer.
    const uint32_t sectors = IsoTree_LayoutDirectories(tree, 18);
    ASSERT_EQ(3u, sectors);
    std::vector<uint8_t> dir(sectors * kIsoBlockSize);
    IsoTree_WriteDirectories(tree, dir.data(), 18);

    const std::vector<Record> root = ReadDirectory(dir.data(), kIsoBlockSize);
    // Six records: the 0x00 and 0x01 entries for the directory itself and its parent, then names
    // in byte order, so uppercase A, B and VCD come before lowercase a; only files carry the ;1
    // suffix.
    ASSERT_EQ(6u, root.size());
    EXPECT_EQ(std::string(1, '\0'), root[0].name);
    EXPECT_EQ(18u, root[0].extent);
    EXPECT_EQ(std::string(1, '\1'), root[1].name);
    EXPECT_EQ(18u, root[1].extent) << "the root is its own parent";
    EXPECT_EQ("A;1", root[2].name);
    EXPECT_EQ(0x1555, root[2].xaAttributes);
    EXPECT_EQ(0, root[2].flags);
    EXPECT_EQ("B", root[3].name);
    EXPECT_EQ(19u, root[3].extent);
    EXPECT_EQ(2, root[3].flags);
    EXPECT_EQ(0x8D55, root[3].xaAttributes);
    EXPECT_EQ("VCD", root[4].name);
    EXPECT_EQ(20u, root[4].extent);
    EXPECT_EQ("a;1", root[5].name);
    // Each dot record is 33 + 1 name byte + 14 system use bytes = 48, with no pad because the name
    // length is odd.
    EXPECT_EQ(96u, root[2].offset) << "after two 48-byte dot records";

    const std::vector<Record> vcd = ReadDirectory(dir.data() + 2 * kIsoBlockSize, kIsoBlockSize);
    ASSERT_EQ(3u, vcd.size());
    EXPECT_EQ(18u, vcd[1].extent) << "'..' names the root";
    EXPECT_EQ("INFO.VCD;1", vcd[2].name);
    EXPECT_EQ(150u, vcd[2].extent);
    EXPECT_EQ(2048u, vcd[2].size);
    EXPECT_EQ(0x0D55, vcd[2].xaAttributes);
    EXPECT_EQ(0, vcd[2].fileNumber);
    EXPECT_EQ(58u, dir[2 * kIsoBlockSize + 96]) << "33 + 10 + pad + 14";
}

TEST(IsoTree, RecordThatWouldStraddleASectorStartsTheNext)
{
    // Two dot records (96) + 39 one-letter directories (48 each) + one file "!!;1" (52) end at 2020.
    IsoTree tree;
    // '!' sorts before the digits, so after the dot records come !!;1 at 96 (ending at 148) and
    // then the directories from '0' on, 48 bytes each.
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(0, IsoTree_AddDirectory(tree, std::string(1, char('0' + i))));
    ASSERT_EQ(0, IsoTree_AddFile(tree, "!!", 500, 1, false, 1));
    IsoTree_LayoutDirectories(tree, 18);
    // The 40th directory's record would span 2020..2068, past the first 2048-byte sector, so it
    // starts the second sector and the root takes 2 sectors.
    EXPECT_EQ(2 * kIsoBlockSize, tree.root.size);
    // 42 sectors: two for the root and one for each of the 40 subdirectories.
    std::vector<uint8_t> dir(42 * kIsoBlockSize);
    IsoTree_WriteDirectories(tree, dir.data(), 18);
    const std::vector<Record> root = ReadDirectory(dir.data(), tree.root.size);
    ASSERT_EQ(43u, root.size());
    // Record 41 is the 39th directory at 148 + 38 * 48 = 1972 and ends at 2020; the reader then
    // meets a zero length byte and jumps to 2048.
    EXPECT_EQ(1972u, root[41].offset);
    EXPECT_EQ(2048u, root[42].offset);
    EXPECT_EQ(std::string(1, char('0' + 39)), root[42].name);
    EXPECT_EQ(20u, root[3].extent) << "the first subdirectory follows the root's two sectors";
}

TEST(IsoTree, PathTablesListDirectoriesBreadthFirst)
{
    IsoTree tree;
    ASSERT_EQ(0, IsoTree_AddFile(tree, "MPEGAV/X/F", 300, 1, true, 1));
    ASSERT_EQ(0, IsoTree_AddDirectory(tree, "EXT"));
    const uint32_t sectors = IsoTree_LayoutDirectories(tree, 18);
    // Root, EXT, MPEGAV and X take one directory sector each from 18.
    ASSERT_EQ(4u, sectors);
    std::vector<uint8_t> ptl(kIsoBlockSize), ptm(kIsoBlockSize);
    IsoTree_WritePathTables(tree, ptl.data(), ptm.data());
    // root (10), EXT (12), MPEGAV (14), X (10): root 18, EXT 19, MPEGAV 20, X 21.
    EXPECT_EQ(46u, IsoTree_PathTableSize(tree));
    // Each L-table record holds name length, extended attribute length, a 4-byte extent and 2-byte
    // parent number little-endian, the name, and a pad byte when the name length is odd; the
    // root's name is one zero byte and its parent is itself, number 1.
    const uint8_t expectedL[] = {1,   0,   18,  0,   0,   0, 1,  0, 0,  0, 3, 0, 19,  0, 0,   0,
                                 1,   0,   'E', 'X', 'T', 0, 6,  0, 20, 0, 0, 0, 1,   0, 'M', 'P',
                                 'E', 'G', 'A', 'V', 1,   0, 21, 0, 0,  0, 3, 0, 'X', 0};
    EXPECT_EQ(0, std::memcmp(ptl.data(), expectedL, sizeof expectedL));
    const uint8_t expectedMFirst[] = {1, 0, 0, 0, 0, 18, 0, 1};
    // The M table holds the same records with extent and parent big-endian, so the root's extent
    // 18 moves to byte 5 and its parent 1 to byte 7.
    EXPECT_EQ(0, std::memcmp(ptm.data(), expectedMFirst, sizeof expectedMFirst));
    // X's record starts at 10 + 12 + 14 = 36; its bytes 6 and 7 are the parent number.
    EXPECT_EQ(0, ptm[36 + 6]);
    EXPECT_EQ(3, ptm[36 + 7]) << "X's parent is directory 3, big-endian";
}

TEST(IsoVolumeDescriptors, PrimaryDescriptorAndTerminator)
{
    // A 48-byte root record with only its length and extent 18 in both byte orders set; the
    // descriptor's copy at 156 carries length byte 34, not the 48 given.
    uint8_t root[48] = {48, 0, 18, 0, 0, 0, 0, 0, 0, 18};
    std::vector<uint8_t> pvd(kIsoBlockSize);
    WritePrimaryVolumeDescriptor(pvd.data(), {.volumeLabel = "MY DISC",
                                              .publisher = "ME",
                                              .application = "",
                                              .volumeSectors = 1200,
                                              .pathTableSize = 46,
                                              .pathTableL = 20,
                                              .pathTableM = 21,
                                              .rootRecord = root});
    EXPECT_EQ(0, std::memcmp(pvd.data(), "\1CD001\1", 7));
    // The 32-byte system identifier at 8 and the volume label at 40 are padded with spaces, not
    // zeros.
    EXPECT_EQ(std::string("CD-RTOS CD-BRIDGE               "), std::string((char*)&pvd[8], 32));
    EXPECT_EQ(std::string("MY DISC") + std::string(25, ' '), std::string((char*)&pvd[40], 32));
    // Volume size at 80 and the path table size and L and M table locations at 132, 140 and 148
    // follow the ISO 9660 descriptor offsets.
    EXPECT_EQ(1200u, LittleEndian32(&pvd[80]));
    EXPECT_EQ(1200u, BigEndian32(&pvd[84]));
    EXPECT_EQ(46u, LittleEndian32(&pvd[132]));
    EXPECT_EQ(20u, LittleEndian32(&pvd[140]));
    EXPECT_EQ(21u, BigEndian32(&pvd[148]));
    EXPECT_EQ(34, pvd[156]);
    EXPECT_EQ(18, pvd[158]);
    // Byte 446 starts a 128-byte text field holding a fixed text, space-padded up to its last byte
    // at 573.
    EXPECT_EQ(std::string("KQ_VCD VERSION 1.0"), std::string((char*)&pvd[446], 18));
    EXPECT_EQ(' ', pvd[446 + 127]);
    // The time fields at 813 and 847 are 16-character digit strings; the first is fixed, the
    // second all zeros.
    EXPECT_EQ(std::string("1978071400000000"), std::string((char*)&pvd[813], 16));
    EXPECT_EQ(std::string(16, '0'), std::string((char*)&pvd[847], 16));
    // Byte 881 is the file structure version; the XA signature sits at 1024, inside the
    // application use area.
    EXPECT_EQ(1, pvd[881]);
    EXPECT_EQ(0, std::memcmp(&pvd[1024], "CD-XA001", 9));

    // Prefilled with 0xAA so the zero checked at byte 7 must come from the writer.
    std::vector<uint8_t> evd(kIsoBlockSize, 0xAA);
    WriteVolumeTerminator(evd.data());
    EXPECT_EQ(0, std::memcmp(evd.data(),
                             "\xFF"
                             "CD001\1",
                             7));
    EXPECT_EQ(0, evd[7]);
}

} // namespace
