// The authoring object of a Video CD or Super Video CD: disc parameters, the MPEG sequences that become
// CD tracks, still-picture segments, playback-control (PBC) lists and the files of the ISO 9660 track.
// It lays them out on CD sectors and writes the image, sector by sector, into an image sink.
//
// Order of use: VcdAuthor_Create, parameters, PBC nodes (before the items they show), files, segment and
// sequence items, VcdAuthor_BeginOutput (the image size, for the capacity check), VcdAuthor_WriteImage,
// VcdAuthor_EndOutput, VcdAuthor_Destroy.
#pragma once

#include "vcdimage/image_sink.h"
#include "vcdimage/iso9660.h"
#include "vcdimage/mpeg_source.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum VcdDiscType {
    VCD_TYPE_VCD_11 = 1,
    VCD_TYPE_VCD_11_PROFILE_1 = 2,
    VCD_TYPE_VCD_20 = 3,
    VCD_TYPE_SVCD = 4,
    VCD_TYPE_HQVCD = 5,
};

// Parameter numbers of VcdAuthor_SetStringParam, _SetUIntParam and _SetBoolParam.
enum VcdParam {
    VCD_PARAM_VOLUME_LABEL = 1,
    VCD_PARAM_PUBLISHER = 2,
    VCD_PARAM_ALBUM_ID = 3,
    VCD_PARAM_VOLUME_COUNT = 4,
    VCD_PARAM_VOLUME_NUMBER = 5,
    VCD_PARAM_RESTRICTION = 6,
    VCD_PARAM_INFO_FLAG_5 = 7,
    VCD_PARAM_INFO_FLAG_6 = 8,
    VCD_PARAM_APPLICATION_ID = 9,
    VCD_PARAM_SVCD_MPEGAV = 11,
    VCD_PARAM_SVCD_ENTRYSVD = 12,
    VCD_PARAM_SVCD_CUMULATIVE_TRACKS = 13,
    VCD_PARAM_UPDATE_SCAN_OFFSETS = 14,
    VCD_PARAM_RELAXED_ACCESS_POINTS = 15,
    VCD_PARAM_LEADOUT_PREGAP_FLAG = 16,
    VCD_PARAM_LEADOUT_PREGAP = 17,
    VCD_PARAM_TRACK_PREGAP = 18,
    VCD_PARAM_FRONT_MARGIN = 19,
    VCD_PARAM_REAR_MARGIN = 20,
};

// What one disc can hold by the numbering of its formats.
constexpr size_t kVcdMaxSequences = 98;         // CD tracks 2..99
constexpr uint32_t kVcdMaxSegmentUnits = 1980;  // play item numbers 1000..2979
constexpr size_t kSvcdMaxSearchPoints = 0xFFFF; // SEARCH.DAT: a point every half second of all tracks
// A CD track shorter than 4 seconds is refused by recorders: every MPEG track is padded to this.
constexpr uint32_t kVcdMinTrackSectors = 300;

enum PbcNodeKind { PBC_PLAY_LIST = 1, PBC_SELECTION_LIST = 2, PBC_END_LIST = 3 };

using PbcArea = std::array<uint8_t, 4>;

// A playback-control list. Identifiers are text keys shared with the items; an empty one is absent.
struct PbcNode {
    int kind = 0;
    std::string id;
    bool bRejected = false; // no LOT entry; its list number is written with bit 15 set
    std::string previousId, nextId, returnId;
    // Play list.
    double playingTime = 0;
    int waitTime = 0;
    int autoPauseWaitTime = 0;
    std::vector<std::string> itemIds;
    // Selection list.
    int defaultKind = 0; // 0: defaultId names a node; 1 and 2: the fixed default offsets
    std::optional<PbcArea> previousArea, nextArea, returnArea, defaultArea;
    std::vector<std::optional<PbcArea>> optionAreas;
    uint8_t baseSelection = 0;
    std::string defaultId, timeoutId;
    int timeoutTime = 0;
    int loopCount = 0;
    bool bJumpTiming = false;
    std::string itemId;
    std::vector<std::string> optionIds;
    // End list.
    std::string endItemId;
    uint8_t nextDisc = 0;
    // Set by the PSD layout.
    uint16_t lid = 0;
    uint32_t psdOffset = 0;
    uint32_t psdOffsetExtended = 0;
};

std::unique_ptr<PbcNode> PbcNode_Create(int kind);

template <class T, class U>
void VcdList_Append(std::vector<T>& list, U&& element)
{
    list.emplace_back(std::forward<U>(element));
}

struct VcdSequenceItem {
    std::unique_ptr<MpegSource> source;
    std::string id;
    std::string defaultEntryId;
    uint32_t relativeStart = 0; // where the front margin begins, counted from the end of the ISO track
    // Set by the layout: the disc's rear margin, longer where the track would be shorter than a CD
    // track may be.
    uint32_t rearMargin = 0;
};

struct VcdSegmentItem {
    std::unique_ptr<MpegSource> source;
    std::string id;
    uint32_t segmentUnits = 0; // of 150 sectors
    uint32_t startSector = 0;
};

struct VcdCustomFile {
    std::string isoPath; // upper case, "/" between names
    std::unique_ptr<VcdDataSource> source;
    bool bRaw = false; // whole 2336-byte mode 2 sectors copied as they are
    uint64_t size = 0;
    uint32_t extent = 0;
    uint32_t sectors = 0;
};

// A part of the system area with its own buffer; its last sector's subheader adds `flags`.
struct VcdModule {
    std::string name;
    uint32_t start = 0;
    uint32_t sectors = 0;
    uint8_t flags = 0;
    std::vector<uint8_t> data;
};

struct VcdProgressInfo {
    uint32_t sectorsWritten;
    uint32_t totalSectors; // ISO track and sequence tracks, without the lead-out pregap
    int currentTrack;      // 1 for the ISO track
    int tracks;
};
// Returns non-zero to stop the writing.
using VcdProgressCallback = int (*)(const VcdProgressInfo& info, void* userValue);

struct VcdAuthor {
    int type = 0;
    uint32_t leadoutPregap = 150;
    uint32_t trackPregap = 150;
    uint32_t frontMargin = 0;
    uint32_t rearMargin = 0;
    VcdImageSink* sink = nullptr; // while writing
    uint32_t isoTrackSize = 0;
    std::string volumeLabel, publisher, applicationId, albumId;
    bool bSvcdMpegav = false, bSvcdEntrySvd = false, bSvcdCumulativeTracks = false;
    bool bUpdateScanOffsets = false;
    bool bRelaxedAccessPoints = false;
    uint16_t volumeCount = 1;
    uint16_t volumeNumber = 1;
    uint8_t restriction = 0;
    bool bInfoFlag5 = false, bInfoFlag6 = false;
    uint32_t systemAreaSize = 0;
    std::vector<VcdCustomFile> files;
    std::vector<VcdSequenceItem> sequences;
    std::vector<VcdSegmentItem> segments;
    std::vector<std::unique_ptr<PbcNode>> nodes;
    uint32_t sequenceSectors = 0; // running size of all sequence tracks
    uint32_t psdSize = 0;
    uint32_t psdSizeExtended = 0;
    uint32_t segmentAreaEnd = 0;
    uint32_t customFileAreaStart = 0;
    // Output state.
    VcdSectorBitmap bitmap;
    IsoTree tree;
    std::vector<VcdModule> modules;
    bool bInOutput = false;
    uint32_t sectorsWritten = 0;
    int currentTrack = 0;
    VcdProgressCallback progressCallback = nullptr;
    void* progressUserValue = nullptr;
    uint32_t lastProgressAt = 0;
    // Why the last refused call or layout failed, for the job's report.
    std::string error;
};

VcdAuthor* VcdAuthor_Create(int type);
void VcdAuthor_Destroy(VcdAuthor* author);
struct VcdAuthorDeleter {
    void operator()(VcdAuthor* author) const { VcdAuthor_Destroy(author); }
};
using VcdAuthorPtr = std::unique_ptr<VcdAuthor, VcdAuthorDeleter>;

// Each returns 0; an unknown number, or one the disc type does not allow, changes nothing.
int VcdAuthor_SetStringParam(VcdAuthor* author, int number, const std::string& text);
int VcdAuthor_SetUIntParam(VcdAuthor* author, int number, unsigned value);
int VcdAuthor_SetBoolParam(VcdAuthor* author, int number, int flag);

// 0, or -1 when refused (the source is then freed; `error` says why).
int VcdAuthor_AddSegmentItem(VcdAuthor* author, std::unique_ptr<MpegSource> source, const std::string& id);
// The new sequence's 0-based index, or -1 when refused.
int VcdAuthor_AddSequenceItem(VcdAuthor* author, std::unique_ptr<MpegSource> source, const std::string& id,
                              const std::string& defaultEntryId);
int VcdAuthor_AddPbcNode(VcdAuthor* author, std::unique_ptr<PbcNode> node);
// 0, or 1 for a refused file.
int VcdAuthor_AddFile(VcdAuthor* author, const std::string& isoPath, std::unique_ptr<VcdDataSource> source, bool bRaw);

enum VcdItemKind {
    VCD_ITEM_NONE = 0,
    VCD_ITEM_SEQUENCE = 2,
    VCD_ITEM_ENTRY = 3,
    VCD_ITEM_SEGMENT = 4,
    VCD_ITEM_NODE = 5
};
int VcdAuthor_LookupItem(const VcdAuthor* author, const std::string& id);
// The play item number of a sequence (2..), entry (100..) or segment (1000..); 0 for none.
unsigned VcdAuthor_GetPlayItemNumber(const VcdAuthor* author, const std::string& id);
const PbcNode* VcdAuthor_FindNode(const VcdAuthor* author, const std::string& id);
const VcdModule* VcdAuthor_FindModule(const VcdAuthor* author, const std::string& name);

bool VcdAuthor_HasSegments(const VcdAuthor* author); // the type allows them and there is one
bool VcdAuthor_HasPbc(const VcdAuthor* author);      // the type allows it and a node was added
bool VcdAuthor_IsSvcd(const VcdAuthor* author);      // types 4 and 5

// Lays everything out; returns the image size in sectors, or -1 when the layout exceeds a limit of
// the formats (`error` says which).
int64_t VcdAuthor_BeginOutput(VcdAuthor* author);
// 0 on success; 1 when stopped, or a track, the sink or the disc writing failed; -1 without a sink.
int VcdAuthor_WriteImage(VcdAuthor* author, VcdImageSink* sink, VcdProgressCallback callback, void* userValue,
                         VcdWriteOwner* owner);
void VcdAuthor_EndOutput(VcdAuthor* author);
