#include "menu_stream_check.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace orbelle {

bool HasSubpictureStream(const std::string& strPath)
{
    FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile)
        return false;
    // A PES header of private stream 1 is at most 9 + 255 bytes before its substream byte: chunks
    // overlap by that much so that no header is cut.
    constexpr size_t kChunk = 1 << 16;
    constexpr size_t kOverlap = 9 + 255 + 1;
    std::vector<uint8_t> buffer(kChunk + kOverlap);
    size_t nHeld = 0;
    bool bFound = false;
    for (;;) {
        const size_t nRead = std::fread(buffer.data() + nHeld, 1, buffer.size() - nHeld, pFile);
        const size_t nEnd = nHeld + nRead;
        const bool bLast = nRead == 0 || std::feof(pFile);
        for (size_t i = 0; i + 9 <= nEnd && !bFound; ++i) {
            if (buffer[i] != 0 || buffer[i + 1] != 0 || buffer[i + 2] != 1 || buffer[i + 3] != 0xBD)
                continue;
            const size_t nPayload = i + 9 + buffer[i + 8];
            if (nPayload < nEnd)
                bFound = (buffer[nPayload] & 0xE0) == 0x20;
        }
        if (bFound || bLast)
            break;
        const size_t nKeep = std::min(kOverlap, nEnd);
        std::copy(buffer.begin() + std::ptrdiff_t(nEnd - nKeep), buffer.begin() + std::ptrdiff_t(nEnd), buffer.begin());
        nHeld = nKeep;
    }
    std::fclose(pFile);
    return bFound;
}

} // namespace orbelle
