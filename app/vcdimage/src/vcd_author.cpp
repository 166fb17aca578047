// The authoring object: parameters, items, PBC nodes, files and identifier look-ups.
#include "vcdimage/vcd_author.h"

#include "vcdimage/cd_sector.h"

#include <algorithm>

namespace {

// A segment item takes whole units of this many sectors; AddSegmentItem rounds its packet count up
// to them.
constexpr uint32_t kSegmentUnitSectors = 150;
// Play item numbers: sequences count from 2, default entries from 100 and segment units from 1000.
// LookupItem classifies an identifier by these ranges.
constexpr unsigned kFirstSequencePin = 2;
constexpr unsigned kFirstEntryPin = 100;
constexpr unsigned kFirstSegmentPin = 1000;

struct TypeDefaults {
    uint32_t frontMargin;
    uint32_t rearMargin;
};

// Keeps at most `length` characters; shorter text is returned whole.
std::string Cut(const std::string& text, size_t length)
{
    return text.substr(0, length);
}

// Only ASCII a to z change; every other byte passes through untouched.
std::string UpperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Depends on the order of the type constants: every type at or above VCD_TYPE_VCD_20 may hold
// segments and playback control.
bool HasSegmentsAndPbc(int type)
{
    return type >= VCD_TYPE_VCD_20;
}

// Sums units over all segments. AddSegmentItem checks this against kVcdMaxSegmentUnits before
// adding a new segment.
uint32_t TotalSegmentUnits(const VcdAuthor* author)
{
    uint32_t units = 0;
    for (const VcdSegmentItem& segment : author->segments)
        units += segment.segmentUnits;
    return units;
}

// Records the message and returns false. Callers use the comma operator to return their own
// failure code instead.
bool Refuse(VcdAuthor* author, std::string error)
{
    author->error = std::move(error);
    return false;
}

// Scans the source as every item is scanned; false when it holds no packets.
bool ScanItem(const VcdAuthor* author, MpegSource& source)
{
    // Passes the author's relaxed access point and scan offset settings, so every sequence and
    // segment is scanned under the same rules.
    MpegSource_Scan(source, !author->bRelaxedAccessPoints, author->bUpdateScanOffsets, nullptr, nullptr);
    return source.info.packets > 0;
}

} // namespace

std::unique_ptr<PbcNode> PbcNode_Create(int kind)
{
    auto node = std::make_unique<PbcNode>();
    node->kind = kind;
    return node;
}

// Returns nullptr for a type outside VCD_TYPE_VCD_11..VCD_TYPE_HQVCD. Types up to VCD_TYPE_VCD_20
// get front and rear margins of 30 and 45 sectors, and later types keep the struct defaults. The
// caller owns the object and releases it with VcdAuthor_Destroy.
VcdAuthor* VcdAuthor_Create(int type)
{
    if (type < VCD_TYPE_VCD_11 || type > VCD_TYPE_HQVCD)
        return nullptr;
    auto* author = new VcdAuthor;
    author->type = type;
    if (type <= VCD_TYPE_VCD_20) {
        author->frontMargin = 30;
        author->rearMargin = 45;
    }
    return author;
}

void VcdAuthor_Destroy(VcdAuthor* author)
{
    delete author;
}

bool VcdAuthor_IsSvcd(const VcdAuthor* author)
{
    return author->type == VCD_TYPE_SVCD || author->type == VCD_TYPE_HQVCD;
}

// True only when the type allows segments and at least one has been added.
bool VcdAuthor_HasSegments(const VcdAuthor* author)
{
    return HasSegmentsAndPbc(author->type) && !author->segments.empty();
}

bool VcdAuthor_HasPbc(const VcdAuthor* author)
{
    return HasSegmentsAndPbc(author->type) && !author->nodes.empty();
}

// Texts longer than the field are truncated, not refused, so a 40-character volume label keeps its
// first 32. Unknown numbers are ignored, and the result is 0 in every case.
int VcdAuthor_SetStringParam(VcdAuthor* author, int number, const std::string& text)
{
    switch (number) {
    case VCD_PARAM_VOLUME_LABEL: author->volumeLabel = Cut(text, 32); break;
    case VCD_PARAM_PUBLISHER: author->publisher = Cut(text, 128); break;
    case VCD_PARAM_ALBUM_ID: author->albumId = Cut(text, 16); break;
    case VCD_PARAM_APPLICATION_ID: author->applicationId = Cut(text, 128); break;
    default: break;
    }
    return 0;
}

int VcdAuthor_SetUIntParam(VcdAuthor* author, int number, unsigned value)
{
    switch (number) {
    // Clamped rather than refused: 0 becomes 1 and 70000 becomes 65535.
    case VCD_PARAM_VOLUME_COUNT: author->volumeCount = static_cast<uint16_t>(std::clamp(value, 1u, 65535u)); break;
    case VCD_PARAM_VOLUME_NUMBER: author->volumeNumber = static_cast<uint16_t>(std::min(value, 65534u)); break;
    case VCD_PARAM_RESTRICTION: author->restriction = static_cast<uint8_t>(std::min(value, 3u)); break;
    case VCD_PARAM_LEADOUT_PREGAP: author->leadoutPregap = std::min(value, 300u); break;
    // The track pregap is never below 1 sector or above 300.
    case VCD_PARAM_TRACK_PREGAP: author->trackPregap = std::clamp(value, 1u, 300u); break;
    case VCD_PARAM_FRONT_MARGIN: author->frontMargin = std::min(value, 150u); break;
    case VCD_PARAM_REAR_MARGIN: author->rearMargin = std::min(value, 150u); break;
    default: break;
    }
    return 0;
}

int VcdAuthor_SetBoolParam(VcdAuthor* author, int number, int flag)
{
    const bool bValue = flag != 0;
    // Three of the options are taken only for VCD_TYPE_SVCD, but scan offset updating is also
    // taken for HQVCD. Settings for the wrong type are dropped silently.
    const bool bSvcdOnly = author->type == VCD_TYPE_SVCD;
    switch (number) {
    case VCD_PARAM_INFO_FLAG_5: author->bInfoFlag5 = bValue; break;
    case VCD_PARAM_INFO_FLAG_6: author->bInfoFlag6 = bValue; break;
    case VCD_PARAM_SVCD_MPEGAV:
        if (bSvcdOnly)
            author->bSvcdMpegav = bValue;
        break;
    case VCD_PARAM_SVCD_ENTRYSVD:
        if (bSvcdOnly)
            author->bSvcdEntrySvd = bValue;
        break;
    case VCD_PARAM_SVCD_CUMULATIVE_TRACKS:
        if (bSvcdOnly)
            author->bSvcdCumulativeTracks = bValue;
        break;
    case VCD_PARAM_UPDATE_SCAN_OFFSETS:
        if (VcdAuthor_IsSvcd(author))
            author->bUpdateScanOffsets = bValue;
        break;
    case VCD_PARAM_RELAXED_ACCESS_POINTS: author->bRelaxedAccessPoints = bValue; break;
    // Overwrites the numeric lead-out pregap with 150 or 0, so whichever of the two parameters is
    // set last wins.
    case VCD_PARAM_LEADOUT_PREGAP_FLAG: author->leadoutPregap = bValue ? 150 : 0; break;
    default: break;
    }
    return 0;
}

// Classifies by play item number. For example, the second sequence's identifier gives 3 and so
// VCD_ITEM_SEQUENCE. Nodes are searched only when no item matched.
int VcdAuthor_LookupItem(const VcdAuthor* author, const std::string& id)
{
    const unsigned pin = VcdAuthor_GetPlayItemNumber(author, id);
    if (pin >= kFirstSequencePin && pin < kFirstEntryPin)
        return VCD_ITEM_SEQUENCE;
    if (pin >= kFirstEntryPin && pin < 600)
        return VCD_ITEM_ENTRY;
    if (pin >= kFirstSegmentPin && pin < kFirstSegmentPin + kVcdMaxSegmentUnits)
        return VCD_ITEM_SEGMENT;
    if (pin == 0 && VcdAuthor_FindNode(author, id))
        return VCD_ITEM_NODE;
    return VCD_ITEM_NONE;
}

// Sequence identifiers are searched first, then default entry identifiers, then segments. An
// entry's number follows its sequence's index, even when earlier sequences have no entry. A
// segment's number is 1000 plus the units of the segments before it: with segments of 2 and 1
// units, a third segment gets 1003. An empty identifier is never found.
unsigned VcdAuthor_GetPlayItemNumber(const VcdAuthor* author, const std::string& id)
{
    if (id.empty())
        return 0;
    for (size_t i = 0; i < author->sequences.size(); ++i)
        if (author->sequences[i].id == id)
            return kFirstSequencePin + static_cast<unsigned>(i);
    for (size_t i = 0; i < author->sequences.size(); ++i)
        if (author->sequences[i].defaultEntryId == id)
            return kFirstEntryPin + static_cast<unsigned>(i);
    unsigned units = 0;
    for (const VcdSegmentItem& segment : author->segments) {
        if (segment.id == id)
            return kFirstSegmentPin + units;
        units += segment.segmentUnits;
    }
    return 0;
}

// A linear search by identifier. An empty identifier matches nothing, so unnamed nodes cannot be
// found.
const PbcNode* VcdAuthor_FindNode(const VcdAuthor* author, const std::string& id)
{
    if (id.empty())
        return nullptr;
    for (const auto& node : author->nodes)
        if (node->id == id)
            return node.get();
    return nullptr;
}

// The returned pointer points into `modules`, so it is invalidated when that vector grows or is
// cleared.
const VcdModule* VcdAuthor_FindModule(const VcdAuthor* author, const std::string& name)
{
    for (const VcdModule& module : author->modules)
        if (module.name == name)
            return &module;
    return nullptr;
}

// Refused while output is in progress, for types without segments, for empty or taken identifiers,
// for sources without packets, and when the disc's unit budget would be exceeded. Each refusal
// returns -1.
int VcdAuthor_AddSegmentItem(VcdAuthor* author, std::unique_ptr<MpegSource> source, const std::string& id)
{
    if (author->bInOutput || !HasSegmentsAndPbc(author->type))
        return Refuse(author, "this disc type has no segment items"), -1;
    if (id.empty() || VcdAuthor_LookupItem(author, id) != VCD_ITEM_NONE)
        return Refuse(author, "segment identifier '" + id + "' is empty or in use"), -1;
    if (!source || !ScanItem(author, *source))
        return Refuse(author, "segment '" + id + "' is not an MPEG program stream"), -1;
    // Rounded up to whole units: 151 packets give 2 units.
    const uint32_t units = (source->info.packets + kSegmentUnitSectors - 1) / kSegmentUnitSectors;
    if (TotalSegmentUnits(author) + units > kVcdMaxSegmentUnits)
        return Refuse(author, "segment '" + id + "' exceeds the disc's " + std::to_string(kVcdMaxSegmentUnits) +
                                  " segment units"),
               -1;
    VcdSegmentItem segment;
    segment.source = std::move(source);
    segment.id = id;
    segment.segmentUnits = units;
    author->segments.push_back(std::move(segment));
    return 0;
}

// Returns the new sequence's index. The identifier may be empty, but a default entry identifier
// may not repeat the sequence's own identifier. The count limit is checked before scanning, so a
// full disc never scans the source.
int VcdAuthor_AddSequenceItem(VcdAuthor* author, std::unique_ptr<MpegSource> source, const std::string& id,
                              const std::string& defaultEntryId)
{
    if (author->bInOutput)
        return Refuse(author, "the disc is being laid out"), -1;
    if (!id.empty() && VcdAuthor_LookupItem(author, id) != VCD_ITEM_NONE)
        return Refuse(author, "sequence identifier '" + id + "' is in use"), -1;
    if (!defaultEntryId.empty() &&
        (defaultEntryId == id || VcdAuthor_LookupItem(author, defaultEntryId) != VCD_ITEM_NONE))
        return Refuse(author, "entry identifier '" + defaultEntryId + "' is in use"), -1;
    if (author->sequences.size() >= kVcdMaxSequences)
        return Refuse(author, "a disc holds at most " + std::to_string(kVcdMaxSequences) + " MPEG tracks"), -1;
    if (!source || !ScanItem(author, *source))
        return Refuse(author, "sequence '" + id + "' is not an MPEG program stream"), -1;
    VcdSequenceItem sequence;
    sequence.source = std::move(source);
    sequence.id = id;
    sequence.defaultEntryId = defaultEntryId;
    author->sequences.push_back(std::move(sequence));
    return static_cast<int>(author->sequences.size() - 1);
}

int VcdAuthor_AddPbcNode(VcdAuthor* author, std::unique_ptr<PbcNode> node)
{
    if (author->bInOutput || !HasSegmentsAndPbc(author->type))
        return Refuse(author, "this disc type has no playback control"), -1;
    // A node that names an item must be added before that item exists; once the item is added, the
    // node is refused.
    if (!node->itemId.empty() && VcdAuthor_LookupItem(author, node->itemId) != VCD_ITEM_NONE)
        return Refuse(author, "list '" + node->id + "' must be added before the item '" + node->itemId + "'"), -1;
    // Two lists of one name would make every reference to it ambiguous.
    if (node->id.empty() || VcdAuthor_LookupItem(author, node->id) != VCD_ITEM_NONE)
        return Refuse(author, "list identifier '" + node->id + "' is empty or in use"), -1;
    author->nodes.push_back(std::move(node));
    return 0;
}

// Returns 1 on failure, unlike the other Add functions, which return -1. The size is read and the
// source is closed before the file is stored. Paths are stored in upper case.
int VcdAuthor_AddFile(VcdAuthor* author, const std::string& isoPath, std::unique_ptr<VcdDataSource> source, bool bRaw)
{
    if (author->bInOutput || !source)
        return Refuse(author, "file '" + isoPath + "' cannot be read"), 1;
    const int64_t size = source->Size();
    source->Close();
    if (size < 0)
        return Refuse(author, "file '" + isoPath + "' cannot be read"), 1;
    // Raw files must be non-empty and a whole number of kCdRawDataSize sectors.
    if (bRaw && (size == 0 || size % kCdRawDataSize != 0))
        return Refuse(author, "raw file '" + isoPath + "' is not made of whole 2336-byte sectors"), 1;
    VcdCustomFile file;
    file.isoPath = UpperCase(isoPath);
    file.source = std::move(source);
    file.bRaw = bRaw;
    file.size = static_cast<uint64_t>(size);
    // Raw files count raw sectors. Other files round up to ISO blocks, so a file one byte longer
    // than one block takes two, and an empty file takes none.
    file.sectors = static_cast<uint32_t>(bRaw ? size / kCdRawDataSize : (size + kIsoBlockSize - 1) / kIsoBlockSize);
    author->files.push_back(std::move(file));
    return 0;
}
