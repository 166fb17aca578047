#include "support.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace cximage_test {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cximage-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

int RunTool(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

Rgb ColourPattern(int32_t width, int32_t height) {
  static const uint8_t kColours[8][3] = {{0, 0, 0},   {255, 0, 0},   {0, 255, 0},     {0, 0, 255},
                                         {255, 255, 0}, {0, 255, 255}, {255, 255, 255}, {128, 64, 32}};
  Rgb picture{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const int colour = (x / 5 + 3 * (y / 4) + (x > y ? 1 : 0)) % 8;
      std::copy_n(kColours[colour], 3, &picture.bytes[(size_t(y) * width + x) * 3]);
    }
  return picture;
}

Rgb SmoothPattern(int32_t width, int32_t height) {
  Rgb picture{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* p = &picture.bytes[(size_t(y) * width + x) * 3];
      p[0] = uint8_t(127.5 + 127.5 * std::sin(x * 0.05) * std::cos(y * 0.03));
      p[1] = uint8_t(255.0 * x / width);
      p[2] = uint8_t(255.0 * y / height);
    }
  return picture;
}

void WritePpm(const Rgb& picture, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(picture.bytes.data()), std::streamsize(picture.bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

Rgb ReadWithImageMagick(const std::string& path, int32_t width, int32_t height, bool withAlpha) {
  const std::string raw = path + (withAlpha ? ".rgba" : ".rgb");
  if (RunTool({"convert", path, "-depth", "8", (withAlpha ? "rgba:" : "rgb:") + raw}) != 0)
    throw std::runtime_error("ImageMagick cannot read " + path);
  std::ifstream in(raw, std::ios::binary);
  Rgb picture{width, height, std::vector<uint8_t>(size_t(width) * height * (withAlpha ? 4 : 3))};
  in.read(reinterpret_cast<char*>(picture.bytes.data()), std::streamsize(picture.bytes.size()));
  if (in.gcount() != std::streamsize(picture.bytes.size()) || in.peek() != EOF)
    throw std::runtime_error(path + " does not have the expected size");
  return picture;
}

Rgb FromImage(const CxImage& image) {
  Rgb picture{int32_t(image.GetWidth()), int32_t(image.GetHeight()), {}};
  picture.bytes.reserve(size_t(picture.width) * picture.height * 3);
  for (int32_t y = 0; y < picture.height; ++y)
    for (int32_t x = 0; x < picture.width; ++x) {
      const RGBQUAD c = image.GetPixelColor(x, y);
      picture.bytes.insert(picture.bytes.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue});
    }
  return picture;
}

CxImage ToImage(const Rgb& picture) {
  CxImage image;
  image.Create(uint32_t(picture.width), uint32_t(picture.height), 24);
  for (int32_t y = 0; y < picture.height; ++y)
    for (int32_t x = 0; x < picture.width; ++x) {
      const uint8_t* p = &picture.bytes[(size_t(y) * picture.width + x) * 3];
      image.SetPixelColor(x, y, RGBQUAD{p[2], p[1], p[0], 0});
    }
  return image;
}

double Psnr(const Rgb& a, const Rgb& b) {
  if (a.width != b.width || a.height != b.height || a.bytes.size() != b.bytes.size()) return 0;
  double sum = 0;
  for (size_t i = 0; i < a.bytes.size(); ++i) {
    const double d = double(a.bytes[i]) - b.bytes[i];
    sum += d * d;
  }
  if (sum == 0) return 999;
  return 10 * std::log10(255.0 * 255.0 * double(a.bytes.size()) / sum);
}

}  // namespace cximage_test
