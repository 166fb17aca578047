// Turns a transport stream of 188-byte packets into a BDAV stream of 192-byte source packets: each
// gets the 4-byte header whose low 30 bits are its arrival time on the 27 MHz clock. Arrival times
// follow the program clock references: between two of them the packets arrive evenly, as the stream's
// rate between them is defined. On the way it notes what the clip information needs: the program map's
// PID, the PID carrying the clock, the random-access pictures of the video PID (their PES header's PTS
// and the source packet number, which is that of the PAT when the PAT and PMT come right before the
// picture) and the streams' presentation times. Service tables other than PAT and
// PMT (the SDT of a broadcast) are left out: a disc has none.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "bdmux/clip_streams.h"

struct BdavOptions {
    // Each packet comes after a 4-byte header of the muxer's own, which is dropped.
    bool bHeaderedInput = false;
    // Non-zero: the clock references go on this PID, each in a packet of its own put before the packet
    // that carried it, and the program map names it as the clock's PID.
    uint16_t nPcrPid = 0;
};

class CBdavPacketiser {
public:
    // fnWrite takes whole source packets; false stops the stream (Write then fails).
    using WriteFn = std::function<bool(const uint8_t* pData, size_t nSize)>;
    CBdavPacketiser(uint16_t nVideoPid, WriteFn fnWrite, BdavOptions options = {});

    // Any run of the transport stream's bytes; false once the stream is broken or cannot be written.
    bool Write(const uint8_t* pData, size_t nSize);
    // Fills the last aligned unit with null packets and writes what waits for a clock reference still to
    // come; false when something could not be written.
    bool Finish();

    uint16_t GetPmtPid() const { return m_nPmtPid; }
    uint16_t GetPcrPid() const { return m_nPcrPid; }
    uint32_t GetSourcePackets() const { return m_nSourcePackets; }
    const std::vector<EpEntry>& GetEpMap() const { return m_epMap; }
    // The earliest presentation time of any stream's PES packets, where a player must begin not to lose
    // any, and the highest of the video's (90 kHz); false when the video PID carried none.
    bool GetPtsRange(uint64_t& nFirst, uint64_t& nHighestVideo) const;

private:
    // A packet as the muxer wrote it: moves its clock reference where the options ask.
    bool TakeMuxed(const uint8_t* pPacket);
    bool TakePacket(const uint8_t* pPacket);
    void NotePat(const uint8_t* pPacket);
    // Arrival times for the packets waiting, the last of them (when bClock) carrying clock nClock.
    bool Flush(bool bClock, uint64_t nClock);

    const uint16_t m_nVideoPid;
    WriteFn m_fnWrite;
    const BdavOptions m_options;
    std::vector<uint8_t> m_partial; // the start of a packet whose end has not come yet
    std::vector<uint8_t> m_waiting; // whole packets, each with 4 bytes left for its header
    bool m_bBroken = false;
    bool m_bHaveClock = false;
    uint64_t m_nLastClock = 0; // 27 MHz
    uint64_t m_nLastTicksPerPacket = 0;
    uint16_t m_nPmtPid = 0;
    uint16_t m_nPcrPid = 0;
    uint32_t m_nSourcePackets = 0;
    std::optional<uint32_t> m_nTablesSpn; // the PAT that began the run of PAT and PMT just taken
    std::vector<EpEntry> m_epMap;
    bool m_bHavePts = false, m_bHaveVideoPts = false;
    uint64_t m_nFirstPts = 0, m_nHighestVideoPts = 0;
};
