/*
 * Builds the little-endian RIFF header for 44.1 kHz 16-bit stereo PCM and rewrites it in place at
 * the start of an open file.
 */
#include "cdaudio/wave_header.h"

#include <cstring>

namespace {

void Put16(uint8_t*& p, uint16_t wValue)
{
    *p++ = uint8_t(wValue);
    *p++ = uint8_t(wValue >> 8);
}

void Put32(uint8_t*& p, uint32_t dwValue)
{
    Put16(p, uint16_t(dwValue));
    Put16(p, uint16_t(dwValue >> 16));
}

void PutTag(uint8_t*& p, const char* pszTag)
{
    std::memcpy(p, pszTag, 4);
    p += 4;
}

} // namespace

std::array<uint8_t, kWaveHeaderSize> MakeWaveHeader(uint32_t dwDataSize)
{
    std::array<uint8_t, kWaveHeaderSize> header{};
    uint8_t* p = header.data();
    PutTag(p, "RIFF");
    // The RIFF size leaves out its first 8 bytes: 1000 data bytes give 1036.
    Put32(p, dwDataSize + 36);
    PutTag(p, "WAVE");
    PutTag(p, "fmt ");
    Put32(p, 16);
    Put16(p, 1); // PCM
    Put16(p, 2);
    Put32(p, 44100);
    // 44100 frames times 2 channels times 2 bytes gives 176400 bytes per second; each frame is 4
    // bytes.
    Put32(p, 176400);
    Put16(p, 4);
    Put16(p, 16);
    PutTag(p, "data");
    Put32(p, dwDataSize);
    return header;
}

bool WriteWaveHeader(std::FILE* pFile, uint32_t dwDataSize)
{
    const std::array<uint8_t, kWaveHeaderSize> header = MakeWaveHeader(dwDataSize);
    // The final seek returns the position to the end so later data is appended after what is
    // there.
    return std::fseek(pFile, 0, SEEK_SET) == 0 &&
           std::fwrite(header.data(), 1, header.size(), pFile) == header.size() && std::fseek(pFile, 0, SEEK_END) == 0;
}

std::string SanitizeTrackFileName(std::string strTitle)
{
    for (char& c : strTitle)
        if (std::strchr("*:?|/\\<>\"", c) && c != '\0')
            c = '_';
    return strTitle;
}
