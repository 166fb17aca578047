/*
 * Splits an Annex B access unit into NAL units at its start codes and works on that list:
 * ParameterSetsFirst moves delimiters and parameter sets ahead of all other units, and
 * HasBufferingPeriod searches the SEI units, unescaped first, for a buffering period message.
 */
#include "bdmux/h264_access_unit.h"

#include <cstring>

namespace {

constexpr uint8_t kSeiType = 6, kSpsType = 7, kPpsType = 8, kDelimiterType = 9, kSpsExtensionType = 13;
constexpr uint32_t kBufferingPeriod = 0;
constexpr uint8_t kStartCode[] = {0, 0, 0, 1};

struct NalUnit {
    size_t nPrefix; // where its start code begins
    size_t nBegin;  // its header byte
    size_t nEnd;    // past its last byte, trailing zeros left out
    uint8_t Type(const uint8_t* pData) const { return pData[nBegin] & 0x1F; }
};

// Bytes before the first start code belong to no unit. Example: 00 00 00 01 67 gives nPrefix 0 and
// nBegin 4.
std::vector<NalUnit> SplitNalUnits(const uint8_t* pData, size_t nSize)
{
    std::vector<NalUnit> units;
    // Each start code is found by its 1, which the library's search finds fastest.
    for (size_t i = 0; i + 3 <= nSize;) {
        // Starting at i + 2 keeps both bytes checked before the 1 inside the buffer.
        const auto* pOne = static_cast<const uint8_t*>(std::memchr(pData + i + 2, 1, nSize - i - 2));
        if (!pOne)
            break;
        if (pOne[-1] != 0 || pOne[-2] != 0) {
            i = static_cast<size_t>(pOne - pData) - 1; // the next search starts after this 1
            continue;
        }
        i = static_cast<size_t>(pOne - pData) - 2;
        // One more zero before the two makes a four-byte start code, counted in the prefix.
        const size_t nPrefix = i > 0 && pData[i - 1] == 0 ? i - 1 : i;
        if (!units.empty()) {
            size_t nEnd = nPrefix;
            // Zeros before this start code are cut from the unit before, but never down past its
            // header byte.
            while (nEnd > units.back().nBegin + 1 && pData[nEnd - 1] == 0)
                --nEnd;
            units.back().nEnd = nEnd;
        }
        // A start code in the last three bytes has no header byte after it, so it only ends the
        // unit before.
        if (i + 3 < nSize)
            units.push_back({nPrefix, i + 3, nSize});
        i += 3;
    }
    if (!units.empty())
        while (units.back().nEnd > units.back().nBegin + 1 && pData[units.back().nEnd - 1] == 0)
            --units.back().nEnd;
    return units;
}

bool GoesFirst(uint8_t nType)
{
    return nType == kDelimiterType || nType == kSpsType || nType == kPpsType || nType == kSpsExtensionType;
}

// The payload of a NAL unit (after its header) with the emulation prevention bytes taken out.
std::vector<uint8_t> RawPayload(const uint8_t* pData, size_t nSize)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < nSize; ++i) {
        // A 03 after two input zeros is an emulation prevention byte: 00 00 03 01 becomes 00 00
        // 01.
        if (i >= 2 && pData[i] == 3 && pData[i - 1] == 0 && pData[i - 2] == 0)
            continue;
        bytes.push_back(pData[i]);
    }
    return bytes;
}

// A number of an SEI message's header: bytes of 255 added up, then the last.
bool SeiNumber(const std::vector<uint8_t>& bytes, size_t& nAt, uint32_t& nValue)
{
    // Example: FF FF 05 gives 255 + 255 + 5 = 515; false if the bytes end first.
    nValue = 0;
    while (nAt < bytes.size() && bytes[nAt] == 0xFF)
        nValue += bytes[nAt++];
    if (nAt >= bytes.size())
        return false;
    nValue += bytes[nAt++];
    return true;
}

} // namespace

std::vector<uint8_t> ParameterSetsFirst(const uint8_t* pData, size_t nSize)
{
    const std::vector<NalUnit> units = SplitNalUnits(pData, nSize);
    // The order is broken once a first-going unit follows any other unit: SPS, PPS, slice is in
    // order; SEI, SPS, slice is not.
    bool bOther = false, bInOrder = true;
    for (const NalUnit& unit : units) {
        const bool bFirst = GoesFirst(unit.Type(pData));
        bInOrder = bInOrder && !(bFirst && bOther);
        bOther = bOther || !bFirst;
    }
    // In order, the input is copied whole, with any leading bytes and trailing zeros.
    if (bInOrder)
        return {pData, pData + nSize};
    std::vector<uint8_t> result;
    result.reserve(nSize + 4 * units.size());
    // Pass one writes the first-going units in their own order behind four-byte start codes, and
    // pass two writes the rest with their own prefixes, so SEI, SPS, PPS, slice becomes SPS, PPS,
    // SEI, slice.
    for (const bool bFirstPass : {true, false}) {
        for (const NalUnit& unit : units) {
            if (GoesFirst(unit.Type(pData)) != bFirstPass)
                continue;
            if (bFirstPass)
                result.insert(result.end(), std::begin(kStartCode), std::end(kStartCode));
            else
                result.insert(result.end(), pData + unit.nPrefix, pData + unit.nBegin);
            result.insert(result.end(), pData + unit.nBegin, pData + unit.nEnd);
        }
    }
    return result;
}

bool HasBufferingPeriod(const uint8_t* pData, size_t nSize)
{
    for (const NalUnit& unit : SplitNalUnits(pData, nSize)) {
        if (unit.Type(pData) != kSeiType)
            continue;
        const std::vector<uint8_t> bytes = RawPayload(pData + unit.nBegin + 1, unit.nEnd - unit.nBegin - 1);
        // Messages until the stop bit's byte.
        for (size_t nAt = 0; nAt < bytes.size() && bytes[nAt] != 0x80;) {
            uint32_t nType = 0, nLength = 0;
            // A header cut short ends this unit; later SEI units are still searched.
            if (!SeiNumber(bytes, nAt, nType) || !SeiNumber(bytes, nAt, nLength))
                break;
            if (nType == kBufferingPeriod)
                return true;
            nAt += nLength;
        }
    }
    return false;
}
