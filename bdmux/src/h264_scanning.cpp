/*
 * Tells whether an H.264 stream's first sequence parameter set allows field coding.
 * IsInterlacedCoded finds that SPS behind a 00 00 01 start code, CBitReader unescapes its payload,
 * and ReadSps walks the SPS fields in order up to frame_mbs_only_flag, skipping values it does not
 * need. The result is empty when no SPS is found or its bits run out first.
 */
#include "bdmux/h264_scanning.h"

#include <vector>

namespace {

constexpr uint8_t kSpsType = 7;

// Reads the bits of a NAL unit's payload with its emulation prevention bytes taken out.
class CBitReader {
public:
    CBitReader(const uint8_t* pData, size_t nSize)
    {
        for (size_t i = 0; i < nSize; ++i) {
            if (i >= 2 && pData[i] == 3 && pData[i - 1] == 0 && pData[i - 2] == 0)
                continue;
            m_bytes.push_back(pData[i]);
        }
    }

    // Bits come most significant first; the call returns false once every bit is read.
    bool Bit(uint32_t& nBit)
    {
        if (m_nBit >= m_bytes.size() * 8)
            return false;
        nBit = (m_bytes[m_nBit / 8] >> (7 - m_nBit % 8)) & 1;
        ++m_nBit;
        return true;
    }

    // nCount 0 gives 0; the shift runs after each successful read.
    bool Bits(int nCount, uint32_t& nValue)
    {
        nValue = 0;
        for (uint32_t nBit = 0; nCount-- > 0; nValue = (nValue << 1) | nBit)
            if (!Bit(nBit))
                return false;
        return true;
    }

    // An unsigned Exp-Golomb number; signed ones are read the same way where only their length counts.
    bool Golomb(uint32_t& nValue)
    {
        // Example: 00101 has two zeros and rest 01, so (1 << 2) - 1 + 1 = 4. More than 32 leading
        // zeros fail.
        int nZeros = 0;
        for (uint32_t nBit = 0; Bit(nBit) && nBit == 0; ++nZeros)
            if (nZeros > 31)
                return false;
        uint32_t nRest = 0;
        if (!Bits(nZeros, nRest))
            return false;
        nValue = (uint32_t{1} << nZeros) - 1 + nRest;
        return true;
    }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_nBit = 0;
};

bool SkipScalingList(CBitReader& bits, int nSize)
{
    int nLast = 8, nNext = 8;
    for (int i = 0; i < nSize; ++i) {
        if (nNext != 0) {
            uint32_t nDelta = 0;
            if (!bits.Golomb(nDelta))
                return false;
            // Codes 1, 2, 3, 4 map to +1, -1, +2, -2, so with nLast 8, code 3 gives nNext 10. Once
            // nNext is 0, no further deltas are read.
            const int nSigned = (nDelta & 1) ? static_cast<int>((nDelta + 1) / 2) : -static_cast<int>(nDelta / 2);
            nNext = (nLast + nSigned + 256) % 256;
        }
        nLast = nNext == 0 ? nLast : nNext;
    }
    return true;
}

std::optional<bool> ReadSps(CBitReader& bits)
{
    uint32_t nProfile = 0, nSkip = 0, nValue = 0;
    if (!bits.Bits(8, nProfile) || !bits.Bits(16, nSkip) || !bits.Golomb(nValue)) // constraints, level, id
        return std::nullopt;
    // For these profile ids the SPS holds chroma format, bit depths and scaling matrices before
    // log2_max_frame_num.
    constexpr uint32_t kHighProfiles[] = {100, 110, 122, 244, 44, 83, 86, 118, 128, 138, 139, 134, 135};
    bool bHigh = false;
    for (uint32_t nHigh : kHighProfiles)
        bHigh = bHigh || nProfile == nHigh;
    if (bHigh) {
        uint32_t nChroma = 0, nMatrix = 0;
        if (!bits.Golomb(nChroma) || (nChroma == 3 && !bits.Bit(nSkip)) || !bits.Golomb(nValue) ||
            !bits.Golomb(nValue) || !bits.Bit(nSkip) || !bits.Bit(nMatrix))
            return std::nullopt;
        // There are eight lists, or twelve for chroma format 3; the first six hold 16 entries, the
        // rest 64.
        for (int i = 0; nMatrix && i < (nChroma == 3 ? 12 : 8); ++i) {
            uint32_t nPresent = 0;
            if (!bits.Bit(nPresent) || (nPresent && !SkipScalingList(bits, i < 6 ? 16 : 64)))
                return std::nullopt;
        }
    }
    uint32_t nOrderType = 0;
    if (!bits.Golomb(nValue) || !bits.Golomb(nOrderType)) // log2 of the frame number's range
        return std::nullopt;
    // pic_order_cnt_type 0 adds one value; type 2 adds none.
    if (nOrderType == 0 && !bits.Golomb(nValue))
        return std::nullopt;
    if (nOrderType == 1) {
        uint32_t nCycle = 0;
        // Type 1 holds a flag, two signed offsets and a cycle length, refused above 255, then one
        // offset per cycle entry.
        if (!bits.Bit(nSkip) || !bits.Golomb(nValue) || !bits.Golomb(nValue) || !bits.Golomb(nCycle) || nCycle > 255)
            return std::nullopt;
        for (uint32_t i = 0; i < nCycle; ++i)
            if (!bits.Golomb(nValue))
                return std::nullopt;
    }
    uint32_t nFrameMbsOnly = 0;
    // Reference frames, gaps allowed, width and height in macroblocks, then the flag.
    if (!bits.Golomb(nValue) || !bits.Bit(nSkip) || !bits.Golomb(nValue) || !bits.Golomb(nValue) ||
        !bits.Bit(nFrameMbsOnly))
        return std::nullopt;
    // frame_mbs_only_flag 0 lets pictures be coded as fields.
    return nFrameMbsOnly == 0;
}

} // namespace

std::optional<bool> IsInterlacedCoded(const uint8_t* pData, size_t nSize)
{
    // The first SPS found decides, even when it cannot be read; a four-byte start code matches one
    // byte in.
    for (size_t i = 0; i + 3 < nSize; ++i) {
        if (pData[i] != 0 || pData[i + 1] != 0 || pData[i + 2] != 1 || (pData[i + 3] & 0x1F) != kSpsType)
            continue;
        size_t nEnd = i + 4;
        // The SPS ends at the next 00 00 00 or 00 00 01, or at the buffer's end if none comes
        // before the last two bytes.
        while (nEnd + 2 < nSize && !(pData[nEnd] == 0 && pData[nEnd + 1] == 0 && pData[nEnd + 2] <= 1))
            ++nEnd;
        if (nEnd + 2 >= nSize)
            nEnd = nSize;
        CBitReader bits(pData + i + 4, nEnd - i - 4);
        return ReadSps(bits);
    }
    return std::nullopt;
}
