// JPEG specifics: reduced decoding for thumbnails and the EXIF date.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <cstring>
#include <functional>
#include <limits>

#include "cximage/ximage.h"
#include "support.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

// Under AddressSanitizer an allocation refused by the memory limit below returns null, as it does
// without the sanitizer, instead of ending the process.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {

using testsupport::RunTool;
using testsupport::ScratchFolder;

// Runs `work` in a child process whose data segment may grow by at most `headroom` bytes beyond what
// this process already uses; true when the work succeeded there.
bool SucceedsWithin(size_t headroom, const std::function<bool()>& work)
{
    size_t dataKb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmData:", 0) == 0)
            dataKb = std::stoul(line.substr(7));
    if (dataKb == 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        const rlim_t limit = dataKb * 1024 + headroom;
        const rlimit rl{limit, limit};
        _exit(setrlimit(RLIMIT_DATA, &rl) == 0 && work() ? 0 : 1);
    }
    int result = 0;
    return pid > 0 && waitpid(pid, &result, 0) == pid && WIFEXITED(result) && WEXITSTATUS(result) == 0;
}

TEST(CxImageReducedLoad, ALargePhotoNeverCostsAFullSizeBuffer)
{
    ScratchFolder dir;
    const std::string photo = (dir / "big.jpg").string();
    ASSERT_EQ(RunTool({"convert", "-size", "4000x3000", "gradient:navy-orange", "-quality", "80", photo}).exitCode, 0);
    // A full decode needs 36 MB for its pixels alone.
    constexpr size_t kHeadroom = 16u << 20;

    EXPECT_TRUE(SucceedsWithin(kHeadroom, [&] {
        CxImage thumb(photo.c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, 100);
        int32_t w = 0, h = 0;
        return thumb.IsValid() && thumb.GetWidth() == 500 && thumb.GetHeight() == 375 &&
               thumb.GetPhotoWidthHeight(w, h) && w == 4000 && h == 3000;
    }));
    // The limit does bite: the full decode cannot be had within it.
    EXPECT_FALSE(SucceedsWithin(kHeadroom, [&] { return CxImage(photo.c_str(), 0).IsValid(); }));
}

TEST(CxImageReducedLoad, KeepsTheShorterSideAtTheMinimum)
{
    ScratchFolder dir;
    const std::string photo = (dir / "photo.jpg").string();
    ASSERT_EQ(RunTool({"convert", "-size", "400x300", "gradient:white-black", photo}).exitCode, 0);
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
    const std::string png = (dir / "photo.png").string();
    ASSERT_EQ(RunTool({"convert", photo, png}).exitCode, 0);
    EXPECT_EQ(CxImage(png.c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, 100).GetWidth(), 400u);
}

TEST(CxImageReducedLoad, NeverShrinksBelowThePictureScaledIntoTheBox)
{
    ScratchFolder dir;
    const std::string photo = (dir / "photo.jpg").string();
    ASSERT_EQ(RunTool({"convert", "-size", "600x400", "gradient:white-black", photo}).exitCode, 0);
    struct Case {
        CxImage::FitBox box;
        uint32_t width, height;
    };
    for (const Case& c : {
             Case{{288, 216, false}, 300, 200}, // fits 288 x 192: the shorter side may go below the box's
             Case{{288, 216, true}, 600, 400},  // covers 324 x 216
             Case{{150, 150, false}, 150, 100},
             Case{{150, 150, true}, 300, 200}, // covers 225 x 150
             Case{{75, 50, false}, 75, 50},
             Case{{2000, 2000, false}, 600, 400},
         }) {
        CxImage image(photo.c_str(), CXIMAGE_FORMAT_JPG, c.box);
        ASSERT_TRUE(image.IsValid()) << image.GetLastError();
        EXPECT_EQ(image.GetWidth(), c.width) << c.box.width << "x" << c.box.height << (c.box.cover ? " cover" : "");
        EXPECT_EQ(image.GetHeight(), c.height) << c.box.width << "x" << c.box.height;
    }
}

// A valid grey JPEG of any size in a few hundred kilobytes: one Huffman code "0" for a DC difference
// of 0 and one for end-of-block, so every 8 x 8 block is two zero bits and the picture is flat 128.
std::vector<uint8_t> FlatGreyJpeg(uint16_t width, uint16_t height, uint8_t frameMarker = 0xC0)
{
    std::vector<uint8_t> j = {0xFF, 0xD8};
    auto segment = [&j](uint8_t marker, std::initializer_list<uint8_t> body) {
        j.insert(j.end(), {0xFF, marker, uint8_t((body.size() + 2) >> 8), uint8_t(body.size() + 2)});
        j.insert(j.end(), body);
    };
    std::vector<uint8_t> quant(65, 1);
    quant[0] = 0;
    j.insert(j.end(), {0xFF, 0xDB, 0, 67});
    j.insert(j.end(), quant.begin(), quant.end());
    segment(frameMarker,
            {8, uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width), 1, 1, 0x11, 0});
    const std::initializer_list<uint8_t> oneCode = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> tables = {0x00};
    tables.insert(tables.end(), oneCode.begin(), oneCode.end());
    tables.push_back(0x10);
    tables.insert(tables.end(), oneCode.begin(), oneCode.end());
    j.insert(j.end(), {0xFF, 0xC4, 0, uint8_t(tables.size() + 2)});
    j.insert(j.end(), tables.begin(), tables.end());
    segment(0xDA, {1, 1, 0x00, 0, 63, 0});
    const size_t blocks = size_t{(width + 7u) / 8u} * ((height + 7u) / 8u);
    j.insert(j.end(), (blocks * 2 + 7) / 8, 0);
    j.insert(j.end(), {0xFF, 0xD9});
    return j;
}

TEST(CxImageLargePhoto, DecodedSmallerWhenTheFullSizeIsOverTheCap)
{
    const std::vector<uint8_t> small = FlatGreyJpeg(40, 24);
    CxImage image;
    ASSERT_TRUE(image.Decode(small.data(), small.size())) << image.GetLastError();
    EXPECT_EQ(image.GetWidth(), 40u);
    EXPECT_EQ(image.GetPixelColor(39, 23), (RGBQUAD{128, 128, 128, 0}));

    // 10 008 x 10 008 is just over a hundred million pixels: half of each side still fits.
    const std::vector<uint8_t> huge = FlatGreyJpeg(10008, 10008);
    ASSERT_TRUE(image.Decode(huge.data(), huge.size())) << image.GetLastError();
    EXPECT_EQ(image.GetWidth(), 5004u);
    EXPECT_EQ(image.GetHeight(), 5004u);
    EXPECT_EQ(image.GetPixelColor(5003, 0), (RGBQUAD{128, 128, 128, 0}));
    int32_t w = 0, h = 0;
    ASSERT_TRUE(image.GetPhotoWidthHeight(w, h));
    EXPECT_EQ(w, 10008);
    EXPECT_EQ(h, 10008);

    // A progressive file needs coefficient memory for its full size, scaled or not: refused at once.
    const std::vector<uint8_t> progressive = FlatGreyJpeg(60000, 60000, 0xC2);
    EXPECT_FALSE(image.Decode(progressive.data(), progressive.size()));
    EXPECT_NE(std::string(image.GetLastError()).find("60000x60000"), std::string::npos) << image.GetLastError();
}

TEST(CxImageExif, DateAndTimeAsExiftoolWroteThem)
{
    struct Case {
        std::vector<std::string> tags;
        const char* expected;
    };
    const Case cases[] = {
        {{"-DateTimeOriginal=2019:07:04 18:30:05"}, "2019:07:04 18:30:05"},
        {{"-ModifyDate=2001:02:03 04:05:06"}, "2001:02:03 04:05:06"},
        {{"-ModifyDate=2001:02:03 04:05:06", "-DateTimeOriginal=2019:07:04 18:30:05"}, "2019:07:04 18:30:05"},
        {{}, ""},
    };
    ScratchFolder dir;
    for (const Case& c : cases) {
        const std::string photo = (dir / "exif.jpg").string();
        ASSERT_EQ(RunTool({"convert", "-size", "32x24", "xc:gray", photo}).exitCode, 0);
        if (!c.tags.empty()) {
            std::vector<std::string> argv = {"exiftool", "-q", "-overwrite_original"};
            argv.insert(argv.end(), c.tags.begin(), c.tags.end());
            argv.push_back(photo);
            ASSERT_EQ(RunTool(argv).exitCode, 0);
        }
        const CxImage image(photo.c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, 100);
        ASSERT_TRUE(image.IsValid()) << image.GetLastError();
        char text[24];
        EXPECT_EQ(image.GetPhotoDataTime(text, sizeof text), std::strlen(c.expected));
        EXPECT_STREQ(text, c.expected);
    }
}

TEST(CxImageExif, ShortBuffersGetTheTextCut)
{
    ScratchFolder dir;
    const std::string photo = (dir / "exif.jpg").string();
    ASSERT_EQ(RunTool({"convert", "-size", "8x8", "xc:gray", photo}).exitCode, 0);
    ASSERT_EQ(
        RunTool({"exiftool", "-q", "-overwrite_original", "-DateTimeOriginal=2019:07:04 18:30:05", photo}).exitCode, 0);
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

// A file of one scan that lacks only its closing marker (as some cameras and cut copies leave it) holds
// the whole picture and loads as the complete file does; one cut into its scan is still refused. So is a
// progressive file without the marker: cut between two scans it would look complete.
TEST(CxImageJpeg, AFileWithoutItsClosingMarkerLoadsWhole)
{
    ScratchFolder dir;
    const std::string ppm = (dir / "in.ppm").string();
    cximage_test::WritePpm(cximage_test::SmoothPattern(64, 48), ppm);
    const struct {
        const char* name;
        std::vector<std::string> options;
        bool loadsOpen;
    } cases[] = {
        {"baseline", {}, true},
        {"cmyk", {"-colorspace", "CMYK"}, true},
        {"progressive", {"-interlace", "Plane"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string photo = (dir / (std::string(c.name) + ".jpg")).string();
        std::vector<std::string> argv = {"convert", ppm};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        argv.push_back(photo);
        ASSERT_EQ(RunTool(argv).exitCode, 0);
        const std::vector<uint8_t> whole = testsupport::ReadBytes(photo);
        ASSERT_GT(whole.size(), 40u);
        ASSERT_EQ(whole[whole.size() - 2], 0xFF);
        ASSERT_EQ(whole.back(), 0xD9);

        CxImage complete, open, cut;
        ASSERT_TRUE(complete.Decode(whole.data(), whole.size())) << complete.GetLastError();
        ASSERT_EQ(open.Decode(whole.data(), whole.size() - 2), c.loadsOpen) << open.GetLastError();
        if (c.loadsOpen) {
            EXPECT_EQ(cximage_test::Psnr(cximage_test::FromImage(open), cximage_test::FromImage(complete)),
                      std::numeric_limits<double>::infinity());
        }
        EXPECT_FALSE(cut.Decode(whole.data(), whole.size() - 20));
        EXPECT_NE(std::string(cut.GetLastError()).find("Premature end"), std::string::npos) << cut.GetLastError();
    }
}

// Chroma samplings that TurboJPEG's header reading has no name for, though its decoder takes them:
// such photos decode as ImageMagick decodes them, whole and reduced.
TEST(CxImageJpeg, UnusualChromaSamplingsDecode)
{
    ScratchFolder dir;
    const std::string ppm = (dir / "in.ppm").string();
    cximage_test::WritePpm(cximage_test::SmoothPattern(64, 48), ppm);
    for (const char* sampling : {"4x2,1x1,1x1", "1x4,1x1,1x1", "2x2,1x1,2x1"}) {
        SCOPED_TRACE(sampling);
        const std::string photo = (dir / "sampled.jpg").string();
        ASSERT_EQ(RunTool({"convert", ppm, "-quality", "95", "-sampling-factor", sampling, photo}).exitCode, 0);
        const CxImage image(photo.c_str(), CXIMAGE_FORMAT_UNKNOWN);
        ASSERT_TRUE(image.IsValid()) << image.GetLastError();
        EXPECT_GE(cximage_test::Psnr(cximage_test::FromImage(image), cximage_test::ReadWithImageMagick(photo, 64, 48)),
                  35);
        const CxImage reduced(photo.c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, 24);
        ASSERT_TRUE(reduced.IsValid()) << reduced.GetLastError();
        EXPECT_EQ(reduced.GetWidth(), 32u);
    }
}

} // namespace
