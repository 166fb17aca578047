// The MPEG program stream scanner: a stream is cut into packets of at most 2324 bytes (the user data
// of one mode 2 form 2 sector), each packet is classified, and the facts the control files need are
// collected: streams present, playing time and the scan points (packets that start an I-picture).
#pragma once

#include "vcdimage/data_source.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

constexpr size_t kMpegPacketSize = 2324;

struct MpegScanPoint {
    uint32_t packet;
    double time; // seconds from the stream start once scanned
};

struct MpegVideoStreamInfo {
    bool bSeen = false; // a sequence header was parsed
    unsigned verticalSize = 0;
    std::vector<MpegScanPoint> scanPoints;
};

enum MpegAudioMode { MPEG_AUDIO_STEREO = 1, MPEG_AUDIO_JOINT_STEREO = 2, MPEG_AUDIO_DUAL = 3, MPEG_AUDIO_SINGLE = 4 };

struct MpegAudioStreamInfo {
    bool bSeen = false;
    int mode = 0;
};

struct MpegStreamInfo {
    uint32_t packets = 0;
    bool subtitle[4] = {};
    MpegVideoStreamInfo video[3];
    MpegAudioStreamInfo audio[3];
    int mpegVersion = 0;
    double lowestTime = 0;
    double highestTime = 0;
    bool bTimed = false; // lowestTime/highestTime hold a presentation time
    double playingTime = 0;
};

enum MpegAccessPointKind {
    MPEG_ACCESS_NONE = 0,
    MPEG_ACCESS_I_PICTURE = 1,
    MPEG_ACCESS_SEQUENCE = 3,
    MPEG_ACCESS_SEQUENCE_FIRST = 4
};

enum MpegPacketKind {
    MPEG_PACKET_UNKNOWN = 0,
    MPEG_PACKET_VIDEO = 1,
    MPEG_PACKET_AUDIO = 2,
    MPEG_PACKET_SUBTITLE = 3,
    MPEG_PACKET_ZERO = 4,
    MPEG_PACKET_PADDING = 5
};

struct MpegPacketInfo {
    bool video[3] = {};
    bool audio[3] = {};
    bool subtitle[4] = {};
    bool bPadding = false;
    bool bSystemHeader = false;
    bool bEndCode = false;
    bool bZero = false;
    bool bTimed = false;
    double time = 0;
    int accessPoint = MPEG_ACCESS_NONE;
    int accessVideoStream = 0;
    double accessTime = 0;
    int scanInfoOffset = -1; // of the 14-byte scan information item in the packet, -1 when none
    uint32_t packetNumber = 0;
};

MpegPacketKind MpegPacket_Kind(const MpegPacketInfo& info);

// What the parser carries from one packet to the next.
struct MpegParseState {
    MpegStreamInfo info;
    MpegPacketInfo packet;
    uint32_t packetCounter = 0;
    double lastAccessTime[3] = {-1, -1, -1};
};

// Parses one packet at the start of `buffer`: returns its length, or 0 when the data is not a packet.
// `fullParse` also reads audio frame headers and video start codes.
size_t ParseMpegPacket(const uint8_t* buffer, size_t length, bool fullParse, MpegParseState& state);

struct MpegScanProgress {
    uint32_t packets;
    uint64_t position;
    uint64_t size;
};
using MpegScanCallback = void (*)(const MpegScanProgress& progress, void* userValue);

struct MpegSource {
    std::unique_ptr<VcdDataSource> dataSource;
    bool bScanned = false;
    MpegStreamInfo info;
    // The read cursor: the next packet to parse and where it begins.
    uint32_t cursorPacket = 0;
    uint64_t cursorPosition = 0;
    MpegParseState readState;
};

std::unique_ptr<MpegSource> MpegSource_Create(std::unique_ptr<VcdDataSource> dataSource);
// Scans once; `strict` keeps only access points that begin with a sequence header and a group of
// pictures. The scan-information flag is accepted for the callers' sake: the scan always parses fully.
void MpegSource_Scan(MpegSource& source, bool strict, bool scanInfoFlag, MpegScanCallback callback, void* userValue);
// Copies packet n, zero-padded, into the 2324-byte buffer and describes it; -1 when n is out of range.
// With `rewriteScanInfo` an SVCD scan information item in the packet is pointed at the neighbouring
// scan points.
int MpegSource_ReadPacket(MpegSource& source, uint32_t n, uint8_t* buffer, MpegPacketInfo* packetInfo,
                          bool rewriteScanInfo);
void MpegSource_Close(MpegSource& source);
