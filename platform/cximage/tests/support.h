#pragma once
// Pictures of the codec and operation tests as plain red, green, blue bytes, made up here or read
// back through ImageMagick.

#include <cstdint>
#include <string>
#include <vector>

#include "cximage/ximage.h"

namespace cximage_test {

// Pixels in top-left order, red, green, blue a pixel.
struct RgbPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bytes;
};

// A picture of eight flat colours in uneven blocks (so that flips and turns show), odd-sized so that
// rows need padding.
RgbPicture ColourPattern(int32_t width = 37, int32_t height = 23);
// A smooth picture, for lossy and filtered comparisons.
RgbPicture SmoothPattern(int32_t width, int32_t height);

// Writes a binary PPM that ImageMagick turns into any format.
void WritePpm(const RgbPicture& picture, const std::string& path);
// Decodes any picture file through ImageMagick; RGBA when withAlpha.
RgbPicture ReadWithImageMagick(const std::string& path, int32_t width, int32_t height, bool withAlpha = false);

// Any picture the image class holds, whatever its bit depth, and back as 24 bits.
RgbPicture FromImage(const CxImage& image);
CxImage ToImage(const RgbPicture& picture);

// Peak signal-to-noise ratio in decibels; infinite for identical pictures, 0 for pictures of
// different sizes.
double Psnr(const RgbPicture& a, const RgbPicture& b);

} // namespace cximage_test
