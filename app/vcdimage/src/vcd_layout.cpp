// Laying a disc out: the PSD, the system area with its modules, segments and files, the ISO 9660 tree
// with its directories and path tables, and the place of every sequence track.
#include "vcdimage/vcd_author.h"

#include "vcdimage/cd_sector.h"
#include "vcdimage/control_files.h"

#include <algorithm>
#include <cstdio>

namespace {

// Sectors per second of CD time; the system area is rounded to whole seconds.
constexpr uint32_t kSectorsPerSecond = 75;
// The directories start right after the two volume descriptors at 16 and 17.
constexpr uint32_t kDirectoryStart = 18;
constexpr uint32_t kDirectoryAreaEnd = 150; // directories and path tables stay below the INFO sector
constexpr uint32_t kLotSectors = kLotSize / kIsoBlockSize;
constexpr uint32_t kMaxImageSectors = 100 * 60 * kSectorsPerSecond - kCdAddressOffset; // 99:59:74

constexpr uint8_t kModuleFlagsDescriptor = 0x01;
constexpr uint8_t kModuleFlagsFileSystem = 0x81;
constexpr uint8_t kModuleFlagsFile = 0x80;

// Rounds a byte count up to whole ISO blocks; 0 bytes gives 0 blocks.
uint32_t BlocksFor(size_t bytes)
{
    return static_cast<uint32_t>((bytes + kIsoBlockSize - 1) / kIsoBlockSize);
}

// One past the highest allocated sector.
uint32_t NextFreeSector(const VcdAuthor* author)
{
    return static_cast<uint32_t>(VcdSectorBitmap_Highest(author->bitmap) + 1);
}

// A module of `sectors` sectors at `start` (-1: the first free run).
void AddModule(VcdAuthor* author, const char* name, int64_t start, uint32_t sectors, uint8_t flags)
{
    VcdModule module;
    module.name = name;
    module.start = static_cast<uint32_t>(VcdSectorBitmap_Allocate(author->bitmap, start, sectors));
    module.sectors = sectors;
    module.flags = flags;
    module.data.assign(size_t(sectors) * kIsoBlockSize, 0);
    author->modules.push_back(std::move(module));
}

// Both bounds are inclusive: Reserve(author, 0, 15) takes 16 sectors.
void Reserve(VcdAuthor* author, uint32_t first, uint32_t last)
{
    VcdSectorBitmap_Allocate(author->bitmap, first, last - first + 1);
}

// Fixed modules are placed first: descriptors at 16 and 17, INFO at 150, ENTRIES at 151, then LOT
// and PSD. After that come the modules placed in free runs, the system area padding, the segments,
// scandata, the extended LOT and PSD, and the custom files. psdSize must already be set, which
// VcdAuthor_LayoutPsd does in BeginOutput.
void VcdAuthor_LayoutSystemArea(VcdAuthor* author)
{
    const bool bSvcd = VcdAuthor_IsSvcd(author);
    const bool bPbc = VcdAuthor_HasPbc(author);
    Reserve(author, 0, 15);
    Reserve(author, 75, 149);
    AddModule(author, "pvd", 16, 1, kModuleFlagsDescriptor);
    AddModule(author, "evd", 17, 1, kModuleFlagsFileSystem);
    // Held only until BuildFileTree knows how many sectors the directories need.
    Reserve(author, kDirectoryStart, 74);
    AddModule(author, "info", 150, 1, kModuleFlagsFile);
    AddModule(author, "entries", 151, 1, kModuleFlagsFile);
    if (bPbc) {
        AddModule(author, "lot", 152, kLotSectors, kModuleFlagsFile);
        AddModule(author, "psd", 152 + kLotSectors, BlocksFor(author->psdSize), kModuleFlagsFile);
    }
    if (bSvcd) {
        AddModule(author, "tracks", -1, 1, kModuleFlagsFile);
        AddModule(author, "search", -1, BlocksFor(SearchFileSize(author)), kModuleFlagsFile);
    }
    const uint32_t used = NextFreeSector(author);
    // Rounded up to a whole second: 160 used sectors give a system area of 225.
    author->systemAreaSize = (used + kSectorsPerSecond - 1) / kSectorsPerSecond * kSectorsPerSecond;
    // Marks every sector below that boundary, so no segment is placed in a gap inside the system
    // area.
    for (uint32_t s = 0; s < author->systemAreaSize; ++s)
        VcdSectorBitmap_Allocate(author->bitmap, s, 1);
    for (VcdSegmentItem& segment : author->segments)
        segment.startSector =
            static_cast<uint32_t>(VcdSectorBitmap_Allocate(author->bitmap, -1, segment.segmentUnits * 150));
    author->segmentAreaEnd = NextFreeSector(author);
    if (bSvcd)
        AddModule(author, "scandata", -1, BlocksFor(ScanDataFileSize(author)), kModuleFlagsFile);
    if (bPbc && author->type == VCD_TYPE_VCD_20) {
        AddModule(author, "lot_x", -1, kLotSectors, kModuleFlagsFile);
        AddModule(author, "psd_x", -1, BlocksFor(author->psdSizeExtended), kModuleFlagsFile);
    }
    author->customFileAreaStart = NextFreeSector(author);
    for (VcdCustomFile& file : author->files)
        file.extent = file.sectors == 0
                          ? author->customFileAreaStart
                          : static_cast<uint32_t>(VcdSectorBitmap_Allocate(author->bitmap, -1, file.sectors));
    author->isoTrackSize = std::max(NextFreeSector(author), kVcdMinTrackSectors);
}

// Gives each sequence its offset from the end of the ISO track, with its pregap included. Each
// rear margin is padded so the track reaches kVcdMinTrackSectors. For the last track, the lead-out
// pregap counts toward that length but is not added to the running total.
void PlaceSequences(VcdAuthor* author)
{
    uint32_t running = 0;
    for (VcdSequenceItem& sequence : author->sequences) {
        sequence.relativeStart = running + author->trackPregap;
        // A track runs on to the next one's pregap; the last one to the lead-out, over its pregap.
        const bool bLast = &sequence == &author->sequences.back();
        const uint32_t body = author->frontMargin + sequence.source->info.packets + author->rearMargin;
        const uint32_t length = body + (bLast ? author->leadoutPregap : 0);
        // With margins 30 and 45 and 100 packets, the body is 175 sectors, and the rear margin
        // grows by kVcdMinTrackSectors minus 175 when that is positive.
        sequence.rearMargin = author->rearMargin + (kVcdMinTrackSectors - std::min(length, kVcdMinTrackSectors));
        running += author->trackPregap + author->frontMargin + sequence.source->info.packets + sequence.rearMargin;
    }
    author->sequenceSectors = running;
}

// Numbers are 1-based with at least two digits, so sequence 3 becomes AVSEQ03 or MUSIC03.
std::string SequenceFileName(const VcdAuthor* author, size_t number)
{
    const char* pattern = author->type == VCD_TYPE_VCD_11 ? "MPEGAV/MUSIC%2.2zu.DAT"
                          : !VcdAuthor_IsSvcd(author)     ? "MPEGAV/AVSEQ%2.2zu.DAT"
                          : author->bSvcdMpegav           ? "MPEGAV/AVSEQ%2.2zu.MPG"
                                                          : "MPEG2/AVSEQ%2.2zu.MPG";
    char name[32];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

// Wraps the ISO tree calls, keeps the first failure's message and keeps accepting calls afterward,
// so the caller checks Failed once at the end.
class FileTreeBuilder {
public:
    explicit FileTreeBuilder(VcdAuthor* author) : m_author(author) {}

    void Directory(const std::string& path)
    {
        if (IsoTree_AddDirectory(m_author->tree, path) != 0)
            Fail(path);
    }
    void File(const std::string& path, uint32_t extent, uint64_t size, bool form2, uint8_t fileNumber)
    {
        // Sizes above 32 bits are refused because the tree takes a 32-bit size.
        if (size > UINT32_MAX ||
            IsoTree_AddFile(m_author->tree, path, extent, static_cast<uint32_t>(size), form2, fileNumber) != 0)
            Fail(path);
    }
    void Module(const std::string& path, const char* module, uint64_t size, uint8_t fileNumber = 0)
    {
        // The named module must already exist, since the FindModule result is used without a
        // check; LayoutSystemArea creates them.
        File(path, VcdAuthor_FindModule(m_author, module)->start, size, false, fileNumber);
    }
    bool Failed() const { return m_bFailed; }

private:
    void Fail(const std::string& path)
    {
        if (!m_bFailed)
            m_author->error =
                "'" + path + "' cannot be added to the file system (a name is taken, too long, or a file)";
        m_bFailed = true;
    }

    VcdAuthor* m_author;
    bool m_bFailed = false;
};

// Must run after LayoutSystemArea, because it reads module starts, segment and file extents, and
// isoTrackSize. Once every entry is added, the directories are laid out from sector 18, and the
// reserved range is swapped for dir, ptl and ptm modules.
bool VcdAuthor_BuildFileTree(VcdAuthor* author)
{
    const bool bSvcd = VcdAuthor_IsSvcd(author);
    const bool bPbc = VcdAuthor_HasPbc(author);
    const bool bSegments = VcdAuthor_HasSegments(author);
    FileTreeBuilder tree(author);
    if (bSvcd) {
        tree.Directory("EXT");
        tree.Directory(author->bSvcdMpegav ? "MPEGAV" : "MPEG2");
        if (bSegments)
            tree.Directory("SEGMENT");
        tree.Directory("SVCD");
        tree.Module("SVCD/ENTRIES.SVD", "entries", kIsoBlockSize);
        tree.Module("SVCD/INFO.SVD", "info", kIsoBlockSize);
        if (bPbc) {
            tree.Module("SVCD/LOT.SVD", "lot", kLotSize);
            tree.Module("SVCD/PSD.SVD", "psd", author->psdSize);
        }
        tree.Module("SVCD/SEARCH.DAT", "search", SearchFileSize(author));
        tree.Module("SVCD/TRACKS.SVD", "tracks", kIsoBlockSize);
    } else {
        tree.Directory("EXT");
        tree.Directory("MPEGAV");
        tree.Directory("VCD");
        if (bSegments)
            tree.Directory("SEGMENT");
        tree.Module("VCD/ENTRIES.VCD", "entries", kIsoBlockSize);
        tree.Module("VCD/INFO.VCD", "info", kIsoBlockSize);
        if (bPbc) {
            tree.Module("VCD/LOT.VCD", "lot", kLotSize);
            tree.Module("VCD/PSD.VCD", "psd", author->psdSize);
        }
    }
    if (bSegments) {
        // Names follow cumulative unit numbers from 1: segments of 2 and 1 units become ITEM0001
        // and ITEM0003.
        uint32_t unit = 1;
        for (const VcdSegmentItem& segment : author->segments) {
            char name[32];
            std::snprintf(name, sizeof name, bSvcd ? "SEGMENT/ITEM%4.4u.MPG" : "SEGMENT/ITEM%4.4u.DAT", unit);
            // The recorded size covers the packets only, not the padding up to whole units.
            tree.File(name, segment.startSector, uint64_t(segment.source->info.packets) * kIsoBlockSize, true,
                      bSvcd ? 0 : 1);
            unit += segment.segmentUnits;
        }
    }
    if (bPbc && author->type == VCD_TYPE_VCD_20) {
        tree.Module("EXT/PSD_X.VCD", "psd_x", author->psdSizeExtended, 1);
        tree.Module("EXT/LOT_X.VCD", "lot_x", kLotSize, 1);
    }
    if (bSvcd)
        tree.Module("EXT/SCANDATA.DAT", "scandata", ScanDataFileSize(author));
    for (const VcdCustomFile& file : author->files)
        tree.File(file.isoPath, file.extent, file.bRaw ? uint64_t(file.sectors) * kIsoBlockSize : file.size, file.bRaw,
                  1);
    // Sequence files get file number i + 1, except on SVCD with the MPEG2 directory, where they
    // get 0.
    const bool bNumbered = !bSvcd || author->bSvcdMpegav;
    for (size_t i = 0; i < author->sequences.size(); ++i) {
        const VcdSequenceItem& sequence = author->sequences[i];
        const uint64_t sectors = author->frontMargin + sequence.source->info.packets + sequence.rearMargin;
        // Sequence tracks follow the ISO track, so a file's extent is isoTrackSize plus its
        // relative start, which already includes its pregap.
        tree.File(SequenceFileName(author, i + 1), author->isoTrackSize + sequence.relativeStart,
                  sectors * kIsoBlockSize, true, bNumbered ? static_cast<uint8_t>(i + 1) : 0);
    }
    if (tree.Failed())
        return false;

    const uint32_t directorySectors = IsoTree_LayoutDirectories(author->tree, kDirectoryStart);
    // The directories and the two path tables must end below sector 150, so at most 130 directory
    // sectors fit.
    if (kDirectoryStart + directorySectors + 2 > kDirectoryAreaEnd) {
        author->error = "the directories need " + std::to_string(directorySectors) + " sectors; " +
                        std::to_string(kDirectoryAreaEnd - kDirectoryStart - 2) + " fit";
        return false;
    }
    // Each path table is one module sector, so a larger table cannot be stored.
    if (IsoTree_PathTableSize(author->tree) > kIsoBlockSize) {
        author->error = "the path table is longer than one sector: too many directories";
        return false;
    }
    // Releases the placeholder range so the exact directory and path table modules can be
    // allocated there.
    VcdSectorBitmap_Free(author->bitmap, kDirectoryStart, directorySectors + 2);
    AddModule(author, "dir", kDirectoryStart, directorySectors, kModuleFlagsFileSystem);
    AddModule(author, "ptl", kDirectoryStart + directorySectors, 1, kModuleFlagsFileSystem);
    AddModule(author, "ptm", kDirectoryStart + directorySectors + 1, 1, kModuleFlagsFileSystem);
    return true;
}

// Turns the search and scan data file sizes back into entry counts and compares each with
// kSvcdMaxSearchPoints. Non-SVCD discs always pass.
bool CheckSvcdTables(VcdAuthor* author)
{
    if (!VcdAuthor_IsSvcd(author))
        return true;
    const size_t searchPoints = (SearchFileSize(author) - 13) / 3;
    const size_t scanTable = ScanDataFileSize(author) - 18 - 3 * author->sequences.size();
    if (searchPoints > kSvcdMaxSearchPoints || scanTable > kSvcdMaxSearchPoints) {
        author->error = "the MPEG tracks play too long for the SVCD search tables";
        return false;
    }
    return true;
}

} // namespace

// Discards any earlier layout first, then sets bInOutput so every Add call is refused. Steps run
// in order: sequences, PSD and table checks, system area, file tree. Returns the total sector
// count, or -1 with `error` set; after a failure, bInOutput stays true until EndOutput.
int64_t VcdAuthor_BeginOutput(VcdAuthor* author)
{
    VcdAuthor_EndOutput(author);
    author->bInOutput = true;
    author->currentTrack = 1;
    author->sectorsWritten = 0;
    PlaceSequences(author);
    if (VcdAuthor_LayoutPsd(author) != 0 || !CheckSvcdTables(author))
        return -1;
    VcdAuthor_LayoutSystemArea(author);
    if (!VcdAuthor_BuildFileTree(author))
        return -1;
    // For example, an ISO track of 600, sequences of 5000 and a lead-out pregap of 150 need 5750
    // sectors.
    const uint64_t total = uint64_t(author->isoTrackSize) + author->sequenceSectors + author->leadoutPregap;
    if (total > kMaxImageSectors) {
        author->error = "the disc needs " + std::to_string(total) + " sectors; a CD addresses at most " +
                        std::to_string(kMaxImageSectors);
        return -1;
    }
    return static_cast<int64_t>(total);
}

// Clears only the layout state, so items and parameters remain and a later BeginOutput lays them
// out afresh.
void VcdAuthor_EndOutput(VcdAuthor* author)
{
    author->bInOutput = false;
    author->bitmap = {};
    author->tree = {};
    author->modules.clear();
}
