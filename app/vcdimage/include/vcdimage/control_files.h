// The fixed-format files a Video CD player navigates by: INFO, ENTRIES, the playback-control files PSD
// and LOT (with their extended forms on VCD 2.0), and on SVCD TRACKS.SVD, SEARCH.DAT and SCANDATA.DAT.
// Numbers in them are big-endian; disc addresses are BCD minutes, seconds and frames of sector + 150.
#pragma once

#include "vcdimage/mpeg_source.h"

#include <cstddef>
#include <cstdint>

struct VcdAuthor;
struct PbcNode;

constexpr size_t kLotSize = 65536;

// The longest finite time a playback-control byte holds (0xFE); 0xFF means for ever.
constexpr int kPbcMaxSeconds = 2000;

// One byte from whole seconds: 0..60 as they are, then steps of 10 seconds, 0xFE (kPbcMaxSeconds)
// above kPbcMaxSeconds, 0xFF for a negative time.
uint8_t EncodePbcTime(int seconds);

// Content codes of INFO's segment bytes and TRACKS.SVD.
unsigned VcdVideoType(const MpegStreamInfo& info);
unsigned VcdAudioType(const MpegStreamInfo& info, bool bSvcdRules);
unsigned VcdSubtitleType(const MpegStreamInfo& info, bool bSvcdRules);

// Gives every PBC node its list number and its offsets in the PSD (and the extended PSD); sets the PSD
// sizes. -1 when the lists exceed what the PSD and LOT can address (`error` says which).
int VcdAuthor_LayoutPsd(VcdAuthor* author);

// Each writes its file into `out`, which holds the file's size in zero bytes.
void WriteInfoFile(const VcdAuthor* author, uint8_t* out);    // 2048 bytes
void WriteEntriesFile(const VcdAuthor* author, uint8_t* out); // 2048 bytes
void WritePsdFile(const VcdAuthor* author, uint8_t* out, bool bExtended);
// One list's descriptor, written where the node's offset (in the PSD or the extended PSD) points.
void WritePsdDescriptor(const VcdAuthor* author, const PbcNode& node, uint8_t* descriptor, bool bExtended);
void WriteLotFile(const VcdAuthor* author, uint8_t* out, bool bExtended); // kLotSize bytes
void WriteTracksFile(const VcdAuthor* author, uint8_t* out);              // 2048 bytes
size_t SearchFileSize(const VcdAuthor* author);
void WriteSearchFile(const VcdAuthor* author, uint8_t* out);
size_t ScanDataFileSize(const VcdAuthor* author);
void WriteScanDataFile(const VcdAuthor* author, uint8_t* out);
