/*
 * Builds the MPEG fixtures the image writer tests share: real streams made by running ffmpeg,
 * mpeg2enc and mplex into the shared scratch folder, synthetic program streams written byte by
 * byte, and sources that claim a finished scan without reading any file. Real fixtures are named
 * by their arguments and reused when the file already exists, so later tests in the same program
 * skip the external tools, while synthetic streams are rewritten on every call.
 */
#include "test_support.h"

#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vcdtest {

std::filesystem::path MakeVideoFixture(const std::string& target, int seconds, const std::string& pattern)
{
    const std::string duration = std::to_string(seconds);
    const std::filesystem::path path =
        testsupport::SharedScratchFolder() / (target + "-" + duration + "-" + pattern + ".mpg");
    if (std::filesystem::exists(path))
        return path;
    // The source is always 352x288 at 25 frames per second with a 440 Hz tone; -target makes
    // ffmpeg produce the target's stream format, which is why the pal-svcd fixture has 576 lines.
    return testsupport::Ffmpeg(path,
                               {"-f", "lavfi", "-i", pattern + "=duration=" + duration + ":size=352x288:rate=25", "-f",
                                "lavfi", "-i", "sine=frequency=440:duration=" + duration, "-target", target});
}

std::filesystem::path MakeStillFixture(bool bSvcd, const std::string& pattern)
{
    const std::string name = std::string(bSvcd ? "still-svcd-" : "still-vcd-") + pattern;
    const std::filesystem::path y4m = testsupport::SharedScratchFolder() / (name + ".y4m");
    const std::filesystem::path elementary = testsupport::SharedScratchFolder() / (name + ".m2v");
    const std::filesystem::path path = testsupport::SharedScratchFolder() / (name + ".mpg");
    if (std::filesystem::exists(path))
        return path;
    const std::string size = bSvcd ? "704x576" : "352x288";
    // One raw frame in the y4m format, which mpeg2enc reads from standard input.
    testsupport::Ffmpeg(y4m, {"-f", "lavfi", "-i", pattern + "=size=" + size, "-frames:v", "1", "-pix_fmt", "yuv420p",
                              "-f", "yuv4mpegpipe"});
    const std::string format = bSvcd ? "7" : "6";
    testsupport::ToolOptions fromY4m;
    fromY4m.stdinPath = y4m;
    // mpeg2enc and mplex take the same -f number, 6 for VCD and 7 for SVCD; a tool failure is
    // reported as a test failure, but the path is still returned.
    const testsupport::ToolRun encoded =
        testsupport::RunTool({"mpeg2enc", "-v", "0", "-f", format, "-a", "2", "-o", elementary.string()}, fromY4m);
    EXPECT_EQ(0, encoded.exitCode) << encoded.errors;
    const testsupport::ToolRun muxed =
        testsupport::RunTool({"mplex", "-v", "0", "-f", format, "-o", path.string(), elementary.string()});
    EXPECT_EQ(0, muxed.exitCode) << muxed.errors;
    return path;
}

std::unique_ptr<MpegSource> FakeSource(uint32_t packets, double playingTime, std::vector<uint32_t> scanPackets)
{
    auto source = std::make_unique<MpegSource>();
    source->bScanned = true;
    source->info.packets = packets;
    source->info.playingTime = playingTime;
    source->info.mpegVersion = 1;
    source->info.video[0].bSeen = true;
    source->info.video[0].verticalSize = 288;
    // Scan points are spread evenly over the playing time: playingTime 2 with packets {0, 10, 20}
    // gives times 0, 1 and 2; with fewer than two points the step is 0.
    const double step = scanPackets.size() > 1 ? playingTime / (scanPackets.size() - 1) : 0;
    for (size_t i = 0; i < scanPackets.size(); ++i)
        source->info.video[0].scanPoints.push_back({scanPackets[i], i * step});
    return source;
}

namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& to, std::initializer_list<uint8_t> bytes)
{
    to.insert(to.end(), bytes);
}

// One 2324-byte pack: the pack header, then a packet of `id` filling the rest.
Bytes SyntheticPack(uint8_t id, const Bytes& payload)
{
    Bytes pack{0, 0, 1, 0xBA, 0x21, 0x00, 0x01, 0x00, 0x01, 0x80, 0x00, 0x01};
    // The 12-byte pack header plus the 6-byte packet header leave kMpegPacketSize - 18 body bytes,
    // so each pack is exactly kMpegPacketSize long; a longer payload is cut by the resize below.
    const size_t length = kMpegPacketSize - pack.size() - 6;
    Append(pack, {0, 0, 1, id, uint8_t(length >> 8), uint8_t(length)});
    Bytes body = payload;
    // After the payload, padding packets are filled with 0xFF and all others with 0xAA.
    body.resize(length, id == 0xBE ? 0xFF : 0xAA);
    pack.insert(pack.end(), body.begin(), body.end());
    return pack;
}

} // namespace

std::vector<uint8_t> PresentationTimeBytes(double seconds)
{
    // Time stamps count a 90 kHz clock: 1.0 s gives t = 90000, which encodes as 21 00 05 BF 21,
    // the 33 bits split into 3, 15 and 15 with a marker bit set after each piece.
    const uint64_t t = static_cast<uint64_t>(std::llround(seconds * 90000));
    return {uint8_t(0x21 | ((t >> 29) & 0x0E)), uint8_t(t >> 22), uint8_t(((t >> 14) & 0xFE) | 1), uint8_t(t >> 7),
            uint8_t(((t << 1) & 0xFE) | 1)};
}

std::filesystem::path MakeSyntheticStream(const std::string& name, uint32_t packets, bool bEndWithPadding)
{
    Bytes stream;
    for (uint32_t i = 0; i < packets; ++i) {
        Bytes payload;
        uint8_t id = 0xE0;
        // The padding flag overrides the other kinds, for the last pack only.
        if (bEndWithPadding && i + 1 == packets) {
            id = 0xBE;
        } else if (i % 4 == 3) {
            id = 0xC0;
            payload = PresentationTimeBytes(1 + i * 0.04);
            Append(payload, {0xFF, 0xFD, 0x80, 0x04});
        } else {
            payload = PresentationTimeBytes(1 + i * 0.04);
            // Only packs whose index is a multiple of 10 get the sequence header, group and
            // I-picture; such an index is never 3 modulo 4, so those packs are always video.
            if (i % 10 == 0)
                Append(payload, {0, 0,    1, 0xB3, 0x16, 0x01, 0x20, 0x13, 0xFF, 0xFF, 0xE0, 0x18, 0,    0,
                                 1, 0xB8, 0, 8,    0,    0,    0,    0,    1,    0x00, 0x00, 0x08, 0xFF, 0xF8});
        }
        const Bytes pack = SyntheticPack(id, payload);
        stream.insert(stream.end(), pack.begin(), pack.end());
    }
    const std::filesystem::path path = testsupport::SharedScratchFolder() / name;
    testsupport::WriteBytes(path, stream);
    return path;
}

} // namespace vcdtest
