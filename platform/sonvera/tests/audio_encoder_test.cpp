/*
 * Tests for the PCM file encoders: each test fills a byte pipe with PCM, starts an encoder on a
 * record pointing at it, waits for the done event, then checks the result code and, through
 * ffprobe, the written file. The parameterised test covers both codecs, a channel count of 0 and a
 * known or unknown total byte count; the others cover stopping at the byte count, cancelling,
 * refused records and an output that cannot be written.
 */
#include "sonvera/audio_encoder.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Interleaved 16-bit little-endian PCM of a 440 Hz tone, the same sample on every channel; for
// 48000 Hz, 2 channels, 2 s that is 96000 frames and 384000 bytes.
std::vector<uint8_t> Sine(int nSampleRate, int nChannels, double dSeconds)
{
    const size_t nFrames = size_t(nSampleRate * dSeconds);
    std::vector<uint8_t> pcm(nFrames * nChannels * 2);
    for (size_t i = 0; i < nFrames; ++i) {
        // An amplitude of 8000 stays well inside the int16_t range.
        const auto sample = int16_t(8000 * std::sin(2 * M_PI * 440.0 * double(i) / nSampleRate));
        for (int c = 0; c < nChannels; ++c) {
            pcm[(i * nChannels + c) * 2] = uint8_t(sample & 0xff);
            pcm[(i * nChannels + c) * 2 + 1] = uint8_t((sample >> 8) & 0xff);
        }
    }
    return pcm;
}

// "codec_name,sample_rate,channels,duration" of the file's audio stream as ffprobe sees it, with
// ffprobe's complaints when it has any.
std::string Probe(const fs::path& file)
{
    const testsupport::ToolRun run = testsupport::RunTool(
        {"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
         "stream=codec_name,sample_rate,channels:format=duration", "-of", "csv=p=0", file.string()});
    // The errors are appended so that a failed comparison shows them.
    return run.output + run.errors;
}

class AudioEncoder : public ::testing::Test {
protected:
    testsupport::ScratchFolder m_dir;
};

// One encoder run: codec, record fields and the first line ffprobe must print.
struct EncodeCase {
    const char* name;
    bool bAc3;
    int nSampleRate;
    int nChannels; // as given in the record
    // When false, nTotalBytes is 0 and the encoder reads until the writer closes the pipe.
    bool bGiveByteCount;
    const char* expectedProbe; // codec,rate,channels
};

void PrintTo(const EncodeCase& c, std::ostream* os)
{
    *os << c.name;
}

// The duration line of Probe's answer.
double ProbedDuration(const std::string& probe)
{
    // The text after the first newline; stod stops at the trailing newline.
    return std::stod(probe.substr(probe.find('\n') + 1));
}

class AudioEncoderFormats : public AudioEncoder, public ::testing::WithParamInterface<EncodeCase> {};

TEST_P(AudioEncoderFormats, EncodesTheWholePipeIntoAFileOfTheRightFormatAndLength)
{
    const EncodeCase& c = GetParam();
    // A record channel count of 0 is fed stereo PCM, and the expected probe line says 2 channels.
    const int nChannels = c.nChannels == 0 ? 2 : c.nChannels;
    const std::vector<uint8_t> pcm = Sine(c.nSampleRate, nChannels, 2.0);
    // 1 MiB holds the whole 2 s of PCM, so the writes never wait on the encoder.
    CByteQueue pipe(1 << 20);
    CEvent cancel, done;
    _AC3_ENCODE_SE_PARAM param;
    param.hPcmInput = &pipe;
    param.hCancelEvent = &cancel;
    param.hDoneEvent = &done;
    // 0 stands for an unknown length.
    param.nTotalBytes = c.bGiveByteCount ? pcm.size() : 0;
    param.nSampleRate = c.nSampleRate;
    param.nChannels = c.nChannels;
    param.strOutputFile = (m_dir / (c.bAc3 ? "out.ac3" : "out.mp2")).string();

    std::unique_ptr<CPcmFileEncoder> encoder;
    if (c.bAc3)
        encoder = std::make_unique<CAC3EncoderSE>();
    else
        encoder = std::make_unique<CMP2Encoder>();
    ASSERT_NE(encoder->StartEncode(param), 0);
    // Odd-sized writes: frames must be reassembled across them.
    for (size_t offset = 0; offset < pcm.size(); offset += 7777)
        ASSERT_FALSE(pipe.Write(pcm.data() + offset, std::min<size_t>(7777, pcm.size() - offset)));
    // Without this an unknown-length encode would wait for more input until the 10 s timeout.
    pipe.CloseWrite();
    ASSERT_TRUE(done.Wait(10000));
    EXPECT_FALSE(encoder->GetResult()) << encoder->GetResult().message();

    const std::string probe = Probe(param.strOutputFile);
    // Only the stream line is compared; the duration is checked with a tolerance below.
    EXPECT_EQ(probe.substr(0, probe.find('\n')), c.expectedProbe);
    EXPECT_NEAR(ProbedDuration(probe), 2.0, 0.1);
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Formats, AudioEncoderFormats,
                         ::testing::Values(EncodeCase{"Ac3Dvd", true, 48000, 2, true, "ac3,48000,2"},
                                           EncodeCase{"Ac3UnknownLength", true, 48000, 0, false, "ac3,48000,2"},
                                           EncodeCase{"Mp2Vcd", false, 44100, 0, true, "mp2,44100,2"},
                                           EncodeCase{"Mp2Mono", false, 44100, 1, false, "mp2,44100,1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioEncoder, StopsAtTheByteCountAndTurnsAwayTheWriter)
{
    const std::vector<uint8_t> pcm = Sine(48000, 2, 1.0);
    CByteQueue pipe(1 << 20);
    CEvent done;
    _AC3_ENCODE_SE_PARAM param;
    param.hPcmInput = &pipe;
    param.hDoneEvent = &done;
    // Half of 48000 frames x 4 bytes is 96000 bytes, 0.5 s, so the encoder must end there without
    // the writer ever closing the pipe.
    param.nTotalBytes = pcm.size() / 2;
    param.nSampleRate = 48000;
    param.nChannels = 2;
    param.strOutputFile = (m_dir / "half.ac3").string();
    CAC3EncoderSE encoder;
    ASSERT_NE(encoder.StartEncode(param), 0);
    EXPECT_FALSE(pipe.Write(pcm.data(), pcm.size() / 2));
    ASSERT_TRUE(done.Wait(10000));
    EXPECT_FALSE(encoder.GetResult());
    // After the encoder has finished, its read side is closed and a further write fails at once
    // with broken_pipe.
    EXPECT_EQ(pipe.Write(pcm.data(), 4), std::errc::broken_pipe) << "the decoder must not block on a gone reader";
    EXPECT_NEAR(ProbedDuration(Probe(param.strOutputFile)), 0.5, 0.1);
}

TEST_F(AudioEncoder, CancelEndsTheEncodeSignalsDoneAndLeavesNoFile)
{
    // 44100 stereo frames for 0.5 s, 88200 bytes, written whole with no CloseWrite, so the encoder
    // is left waiting for more.
    const std::vector<uint8_t> pcm = Sine(44100, 2, 0.5);
    CByteQueue pipe(1 << 20);
    CEvent cancel, done;
    _MP2_ENCODE_PARAM param;
    param.hPcmInput = &pipe;
    param.hCancelEvent = &cancel;
    param.hDoneEvent = &done;
    param.nSampleRate = 44100;
    param.strOutputFile = (m_dir / "cancelled.mp2").string();
    {
        CMP2Encoder encoder;
        ASSERT_NE(encoder.StartEncode(param), 0);
        ASSERT_FALSE(pipe.Write(pcm.data(), pcm.size()));
        std::this_thread::sleep_for(50ms); // the writer stalls without closing
        // Not done yet shows the encoder is still waiting, so the cancel below is what ends it.
        EXPECT_FALSE(done.IsSet());
        cancel.Set();
        ASSERT_TRUE(done.Wait(1000));
        EXPECT_EQ(encoder.GetResult(), std::errc::operation_canceled);
    } // the destructor joins the thread
    // The partly written output must be gone once the encode was cancelled.
    EXPECT_FALSE(fs::exists(param.strOutputFile));
}

TEST_F(AudioEncoder, UnusableRecordsFailAtOnceAndStillSignalDone)
{
    CByteQueue pipe(1024);
    CEvent done;
    struct Case {
        const char* what;
        void (*spoil)(_AC3_ENCODE_SE_PARAM&);
    } cases[] = {
        {"no pipe", [](_AC3_ENCODE_SE_PARAM& p) { p.hPcmInput = nullptr; }},
        {"no rate", [](_AC3_ENCODE_SE_PARAM& p) { p.nSampleRate = 0; }},
        {"six channels", [](_AC3_ENCODE_SE_PARAM& p) { p.nChannels = 6; }},
        {"no output", [](_AC3_ENCODE_SE_PARAM& p) { p.strOutputFile.clear(); }},
    };
    // Each case spoils one field of an otherwise usable record; the done event is reset so each
    // case proves it is set anew.
    for (const Case& c : cases) {
        _AC3_ENCODE_SE_PARAM param;
        param.hPcmInput = &pipe;
        param.hDoneEvent = &done;
        param.nSampleRate = 48000;
        param.strOutputFile = (m_dir / "x.ac3").string();
        c.spoil(param);
        done.Reset();
        CAC3EncoderSE encoder;
        // A refused record is answered synchronously: 0, done set and invalid_argument, with no
        // thread to wait for.
        EXPECT_EQ(encoder.StartEncode(param), 0) << c.what;
        EXPECT_TRUE(done.IsSet()) << c.what;
        EXPECT_EQ(encoder.GetResult(), std::errc::invalid_argument) << c.what;
    }
}

TEST_F(AudioEncoder, AnOutputThatCannotBeWrittenIsAFailure)
{
    CByteQueue pipe(1024);
    CEvent done;
    _AC3_ENCODE_SE_PARAM param;
    param.hPcmInput = &pipe;
    param.hDoneEvent = &done;
    param.nSampleRate = 48000;
    param.strOutputFile = (m_dir / "missing-folder" / "x.ac3").string();
    CAC3EncoderSE encoder;
    // The record itself is usable, so StartEncode accepts it; the failure to create the file comes
    // later through the result.
    ASSERT_NE(encoder.StartEncode(param), 0);
    ASSERT_TRUE(done.Wait(5000));
    EXPECT_EQ(encoder.GetResult(), std::errc::no_such_file_or_directory);
}

} // namespace
