// Writing a laid-out disc: the cue list, the ISO track with its modules, segments and files, each
// sequence track with its pregap, margins and MPEG packets, and the lead-out pregap, one sector after
// the other into the sink.
#include "vcdimage/vcd_author.h"

#include "vcdimage/cd_sector.h"
#include "vcdimage/control_files.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Progress is reported at most once per 75 sectors written unless a report is forced. At the CD
// rate of 75 sectors per second, that is about once per second of disc.
constexpr uint32_t kProgressInterval = 75;
// The MPEG sequence end code; HasSequenceEnd looks for these four bytes anywhere in a packet.
constexpr uint8_t kSequenceEndCode[4] = {0, 0, 1, 0xB7};

// The sink's own reason for a failure (a file it could not write), else what the writer saw.
std::string SinkError(const VcdImageSink& sink, const std::string& strSeen)
{
    // An empty reason from the sink means it has nothing of its own to say, so the writer's
    // description is used instead.
    const std::string strReason = sink.GetError();
    return strReason.empty() ? strSeen : strReason;
}

// What a writing step ends with: go on, or stop (asked for by the callback, or a failure).
enum class Step { Continue, Stop };

// The four Mode 2 subheader bytes in the order EncodeMode2Sector takes them: file number, channel,
// submode flags and coding.
struct Subheader {
    uint8_t file = 0;
    uint8_t channel = 0;
    uint8_t submode = 0;
    uint8_t coding = 0;
};

Step Result(int answer)
{
    // Any nonzero answer from the progress callback ends the write.
    return answer != 0 ? Step::Stop : Step::Continue;
}

// Returns 0 without calling anything when fewer than 75 sectors have passed since the last report:
// with 140 sectors written and the last report at 75, 140 - 75 = 65 is below 75, so no report is
// made. The mark moves even when there is no callback. The total given is the ISO track plus all
// sequence sectors, and the track count is the number of sequences plus the ISO track.
int VcdAuthor_ReportProgress(VcdAuthor* author, bool bForce)
{
    if (!bForce && author->sectorsWritten - author->lastProgressAt < kProgressInterval)
        return 0;
    author->lastProgressAt = author->sectorsWritten;
    if (!author->progressCallback)
        return 0;
    const VcdProgressInfo info{author->sectorsWritten, author->isoTrackSize + author->sequenceSectors,
                               author->currentTrack, static_cast<int>(author->sequences.size() + 1)};
    return author->progressCallback(info, author->progressUserValue);
}

// Hands one encoded sector at the next address to the sink.
Step Emit(VcdAuthor* author, const std::array<uint8_t, kCdSectorSize>& sector)
{
    // The sector's address is the count of sectors written so far, so sectors must reach the sink
    // strictly in order. The count grows only after a successful write, and progress is checked
    // after each one.
    if (author->sink->WriteSector(sector.data(), author->sectorsWritten) != 0) {
        author->error =
            SinkError(*author->sink, "sector " + std::to_string(author->sectorsWritten) + " could not be written");
        return Step::Stop;
    }
    ++author->sectorsWritten;
    return Result(VcdAuthor_ReportProgress(author, false));
}

Step VcdAuthor_WriteSector(VcdAuthor* author, const uint8_t* data, const Subheader& subheader)
{
    std::array<uint8_t, kCdSectorSize> sector;
    // The current address goes into the sector header, so encoding has to happen just before the
    // sector is emitted.
    EncodeMode2Sector(sector, data, author->sectorsWritten, subheader.file, subheader.channel, subheader.submode,
                      subheader.coding);
    return Emit(author, sector);
}

Step VcdAuthor_WriteRawSector(VcdAuthor* author, const uint8_t* data)
{
    std::array<uint8_t, kCdSectorSize> sector;
    // Used for custom files marked raw: the caller's bytes are kept as stored after the header,
    // subheader included, instead of being built from a Subheader.
    EncodeMode2RawSector(sector, data, author->sectorsWritten);
    return Emit(author, sector);
}

// Writes `count` zero-data sectors that all share `subheader` except the last, which gets
// `lastSubmode`; a count of zero writes nothing. The rear margin uses this to end its run with
// 0xE0 while its other sectors carry 0x60.
Step WriteEmptySectors(VcdAuthor* author, uint32_t count, Subheader subheader, uint8_t lastSubmode)
{
    static const uint8_t zeros[kCdForm2DataSize] = {};
    for (uint32_t i = 0; i < count; ++i) {
        Subheader current = subheader;
        if (i + 1 == count)
            current.submode = lastSubmode;
        if (VcdAuthor_WriteSector(author, zeros, current) == Step::Stop)
            return Step::Stop;
    }
    return Step::Continue;
}

// Fills every module buffer before any sector is written, since WriteModuleArea copies slices
// straight out of them. The lambda finds a buffer by module name.
void FillModules(VcdAuthor* author)
{
    auto data = [author](const char* name) -> uint8_t* {
        for (VcdModule& module : author->modules)
            if (module.name == name)
                return module.data.data();
        return nullptr;
    };
    const VcdModule* dir = VcdAuthor_FindModule(author, "dir");
    // Directories are written at the dir module's start sector first. That way the dir buffer
    // already holds the root record when its address is passed to the volume descriptor.
    IsoTree_WriteDirectories(author->tree, data("dir"), dir->start);
    IsoTree_WritePathTables(author->tree, data("ptl"), data("ptm"));
    WritePrimaryVolumeDescriptor(data("pvd"),
                                 {.volumeLabel = author->volumeLabel,
                                  .publisher = author->publisher,
                                  .application = author->applicationId,
                                  .volumeSectors = author->isoTrackSize,
                                  .pathTableSize = static_cast<uint32_t>(IsoTree_PathTableSize(author->tree)),
                                  .pathTableL = VcdAuthor_FindModule(author, "ptl")->start,
                                  .pathTableM = VcdAuthor_FindModule(author, "ptm")->start,
                                  .rootRecord = dir->data.data()});
    WriteVolumeTerminator(data("evd"));
    WriteInfoFile(author, data("info"));
    WriteEntriesFile(author, data("entries"));
    if (VcdAuthor_HasPbc(author)) {
        // VCD 2.0 carries an extended LOT and PSD (the `true` flag) alongside the ordinary pair.
        if (author->type == VCD_TYPE_VCD_20) {
            WriteLotFile(author, data("lot_x"), true);
            WritePsdFile(author, data("psd_x"), true);
        }
        WriteLotFile(author, data("lot"), false);
        WritePsdFile(author, data("psd"), false);
    }
    // The TRACKS, SEARCH and SCANDATA files are written only on SVCD.
    if (VcdAuthor_IsSvcd(author)) {
        WriteTracksFile(author, data("tracks"));
        WriteSearchFile(author, data("search"));
        WriteScanDataFile(author, data("scandata"));
    }
}

// Sectors up to `end` from the current address: a module's slice where one lies, zeros elsewhere.
Step WriteModuleArea(VcdAuthor* author, uint32_t end, uint8_t fileNumber)
{
    static const uint8_t zeros[kIsoBlockSize] = {};
    while (author->sectorsWritten < end) {
        const uint32_t sector = author->sectorsWritten;
        // Every sector starts as a plain data sector with the given file number; only the last
        // sector of a module gets that module's flags added.
        Subheader subheader{fileNumber, 0, kSubmodeData, 0};
        const uint8_t* data = zeros;
        for (const VcdModule& module : author->modules) {
            // A sector that falls in no module keeps the zero block. Nothing is written at all
            // when the current address is already at or past `end`.
            if (sector < module.start || sector >= module.start + module.sectors)
                continue;
            data = module.data.data() + size_t(sector - module.start) * kIsoBlockSize;
            if (sector + 1 == module.start + module.sectors)
                subheader.submode |= module.flags;
        }
        if (VcdAuthor_WriteSector(author, data, subheader) == Step::Stop)
            return Step::Stop;
    }
    return Step::Continue;
}

// Pads from the current address up to the file's extent with module sectors, then writes the file
// itself. Raw files are read in raw-sized pieces and written with WriteRawSector. Other files are
// read in 2048-byte blocks and written as data sectors with file number 1, the last one with
// submode 0x88.
Step WriteCustomFile(VcdAuthor* author, VcdCustomFile& file)
{
    if (WriteModuleArea(author, file.extent, 0) == Step::Stop)
        return Step::Stop;
    std::array<uint8_t, kCdRawDataSize> buffer;
    const size_t piece = file.bRaw ? kCdRawDataSize : kIsoBlockSize;
    for (uint32_t i = 0; i < file.sectors; ++i) {
        // Zeroing each time pads a short final piece. For a 5000-byte non-raw file of 3 sectors,
        // the reads expect 2048, 2048 and 904 bytes, and the rest of the third block stays zero.
        buffer.fill(0);
        const size_t expected = std::min<uint64_t>(piece, file.size - uint64_t(i) * piece);
        // A read returning anything other than the expected count closes the source and stops the
        // write.
        if (file.source->Read(buffer.data(), piece) != expected) {
            file.source->Close();
            author->error = "file '" + file.isoPath + "' could not be read whole";
            return Step::Stop;
        }
        const Step step = file.bRaw
                              ? VcdAuthor_WriteRawSector(author, buffer.data())
                              : VcdAuthor_WriteSector(author, buffer.data(),
                                                      {1, 0, uint8_t(i + 1 == file.sectors ? 0x88 : kSubmodeData), 0});
        if (step == Step::Stop)
            return Step::Stop;
    }
    file.source->Close();
    return Step::Continue;
}

bool HasSequenceEnd(const uint8_t* packet)
{
    // Every byte offset of the Form 2 payload is tried, including unaligned ones.
    for (size_t i = 0; i + 4 <= kCdForm2DataSize; ++i)
        if (std::memcmp(packet + i, kSequenceEndCode, 4) == 0)
            return true;
    return false;
}

// Writes segmentUnits × 150 sectors: the first `packets` carry MPEG packets and the rest carry
// zero data. For example, 2 units with 200 packets give 300 sectors, of which the last 100 are
// zero. The source's data source is deleted only after the whole segment is written.
Step VcdAuthor_WriteSegment(VcdAuthor* author, VcdSegmentItem& segment)
{
    MpegSource& source = *segment.source;
    const bool bSvcd = VcdAuthor_IsSvcd(author);
    const uint32_t packets = source.info.packets;
    const uint32_t sectors = segment.segmentUnits * 150;
    uint8_t packet[kMpegPacketSize];
    for (uint32_t i = 0; i < sectors; ++i) {
        Subheader subheader{1, 0, kSubmodeForm2 | kSubmodeRealTime, 0};
        if (i < packets) {
            MpegPacketInfo info;
            if (MpegSource_ReadPacket(source, i, packet, &info, author->bUpdateScanOffsets) != 0) {
                author->error = "segment '" + segment.id + "' changed while the image was written";
                return Step::Stop;
            }
            const MpegPacketKind kind = MpegPacket_Kind(info);
            if (kind == MPEG_PACKET_VIDEO) {
                subheader.submode |= kSubmodeVideo;
                // Video from info.video[1] gets coding 0x1F and channel 2, video from
                // info.video[2] gets 0x3F and channel 3, and any other video gets 0x0F and channel
                // 1. Only those two streams are checked for a sequence end.
                subheader.coding = info.video[1] ? 0x1F : info.video[2] ? 0x3F : 0x0F;
                subheader.channel = info.video[1] ? 2 : info.video[2] ? 3 : 1;
                if ((info.video[1] || info.video[2]) && HasSequenceEnd(packet))
                    subheader.submode |= kSubmodeEndOfRecord;
            } else if (kind == MPEG_PACKET_AUDIO) {
                // Audio packets replace the whole subheader, dropping any video bits set above.
                subheader = {1, 1, kSubmodeForm2 | kSubmodeRealTime | kSubmodeAudio, 0x7F};
            }
            // On SVCD every packet, audio included, is tagged as video on channel 1 with coding
            // 0x80; only the end-of-record bit from above survives.
            if (bSvcd) {
                subheader.channel = 1;
                subheader.submode =
                    (subheader.submode & kSubmodeEndOfRecord) | kSubmodeForm2 | kSubmodeRealTime | kSubmodeVideo;
                subheader.coding = 0x80;
            }
            // Only the last real packet gets end of file; the filler sectors after it never do.
            if (i + 1 == packets)
                subheader.submode |= kSubmodeEndOfFile;
        } else if (bSvcd) {
            subheader = {0, 0, kSubmodeForm2, 0};
        }
        const uint8_t* data = i < packets ? packet : nullptr;
        static const uint8_t zeros[kCdForm2DataSize] = {};
        if (VcdAuthor_WriteSector(author, data ? data : zeros, subheader) == Step::Stop)
            return Step::Stop;
    }
    source.dataSource->Delete();
    return Step::Continue;
}

Step VcdAuthor_WriteIsoTrack(VcdAuthor* author)
{
    // The ISO track is written in layout order: modules up to the end of the system area, the
    // segments back to back, modules up to the custom file area (file number 1 on VCD, 0 on SVCD),
    // the custom files, then modules to the end of the track. Each step starts where the previous
    // one stopped, so the laid-out positions must match these sizes; in the InfoAndEntries test
    // the segments start at sector 225.
    FillModules(author);
    if (WriteModuleArea(author, author->systemAreaSize, 0) == Step::Stop)
        return Step::Stop;
    for (VcdSegmentItem& segment : author->segments)
        if (VcdAuthor_WriteSegment(author, segment) == Step::Stop)
            return Step::Stop;
    if (WriteModuleArea(author, author->customFileAreaStart, VcdAuthor_IsSvcd(author) ? 0 : 1) == Step::Stop)
        return Step::Stop;
    for (VcdCustomFile& file : author->files)
        if (WriteCustomFile(author, file) == Step::Stop)
            return Step::Stop;
    return WriteModuleArea(author, author->isoTrackSize, 0);
}

// The subheader of one packet of sequence track `index`; false for a packet of unknown kind.
bool TrackPacketSubheader(const VcdAuthor* author, size_t index, const MpegPacketInfo& info, Subheader& subheader)
{
    // The file number is the track's index plus 1, so the first sequence gets file 1.
    const uint8_t file = static_cast<uint8_t>(index + 1);
    switch (MpegPacket_Kind(info)) {
    case MPEG_PACKET_VIDEO: subheader = {file, 1, 0x62, 0x0F}; break;
    // Audio goes on channel 2 when info.audio[1] or info.audio[2] is set, and on channel 1
    // otherwise.
    case MPEG_PACKET_AUDIO: subheader = {file, uint8_t(info.audio[1] || info.audio[2] ? 2 : 1), 0x64, 0x7F}; break;
    case MPEG_PACKET_SUBTITLE: subheader = {file, 2, 0x62, 0x0F}; break;
    case MPEG_PACKET_ZERO:
    case MPEG_PACKET_PADDING: subheader = {file, 0, 0x60, 0}; break;
    default: return false;
    }
    // SVCD without bSvcdMpegav puts every packet in file 1 with coding 0x80, whatever track it
    // belongs to.
    if (VcdAuthor_IsSvcd(author) && !author->bSvcdMpegav) {
        subheader.file = 1;
        subheader.coding = 0x80;
    }
    return true;
}

// A sequence track consists of its pregap (file 0), the front margin, one sector per MPEG packet,
// and the rear margin, whose last sector gets 0xE0. Once packets are being read, the source is
// closed whether the loop finishes or stops.
Step VcdAuthor_WriteTrack(VcdAuthor* author, size_t index)
{
    VcdSequenceItem& sequence = author->sequences[index];
    MpegSource& source = *sequence.source;
    const uint8_t file = static_cast<uint8_t>(index + 1);
    if (WriteEmptySectors(author, author->trackPregap, {0, 0, kSubmodeForm2, 0}, kSubmodeForm2) == Step::Stop ||
        WriteEmptySectors(author, author->frontMargin, {file, 0, 0x60, 0}, 0x60) == Step::Stop)
        return Step::Stop;
    uint8_t packet[kMpegPacketSize];
    const uint32_t packets = source.info.packets;
    for (uint32_t n = 0; n < packets; ++n) {
        MpegPacketInfo info;
        Subheader subheader;
        if (MpegSource_ReadPacket(source, n, packet, &info, author->bUpdateScanOffsets) != 0 ||
            !TrackPacketSubheader(author, index, info, subheader)) {
            MpegSource_Close(source);
            // Tracks are numbered from 2 because track 1 is the ISO track.
            author->error = "track " + std::to_string(index + 2) + ": packet " + std::to_string(n) +
                            " is not a packet of a VCD MPEG stream";
            return Step::Stop;
        }
        // The last packet always ends a record. It also ends the file only when there is no rear
        // margin, since otherwise the margin's last sector carries that flag.
        if (n + 1 == packets)
            subheader.submode |=
                sequence.rearMargin > 0 ? kSubmodeEndOfRecord : kSubmodeEndOfRecord | kSubmodeEndOfFile;
        if (VcdAuthor_WriteSector(author, packet, subheader) == Step::Stop) {
            MpegSource_Close(source);
            return Step::Stop;
        }
    }
    MpegSource_Close(source);
    return WriteEmptySectors(author, sequence.rearMargin, {file, 0, 0x60, 0}, 0xE0);
}

// Track 1 starts at 0. Each sequence adds a pregap entry trackPregap sectors before its start and
// a track entry at its start: with isoTrackSize 525, relativeStart 150 and trackPregap 150, the
// pregap is at 525 and the track at 675. The lead-out follows all sequence sectors plus the
// lead-out pregap.
std::vector<VcdCueEntry> BuildCueList(const VcdAuthor* author)
{
    std::vector<VcdCueEntry> cue{{0, VCD_CUE_TRACK}};
    for (const VcdSequenceItem& sequence : author->sequences) {
        const uint32_t start = author->isoTrackSize + sequence.relativeStart;
        cue.push_back({start - author->trackPregap, VCD_CUE_PREGAP});
        cue.push_back({start, VCD_CUE_TRACK});
    }
    cue.push_back({author->isoTrackSize + author->sequenceSectors + author->leadoutPregap, VCD_CUE_LEADOUT});
    return cue;
}

Step WriteAll(VcdAuthor* author)
{
    // A forced report before each track lets the callback stop at a track boundary even when fewer
    // than 75 sectors have passed.
    if (VcdAuthor_ReportProgress(author, true) != 0 || VcdAuthor_WriteIsoTrack(author) == Step::Stop)
        return Step::Stop;
    for (size_t i = 0; i < author->sequences.size(); ++i) {
        // currentTrack is raised before the report so the callback sees the track about to be
        // written.
        ++author->currentTrack;
        if (VcdAuthor_ReportProgress(author, true) != 0 || VcdAuthor_WriteTrack(author, i) == Step::Stop)
            return Step::Stop;
    }
    if (WriteEmptySectors(author, author->leadoutPregap, {0, 0, kSubmodeForm2, 0}, kSubmodeForm2) == Step::Stop)
        return Step::Stop;
    return Result(VcdAuthor_ReportProgress(author, true));
}

} // namespace

// Returns -1 without a sink, 1 on any failure and 0 on success. The disc must already be laid out
// (bInOutput), and the sink receives the cue list before any sector. When the callback stops the
// write, 1 is returned without error text from this function and the sink is not closed.
int VcdAuthor_WriteImage(VcdAuthor* author, VcdImageSink* sink, VcdProgressCallback callback, void* userValue,
                         VcdWriteOwner* owner)
{
    if (!sink)
        return -1;
    if (!author->bInOutput) {
        author->error = "the disc has not been laid out";
        return 1;
    }
    if (sink->SetCueList(BuildCueList(author), owner) != 0) {
        author->error = SinkError(*sink, "the image sink refused the cue list");
        return 1;
    }
    author->progressCallback = callback;
    author->progressUserValue = userValue;
    author->sink = sink;
    author->lastProgressAt = 0;
    const Step step = WriteAll(author);
    // The sink pointer is cleared whatever the outcome, so the author keeps no sink past this
    // call.
    author->sink = nullptr;
    if (step == Step::Stop)
        return 1;
    if (sink->Close() != 0) {
        author->error = SinkError(*sink, "the image could not be completed");
        return 1;
    }
    // The owner's window is notified only when the sink wrote image files and an owner was given.
    if (sink->WritesImageFiles() && owner)
        PostMessage(owner->hNotifyWnd, WM_VCD_IMAGE_DONE, 0, 0);
    return 0;
}
