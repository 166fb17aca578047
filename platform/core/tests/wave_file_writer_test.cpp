/*
 * Writes WAV files with CWaveFileWriter and checks them from outside, through ffprobe and the raw
 * bytes: sizes filled in by Close or by destruction, a bare header when nothing was written, and
 * failures returned as true.
 */
#include "core/wave_file_writer.h"

#include "testsupport/file_bytes.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The pattern shifts by one every 256 bytes, so a chunk written at the wrong offset shows; at i =
// 300 the byte is (2100 + 1) mod 256 = 53.
std::vector<uint8_t> Ramp(size_t cbBytes)
{
    std::vector<uint8_t> bytes(cbBytes);
    for (size_t i = 0; i < cbBytes; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
    return bytes;
}

} // namespace

// Closing writes the sizes: ffprobe reads the format, and the data chunk holds exactly what was written.
TEST(WaveFileWriterTest, CloseFixesTheHeaderForFfprobe)
{
    testsupport::ScratchFolder folder;
    const auto path = folder / "take.wav";
    const std::vector<uint8_t> pcm = Ramp(44100 * 4 / 2); // half a second of stereo 16-bit
    CWaveFileWriter writer;
    ASSERT_FALSE(writer.Open(path.string(), 44100, 2, 16));
    // Open, Write and Close return false on success; the data goes in two writes, split at byte
    // 1000, so the sizes Close writes must count both.
    ASSERT_FALSE(writer.Write(pcm.data(), 1000));
    ASSERT_FALSE(writer.Write(pcm.data() + 1000, pcm.size() - 1000));
    ASSERT_FALSE(writer.Close());

    const auto probe = testsupport::Ffprobe(path, "stream=codec_name,sample_rate,channels:format=duration");
    ASSERT_FALSE(probe.empty());
    EXPECT_EQ(probe.at("codec_name").front(), "pcm_s16le");
    EXPECT_EQ(probe.at("sample_rate").front(), "44100");
    EXPECT_EQ(probe.at("channels").front(), "2");
    EXPECT_NEAR(std::stod(probe.at("duration").front()), 0.5, 0.001);
    const std::vector<uint8_t> file = testsupport::ReadBytes(path);
    ASSERT_EQ(file.size(), CWaveFileWriter::kHeaderSize + pcm.size());
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), file.begin() + CWaveFileWriter::kHeaderSize));
}

// A writer that goes without Close still leaves a readable file; one that never wrote holds the header
// alone, with empty sizes.
TEST(WaveFileWriterTest, DestructionClosesAndEmptyFileHasHeaderOnly)
{
    testsupport::ScratchFolder folder;
    const std::vector<uint8_t> pcm = Ramp(4 * 441);
    {
        CWaveFileWriter writer;
        ASSERT_FALSE(writer.Open((folder / "a.wav").string(), 44100, 2, 16));
        ASSERT_FALSE(writer.Write(pcm.data(), pcm.size()));
    }
    const auto probe = testsupport::Ffprobe(folder / "a.wav", "format=duration");
    ASSERT_FALSE(probe.empty());
    // 1764 bytes are 441 frames of 4 bytes, a hundredth of a second at 44100 Hz.
    EXPECT_NEAR(std::stod(probe.at("duration").front()), 0.01, 0.0001);

    CWaveFileWriter empty;
    ASSERT_FALSE(empty.Open((folder / "b.wav").string(), 44100, 2, 16));
    ASSERT_FALSE(empty.Close());
    const std::vector<uint8_t> header = testsupport::ReadBytes(folder / "b.wav");
    ASSERT_EQ(header.size(), CWaveFileWriter::kHeaderSize);
    // Byte 4 is the low byte of the RIFF size, the header less its first 8 bytes; bytes 40 to 43
    // hold the data size, zero here.
    EXPECT_EQ(header[4], 36);
    EXPECT_EQ(header[40] | header[41] | header[42] | header[43], 0);
}

TEST(WaveFileWriterTest, FailuresAreReturned)
{
    testsupport::ScratchFolder folder;
    CWaveFileWriter writer;
    // The folder named missing does not exist, so this open fails; 12 bits a sample is refused as
    // well, and the writer stays closed.
    EXPECT_TRUE(writer.Open((folder / "missing" / "x.wav").string(), 44100, 2, 16));
    EXPECT_TRUE(writer.Open((folder / "x.wav").string(), 44100, 2, 12)) << "bits must be whole bytes";
    EXPECT_FALSE(writer.IsOpen());
    const char data[4] = {};
    EXPECT_TRUE(writer.Write(data, sizeof data)) << "nothing open";
}
