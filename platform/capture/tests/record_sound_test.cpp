/*
 * Tests recording through SDL's disk driver, and the failure paths of the recorder and the mixer,
 * without a real device or sound server.
 */
#include "capture/audio_mixer.h"
#include "capture/record_sound.h"
#include "core/wave_file_writer.h"

#include "testsupport/file_bytes.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

// SDL's disk driver captures from a raw file: the recording is the start of that file, after a header
// that ffprobe (see the writer's test) reads.
TEST(RecordSoundTest, RecordsTheStartOfTheDiskDevice)
{
    testsupport::ScratchFolder folder;
    // Three seconds of 16-bit stereo at 44100 Hz is 44100 × 4 × 3 = 529200 bytes.
    std::vector<uint8_t> raw(44100 * 4 * 3);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<uint8_t>(i * 13 + i / 509);
    testsupport::WriteBytes(folder / "in.raw", raw);
    const testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const std::string in = (folder / "in.raw").string();
    // The disk driver reads captured audio from the file named here.
    const testsupport::ScopedEnv input("SDL_DISKAUDIOFILEIN", in.c_str());

    std::vector<std::string> devices;
    CAudioMixer::GetAudioRecordDevicesName(devices);
    ASSERT_FALSE(devices.empty());
    const auto wav = folder / "take.wav";
    CRecordSound::SetWaveFileName(wav.string());
    // Index 0 is the disk driver's capture device, whose presence the list check above
    // establishes.
    CRecordSound::Init_Record(0);
    ASSERT_FALSE(CRecordSound::Start_Record());
    EXPECT_TRUE(CRecordSound::IsRecording());
    // A second start while recording is refused as busy, and the first recording keeps running.
    EXPECT_EQ(CRecordSound::Start_Record(), std::errc::device_or_resource_busy);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_FALSE(CRecordSound::Stop_Record());
    EXPECT_FALSE(CRecordSound::IsRecording());

    const std::vector<uint8_t> file = testsupport::ReadBytes(wav);
    ASSERT_GT(file.size(), CWaveFileWriter::kHeaderSize + 4096);
    const size_t cbData = file.size() - CWaveFileWriter::kHeaderSize;
    // The file holds the start of the input, so it cannot be longer than the input.
    ASSERT_LE(cbData, raw.size());
    EXPECT_TRUE(std::equal(file.begin() + CWaveFileWriter::kHeaderSize, file.end(), raw.begin()));
    // In the canonical WAV layout, bytes 40 to 43 hold the data chunk's size, little-endian, which
    // Stop_Record must have filled in.
    const uint32_t dwDataSize = file[40] | file[41] << 8 | file[42] << 16 | uint32_t(file[43]) << 24;
    EXPECT_EQ(dwDataSize, cbData);
}

// A device that cannot open is reported and nothing stays recording.
TEST(RecordSoundTest, UnusableDriverIsReported)
{
    testsupport::ScratchFolder folder;
    const testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    CRecordSound::SetWaveFileName((folder / "take.wav").string());
    CRecordSound::Init_Record(0);
    // A true error_code means failure: the unknown driver fails, and the file that was opened is
    // closed again.
    EXPECT_TRUE(CRecordSound::Start_Record());
    EXPECT_FALSE(CRecordSound::IsRecording());
    // Stopping with nothing open reports no error.
    EXPECT_FALSE(CRecordSound::Stop_Record());
}

// Without a sound server the mixer is the null mixer: it lists nothing and changes nothing.
TEST(AudioMixerTest, WithoutServerIsNullMixer)
{
    testsupport::ScratchFolder folder;
    // The socket path lies in an empty scratch folder, so the connection fails quickly and the
    // mixer becomes the null mixer.
    const std::string server = "unix:" + (folder / "no-server").string();
    const testsupport::ScopedEnv noServer("PULSE_SERVER", server.c_str());
    CAudioMixer mixer("any device");
    EXPECT_FALSE(mixer.IsAvailable());
    std::vector<std::string> sources{"left over"};
    mixer.GetInputSourceName(sources);
    EXPECT_TRUE(sources.empty());
    EXPECT_EQ(mixer.GetCurrentInputSource(), -1);
    EXPECT_FALSE(mixer.SetCurrentInputSource(0));
    EXPECT_FALSE(mixer.SetInputVolume(0.5));
    EXPECT_FALSE(mixer.SetPCMOutputVolume(0.5));
    EXPECT_EQ(mixer.GetInputVolume(), 0.0);
    EXPECT_EQ(mixer.GetPCMOutputVolume(), 0.0);
}
