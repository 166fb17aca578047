/*
 * Fills the byte images of the disc's control files from a VcdAuthor into caller buffers. These
 * are the disc info block, the entry table, the playback-control descriptors (PSD) and their
 * list-offset table (LOT), and the track, search and scan tables. VcdAuthor_LayoutPsd must run
 * first: it numbers the lists and gives each descriptor its offset. Every PSD reference, every LOT
 * entry and the stored PSD size come from those offsets, the references and LOT entries divided by
 * 8. Several writers OR bits into place or skip fields, so buffers are expected to be zero-filled.
 * SearchFileSize and ScanDataFileSize give the sizes that those two writers fill.
 */
#include "vcdimage/control_files.h"

#include "vcdimage/cd_sector.h"
#include "vcdimage/iso9660.h"
#include "vcdimage/vcd_author.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Stored wherever a list reference is empty or names no known list.
constexpr uint16_t kNoLink = 0xFFFF;
constexpr uint16_t kMaxLid = 0x7FFF;          // bit 15 marks a rejected list
constexpr uint32_t kMaxPsdReference = 0xFFFC; // 0xFFFD..0xFFFF are reserved values
// Sequences beyond this count are left out of the entry table.
constexpr size_t kMaxEntries = 509;
constexpr double kMaxTrackSeconds = 6000;

void StoreBigEndian16(uint8_t* out, unsigned value)
{
    out[0] = static_cast<uint8_t>(value >> 8);
    out[1] = static_cast<uint8_t>(value);
}

void StoreBigEndian32(uint8_t* out, uint32_t value)
{
    StoreBigEndian16(out, value >> 16);
    StoreBigEndian16(out + 2, value);
}

void StoreDiscAddress(uint8_t* out, uint32_t sector)
{
    LbaToBcdMsf(sector + kCdAddressOffset, out);
}

// Minutes, seconds and 75ths in BCD; 99:59:74 from 6000 seconds on.
void StoreBcdTime(uint8_t* out, double seconds)
{
    if (seconds >= kMaxTrackSeconds) {
        out[0] = 0x99;
        out[1] = 0x59;
        out[2] = 0x74;
        return;
    }
    // Counted in 75ths with a little slack, so that 10.2 s is 10 s and 15 frames despite rounding.
    const auto frames = static_cast<unsigned>(seconds * 75 + 1e-6);
    out[0] = ToBcd(frames / 4500);
    out[1] = ToBcd(frames / 75 % 60);
    out[2] = ToBcd(frames % 75);
}

// A running total, reduced by 6000 seconds while it reaches that.
void StoreBcdRunningTime(uint8_t* out, double seconds)
{
    while (seconds >= kMaxTrackSeconds)
        seconds -= kMaxTrackSeconds;
    StoreBcdTime(out, seconds);
}

bool IsSvcdRules(const VcdAuthor* author)
{
    return VcdAuthor_IsSvcd(author);
}

bool HasExtendedPsd(const VcdAuthor* author)
{
    return author->type == VCD_TYPE_VCD_20 && VcdAuthor_HasPbc(author);
}

unsigned ContentByte(const MpegStreamInfo& info, bool bSvcdRules)
{
    // Packs the audio type into bits 0-1, the video type into bits 2-4 and the subtitle type into
    // bits 6-7; bit 5 stays free for the continuation flag that WriteInfoFile adds to segment
    // units.
    return VcdAudioType(info, bSvcdRules) | (VcdVideoType(info) << 2) | (VcdSubtitleType(info, bSvcdRules) << 6);
}

size_t DescriptorSize(const PbcNode& node, bool bLongSelection)
{
    // Sizes before rounding: a play list takes 14 bytes plus 2 per item. A short selection list
    // takes 20 plus 2 per option, and the long form adds four 4-byte areas and a 4-byte area per
    // option. So 3 options give 26 bytes short or 54 long; end lists take 8.
    switch (node.kind) {
    case PBC_PLAY_LIST: return 14 + 2 * node.itemIds.size();
    case PBC_SELECTION_LIST: return bLongSelection ? 36 + 6 * node.optionIds.size() : 20 + 2 * node.optionIds.size();
    default: return 8;
    }
}

// Offsets of the descriptors: each rounded up to 8 bytes, none straddling a 2048-byte sector.
uint32_t LayoutDescriptors(VcdAuthor* author, bool bExtended)
{
    // Selection lists take the long form in the extended layout and under SVCD rules, the same
    // condition WriteSelectionList uses to write areas.
    const bool bLongSelection = bExtended || IsSvcdRules(author);
    uint32_t offset = 0;
    for (auto& node : author->nodes) {
        const uint32_t size = static_cast<uint32_t>((DescriptorSize(*node, bLongSelection) + 7) / 8 * 8);
        // Example: at offset 2040 a 16-byte descriptor would cross into the next sector, so it
        // moves to 2048 and leaves 8 bytes unused.
        if (offset % kIsoBlockSize + size > kIsoBlockSize)
            offset = (offset / kIsoBlockSize + 1) * kIsoBlockSize;
        (bExtended ? node->psdOffsetExtended : node->psdOffset) = offset;
        offset += size;
    }
    // The end of the last descriptor, i.e. the whole PSD size including padding.
    return offset;
}

uint16_t NodeReference(const VcdAuthor* author, const std::string& id, bool bExtended)
{
    const PbcNode* node = id.empty() ? nullptr : VcdAuthor_FindNode(author, id);
    if (!node)
        return kNoLink;
    // Offsets are multiples of 8, so the division is exact; VcdAuthor_LayoutPsd checks that the
    // largest result stays at or below kMaxPsdReference.
    return static_cast<uint16_t>((bExtended ? node->psdOffsetExtended : node->psdOffset) / 8);
}

uint16_t LidField(const PbcNode& node)
{
    // Lids from VcdAuthor_LayoutPsd are at most 0x7FFF, so they never reach the rejected bit.
    return static_cast<uint16_t>(node.lid | (node.bRejected ? 0x8000 : 0));
}

void StoreArea(uint8_t* out, const std::optional<PbcArea>& area)
{
    if (area)
        std::memcpy(out, area->data(), 4);
}

void WritePlayList(const VcdAuthor* author, const PbcNode& node, uint8_t* out, bool bExtended)
{
    out[0] = 0x10;
    out[1] = static_cast<uint8_t>(node.itemIds.size());
    StoreBigEndian16(out + 2, LidField(node));
    StoreBigEndian16(out + 4, NodeReference(author, node.previousId, bExtended));
    StoreBigEndian16(out + 6, NodeReference(author, node.nextId, bExtended));
    StoreBigEndian16(out + 8, NodeReference(author, node.returnId, bExtended));
    // Playing time in 15ths of a second, with negatives stored as 0 and only the low 16 bits kept;
    // 12.5 s gives 187.
    StoreBigEndian16(out + 10, static_cast<unsigned>(std::max(0.0, node.playingTime) * 15));
    out[12] = EncodePbcTime(node.waitTime);
    out[13] = EncodePbcTime(node.autoPauseWaitTime);
    for (size_t i = 0; i < node.itemIds.size(); ++i)
        StoreBigEndian16(out + 14 + 2 * i, VcdAuthor_GetPlayItemNumber(author, node.itemIds[i]));
}

void WriteSelectionList(const VcdAuthor* author, const PbcNode& node, uint8_t* out, bool bExtended)
{
    const bool bSvcd = IsSvcdRules(author);
    // Type byte 0x1A in the extended PSD and 0x18 otherwise; byte 1 is 1 under SVCD rules.
    out[0] = bExtended ? 0x1A : 0x18;
    out[1] = bSvcd ? 1 : 0;
    out[2] = static_cast<uint8_t>(node.optionIds.size());
    out[3] = node.baseSelection;
    StoreBigEndian16(out + 4, LidField(node));
    StoreBigEndian16(out + 6, NodeReference(author, node.previousId, bExtended));
    StoreBigEndian16(out + 8, NodeReference(author, node.nextId, bExtended));
    StoreBigEndian16(out + 10, NodeReference(author, node.returnId, bExtended));
    // defaultKind 1 and 2 store the reserved values 0xFFFE and 0xFFFD instead of a list reference;
    // any other kind resolves defaultId.
    const uint16_t defaultField = node.defaultKind == 1   ? 0xFFFE
                                  : node.defaultKind == 2 ? 0xFFFD
                                                          : NodeReference(author, node.defaultId, bExtended);
    StoreBigEndian16(out + 12, defaultField);
    StoreBigEndian16(out + 14, NodeReference(author, node.timeoutId, bExtended));
    out[16] = EncodePbcTime(node.timeoutTime);
    // The loop count is clamped to 7 bits, leaving bit 7 for the jump-timing flag.
    out[17] = static_cast<uint8_t>(std::clamp(node.loopCount, 0, 127) | (node.bJumpTiming ? 0x80 : 0));
    StoreBigEndian16(out + 18, VcdAuthor_GetPlayItemNumber(author, node.itemId));
    uint8_t* p = out + 20;
    for (const std::string& option : node.optionIds) {
        StoreBigEndian16(p, NodeReference(author, option, bExtended));
        p += 2;
    }
    // Only the long form carries areas, so the bytes written match the size DescriptorSize laid
    // out.
    if (!bExtended && !bSvcd)
        return;
    for (const auto* area : {&node.previousArea, &node.nextArea, &node.returnArea, &node.defaultArea}) {
        StoreArea(p, *area);
        p += 4;
    }
    // Every option gets a 4-byte slot even past the end of optionAreas; such slots, and absent
    // areas, keep whatever the buffer held.
    for (size_t i = 0; i < node.optionIds.size(); ++i, p += 4)
        if (i < node.optionAreas.size())
            StoreArea(p, node.optionAreas[i]);
}

void WriteEndList(const VcdAuthor* author, const PbcNode& node, uint8_t* out)
{
    out[0] = 0x1F;
    // Outside SVCD rules an end list is just its type byte.
    if (!IsSvcdRules(author))
        return;
    out[1] = node.nextDisc;
    if (!node.endItemId.empty())
        StoreBigEndian16(out + 2, VcdAuthor_GetPlayItemNumber(author, node.endItemId));
}

struct TimedSector {
    double time;
    uint32_t sector;
};

// For each half second from `first` on, the nearest point: the walk moves on from the previous choice
// only while the next point is strictly closer.
uint8_t* StoreNearestAddresses(uint8_t* out, const std::vector<TimedSector>& points, size_t count,
                               uint32_t fallbackSector)
{
    // chosen only moves forward, so the points must be sorted by time. With points at 0, 0.4 and
    // 1.2 s, k = 0 keeps 0 and k = 1 (0.5 s) moves to 0.4. k = 2 (1.0 s) moves to 1.2; on a tie
    // the earlier point is kept.
    size_t chosen = 0;
    for (size_t k = 0; k < count; ++k, out += 3) {
        if (points.empty()) {
            StoreDiscAddress(out, fallbackSector);
            continue;
        }
        const double time = k * 0.5;
        while (chosen + 1 < points.size() &&
               std::fabs(points[chosen + 1].time - time) < std::fabs(points[chosen].time - time))
            ++chosen;
        StoreDiscAddress(out, points[chosen].sector);
    }
    // Returns the position after the last 3-byte address so calls can be chained.
    return out;
}

uint32_t FirstDataSector(const VcdAuthor* author, const VcdSequenceItem& sequence)
{
    // The sequence start shifted past the ISO track and the front margin; WriteEntriesFile stores
    // the same sum without the margin.
    return author->isoTrackSize + sequence.relativeStart + author->frontMargin;
}

std::vector<TimedSector> SequencePoints(const VcdAuthor* author, const VcdSequenceItem& sequence, double startTime)
{
    std::vector<TimedSector> points;
    for (const MpegScanPoint& point : sequence.source->info.video[0].scanPoints)
        points.push_back({startTime + point.time, FirstDataSector(author, sequence) + point.packet});
    return points;
}

size_t HalfSeconds(double seconds)
{
    // Half-second slots, rounded up: 10.2 s gives 21.
    return static_cast<size_t>(std::ceil(seconds * 2));
}

double TotalPlayingTime(const VcdAuthor* author)
{
    double total = 0;
    for (const VcdSequenceItem& sequence : author->sequences)
        total += sequence.source->info.playingTime;
    return total;
}

size_t ScanDataPoints(const VcdAuthor* author)
{
    size_t points = 0;
    for (const VcdSequenceItem& sequence : author->sequences)
        points += HalfSeconds(sequence.source->info.playingTime);
    return points;
}

} // namespace

uint8_t EncodePbcTime(int seconds)
{
    // 0xFF for negatives and seconds as they are up to 60. Beyond that come 10-second steps up to
    // kPbcMaxSeconds (125 s gives 66), and 0xFE above it.
    if (seconds < 0)
        return 0xFF;
    if (seconds <= 60)
        return static_cast<uint8_t>(seconds);
    if (seconds <= kPbcMaxSeconds)
        return static_cast<uint8_t>(60 + (seconds - 60) / 10);
    return 0xFE;
}

unsigned VcdVideoType(const MpegStreamInfo& info)
{
    // Frame heights 288 and 576 count as PAL.
    auto pal = [&](int stream) {
        return info.video[stream].verticalSize == 288 || info.video[stream].verticalSize == 576;
    };
    // The first video stream found in the order 0, 2, 1 decides, and PAL adds 4 to the NTSC value.
    if (info.video[0].bSeen)
        return pal(0) ? 7 : 3;
    if (info.video[2].bSeen)
        return pal(2) ? 6 : 2;
    if (info.video[1].bSeen)
        return pal(1) ? 5 : 1;
    return 0;
}

unsigned VcdAudioType(const MpegStreamInfo& info, bool bSvcdRules)
{
    if (!info.audio[0].bSeen)
        return 0;
    // Under SVCD rules audio stream 2 gives 3, else stream 1 gives 2, else 1; otherwise the value
    // follows the mode of stream 0.
    if (bSvcdRules)
        return info.audio[2].bSeen ? 3 : info.audio[1].bSeen ? 2 : 1;
    switch (info.audio[0].mode) {
    case MPEG_AUDIO_STEREO:
    case MPEG_AUDIO_JOINT_STEREO: return 2;
    case MPEG_AUDIO_DUAL: return 3;
    case MPEG_AUDIO_SINGLE: return 1;
    default: return 0;
    }
}

unsigned VcdSubtitleType(const MpegStreamInfo& info, bool bSvcdRules)
{
    // Always 0 outside SVCD rules.
    if (!bSvcdRules)
        return 0;
    const bool* s = info.subtitle;
    if (s[2] || s[3])
        return (s[0] && s[1]) ? 3 : (!s[1] && s[0]) ? 1 : 0;
    return (s[0] && s[1]) ? 2 : s[0] ? 1 : 0;
}

int VcdAuthor_LayoutPsd(VcdAuthor* author)
{
    // Sizes are cleared first, so a disc without playback control, or one rejected by the count
    // checks, reports no PSD.
    author->psdSize = author->psdSizeExtended = 0;
    if (!VcdAuthor_HasPbc(author))
        return 0;
    if (author->nodes.size() > kMaxLid) {
        author->error = "too many playback-control lists: " + std::to_string(author->nodes.size()) + ", at most " +
                        std::to_string(kMaxLid);
        return -1;
    }
    for (size_t i = 0; i < author->nodes.size(); ++i) {
        PbcNode& node = *author->nodes[i];
        // List ids are 1-based in node order; they index the LOT and fill each descriptor's lid
        // field.
        node.lid = static_cast<uint16_t>(i + 1);
        // Item and option counts are stored in single bytes.
        if (node.itemIds.size() > 255 || node.optionIds.size() > 255) {
            author->error = "playback-control list '" + node.id + "' has more than 255 items or options";
            return -1;
        }
    }
    author->psdSize = LayoutDescriptors(author, false);
    if (HasExtendedPsd(author))
        author->psdSizeExtended = LayoutDescriptors(author, true);
    // Offsets grow in node order, so the last node holds the largest reference in each layout.
    const uint32_t lastOffset = author->nodes.back()->psdOffset;
    const uint32_t lastExtended = author->nodes.back()->psdOffsetExtended;
    if (lastOffset / 8 > kMaxPsdReference || lastExtended / 8 > kMaxPsdReference) {
        author->error = "the playback-control lists take more room than the PSD can address";
        return -1;
    }
    return 0;
}

void WriteInfoFile(const VcdAuthor* author, uint8_t* out)
{
    const int type = author->type;
    const bool bSvcd = IsSvcdRules(author);
    // An 8-byte system id, then version byte 2 for VCD 2.0 and 1 otherwise; byte 9 is 1 for
    // profile 1 and HQ-VCD.
    std::memcpy(out, type == VCD_TYPE_SVCD ? "SUPERVCD" : type == VCD_TYPE_HQVCD ? "HQ-VCD  " : "VIDEO_CD", 8);
    out[8] = type == VCD_TYPE_VCD_20 ? 2 : 1;
    out[9] = (type == VCD_TYPE_VCD_11_PROFILE_1 || type == VCD_TYPE_HQVCD) ? 1 : 0;
    PadIsoText(out + 10, author->albumId, 16);
    StoreBigEndian16(out + 26, author->volumeCount);
    StoreBigEndian16(out + 28, author->volumeNumber);
    // Older types end after the volume numbers at byte 30.
    if (type < VCD_TYPE_VCD_20)
        return;
    for (size_t i = 0; i < author->sequences.size(); ++i) {
        const unsigned vertical = author->sequences[i].source->info.video[0].verticalSize;
        // One PAL bit per sequence, bit i % 8 of byte 30 + i / 8, so sequence 9 sets bit 1 of byte
        // 31.
        if (vertical == 288 || vertical == 576)
            out[30 + i / 8] |= 1 << (i % 8);
    }
    const bool bPbc = VcdAuthor_HasPbc(author);
    out[43] = static_cast<uint8_t>((author->restriction << 1) | (author->bInfoFlag5 ? 0x20 : 0) |
                                   (author->bInfoFlag6 ? 0x40 : 0) | (HasExtendedPsd(author) ? 0x80 : 0));
    if (bPbc) {
        StoreBigEndian32(out + 44, author->psdSize);
        // Byte 51 holds 8, the unit every PSD reference is divided by, and bytes 52-53 hold the
        // list count.
        out[51] = 8;
        StoreBigEndian16(out + 52, static_cast<unsigned>(author->nodes.size()));
    }
    if (!VcdAuthor_HasSegments(author))
        return;
    // With segments, bytes 48-50 hold the system area size as a disc address, and each segment
    // unit gets a content byte from byte 56 on.
    StoreDiscAddress(out + 48, author->systemAreaSize);
    size_t unit = 0;
    for (const VcdSegmentItem& segment : author->segments) {
        const uint8_t content = static_cast<uint8_t>(ContentByte(segment.source->info, bSvcd));
        // Units after a segment's first get bit 0x20, so a 3-unit segment stores content, then
        // content | 0x20 twice.
        for (uint32_t i = 0; i < segment.segmentUnits; ++i, ++unit)
            out[56 + unit] = content | (i > 0 ? 0x20 : 0);
    }
    StoreBigEndian16(out + 54, static_cast<unsigned>(unit));
}

void WriteEntriesFile(const VcdAuthor* author, uint8_t* out)
{
    const bool bEntrySvd = author->type == VCD_TYPE_SVCD && author->bSvcdEntrySvd;
    std::memcpy(out, bEntrySvd ? "ENTRYSVD" : "ENTRYVCD", 8);
    out[8] = author->type == VCD_TYPE_VCD_20 ? 2 : 1;
    const size_t entries = std::min(author->sequences.size(), kMaxEntries);
    StoreBigEndian16(out + 10, static_cast<unsigned>(entries));
    for (size_t i = 0; i < entries; ++i) {
        uint8_t* entry = out + 12 + 4 * i;
        // Tracks are numbered in BCD from 2, placing the first sequence after the ISO track.
        entry[0] = ToBcd(static_cast<unsigned>(i + 2));
        StoreDiscAddress(entry + 1, author->isoTrackSize + author->sequences[i].relativeStart);
    }
}

void WritePsdDescriptor(const VcdAuthor* author, const PbcNode& node, uint8_t* descriptor, bool bExtended)
{
    if (node.kind == PBC_PLAY_LIST)
        WritePlayList(author, node, descriptor, bExtended);
    else if (node.kind == PBC_SELECTION_LIST)
        WriteSelectionList(author, node, descriptor, bExtended);
    else
        WriteEndList(author, node, descriptor);
}

void WritePsdFile(const VcdAuthor* author, uint8_t* out, bool bExtended)
{
    for (const auto& node : author->nodes)
        WritePsdDescriptor(author, *node, out + (bExtended ? node->psdOffsetExtended : node->psdOffset), bExtended);
}

void WriteLotFile(const VcdAuthor* author, uint8_t* out, bool bExtended)
{
    // The first two bytes are zero and lid n takes bytes 2n and 2n + 1; unused and rejected lids
    // stay 0xFFFF.
    std::memset(out, 0xFF, kLotSize);
    out[0] = out[1] = 0;
    for (const auto& node : author->nodes)
        if (!node->bRejected)
            StoreBigEndian16(out + 2 * node->lid, (bExtended ? node->psdOffsetExtended : node->psdOffset) / 8);
}

void WriteTracksFile(const VcdAuthor* author, uint8_t* out)
{
    const size_t tracks = author->sequences.size();
    std::memcpy(out, "TRACKSVD", 8);
    out[8] = 1;
    out[10] = static_cast<uint8_t>(tracks);
    uint8_t* p = out + 11;
    // The cumulative form takes 5 bytes per track. It holds a running BCD time, then subtitle
    // stream k at bit 2k of the fourth byte, then audio-stream flags in the fifth.
    if (author->bSvcdCumulativeTracks) {
        double total = 0;
        for (const VcdSequenceItem& sequence : author->sequences) {
            const MpegStreamInfo& info = sequence.source->info;
            total += info.playingTime;
            StoreBcdRunningTime(p, total);
            for (int k = 0; k < 4; ++k)
                if (info.subtitle[k])
                    p[3] |= 1 << (2 * k);
            p[4] = (info.audio[0].bSeen ? 0x02 : 0) | (info.audio[1].bSeen ? 0x20 : 0);
            p += 5;
        }
        return;
    }
    // The plain form stores every 3-byte playing time first, then one content byte per track,
    // always by SVCD rules.
    for (const VcdSequenceItem& sequence : author->sequences) {
        StoreBcdTime(p, sequence.source->info.playingTime);
        p += 3;
    }
    for (const VcdSequenceItem& sequence : author->sequences)
        *p++ = static_cast<uint8_t>(ContentByte(sequence.source->info, true));
}

size_t SearchFileSize(const VcdAuthor* author)
{
    // A 13-byte header plus 3 bytes per half second of the whole disc, the same count
    // WriteSearchFile stores.
    return 13 + 3 * HalfSeconds(TotalPlayingTime(author));
}

void WriteSearchFile(const VcdAuthor* author, uint8_t* out)
{
    const size_t count = HalfSeconds(TotalPlayingTime(author));
    std::memcpy(out, "SEARCHSV", 8);
    out[8] = 1;
    StoreBigEndian16(out + 10, static_cast<unsigned>(count));
    out[12] = 1;
    std::vector<TimedSector> points;
    double start = 0;
    // Points from all sequences join one disc-wide time line, each sequence starting where the
    // earlier ones' playing time ends.
    for (const VcdSequenceItem& sequence : author->sequences) {
        const std::vector<TimedSector> own = SequencePoints(author, sequence, start);
        points.insert(points.end(), own.begin(), own.end());
        start += sequence.source->info.playingTime;
    }
    // With no scan points, every slot gets the first sequence's first data sector, or 0 when there
    // are no sequences.
    const uint32_t fallback = author->sequences.empty() ? 0 : FirstDataSector(author, author->sequences[0]);
    StoreNearestAddresses(out + 13, points, count, fallback);
}

size_t ScanDataFileSize(const VcdAuthor* author)
{
    // 18 header bytes, plus 3 per track for its running time and 3 for its index entry. Then 3 per
    // half-second point, counted per track.
    return 18 + 6 * author->sequences.size() + 3 * ScanDataPoints(author);
}

void WriteScanDataFile(const VcdAuthor* author, uint8_t* out)
{
    const size_t tracks = author->sequences.size();
    std::memcpy(out, "SCAN_VCD", 8);
    out[8] = 1;
    StoreBigEndian16(out + 10, static_cast<unsigned>(HalfSeconds(TotalPlayingTime(author))));
    StoreBigEndian16(out + 12, static_cast<unsigned>(tracks));
    double total = 0;
    for (size_t i = 0; i < tracks; ++i) {
        total += author->sequences[i].source->info.playingTime;
        StoreBcdRunningTime(out + 16 + 3 * i, total);
    }
    // Bytes 16 + 3t and 17 + 3t hold the index size, 3 bytes per track.
    StoreBigEndian16(out + 16 + 3 * tracks, static_cast<unsigned>(3 * tracks));
    uint8_t* base = out + 18 + 3 * tracks;
    uint8_t* points = out + 18 + 6 * tracks;
    for (size_t i = 0; i < tracks; ++i) {
        const VcdSequenceItem& sequence = author->sequences[i];
        base[3 * i] = static_cast<uint8_t>(i + 2);
        // Each index entry holds the raw track number and its points' offset from the index start.
        // With 2 tracks the first offset is 6, and a 10 s first track adds 20 points, so the
        // second offset is 66.
        StoreBigEndian16(base + 3 * i + 1, static_cast<unsigned>(points - base));
        points =
            StoreNearestAddresses(points, SequencePoints(author, sequence, 0),
                                  HalfSeconds(sequence.source->info.playingTime), FirstDataSector(author, sequence));
    }
}
