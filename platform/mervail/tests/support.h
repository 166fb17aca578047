// Test pictures, the ffmpeg runs that make and check them, and picture comparison.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mervail/types.h"

namespace mervail_test {

// A picture of `channels` bytes a pixel with rows `step` bytes apart (at least the pixels).
struct Picture {
    int width = 0;
    int height = 0;
    int channels = 3;
    int step = 0;
    std::vector<std::uint8_t> bytes;

    Picture() = default;
    Picture(int w, int h, int c, int padding = 0, std::uint8_t fill = 0);

    ZorviSize Size() const { return {width, height}; }
    ZorviRect Rect() const { return {0, 0, width, height}; }
    std::uint8_t* Row(int y) { return bytes.data() + static_cast<std::size_t>(y) * step; }
    const std::uint8_t* Row(int y) const { return bytes.data() + static_cast<std::size_t>(y) * step; }
    std::uint8_t* At(int x, int y) { return Row(y) + x * channels; }
    const std::uint8_t* At(int x, int y) const { return Row(y) + x * channels; }
    // The pixels without row padding.
    std::vector<std::uint8_t> Packed() const;
};

// A folder of its own for one test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Runs ffmpeg (quiet, overwriting) with these arguments; true when it exits with 0.
bool RunFfmpeg(const std::vector<std::string>& args);

// A photo-like w x h red-green-blue picture made by ffmpeg: a test pattern, softened as a camera's
// optics would, with fine texture laid over it.
Picture MakePhoto(const ScratchFolder& folder, int w, int h, int padding = 0);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// A raw picture written by ffmpeg, w x h with `channels` bytes a pixel and no padding.
Picture ReadRawPicture(const std::filesystem::path& path, int w, int h, int channels);

// Peak signal-to-noise ratio in decibels of two byte runs of equal length.
double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

} // namespace mervail_test
