/*
 * Builds the ISO 9660 file system of a VCD image. A sector bitmap hands out extents, and an
 * IsoTree of IsoNodes holds directories and files, with each directory's children kept in name
 * order. Further functions serialize directory records that carry XA system-use fields, the L and
 * M path tables, the primary volume descriptor and the terminator. Nodes are added first;
 * IsoTree_LayoutDirectories then gives each directory its extent, size and number, which
 * IsoTree_WriteDirectories and IsoTree_WritePathTables read. Extents are laid out depth-first and
 * numbers handed out breadth-first.
 */
#include "vcdimage/iso9660.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kRecordFixedSize = 33;
constexpr size_t kSystemUseSize = 14;
constexpr size_t kDotRecordSize = 48;
constexpr size_t kMaxRecordSize = 255;

bool IsSet(const VcdSectorBitmap& bitmap, uint64_t sector)
{
    const uint64_t byte = sector / 8;
    // Sectors beyond the bitmap's bytes count as free.
    return byte < bitmap.bits.size() && (bitmap.bits[byte] >> (sector % 8)) & 1;
}

void SetBit(VcdSectorBitmap& bitmap, uint64_t sector, bool value)
{
    const uint64_t byte = sector / 8;
    if (byte >= bitmap.bits.size())
        bitmap.bits.resize((byte / 16 + 1) * 16, 0);
    if (value)
        bitmap.bits[byte] |= 1 << (sector % 8);
    else
        bitmap.bits[byte] &= ~(1 << (sector % 8));
}

bool RunIsFree(const VcdSectorBitmap& bitmap, uint64_t start, uint32_t count)
{
    for (uint64_t s = start; s < start + count; ++s)
        if (IsSet(bitmap, s))
            return false;
    return true;
}

// The record name as written: files carry their version.
std::string RecordName(const IsoNode& node)
{
    // A file named A.MPG with version 1 is written as A.MPG;1.
    return node.bDirectory ? node.name : node.name + ";" + std::to_string(node.version);
}

size_t RecordSize(size_t nameLength)
{
    // 33 fixed bytes, the name, a pad byte when the name length is even, then 14 bytes of system
    // use. A 7-byte name gives 54 bytes and an 8-byte name gives 56.
    return kRecordFixedSize + nameLength + (nameLength % 2 == 0 ? 1 : 0) + kSystemUseSize;
}

std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t begin = 0;
    // `<=` keeps the last part. Empty parts from leading, trailing or doubled slashes are dropped,
    // so "/a//b/" gives "a" and "b".
    while (begin <= path.size()) {
        const size_t end = std::min(path.find('/', begin), path.size());
        if (end > begin)
            parts.push_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

IsoNode* FindChild(IsoNode& directory, std::string_view name)
{
    for (auto& child : directory.children)
        if (child->name == name)
            return child.get();
    return nullptr;
}

IsoNode* InsertChild(IsoNode& directory, std::unique_ptr<IsoNode> node)
{
    node->parent = &directory;
    IsoNode* added = node.get();
    directory.children.push_back(std::move(node));
    // The sort compares names byte by byte and is redone after every insert.
    std::stable_sort(directory.children.begin(), directory.children.end(),
                     [](const auto& a, const auto& b) { return a->name < b->name; });
    return added;
}

// Each directory before its subdirectories, children in name order.
template <class Node, class Visit>
void ForEachDirectoryDepthFirst(Node& node, const Visit& visit)
{
    visit(node);
    for (const auto& child : node.children)
        if (child->bDirectory)
            ForEachDirectoryDepthFirst<Node>(*child, visit);
}

template <class Tree>
auto DirectoriesBreadthFirst(Tree& tree)
{
    // Walks the vector by index while appending to it, so entries pushed during the walk are
    // visited too.
    std::vector<decltype(&tree.root)> order{&tree.root};
    for (size_t i = 0; i < order.size(); ++i)
        for (const auto& child : order[i]->children)
            if (child->bDirectory)
                order.push_back(child.get());
    return order;
}

// Place a record of `size` bytes at `offset`, moving it to the next block when it would straddle one.
size_t PlaceRecord(size_t offset, size_t size)
{
    // With 2048-byte blocks, a 54-byte record at offset 2000 would cross the boundary, so it moves
    // to 2048.
    if (offset % kIsoBlockSize + size > kIsoBlockSize)
        offset = (offset / kIsoBlockSize + 1) * kIsoBlockSize;
    return offset;
}

uint32_t DirectorySize(const IsoNode& directory)
{
    // Starts after the "." and ".." records and rounds up to whole blocks, so an empty directory
    // still takes one block.
    size_t end = 2 * kDotRecordSize;
    for (const auto& child : directory.children) {
        const size_t size = RecordSize(RecordName(*child).size());
        end = PlaceRecord(end, size) + size;
    }
    return static_cast<uint32_t>((end + kIsoBlockSize - 1) / kIsoBlockSize * kIsoBlockSize);
}

// Name length byte, extended-attribute length, extent, parent number, name, and a pad to an even size.
size_t PathTableEntrySize(const IsoNode& directory)
{
    const size_t nameLength = std::max<size_t>(directory.name.size(), 1);
    // A directory with an empty name, such as the root, counts as a 1-byte name.
    return 8 + nameLength + nameLength % 2;
}

// Writes one directory's entry into the L (little-endian) and the M (big-endian) table; returns its size.
size_t AddPathTableEntry(uint8_t* ptl, uint8_t* ptm, const IsoNode& directory)
{
    const size_t nameLength = std::max<size_t>(directory.name.size(), 1);
    // The root is its own parent, number 1.
    const uint16_t parent = directory.parent ? directory.parent->directoryNumber : 1;
    for (uint8_t* entry : {ptl, ptm}) {
        const bool bBigEndian = entry == ptm;
        entry[0] = static_cast<uint8_t>(nameLength);
        for (int i = 0; i < 4; ++i)
            entry[2 + (bBigEndian ? 3 - i : i)] = static_cast<uint8_t>(directory.extent >> (8 * i));
        entry[6 + (bBigEndian ? 1 : 0)] = static_cast<uint8_t>(parent);
        entry[6 + (bBigEndian ? 0 : 1)] = static_cast<uint8_t>(parent >> 8);
        std::memcpy(entry + 8, directory.name.data(), directory.name.size());
    }
    return PathTableEntrySize(directory);
}

void StoreBothEndian32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(value >> (8 * i));
        // The little-endian copy goes in bytes 0 to 3 and the big-endian copy in bytes 4 to 7.
        out[7 - i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

void StoreBothEndian16(uint8_t* out, uint16_t value)
{
    out[0] = out[3] = static_cast<uint8_t>(value);
    out[1] = out[2] = static_cast<uint8_t>(value >> 8);
}

// One directory record at `out`; returns its length.
size_t WriteDirectoryRecord(uint8_t* out, std::string_view name, const IsoNode& node, uint32_t extent, uint32_t size)
{
    // The "." and ".." records pass one-byte names, giving 33 + 1 + 14 = 48 bytes, the same as
    // kDotRecordSize.
    const size_t nameLength = std::max<size_t>(name.size(), 1);
    const size_t length = RecordSize(nameLength);
    std::memset(out, 0, length);
    out[0] = static_cast<uint8_t>(length);
    StoreBothEndian32(out + 2, extent);
    StoreBothEndian32(out + 10, size);
    // Bytes 18 to 23 hold years since 1900, month, day, hour, minute and second; the memset leaves
    // byte 24 at 0.
    out[18] = static_cast<uint8_t>(kVcdImageDate.year - 1900);
    out[19] = static_cast<uint8_t>(kVcdImageDate.month);
    out[20] = static_cast<uint8_t>(kVcdImageDate.day);
    out[21] = static_cast<uint8_t>(kVcdImageDate.hour);
    out[22] = static_cast<uint8_t>(kVcdImageDate.minute);
    out[23] = static_cast<uint8_t>(kVcdImageDate.second);
    out[25] = node.bDirectory ? 2 : 0;
    // Volume sequence number 1, in both byte orders.
    StoreBothEndian16(out + 28, 1);
    out[32] = static_cast<uint8_t>(nameLength);
    std::memcpy(out + 33, name.data(), name.size());
    // System use follows the name and its pad byte. Bytes 4 and 5 hold the attributes high byte
    // first, then come "XA" and the file number, and the rest stays zero.
    uint8_t* systemUse = out + 33 + nameLength + (nameLength % 2 == 0 ? 1 : 0);
    systemUse[4] = static_cast<uint8_t>(node.xaAttributes >> 8);
    systemUse[5] = static_cast<uint8_t>(node.xaAttributes);
    systemUse[6] = 'X';
    systemUse[7] = 'A';
    systemUse[8] = node.fileNumber;
    return length;
}

} // namespace

int64_t VcdSectorBitmap_Allocate(VcdSectorBitmap& bitmap, int64_t start, uint32_t count)
{
    // A request for 0 sectors takes 1.
    count = std::max<uint32_t>(count, 1);
    if (start < 0) {
        // A negative start asks for the first free run from sector 0; the search always ends
        // because sectors beyond the bitmap are free.
        start = 0;
        while (!RunIsFree(bitmap, start, count))
            ++start;
    } else if (!RunIsFree(bitmap, start, count)) {
        // A fixed start fails with -1 when any sector in the run is taken, and then nothing is
        // marked.
        return -1;
    }
    for (uint64_t s = start; s < uint64_t(start) + count; ++s)
        SetBit(bitmap, s, true);
    return start;
}

void VcdSectorBitmap_Free(VcdSectorBitmap& bitmap, uint32_t start, uint32_t count)
{
    for (uint64_t s = start; s < uint64_t(start) + count; ++s)
        SetBit(bitmap, s, false);
}

int64_t VcdSectorBitmap_Highest(const VcdSectorBitmap& bitmap)
{
    // Scans from the highest byte and bit down; an empty bitmap gives -1.
    for (size_t byte = bitmap.bits.size(); byte-- > 0;)
        for (int bit = 7; bit >= 0; --bit)
            if ((bitmap.bits[byte] >> bit) & 1)
                return int64_t(byte) * 8 + bit;
    return -1;
}

int IsoTree_AddDirectory(IsoTree& tree, std::string_view path)
{
    const std::vector<std::string_view> parts = SplitPath(path);
    if (parts.empty())
        return -1;
    IsoNode* directory = &tree.root;
    // Every directory above the new one must already exist; unlike IsoTree_AddFile, this does not
    // create them.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        directory = FindChild(*directory, parts[i]);
        if (!directory || !directory->bDirectory)
            return -1;
    }
    // Refuses a duplicate name and any name whose record would exceed 255 bytes.
    if (FindChild(*directory, parts.back()) || RecordSize(parts.back().size()) > kMaxRecordSize)
        return -1;
    auto node = std::make_unique<IsoNode>();
    node->bDirectory = true;
    node->name = parts.back();
    node->xaAttributes = kXaAttributesDirectory;
    InsertChild(*directory, std::move(node));
    return 0;
}

int IsoTree_AddFile(IsoTree& tree, std::string_view path, uint32_t extent, uint32_t size, bool form2,
                    uint8_t fileNumber)
{
    const std::vector<std::string_view> parts = SplitPath(path);
    if (parts.empty())
        return -1;
    IsoNode* directory = &tree.root;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        IsoNode* next = FindChild(*directory, parts[i]);
        if (!next) {
            // The part's string_view points into `path`, so this prefix ends at that part; for
            // "VCD/SUB/X.DAT" at "SUB" it is "VCD/SUB".
            if (IsoTree_AddDirectory(tree, path.substr(0, parts[i].data() + parts[i].size() - path.data())) != 0)
                return -1;
            next = FindChild(*directory, parts[i]);
        }
        if (!next->bDirectory)
            return -1;
        directory = next;
    }
    auto node = std::make_unique<IsoNode>();
    node->name = parts.back();
    node->version = 1;
    // The duplicate check uses the bare name; the size check uses the name with its ";1".
    if (FindChild(*directory, node->name) || RecordSize(RecordName(*node).size()) > kMaxRecordSize)
        return -1;
    node->xaAttributes = form2 ? kXaAttributesForm2 : kXaAttributesForm1;
    node->fileNumber = fileNumber;
    node->extent = extent;
    node->size = size;
    InsertChild(*directory, std::move(node));
    return 0;
}

uint32_t IsoTree_LayoutDirectories(IsoTree& tree, uint32_t firstSector)
{
    uint32_t next = firstSector;
    ForEachDirectoryDepthFirst(tree.root, [&](IsoNode& node) {
        node.size = DirectorySize(node);
        node.extent = next;
        // Sizes are whole blocks, so the division is exact; the return value counts the sectors
        // all directories take.
        next += node.size / kIsoBlockSize;
    });
    uint16_t number = 0;
    for (IsoNode* directory : DirectoriesBreadthFirst(tree))
        directory->directoryNumber = ++number;
    return next - firstSector;
}

size_t IsoTree_PathTableSize(const IsoTree& tree)
{
    size_t size = 0;
    for (const IsoNode* directory : DirectoriesBreadthFirst(tree))
        size += PathTableEntrySize(*directory);
    return size;
}

void IsoTree_WriteDirectories(const IsoTree& tree, uint8_t* dir, uint32_t firstSector)
{
    ForEachDirectoryDepthFirst(tree.root, [&](const IsoNode& directory) {
        // `dir` holds the directory area starting at firstSector, so each directory is written
        // extent - firstSector blocks in.
        uint8_t* base = dir + size_t(directory.extent - firstSector) * kIsoBlockSize;
        // The root's ".." record describes the root itself.
        const IsoNode& parent = directory.parent ? *directory.parent : directory;
        size_t offset =
            WriteDirectoryRecord(base, std::string_view("\0", 1), directory, directory.extent, directory.size);
        offset += WriteDirectoryRecord(base + offset, std::string_view("\1", 1), parent, parent.extent, parent.size);
        for (const auto& child : directory.children) {
            const std::string name = RecordName(*child);
            offset = PlaceRecord(offset, RecordSize(name.size()));
            offset += WriteDirectoryRecord(base + offset, name, *child, child->extent, child->size);
        }
    });
}

void IsoTree_WritePathTables(const IsoTree& tree, uint8_t* ptl, uint8_t* ptm)
{
    // One block of each table is cleared; entries then follow back to back in the same
    // breadth-first order as the numbering.
    std::memset(ptl, 0, kIsoBlockSize);
    std::memset(ptm, 0, kIsoBlockSize);
    size_t offset = 0;
    for (const IsoNode* directory : DirectoriesBreadthFirst(tree))
        offset += AddPathTableEntry(ptl + offset, ptm + offset, *directory);
}

void PadIsoText(uint8_t* field, std::string_view text, size_t width)
{
    // Longer text is cut to the width, and shorter text is padded with spaces.
    const size_t count = std::min(text.size(), width);
    std::memcpy(field, text.data(), count);
    std::memset(field + count, ' ', width - count);
}

void FormatIsoDate(uint8_t out[17], const IsoDateTime* time)
{
    char text[64];
    // Writes 16 digits, with hundredths always 00; a null time gives sixteen '0' characters. The
    // byte after the digits is always 0.
    if (time)
        std::snprintf(text, sizeof text, "%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d%2.2d", time->year % 10000, time->month % 100,
                      time->day % 100, time->hour % 100, time->minute % 100, time->second % 100, 0);
    else
        std::memset(text, '0', 16);
    std::memcpy(out, text, 16);
    out[16] = 0;
}

void WritePrimaryVolumeDescriptor(uint8_t* pvd, const IsoVolumeInfo& info)
{
    std::memset(pvd, 0, kIsoBlockSize);
    pvd[0] = 1;
    std::memcpy(pvd + 1, "CD001", 5);
    pvd[6] = 1;
    PadIsoText(pvd + 8, "CD-RTOS CD-BRIDGE", 32);
    PadIsoText(pvd + 40, info.volumeLabel, 32);
    StoreBothEndian32(pvd + 80, info.volumeSectors);
    StoreBothEndian16(pvd + 120, 1);
    StoreBothEndian16(pvd + 124, 1);
    StoreBothEndian16(pvd + 128, kIsoBlockSize);
    StoreBothEndian32(pvd + 132, info.pathTableSize);
    for (int i = 0; i < 4; ++i) {
        // The L table's location is stored little-endian at 140 and the M table's big-endian at
        // 148.
        pvd[140 + i] = static_cast<uint8_t>(info.pathTableL >> (8 * i));
        pvd[148 + 3 - i] = static_cast<uint8_t>(info.pathTableM >> (8 * i));
    }
    std::memcpy(pvd + 156, info.rootRecord, 34);
    // The root record is copied as 34 bytes and its length byte is then set to 34.
    pvd[156] = 34;
    PadIsoText(pvd + 190, "", 128);
    PadIsoText(pvd + 318, info.publisher, 128);
    PadIsoText(pvd + 446, "KQ_VCD VERSION 1.0", 128);
    PadIsoText(pvd + 574, info.application, 128);
    PadIsoText(pvd + 702, "", 3 * 37);
    FormatIsoDate(pvd + 813, &kVcdImageDate);
    FormatIsoDate(pvd + 830, &kVcdImageDate);
    FormatIsoDate(pvd + 847, nullptr);
    FormatIsoDate(pvd + 864, nullptr);
    pvd[881] = 1;
    // Nine bytes copy the eight characters plus the string's terminating zero.
    std::memcpy(pvd + 1024, "CD-XA001", 9);
}

void WriteVolumeTerminator(uint8_t* evd)
{
    std::memset(evd, 0, kIsoBlockSize);
    // Type 255 marks the end of the volume descriptors.
    evd[0] = 255;
    std::memcpy(evd + 1, "CD001", 5);
    evd[6] = 1;
}
