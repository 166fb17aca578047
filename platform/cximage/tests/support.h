#pragma once
// Helpers for the picture tests: a scratch folder, outside tools (ImageMagick, exiftool) and pixel
// comparisons.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cximage/ximage.h"

namespace cximage_test {

// A fresh folder, removed with everything in it at the end of the test.
class ScratchDir {
public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
  std::filesystem::path m_path;
};

// Runs a program found on PATH with its arguments, no shell; its exit status (-1 when it did not run).
int RunTool(const std::vector<std::string>& argv);

// Pixels in top-left order, red, green, blue a pixel.
struct Rgb {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bytes;
};

// A picture of eight flat colours in uneven blocks (so that flips and turns show), odd-sized so that
// rows need padding.
Rgb ColourPattern(int32_t width = 37, int32_t height = 23);
// A smooth picture, for lossy and filtered comparisons.
Rgb SmoothPattern(int32_t width, int32_t height);

// Writes a binary PPM that ImageMagick turns into any format.
void WritePpm(const Rgb& picture, const std::string& path);
// Decodes any picture file through ImageMagick; RGBA when withAlpha.
Rgb ReadWithImageMagick(const std::string& path, int32_t width, int32_t height, bool withAlpha = false);

Rgb FromImage(const CxImage& image);
CxImage ToImage(const Rgb& picture);

// Peak signal-to-noise ratio in decibels; a large number for identical pictures.
double Psnr(const Rgb& a, const Rgb& b);

}  // namespace cximage_test
