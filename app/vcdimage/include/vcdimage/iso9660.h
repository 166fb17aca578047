// The ISO 9660 file system of a Video CD's first track: the sector bitmap the layout allocates from,
// the directory tree with its CD-XA attributes, directory records, path tables, the primary volume
// descriptor and the terminator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kIsoBlockSize = 2048;

// One bit per sector, grown on demand.
struct VcdSectorBitmap {
    std::vector<uint8_t> bits;
};

// Marks `count` sectors (0 counts as 1) from `start`, or from the lowest free run when start is -1.
// Returns the start, or -1 when a fixed run is not wholly free (nothing is marked then).
int64_t VcdSectorBitmap_Allocate(VcdSectorBitmap& bitmap, int64_t start, uint32_t count);
void VcdSectorBitmap_Free(VcdSectorBitmap& bitmap, uint32_t start, uint32_t count);
// The highest allocated sector, -1 when none is.
int64_t VcdSectorBitmap_Highest(const VcdSectorBitmap& bitmap);

constexpr uint16_t kXaAttributesDirectory = 0x8D55;
constexpr uint16_t kXaAttributesForm2 = 0x1555;
constexpr uint16_t kXaAttributesForm1 = 0x0D55;

struct IsoNode {
    bool bDirectory = false;
    std::string name; // empty for the root; files without their version suffix
    uint8_t version = 0;
    uint16_t xaAttributes = 0;
    uint8_t fileNumber = 0;
    uint32_t extent = 0;
    uint32_t size = 0;
    uint16_t directoryNumber = 0; // 1-based position in the path tables
    IsoNode* parent = nullptr;
    std::vector<std::unique_ptr<IsoNode>> children; // sorted by name as unsigned bytes
};

struct IsoTree {
    IsoTree()
    {
        root.bDirectory = true;
        root.xaAttributes = kXaAttributesDirectory;
    }
    IsoNode root;
};

// Both return 0, or -1 when a component on the way is a file, a parent directory is missing
// (AddDirectory only), the last name exists already, or a name makes a directory record too long.
int IsoTree_AddDirectory(IsoTree& tree, std::string_view path);
// Missing directories on the way are created.
int IsoTree_AddFile(IsoTree& tree, std::string_view path, uint32_t extent, uint32_t size, bool form2,
                    uint8_t fileNumber);

// Gives every directory its size and extent, the root at `firstSector` and each subtree after its
// parent, depth first; numbers the directories in path table order. Returns the directory sectors.
uint32_t IsoTree_LayoutDirectories(IsoTree& tree, uint32_t firstSector);
// The byte length of either path table of the laid-out tree.
size_t IsoTree_PathTableSize(const IsoTree& tree);
// Writes the records of every directory into `dir` (the sectors from `firstSector` on, as laid out).
void IsoTree_WriteDirectories(const IsoTree& tree, uint8_t* dir, uint32_t firstSector);
// Writes the L (little-endian) and M (big-endian) path tables, each into a 2048-byte block.
void IsoTree_WritePathTables(const IsoTree& tree, uint8_t* ptl, uint8_t* ptm);

// Copies at most `width` characters and fills the rest of the field with spaces.
void PadIsoText(uint8_t* field, std::string_view text, size_t width);
struct IsoDateTime {
    int year, month, day, hour, minute, second;
};
// Every date the writer records: images do not change with the day they are made.
constexpr IsoDateTime kVcdImageDate{1978, 7, 14, 0, 0, 0};

// "YYYYMMDDhhmmsscc" and a zero offset byte, or sixteen "0" and the zero byte without a time.
void FormatIsoDate(uint8_t out[17], const IsoDateTime* time);

struct IsoVolumeInfo {
    std::string_view volumeLabel;
    std::string_view publisher;
    std::string_view application;
    uint32_t volumeSectors = 0;
    uint32_t pathTableSize = 0;
    uint32_t pathTableL = 0; // first sector of the L table
    uint32_t pathTableM = 0;
    const uint8_t* rootRecord = nullptr; // the root's "." record
};

void WritePrimaryVolumeDescriptor(uint8_t* pvd, const IsoVolumeInfo& info);
void WriteVolumeTerminator(uint8_t* evd);
