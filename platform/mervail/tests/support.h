// Test pictures and the ffmpeg runs that make them, with the shared helpers these tests use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mervail/types.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/picture_compare.h"
#include "testsupport/scratch_folder.h"

namespace mervail_test {

using testsupport::Ffmpeg;
using testsupport::Psnr;
using testsupport::ReadBytes;
using testsupport::ReadText;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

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

// A photo-like w x h red-green-blue picture made by ffmpeg: a test pattern, softened as a camera's
// optics would, with fine texture laid over it.
Picture MakePhoto(const ScratchFolder& folder, int w, int h, int padding = 0);

// A raw picture written by ffmpeg, w x h with `channels` bytes a pixel and no padding.
Picture ReadRawPicture(const std::filesystem::path& path, int w, int h, int channels);

} // namespace mervail_test
