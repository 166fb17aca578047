#include "bdmux/bdav_packetiser.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kTsPacket = 188;
constexpr size_t kSourcePacket = 192;
constexpr uint8_t kSync = 0x47;
constexpr uint16_t kPatPid = 0x0000;
constexpr uint16_t kSdtPid = 0x0011;
constexpr uint16_t kNullPid = 0x1FFF;
// Discs are read in aligned units of 32 source packets (6144 bytes); a stream ends with a whole one.
constexpr uint32_t kAlignedUnit = 32;
// Where nothing else says when a packet arrives: one packet's time at the disc's highest transport
// rate, 48 Mb/s, on the 27 MHz clock.
constexpr uint64_t kTicksAtMaxRate = kTsPacket * 8 * 27000000ull / 48000000ull;
constexpr uint32_t kArrivalMask = 0x3FFFFFFF;
// A stream without clock references is not held back for ever: so many packets go out at the rate
// known last (about 2 MB).
constexpr size_t kMostWaiting = 10000;

uint16_t Pid(const uint8_t* p)
{
    return static_cast<uint16_t>(((p[1] & 0x1F) << 8) | p[2]);
}

bool UnitStart(const uint8_t* p)
{
    return (p[1] & 0x40) != 0;
}

// The adaptation field's length, 0 when there is none.
size_t AdaptationLength(const uint8_t* p)
{
    return (p[3] & 0x20) ? size_t{1} + p[4] : 0;
}

// The offset of the payload in the packet; kTsPacket when there is none.
size_t PayloadOffset(const uint8_t* p)
{
    const size_t nOffset = 4 + AdaptationLength(p);
    return (p[3] & 0x10) && nOffset < kTsPacket ? nOffset : kTsPacket;
}

uint8_t AdaptationFlags(const uint8_t* p)
{
    return AdaptationLength(p) >= 2 ? p[5] : 0;
}

bool RandomAccess(const uint8_t* p)
{
    return (AdaptationFlags(p) & 0x40) != 0;
}

// The program clock reference (27 MHz) the packet carries, if any.
bool ClockReference(const uint8_t* p, uint64_t& nClock)
{
    if (!(AdaptationFlags(p) & 0x10) || AdaptationLength(p) < 8)
        return false;
    const uint64_t nBase =
        (uint64_t{p[6]} << 25) | (uint64_t{p[7]} << 17) | (uint64_t{p[8]} << 9) | (uint64_t{p[9]} << 1) | (p[10] >> 7);
    nClock = nBase * 300 + (((p[10] & 1u) << 8) | p[11]);
    return true;
}

// The PTS of a PES packet beginning at pPes (nSize bytes of it in this packet).
bool PesPts(const uint8_t* pPes, size_t nSize, uint64_t& nPts)
{
    if (nSize < 14 || pPes[0] != 0 || pPes[1] != 0 || pPes[2] != 1 || !(pPes[7] & 0x80))
        return false;
    const uint8_t* t = pPes + 9;
    nPts = (uint64_t{(t[0] >> 1) & 7u} << 30) | (uint64_t{t[1]} << 22) | (uint64_t{t[2]} >> 1 << 15) |
           (uint64_t{t[3]} << 7) | (t[4] >> 1);
    return true;
}

// CRC-32 of MPEG-2 sections: polynomial 0x04C11DB7, all ones at the start, no reflection.
uint32_t SectionCrc(const uint8_t* pData, size_t nSize)
{
    uint32_t nCrc = 0xFFFFFFFF;
    for (size_t i = 0; i < nSize; ++i) {
        nCrc ^= uint32_t{pData[i]} << 24;
        for (int nBit = 0; nBit < 8; ++nBit)
            nCrc = (nCrc & 0x80000000) ? (nCrc << 1) ^ 0x04C11DB7 : nCrc << 1;
    }
    return nCrc;
}

// Names nPcrPid as the clock's PID in the program map section that begins in the packet; false when
// the section is not whole in it.
bool SetProgramClockPid(uint8_t* p, uint16_t nPcrPid)
{
    size_t nOffset = PayloadOffset(p);
    if (nOffset >= kTsPacket)
        return false;
    nOffset += 1 + p[nOffset]; // the pointer field
    if (nOffset + 12 > kTsPacket || p[nOffset] != 0x02)
        return false;
    uint8_t* pSection = p + nOffset;
    const size_t nSectionSize = 3 + (((pSection[1] & 0x0F) << 8) | pSection[2]);
    if (nSectionSize < 16 || nOffset + nSectionSize > kTsPacket)
        return false;
    pSection[8] = static_cast<uint8_t>(0xE0 | (nPcrPid >> 8));
    pSection[9] = static_cast<uint8_t>(nPcrPid & 0xFF);
    const uint32_t nCrc = SectionCrc(pSection, nSectionSize - 4);
    for (int i = 0; i < 4; ++i)
        pSection[nSectionSize - 4 + i] = static_cast<uint8_t>(nCrc >> (24 - 8 * i));
    return true;
}

// A packet of nPid with an adaptation field alone, holding the 6 bytes of a clock reference. Its
// continuity counter stays 0: a packet without payload does not count.
void MakeClockPacket(uint8_t* p, uint16_t nPid, const uint8_t* pClock)
{
    std::memset(p, 0xFF, kTsPacket);
    p[0] = kSync;
    p[1] = static_cast<uint8_t>(nPid >> 8);
    p[2] = static_cast<uint8_t>(nPid & 0xFF);
    p[3] = 0x20;
    p[4] = kTsPacket - 5;
    p[5] = 0x10;
    std::memcpy(p + 6, pClock, 6);
}

// Takes the clock reference out of the packet's adaptation field, which keeps its length: what
// followed the reference moves up, and stuffing fills its end.
void DropClockReference(uint8_t* p)
{
    const size_t nEnd = 4 + AdaptationLength(p);
    std::memmove(p + 6, p + 12, nEnd - 12);
    std::memset(p + nEnd - 6, 0xFF, 6);
    p[5] &= static_cast<uint8_t>(~0x10);
}

} // namespace

CBdavPacketiser::CBdavPacketiser(uint16_t nVideoPid, WriteFn fnWrite, BdavOptions options)
    : m_nVideoPid(nVideoPid), m_fnWrite(std::move(fnWrite)), m_options(options)
{}

bool CBdavPacketiser::Write(const uint8_t* pData, size_t nSize)
{
    const size_t nHeader = m_options.bHeaderedInput ? kSourcePacket - kTsPacket : 0;
    const size_t nPacket = nHeader + kTsPacket;
    while (nSize > 0 && !m_bBroken) {
        if (m_partial.empty() && nSize >= nPacket) {
            m_bBroken = !TakeMuxed(pData + nHeader);
            pData += nPacket;
            nSize -= nPacket;
            continue;
        }
        const size_t nTake = std::min(nSize, nPacket - m_partial.size());
        m_partial.insert(m_partial.end(), pData, pData + nTake);
        pData += nTake;
        nSize -= nTake;
        if (m_partial.size() == nPacket) {
            m_bBroken = !TakeMuxed(m_partial.data() + nHeader);
            m_partial.clear();
        }
    }
    return !m_bBroken;
}

bool CBdavPacketiser::TakeMuxed(const uint8_t* p)
{
    const uint16_t nPcrPid = m_options.nPcrPid;
    if (nPcrPid == 0 || p[0] != kSync)
        return TakePacket(p);
    uint8_t packet[kTsPacket];
    std::memcpy(packet, p, kTsPacket);
    if (Pid(p) == m_nPmtPid && m_nPmtPid != 0 && UnitStart(p))
        return SetProgramClockPid(packet, nPcrPid) && TakePacket(packet);
    uint64_t nClock = 0;
    if (Pid(p) == nPcrPid || !ClockReference(p, nClock))
        return TakePacket(p);
    uint8_t clock[kTsPacket];
    MakeClockPacket(clock, nPcrPid, p + 6);
    DropClockReference(packet);
    return TakePacket(clock) && TakePacket(packet);
}

bool CBdavPacketiser::TakePacket(const uint8_t* p)
{
    if (p[0] != kSync)
        return false;
    const uint16_t nPid = Pid(p);
    if (nPid == kSdtPid)
        return true;
    const uint32_t nSpn = m_nSourcePackets++;
    m_waiting.insert(m_waiting.end(), 4, 0);
    m_waiting.insert(m_waiting.end(), p, p + kTsPacket);
    const size_t nOffset = PayloadOffset(p);
    uint64_t nPts = 0;
    if (UnitStart(p) && nPid != kPatPid && nPid != m_nPmtPid && nOffset < kTsPacket &&
        PesPts(p + nOffset, kTsPacket - nOffset, nPts)) {
        m_nFirstPts = m_bHavePts ? std::min(m_nFirstPts, nPts) : nPts;
        m_bHavePts = true;
        if (nPid == m_nVideoPid) {
            // A player starting here reads the tables right before the picture too.
            if (RandomAccess(p))
                m_epMap.push_back({nPts, m_nTablesSpn.value_or(nSpn)});
            m_nHighestVideoPts = m_bHaveVideoPts ? std::max(m_nHighestVideoPts, nPts) : nPts;
            m_bHaveVideoPts = true;
        }
    }
    if (nPid == kPatPid && UnitStart(p)) {
        NotePat(p);
        m_nTablesSpn = nSpn;
    } else if (nPid != m_nPmtPid && !(m_options.nPcrPid != 0 && nPid == m_options.nPcrPid)) {
        // A clock packet of its own between the tables and the picture keeps the run going.
        m_nTablesSpn.reset();
    }
    uint64_t nClock = 0;
    if (ClockReference(p, nClock)) {
        m_nPcrPid = nPid;
        return Flush(true, nClock);
    }
    return m_waiting.size() < kMostWaiting * kSourcePacket || Flush(false, 0);
}

void CBdavPacketiser::NotePat(const uint8_t* p)
{
    size_t nOffset = PayloadOffset(p);
    if (nOffset >= kTsPacket)
        return;
    nOffset += 1 + p[nOffset]; // the pointer field
    if (nOffset + 8 > kTsPacket || p[nOffset] != 0x00)
        return;
    const size_t nSectionEnd = std::min(kTsPacket, nOffset + 3 + (((p[nOffset + 1] & 0x0F) << 8) | p[nOffset + 2]));
    // Program entries follow the 8-byte header and stop before the 4-byte CRC.
    for (size_t i = nOffset + 8; i + 4 + 4 <= nSectionEnd; i += 4)
        if (((p[i] << 8) | p[i + 1]) != 0) { // program 0 is the network's table
            m_nPmtPid = static_cast<uint16_t>(((p[i + 2] & 0x1F) << 8) | p[i + 3]);
            return;
        }
}

bool CBdavPacketiser::Flush(bool bClock, uint64_t nClock)
{
    const size_t nCount = m_waiting.size() / kSourcePacket;
    if (nCount == 0)
        return true;
    // Packet i (from 0) arrives at nBase + nSpan (i + 1) / nCount.
    const bool bFirstClock = bClock && !m_bHaveClock;
    const bool bInterval = bClock && m_bHaveClock && nClock > m_nLastClock;
    uint64_t nBase = m_nLastClock, nSpan = 0;
    if (bFirstClock) {
        nSpan = std::min<uint64_t>(nClock, nCount * kTicksAtMaxRate);
        nBase = nClock - nSpan;
    } else if (bInterval) {
        nSpan = nClock - m_nLastClock;
    } else { // the end of the stream, or a clock that does not move on: the last interval's rate goes on
        nSpan = nCount * (m_nLastTicksPerPacket ? m_nLastTicksPerPacket : kTicksAtMaxRate);
    }
    for (size_t i = 0; i < nCount; ++i) {
        const uint32_t nArrival = static_cast<uint32_t>((nBase + nSpan * (i + 1) / nCount) & kArrivalMask);
        uint8_t* pHeader = m_waiting.data() + i * kSourcePacket;
        pHeader[0] = static_cast<uint8_t>(nArrival >> 24);
        pHeader[1] = static_cast<uint8_t>(nArrival >> 16);
        pHeader[2] = static_cast<uint8_t>(nArrival >> 8);
        pHeader[3] = static_cast<uint8_t>(nArrival);
    }
    if (bInterval)
        m_nLastTicksPerPacket = std::max<uint64_t>(1, nSpan / nCount);
    m_bHaveClock = m_bHaveClock || bClock;
    m_nLastClock = nBase + nSpan;
    const bool bOk = m_fnWrite(m_waiting.data(), m_waiting.size());
    m_waiting.clear();
    return bOk;
}

bool CBdavPacketiser::Finish()
{
    if (m_bBroken || !m_partial.empty())
        return false;
    uint8_t null[kTsPacket];
    std::memset(null, 0xFF, sizeof null);
    null[0] = kSync;
    null[1] = kNullPid >> 8;
    null[2] = kNullPid & 0xFF;
    null[3] = 0x10; // payload only
    while (m_nSourcePackets % kAlignedUnit != 0)
        TakePacket(null);
    return Flush(false, 0);
}

bool CBdavPacketiser::GetPtsRange(uint64_t& nFirst, uint64_t& nHighestVideo) const
{
    nFirst = m_nFirstPts;
    nHighestVideo = m_nHighestVideoPts;
    return m_bHaveVideoPts;
}
