// JPEG specifics: reduced decoding for thumbnails and the EXIF date.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <cstring>
#include <functional>

#include "cximage/ximage.h"
#include "support.h"

namespace {

using cximage_test::RunTool;
using cximage_test::ScratchDir;

// Runs `work` in a child process whose data segment may grow by at most `headroom` bytes beyond what
// this process already uses; true when the work succeeded there.
bool SucceedsWithin(size_t headroom, const std::function<bool()>& work) {
  size_t dataKb = 0;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmData:", 0) == 0) dataKb = std::stoul(line.substr(7));
  if (dataKb == 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    const rlim_t limit = dataKb * 1024 + headroom;
    const rlimit rl{limit, limit};
    _exit(setrlimit(RLIMIT_DATA, &rl) == 0 && work() ? 0 : 1);
  }
  int result = 0;
  return pid > 0 && waitpid(pid, &result, 0) == pid && WIFEXITED(result) && WEXITSTATUS(result) == 0;
}

TEST(CxImageReducedLoad, ALargePhotoNeverCostsAFullSizeBuffer) {
  ScratchDir dir;
  const std::string photo = dir.File("big.jpg");
  ASSERT_EQ(RunTool({"convert", "-size", "4000x3000", "gradient:navy-orange", "-quality", "80", photo}), 0);
  // A full decode needs 36 MB for its pixels alone.
  constexpr size_t kHeadroom = 16u << 20;

  EXPECT_TRUE(SucceedsWithin(kHeadroom, [&] {
    CxImage thumb(photo.c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, 100);
    int32_t w = 0, h = 0;
    return thumb.IsValid() && thumb.GetWidth() == 500 && thumb.GetHeight() == 375 &&
           thumb.GetPhotoWidthHeight(w, h) && w == 4000 && h == 3000;
  }));
  // The limit does bite: the full decode cannot be had within it (under AddressSanitizer the child
  // dies of it with a report instead of failing quietly).
  EXPECT_FALSE(SucceedsWithin(kHeadroom, [&] { return CxImage(photo.c_str(), 0).IsValid(); }));
}

TEST(CxImageReducedLoad, KeepsTheShorterSideAtTheMinimum) {
  ScratchDir dir;
  const std::string photo = dir.File("photo.jpg");
  ASSERT_EQ(RunTool({"convert", "-size", "400x300", "gradient:white-black", photo}), 0);
  struct Case {
    int32_t reduce, minSide;
    uint32_t width, height;
  };
  for (const Case& c : {Case{0, 100, 400, 300}, Case{1, 100, 200, 150}, Case{1, 150, 200, 150},
                        Case{1, 151, 400, 300}, Case{1, 1, 50, 38}, Case{1, 1000, 400, 300}}) {
    CxImage image(photo.c_str(), CXIMAGE_FORMAT_JPG, c.reduce, c.minSide);
    ASSERT_TRUE(image.IsValid()) << image.GetLastError();
    EXPECT_EQ(image.GetWidth(), c.width) << c.reduce << ", " << c.minSide;
    EXPECT_EQ(image.GetHeight(), c.height) << c.reduce << ", " << c.minSide;
  }
  // Formats without a reduced decode load whole.
  const std::string png = dir.File("photo.png");
  ASSERT_EQ(RunTool({"convert", photo, png}), 0);
  EXPECT_EQ(CxImage(png.c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, 100).GetWidth(), 400u);
}

TEST(CxImageExif, DateAndTimeAsExiftoolWroteThem) {
  struct Case {
    std::vector<std::string> tags;
    const char* expected;
  };
  const Case cases[] = {
      {{"-DateTimeOriginal=2019:07:04 18:30:05"}, "2019:07:04 18:30:05"},
      {{"-ModifyDate=2001:02:03 04:05:06"}, "2001:02:03 04:05:06"},
      {{"-ModifyDate=2001:02:03 04:05:06", "-DateTimeOriginal=2019:07:04 18:30:05"},
       "2019:07:04 18:30:05"},
      {{}, ""},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    const std::string photo = dir.File("exif.jpg");
    ASSERT_EQ(RunTool({"convert", "-size", "32x24", "xc:gray", photo}), 0);
    if (!c.tags.empty()) {
      std::vector<std::string> argv = {"exiftool", "-q", "-overwrite_original"};
      argv.insert(argv.end(), c.tags.begin(), c.tags.end());
      argv.push_back(photo);
      ASSERT_EQ(RunTool(argv), 0);
    }
    const CxImage image(photo.c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, 100);
    ASSERT_TRUE(image.IsValid()) << image.GetLastError();
    char text[24];
    EXPECT_EQ(image.GetPhotoDataTime(text, sizeof text), std::strlen(c.expected));
    EXPECT_STREQ(text, c.expected);
  }
}

TEST(CxImageExif, ShortBuffersGetTheTextCut) {
  ScratchDir dir;
  const std::string photo = dir.File("exif.jpg");
  ASSERT_EQ(RunTool({"convert", "-size", "8x8", "xc:gray", photo}), 0);
  ASSERT_EQ(RunTool({"exiftool", "-q", "-overwrite_original", "-DateTimeOriginal=2019:07:04 18:30:05",
                     photo}),
            0);
  CxImage image(photo.c_str(), CXIMAGE_FORMAT_JPG);
  char text[11];
  EXPECT_EQ(image.GetPhotoDataTime(text, sizeof text), 19u);
  EXPECT_STREQ(text, "2019:07:04");
  // Copies keep it; a picture made in memory has none.
  EXPECT_EQ(CxImage(image).GetPhotoDataTime(text, sizeof text), 19u);
  CxImage made;
  made.Create(2, 2, 24);
  EXPECT_EQ(made.GetPhotoDataTime(text, sizeof text), 0u);
  int32_t w = 0, h = 0;
  EXPECT_FALSE(made.GetPhotoWidthHeight(w, h));
}

}  // namespace
