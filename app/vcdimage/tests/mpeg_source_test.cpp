/*
 * Tests the MPEG program stream reader, which splits a file into packs, classifies each packet,
 * gathers stream facts and access points during a scan, and reads packs back, optionally rewriting
 * scan information. Small byte builders assemble the packs: Pes wraps a body in a start code with
 * a 16-bit big-endian length, and Padded tops a pack up with a padding packet. ScannedSource
 * writes the bytes to a scratch file and runs MpegSource_Scan, which the tests do before reading
 * info or packets. The last test repeats the checks on streams made by ffmpeg and checks that
 * reading every packet back gives the whole file.
 */
#include "vcdimage/mpeg_source.h"

#include "test_support.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using testsupport::SharedScratchFolder;

namespace {

using Bytes = std::vector<uint8_t>;

// Concatenates by value: the left vector is taken by copy, grown and returned, so a chain like a +
// b + c builds left to right without touching the named operands.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Pack headers of 12 (MPEG-1) and 14 (MPEG-2) bytes, used as given; Padded and the private-stream
// case size the rest of each pack from these lengths.
Bytes Mpeg1Pack()
{
    return {0, 0, 1, 0xBA, 0x21, 0x00, 0x01, 0x00, 0x01, 0x80, 0x00, 0x01};
}

Bytes Mpeg2Pack()
{
    return {0, 0, 1, 0xBA, 0x44, 0, 4, 0, 4, 1, 0x01, 0x89, 0xC3, 0xF8};
}

Bytes Pes(uint8_t id, const Bytes& body)
{
    // The length field counts only the body, not the 6 header bytes, and keeps just two bytes of
    // its size.
    return Bytes{0, 0, 1, id, uint8_t(body.size() >> 8), uint8_t(body.size())} + body;
}

Bytes Pts(double seconds)
{
    return vcdtest::PresentationTimeBytes(seconds);
}

Bytes Mpeg2PesHeader(double seconds)
{
    // MPEG-2 PES header extension: two flag bytes and a header data length of 5, followed by the
    // five time stamp bytes.
    return Bytes{0x80, 0x80, 5} + Pts(seconds);
}

const Bytes kSequenceHeader{0, 0, 1, 0xB3, 0x16, 0x01, 0x20, 0x13, 0xFF, 0xFF, 0xE0, 0x18};
const Bytes kGroupOfPictures{0, 0, 1, 0xB8, 0x00, 0x08, 0x00, 0x00};
const Bytes kIPicture{0, 0, 1, 0x00, 0x00, 0x08, 0xFF, 0xF8};
const Bytes kPPicture{0, 0, 1, 0x00, 0x00, 0x10, 0xFF, 0xF8};
// A scan information block: start code, two bytes, then 12 zero bytes that the rewriting test
// expects to be filled in.
const Bytes kScanInfo = Bytes{0, 0, 1, 0xB2, 0x10, 0x0E} + Bytes(12, 0);

// Fills the pack up to `size` bytes with a padding packet.
Bytes Padded(Bytes pack, size_t size = kMpegPacketSize)
{
    // The padding packet's own 6-byte header counts toward size, so the pack must leave at least 6
    // bytes free; with the 12-byte MPEG-1 header and the default size the padding body is
    // kMpegPacketSize - 18 bytes.
    return pack + Pes(0xBE, Bytes(size - pack.size() - 6, 0xFF));
}

std::unique_ptr<MpegSource> ScannedSource(const Bytes& stream, const std::string& name, bool strict = true)
{
    // Every test passes its own file name, since all of them write into the one shared scratch
    // folder and a reused name would overwrite another stream.
    const auto path = SharedScratchFolder() / name;
    testsupport::WriteBytes(path, stream);
    auto source = MpegSource_Create(OpenFileSource(path));
    // The scan runs with no progress callback; strict decides which I-pictures count as scan
    // points, as CollectsStreamInfoAndAccessPoints shows.
    MpegSource_Scan(*source, strict, false, nullptr, nullptr);
    return source;
}

MpegPacketKind KindOf(const Bytes& packet)
{
    MpegParseState state;
    // Parsing must consume the whole packet; the kind is then read from the state the parser
    // filled in.
    EXPECT_EQ(packet.size(), ParseMpegPacket(packet.data(), packet.size(), true, state));
    return MpegPacket_Kind(state.packet);
}

TEST(MpegSource, CutsTheStreamIntoPackets)
{
    const Bytes pack = Padded(Mpeg1Pack());
    EXPECT_EQ(2u, ScannedSource(pack + pack, "two.mpg")->info.packets);
    // A stream that does not start with a pack header yields no packets at all, even though a full
    // pack follows.
    EXPECT_EQ(0u, ScannedSource(Bytes{0, 0, 1, 0xB3} + pack, "nopack.mpg")->info.packets);

    // Two 2048-byte packs arrive in one 2324-byte read: the first ends at the second pack header.
    const Bytes small = Padded(Mpeg1Pack(), 2048);
    auto source = ScannedSource(small + small, "small.mpg");
    ASSERT_EQ(2u, source->info.packets);
    Bytes buffer(kMpegPacketSize, 0xEE);
    // Reading packet 1 first and packet 0 afterwards checks that the source can go back, not only
    // forward.
    ASSERT_EQ(0, MpegSource_ReadPacket(*source, 1, buffer.data(), nullptr, false));
    EXPECT_EQ(0, std::memcmp(buffer.data(), small.data(), small.size()));
    EXPECT_EQ(Bytes(kMpegPacketSize - 2048, 0), Bytes(buffer.begin() + 2048, buffer.end())) << "zero-padded";
    ASSERT_EQ(0, MpegSource_ReadPacket(*source, 0, buffer.data(), nullptr, false)) << "reading back restarts";
    EXPECT_EQ(0, std::memcmp(buffer.data(), small.data(), small.size()));
    // Packet 2 is one past the last, so the read fails with -1.
    EXPECT_EQ(-1, MpegSource_ReadPacket(*source, 2, buffer.data(), nullptr, false));
}

TEST(MpegSource, ClassifiesPackets)
{
    struct Case {
        const char* what;
        Bytes packet;
        MpegPacketKind kind;
    };
    // Each case fills exactly one pack; the private stream 2 case needs no padding because 12 pack
    // header bytes + 6 packet header bytes + kMpegPacketSize - 18 body bytes make kMpegPacketSize.
    const Case cases[] = {
        {"padding only", Padded(Mpeg1Pack()), MPEG_PACKET_PADDING},
        {"all zero", Bytes(kMpegPacketSize, 0), MPEG_PACKET_ZERO},
        {"video", Padded(Mpeg1Pack() + Pes(0xE0, Bytes{0x0F} + kPPicture)), MPEG_PACKET_VIDEO},
        {"audio 1", Padded(Mpeg1Pack() + Pes(0xC1, Bytes{0x0F, 0xFF, 0xFD, 0x80, 0x04})), MPEG_PACKET_AUDIO},
        {"subtitle behind 0x70", Padded(Mpeg2Pack() + Pes(0xBD, Bytes{0x80, 0, 0, 0x70, 0x01, 0})),
         MPEG_PACKET_SUBTITLE},
        {"private stream 2 only", Mpeg1Pack() + Pes(0xBF, Bytes(kMpegPacketSize - 18, 0x11)), MPEG_PACKET_UNKNOWN},
        {"system header listing video",
         Padded(Mpeg1Pack() + Pes(0xBB, Bytes{0x80, 0, 1, 0x04, 0xE1, 0xFF, 0xE0, 0xE0, 0x2E})), MPEG_PACKET_VIDEO},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, KindOf(c.packet)) << c.what;

    MpegParseState state;
    // The packet header declares a 0x1000-byte body but nothing follows, so the parser must reject
    // it instead of reading past the buffer.
    const Bytes truncated = Mpeg1Pack() + Bytes{0, 0, 1, 0xE0, 0x10, 0x00};
    EXPECT_EQ(0u, ParseMpegPacket(truncated.data(), truncated.size(), true, state)) << "packet runs past the end";
    EXPECT_EQ(0u, state.packetCounter) << "a rejected packet is not counted";
}

TEST(MpegSource, CollectsStreamInfoAndAccessPoints)
{
    const Bytes stream =
        // Sequence header first: kind 4 at 1.0 s; audio 0 in joint stereo (mode bits 01).
        Padded(Mpeg1Pack() + Pes(0xE0, Pts(1.0) + kSequenceHeader + kGroupOfPictures + kIPicture)) +
        Padded(Mpeg1Pack() + Pes(0xC0, Bytes{0xFF} + Pts(1.2) + Bytes{0xFF, 0xFD, 0x80, 0x44})) +
        // A plain I-picture at 2.0 s: a scan point only with relaxed access points.
        Padded(Mpeg1Pack() + Pes(0xE0, Pts(2.0) + kIPicture)) +
        // P-picture, then sequence header, group and I-picture: kind 3 at 3.5 s.
        Padded(Mpeg1Pack() + Pes(0xE0, Pts(3.5) + kPPicture + kSequenceHeader + kGroupOfPictures + kIPicture));
    // The same four packs are scanned twice; only the scan points may differ between strict and
    // relaxed, every other fact must match.
    for (bool strict : {true, false}) {
        auto source = ScannedSource(stream, strict ? "strict.mpg" : "relaxed.mpg", strict);
        const MpegStreamInfo& info = source->info;
        EXPECT_EQ(4u, info.packets);
        EXPECT_EQ(1, info.mpegVersion);
        EXPECT_TRUE(info.video[0].bSeen);
        EXPECT_EQ(288u, info.video[0].verticalSize);
        EXPECT_TRUE(info.audio[0].bSeen);
        EXPECT_EQ(MPEG_AUDIO_JOINT_STEREO, info.audio[0].mode);
        // The playing time spans the video time stamps: 3.5 - 1.0 = 2.5 seconds.
        EXPECT_NEAR(2.5, info.playingTime, 1e-4);
        std::vector<uint32_t> packets;
        std::vector<double> times;
        for (const MpegScanPoint& point : info.video[0].scanPoints) {
            packets.push_back(point.packet);
            times.push_back(std::round(point.time * 1000) / 1000);
        }
        // Strict keeps only I-pictures behind a sequence header (packets 0 and 3); relaxed also
        // takes the plain I-picture in packet 2, and times count from the first stamp, so 1.0, 2.0
        // and 3.5 s become 0, 1 and 2.5.
        EXPECT_EQ(strict ? std::vector<uint32_t>({0, 3}) : std::vector<uint32_t>({0, 2, 3}), packets);
        EXPECT_EQ(strict ? std::vector<double>({0, 2.5}) : std::vector<double>({0, 1, 2.5}), times) << "from the start";
    }
}

TEST(MpegSource, RewritesScanInformationToNeighbouringScanPoints)
{
    // Each video pack carries a time stamp, sequence header, group, scan information block and
    // I-picture, so it becomes a scan point; the untimed pack has a scan block but only a
    // P-picture.
    auto videoPack = [](double time) {
        return Padded(Mpeg2Pack() +
                      Pes(0xE0, Mpeg2PesHeader(time) + kSequenceHeader + kGroupOfPictures + kScanInfo + kIPicture));
    };
    auto untimedPack = Padded(Mpeg2Pack() + Pes(0xE0, Bytes{0x80, 0, 0} + kScanInfo + kPPicture));
    auto source = ScannedSource(videoPack(0) + videoPack(0.5) + untimedPack + videoPack(20), "svcd.mpg");
    ASSERT_EQ(4u, source->info.packets);
    // Scan points are packets 0, 1 and 3; packet 2 is not one but still carries a block to
    // rewrite.
    ASSERT_EQ(3u, source->info.video[0].scanPoints.size());

    struct Case {
        uint32_t packet;
        Bytes offsets; // previous, next, backward, forward
    };
    // Each field is three bytes, and all 0xFF marks a missing neighbour: packet 0 has no previous
    // and packet 3, the last, has no next scan point.
    const Case cases[] = {
        {0, {0xFF, 0xFF, 0xFF, 0x00, 0x80, 0x81, 0x00, 0x80, 0x80, 0x00, 0x80, 0x81}},
        {2, {0x00, 0x80, 0x81, 0x00, 0x80, 0x83, 0x00, 0x80, 0x81, 0x00, 0x80, 0x83}},
        {3, {0x00, 0x80, 0x81, 0xFF, 0xFF, 0xFF, 0x00, 0x80, 0x83, 0x00, 0x80, 0x83}},
    };
    for (const Case& c : cases) {
        Bytes buffer(kMpegPacketSize);
        MpegPacketInfo info;
        ASSERT_EQ(0, MpegSource_ReadPacket(*source, c.packet, buffer.data(), &info, true));
        ASSERT_GE(info.scanInfoOffset, 0);
        // The 12 compared bytes start two bytes after scanInfoOffset, where kScanInfo's zeros sit.
        EXPECT_EQ(c.offsets, Bytes(buffer.begin() + info.scanInfoOffset + 2, buffer.begin() + info.scanInfoOffset + 14))
            << "packet " << c.packet;
    }
    Bytes plain(kMpegPacketSize);
    MpegPacketInfo info;
    ASSERT_EQ(0, MpegSource_ReadPacket(*source, 0, plain.data(), &info, false));
    EXPECT_EQ(-1, info.scanInfoOffset) << "without rewriting the payload is not parsed";
}

TEST(MpegSource, ScansRealStreamsAndReadsThemBackWhole)
{
    struct Case {
        const char* target;
        int version;
        unsigned verticalSize;
    };
    // Three ffmpeg targets cover MPEG-1 at two heights and MPEG-2; the fixtures are 2 seconds
    // long, hence the 0.2 s tolerance on the playing time.
    for (const Case& c : {Case{"pal-vcd", 1, 288}, Case{"ntsc-vcd", 1, 240}, Case{"pal-svcd", 2, 576}}) {
        const auto path = vcdtest::MakeVideoFixture(c.target, 2);
        auto source = MpegSource_Create(OpenFileSource(path));
        std::vector<uint32_t> progress;
        // The callback gets the vector back through the user pointer and records the packet count
        // of each report.
        MpegSource_Scan(
            *source, true, false,
            [](const MpegScanProgress& p, void* user) {
                static_cast<std::vector<uint32_t>*>(user)->push_back(p.packets);
            },
            &progress);
        const MpegStreamInfo& info = source->info;
        EXPECT_EQ(c.version, info.mpegVersion) << c.target;
        EXPECT_EQ(c.verticalSize, info.video[0].verticalSize) << c.target;
        EXPECT_TRUE(info.audio[0].bSeen) << c.target;
        EXPECT_NEAR(2.0, info.playingTime, 0.2) << c.target;
        EXPECT_GE(info.video[0].scanPoints.size(), 3u) << c.target;
        ASSERT_GE(progress.size(), 2u);
        // The final report must carry the full packet count, so progress ends at the end of the
        // stream.
        EXPECT_EQ(info.packets, progress.back());

        const Bytes file = testsupport::ReadBytes(path);
        Bytes joined;
        Bytes buffer(kMpegPacketSize);
        for (uint32_t n = 0; n < info.packets; ++n) {
            ASSERT_EQ(0, MpegSource_ReadPacket(*source, n, buffer.data(), nullptr, false));
            joined.insert(joined.end(), buffer.begin(), buffer.end());
        }
        // Concatenating every packet must reproduce the file byte for byte, so each real stream
        // consists of whole kMpegPacketSize packs with nothing left over.
        EXPECT_EQ(file, joined) << c.target << ": the packets are the whole file";
    }
}

} // namespace
