/*
 * Makes media fixtures by running ffmpeg or convert, and writes PCM WAV files byte by byte. Each
 * tool run goes through MakeWith, which puts the output path last and throws with the tool's
 * errors when it fails. Ffmpeg sends a run through the fixture cache only when its arguments read
 * no file, so a cached result never depends on an input that could change.
 */
#include "testsupport/fixtures.h"

#include "testsupport/file_bytes.h"
#include "testsupport/fixture_cache.h"
#include "testsupport/locations.h"
#include "testsupport/tool_run.h"

#include <stdexcept>

namespace testsupport {

namespace {

std::filesystem::path MakeWith(std::vector<std::string> argv, const std::vector<std::string>& args,
                               const std::filesystem::path& output)
{
    // The output path goes last, after the caller's arguments.
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(output.string());
    const ToolRun run = RunTool(argv);
    if (run.exitCode != 0)
        throw std::runtime_error(argv[0] + " could not make " + output.string() + ": " + run.errors);
    return output;
}

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    // Writes the low byte first: 0x12345678 with size 4 gives 78 56 34 12, and size 2 keeps only
    // the low two bytes.
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

std::filesystem::path Ffmpeg(const std::filesystem::path& output, const std::vector<std::string>& args)
{
    const auto make = [&] {
        MakeWith({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"}, args, output);
    };
    if (IsGeneratedOnly(args))
        FromFixtureCache(BinDir().parent_path() / "test-fixtures", ToolVersion("ffmpeg"), args, output, make);
    else
        make();
    return output;
}

std::filesystem::path Convert(const std::filesystem::path& output, const std::vector<std::string>& args)
{
    return MakeWith({"convert"}, args, output);
}

std::filesystem::path MakeTone(const std::filesystem::path& path, double seconds, int rate, int channels, int frequency)
{
    std::vector<std::string> args = {"-f",
                                     "lavfi",
                                     "-i",
                                     "sine=frequency=" + std::to_string(frequency) + ":sample_rate=" +
                                         std::to_string(rate) + ":duration=" + std::to_string(seconds),
                                     "-ac",
                                     std::to_string(channels)};
    // Only a .wma output gets an explicit codec and bit rate. Other extensions leave the choice to
    // ffmpeg.
    if (path.extension() == ".wma")
        args.insert(args.end(), {"-c:a", "wmav2", "-b:a", "128k"});
    return Ffmpeg(path, args);
}

std::filesystem::path MakeMatroskaRecording(const std::filesystem::path& path, int seconds)
{
    const std::string duration = std::to_string(seconds);
    // With -g 25 at 25 frames a second, a key frame falls on each second.
    return Ffmpeg(path, {"-f", "lavfi", "-i", "testsrc2=s=160x90:r=25:d=" + duration, "-f", "lavfi", "-i",
                         "sine=f=440:r=48000:d=" + duration, "-c:v", "libx264", "-preset", "ultrafast", "-g", "25",
                         "-c:a", "ac3"});
}

std::filesystem::path CutShort(const std::filesystem::path& whole, const std::filesystem::path& cut, int percent)
{
    std::vector<uint8_t> bytes = ReadBytes(whole);
    // Keeps the first percent of the bytes, rounded down: 1000 bytes at 30 keeps 300.
    bytes.resize(bytes.size() * static_cast<size_t>(percent) / 100);
    WriteBytes(cut, bytes);
    return cut;
}

std::filesystem::path WritePcmWav(const std::filesystem::path& path, uint32_t rate, uint16_t bitsPerSample,
                                  uint16_t channels, const std::vector<uint8_t>& data)
{
    // Bytes per frame: 2 channels of 16 bits give 2 * 2 = 4, which at 48000 gives a byte rate of
    // 192000.
    const uint32_t blockAlign = channels * ((bitsPerSample + 7u) / 8u);
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + data.size());
    auto text = [&](const char* tag) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(tag[i]));
    };
    text("RIFF");
    // The RIFF size counts everything after its own eight bytes, which is the 44-byte header less
    // 8, plus the data.
    PutLittleEndian(bytes, 36 + static_cast<uint32_t>(data.size()), 4);
    text("WAVE");
    text("fmt ");
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2); // PCM
    PutLittleEndian(bytes, channels, 2);
    PutLittleEndian(bytes, rate, 4);
    PutLittleEndian(bytes, rate * blockAlign, 4);
    PutLittleEndian(bytes, blockAlign, 2);
    PutLittleEndian(bytes, bitsPerSample, 2);
    text("data");
    PutLittleEndian(bytes, static_cast<uint32_t>(data.size()), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    WriteBytes(path, bytes);
    return path;
}

std::filesystem::path WriteWav(const std::filesystem::path& path, uint32_t rate, uint32_t frames,
                               const std::function<int16_t(uint32_t)>& sample, uint16_t channels)
{
    std::vector<uint8_t> data;
    data.reserve(size_t(frames) * channels * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        // The cast keeps a negative sample's two's-complement bits, and the same sample is written
        // to every channel.
        const auto value = static_cast<uint16_t>(sample(i));
        for (uint16_t c = 0; c < channels; ++c)
            PutLittleEndian(data, value, 2);
    }
    return WritePcmWav(path, rate, 16, channels, data);
}

} // namespace testsupport
