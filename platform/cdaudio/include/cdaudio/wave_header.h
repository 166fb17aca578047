// The 44-byte header of a 44.1 kHz, 16-bit stereo WAV file, as the CD import writes it first with no
// data and again with the data's size when the file ends.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

constexpr size_t kWaveHeaderSize = 44;

std::array<uint8_t, kWaveHeaderSize> MakeWaveHeader(uint32_t dwDataSize);
// Writes the header at the file's start and leaves the position at its end; false when that failed.
bool WriteWaveHeader(std::FILE* pFile, uint32_t dwDataSize);
// The track title as a file name: each of * : ? | / \ < > and the double quote becomes "_".
std::string SanitizeTrackFileName(std::string strTitle);
