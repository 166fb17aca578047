// Fixture files made at test time: by ffmpeg, by ImageMagick's convert, and small WAV files by hand.
// Each maker returns the path it wrote and throws std::runtime_error, with the tool's complaint, when
// it could not.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// ffmpeg (quiet, overwriting) with these inputs, filters and codec options, writing `output`. A file made
// from generated sources alone is copied from the one the build keeps (fixture_cache.h).
std::filesystem::path Ffmpeg(const std::filesystem::path& output, const std::vector<std::string>& args);

// ImageMagick's convert with these arguments, writing `output`.
std::filesystem::path Convert(const std::filesystem::path& output, const std::vector<std::string>& args);

// A sine tone, encoded as the extension says (.mp3, .wav, .wma, ...).
std::filesystem::path MakeTone(const std::filesystem::path& path, double seconds, int rate = 44100, int channels = 2,
                               int frequency = 440);

// A camera's recording of `seconds`: a moving test picture, 160 x 90 at 25 frames a second with a key
// picture each second, and a tone, as H.264 and AC-3 in Matroska.
std::filesystem::path MakeMatroskaRecording(const std::filesystem::path& path, int seconds);

// The first `percent` of the bytes of `whole` written to `cut`: a recording that stopped short.
std::filesystem::path CutShort(const std::filesystem::path& whole, const std::filesystem::path& cut, int percent);

// A 16-bit WAV of `frames` sample frames whose every channel holds sample(i) in frame i: content a
// test can check sample by sample.
std::filesystem::path WriteWav(const std::filesystem::path& path, uint32_t rate, uint32_t frames,
                               const std::function<int16_t(uint32_t)>& sample, uint16_t channels = 1);

// A PCM WAV whose header declares these bits per sample, holding `data` as it stands: for headers no
// encoder would write.
std::filesystem::path WritePcmWav(const std::filesystem::path& path, uint32_t rate, uint16_t bitsPerSample,
                                  uint16_t channels, const std::vector<uint8_t>& data);

} // namespace testsupport
