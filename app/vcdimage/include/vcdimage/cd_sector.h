// CD-ROM XA mode 2 sectors as ECMA-130 defines them: sync, header, subheader, user data and, by form,
// EDC and the P/Q Reed-Solomon parity; the address and BCD helpers of the control files and the sink;
// the scrambler a burner in raw mode expects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

constexpr size_t kCdSectorSize = 2352;
constexpr size_t kCdForm1DataSize = 2048;
constexpr size_t kCdForm2DataSize = 2324;
constexpr size_t kCdRawDataSize = 2336;    // subheader copy and everything after it, as stored in raw files
constexpr uint32_t kCdAddressOffset = 150; // the two-second lead-in before sector 0

// Subheader submode bits.
constexpr uint8_t kSubmodeEndOfRecord = 0x01;
constexpr uint8_t kSubmodeVideo = 0x02;
constexpr uint8_t kSubmodeAudio = 0x04;
constexpr uint8_t kSubmodeData = 0x08;
constexpr uint8_t kSubmodeForm2 = 0x20;
constexpr uint8_t kSubmodeRealTime = 0x40;
constexpr uint8_t kSubmodeEndOfFile = 0x80;

using CdSector = std::span<uint8_t, kCdSectorSize>;

// A complete mode 2 sector at `address` (sector number, without the 150 lead-in): 2324 bytes of data
// when the submode has the form 2 bit, else 2048.
void EncodeMode2Sector(CdSector sector, const uint8_t* data, uint32_t address, uint8_t file, uint8_t channel,
                       uint8_t submode, uint8_t coding);
// A sector from 2336 stored bytes (subheader onward) that are kept as they are: no EDC or ECC is computed.
void EncodeMode2RawSector(CdSector sector, const uint8_t* data, uint32_t address);

// The ECMA-130 EDC over bytes first..last (inclusive) of `buffer`.
uint32_t ComputeCdEdc(const uint8_t* buffer, size_t first, size_t last);
// P parity (bytes 2076..2247) over bytes 12..2075, and Q parity (2248..2351) over bytes 12..2247.
void ComputeEccP(CdSector sector);
void ComputeEccQ(CdSector sector);

uint8_t ToBcd(unsigned value);
// Minutes, seconds and frames (75 a second) of a frame count, each in BCD.
void LbaToBcdMsf(uint32_t frames, uint8_t out[3]);

// XORs bytes 12..2351 with the ECMA-130 Annex B sequence; applying it twice restores the sector.
void ScrambleCdSector(CdSector sector);
