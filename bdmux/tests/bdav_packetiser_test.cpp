/*
 * Checks CBdavPacketiser on hand-built transport packets fed in 7-byte pieces, so packets arrive
 * split across calls. The 192-byte output packets, each a 4-byte arrival stamp before a 188-byte
 * packet, are read back for PID and arrival time. The test then checks the PMT and PCR PIDs, entry
 * point map and PTS range the packetiser gathered. The second test expects a missing sync byte, a
 * stream ending inside a packet and a failing sink each to give false.
 */
#include "bdmux/bdav_packetiser.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr uint16_t kVideo = 0x1011, kAudio = 0x1100;

// A transport packet: an adaptation field (with the random-access flag and the clock reference when
// given) fills what the payload leaves.
std::vector<uint8_t> Packet(uint16_t nPid, bool bStart, std::optional<uint64_t> clock, bool bRandomAccess,
                            const std::vector<uint8_t>& payload = {})
{
    std::vector<uint8_t> p(188, 0xFF);
    p[0] = 0x47;
    p[1] = static_cast<uint8_t>((bStart ? 0x40 : 0) | (nPid >> 8));
    p[2] = static_cast<uint8_t>(nPid);
    // A clock, the random-access flag or a short payload needs an adaptation field. Its length is
    // 183 minus the payload, after 4 header bytes and the length byte, and its unused bytes stay
    // 0xFF.
    const bool bAdaptation = clock || bRandomAccess || payload.size() < 184;
    p[3] = static_cast<uint8_t>((bAdaptation ? 0x20 : 0) | (payload.empty() ? 0 : 0x10));
    if (bAdaptation) {
        p[4] = static_cast<uint8_t>(183 - payload.size());
        p[5] = static_cast<uint8_t>((bRandomAccess ? 0x40 : 0) | (clock ? 0x10 : 0));
        if (clock) {
            // The clock is in 27 MHz ticks: base = clock / 300 fills 33 bits, followed by six
            // reserved 1 bits and the 9-bit extension clock % 300. Example: 27000301 gives base
            // 90001, extension 1.
            const uint64_t nBase = *clock / 300, nExtension = *clock % 300;
            p[6] = static_cast<uint8_t>(nBase >> 25);
            p[7] = static_cast<uint8_t>(nBase >> 17);
            p[8] = static_cast<uint8_t>(nBase >> 9);
            p[9] = static_cast<uint8_t>(nBase >> 1);
            p[10] = static_cast<uint8_t>(((nBase & 1) << 7) | 0x7E | (nExtension >> 8));
            p[11] = static_cast<uint8_t>(nExtension);
        }
    }
    std::copy(payload.begin(), payload.end(), p.end() - static_cast<long>(payload.size()));
    return p;
}

std::vector<uint8_t> PesStart(uint64_t nPts)
{
    // A PES header carrying only a PTS, whose 33 bits are spread over five bytes with a marker bit
    // after each group.
    return {0,
            0,
            1,
            0xE0,
            0,
            0,
            0x80,
            0x80,
            5,
            static_cast<uint8_t>(0x21 | ((nPts >> 29) & 0x0E)),
            static_cast<uint8_t>(nPts >> 22),
            static_cast<uint8_t>((nPts >> 14) | 1),
            static_cast<uint8_t>(nPts >> 7),
            static_cast<uint8_t>((nPts << 1) | 1)};
}

// A program association table naming the program map on PID 0x0100 (the CRC is not checked here).
std::vector<uint8_t> Pat()
{
    return Packet(0, true, std::nullopt, false, {0, 0x00, 0xB0, 0x0D, 0, 1, 0xC1, 0, 0, 0, 1, 0xE1, 0x00, 1, 2, 3, 4});
}

uint32_t Arrival(const std::vector<uint8_t>& out, size_t nPacket)
{
    // The top two bits of the 4-byte stamp are masked off, leaving the 30-bit arrival time.
    const uint8_t* p = out.data() + nPacket * 192;
    return (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]) & 0x3FFFFFFF;
}

uint16_t PidAt(const std::vector<uint8_t>& out, size_t nPacket)
{
    const uint8_t* p = out.data() + nPacket * 192 + 4;
    return static_cast<uint16_t>(((p[1] & 0x1F) << 8) | p[2]);
}

TEST(BdavPacketiser, PacketsArriveEvenlyBetweenClockReferencesAndRandomAccessPicturesAreMapped)
{
    // The first clock lies just below the 30-bit wrap of the arrival times.
    const uint64_t nClock = (uint64_t{1} << 30) - 2000;
    // Of these eight packets, the one on PID 0x0011 is expected to be left out, so seven reach the
    // output.
    std::vector<std::vector<uint8_t>> input = {
        Pat(),
        Packet(0x0011, true, std::nullopt, false, {0x42, 0xF0}), // a broadcast's service table
        Packet(kVideo, true, nClock, true, PesStart(90000)),
        Packet(kAudio, true, std::nullopt, false, PesStart(89000)), // sound a little before the picture
        Packet(kAudio, false, std::nullopt, false, {2}),
        Packet(kAudio, false, std::nullopt, false, {3}),
        Packet(kVideo, true, nClock + 4000, false, PesStart(93600)),
        Packet(kVideo, true, std::nullopt, true, PesStart(91800)),
    };
    std::vector<uint8_t> stream;
    for (const auto& packet : input)
        stream.insert(stream.end(), packet.begin(), packet.end());
    std::vector<uint8_t> out;
    CBdavPacketiser packetiser(kVideo, [&out](const uint8_t* p, size_t n) {
        out.insert(out.end(), p, p + n);
        return true;
    });
    // In runs that cut packets anywhere.
    for (size_t i = 0; i < stream.size(); i += 7)
        ASSERT_TRUE(packetiser.Write(stream.data() + i, std::min<size_t>(7, stream.size() - i)));
    ASSERT_TRUE(packetiser.Finish());

    // The seven packets are padded with null packets (PID 0x1FFF) to 32.
    ASSERT_EQ(out.size(), 32u * 192) << "a whole aligned unit";
    const std::vector<uint16_t> pids = {0, kVideo, kAudio, kAudio, kAudio, kVideo, kVideo, 0x1FFF};
    for (size_t i = 0; i < 32; ++i) {
        EXPECT_EQ(out[i * 192 + 4], 0x47) << i;
        EXPECT_EQ(PidAt(out, i), pids[std::min<size_t>(i, 7)]) << i;
    }
    const uint32_t nMask = 0x3FFFFFFF;
    EXPECT_LT(Arrival(out, 0), Arrival(out, 1)) << "the table comes before the first clock";
    // The 30-bit wrap falls inside this run: packet 3 is due at nClock + 2000 = 2^30, which masks
    // to 0.
    for (size_t i = 1; i <= 5; ++i) // 4000 ticks over the four packets up to the second clock
        EXPECT_EQ(Arrival(out, i), (nClock + 1000 * (i - 1)) & nMask) << i;
    // The last video packet and the padding carry no clock and keep the 1000-tick step.
    for (size_t i = 6; i < 32; ++i) // and on at that rate
        EXPECT_EQ(Arrival(out, i), (nClock + 1000 * (i - 1)) & nMask) << i;

    EXPECT_EQ(packetiser.GetPmtPid(), 0x0100);
    EXPECT_EQ(packetiser.GetPcrPid(), kVideo);
    EXPECT_EQ(packetiser.GetSourcePackets(), 32u);
    ASSERT_EQ(packetiser.GetEpMap().size(), 2u);
    // Only the random-access pictures, PTS 90000 and 91800, are mapped; 93600 has no flag.
    EXPECT_EQ(packetiser.GetEpMap()[0].nPts, 90000u);
    EXPECT_EQ(packetiser.GetEpMap()[0].nSpn, 0u) << "the PAT right before the picture";
    EXPECT_EQ(packetiser.GetEpMap()[1].nPts, 91800u);
    EXPECT_EQ(packetiser.GetEpMap()[1].nSpn, 6u);
    uint64_t nFirst = 0, nHighest = 0;
    ASSERT_TRUE(packetiser.GetPtsRange(nFirst, nHighest));
    // The earliest PTS is the audio's 89000, although the video's 90000 comes first in the stream.
    EXPECT_EQ(nFirst, 89000u);
    EXPECT_EQ(nHighest, 93600u);
}

TEST(BdavPacketiser, ABrokenStreamOrAFailedWriteFails)
{
    {
        CBdavPacketiser packetiser(kVideo, [](const uint8_t*, size_t) { return true; });
        std::vector<uint8_t> packet = Pat();
        packet[0] = 0x00;
        EXPECT_FALSE(packetiser.Write(packet.data(), packet.size())) << "no sync byte";
        EXPECT_FALSE(packetiser.Finish());
    }
    {
        CBdavPacketiser packetiser(kVideo, [](const uint8_t*, size_t) { return true; });
        const std::vector<uint8_t> packet = Pat();
        // Write accepts 100 of 188 bytes; only Finish reports the cut packet.
        ASSERT_TRUE(packetiser.Write(packet.data(), 100));
        EXPECT_FALSE(packetiser.Finish()) << "the stream ends inside a packet";
    }
    {
        // A sink returning false must make the Write of this one packet fail.
        CBdavPacketiser packetiser(kVideo, [](const uint8_t*, size_t) { return false; });
        const std::vector<uint8_t> packet = Packet(kVideo, true, 27000000, true, PesStart(0));
        EXPECT_FALSE(packetiser.Write(packet.data(), packet.size())) << "the disc is full";
    }
}

} // namespace
