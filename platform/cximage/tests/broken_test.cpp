// Broken files: truncated, corrupt or lying about their size. Each must fail with a message and
// nothing else (the suite also runs under AddressSanitizer).

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cximage/ximage.h"
#include "testsupport/locations.h"

namespace {

std::string DataFile(const std::string& name)
{
    return (testsupport::SourceDir() / "platform/cximage/tests/data" / name).string();
}

const char* const kBrokenFiles[] = {
    "truncated.jpg",   "corrupt.jpg",        "huge.jpg",      "empty.jpg",        "truncated.png",
    "badcrc.png",      "huge.png",           "truncated.bmp", "huge.bmp",         "palette-lies.bmp",
    "offset-lies.bmp", "negative-width.bmp", "truncated.tif", "strip-lies.tif",   "truncated.pcx",
    "short-lines.pcx", "no-palette.pcx",     "garbage.bin",   "claims-large.png", "claims-large-cmyk.jpg",
};

TEST(CxImageBrokenFiles, EachFailsWithAMessage)
{
    for (const char* name : kBrokenFiles) {
        CxImage image;
        ASSERT_TRUE(image.Create(4, 4, 24));
        EXPECT_FALSE(image.Load(DataFile(name).c_str())) << name;
        EXPECT_FALSE(image.IsValid()) << name;
        EXPECT_NE(std::string(image.GetLastError()).find(name), std::string::npos)
            << name << ": " << image.GetLastError();

        const CxImage reduced(DataFile(name).c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, 100);
        EXPECT_FALSE(reduced.IsValid()) << name;
    }
}

// Every decoder is handed every broken file, whatever its real format.
TEST(CxImageBrokenFiles, NoDecoderTripsOverAnotherFormat)
{
    for (const char* name : kBrokenFiles) {
        std::ifstream in(DataFile(name), std::ios::binary);
        ASSERT_TRUE(in) << name;
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        for (uint32_t format :
             {CXIMAGE_FORMAT_JPG, CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_TIF, CXIMAGE_FORMAT_BMP, CXIMAGE_FORMAT_PCX}) {
            CxImage image;
            EXPECT_FALSE(image.Decode(bytes.data(), bytes.size(), format)) << name << " as " << format;
            EXPECT_STRNE(image.GetLastError(), "") << name << " as " << format;
        }
    }
}

// A picture refused for its size alone tells that size, whichever cap it passes: the side's or the
// pixels'; any other failure tells none.
TEST(CxImageBrokenFiles, APictureTooLargeTellsItsSize)
{
    const struct {
        const char* name;
        int64_t width, height; // 0: not refused for its size
    } cases[] = {
        {"huge.png", 100000, 100000}, {"huge.bmp", 30000, 30000}, {"negative-width.bmp", 0, 0},
        {"truncated.png", 0, 0},      {"garbage.bin", 0, 0},
    };
    for (const auto& c : cases) {
        CxImage image;
        EXPECT_FALSE(image.Load(DataFile(c.name).c_str())) << c.name;
        int64_t width = 0, height = 0;
        EXPECT_EQ(image.GetTooLargeSize(width, height), c.width > 0) << c.name;
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
        // The next picture made forgets it.
        ASSERT_TRUE(image.Create(4, 4, 24));
        EXPECT_FALSE(image.GetTooLargeSize(width, height)) << c.name;
    }
}

long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}

// How far a load of the file raises the resident memory at its peak, in megabytes, measured in a child
// process (whose peak starts at what it holds); -1 when that cannot be measured.
long PeakGrowthMb(const std::string& path)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const long before = StatusKb("VmRSS:");
        CxImage image;
        image.Load(path.c_str());
        const long growth = (StatusKb("VmHWM:") - before) / 1024;
        _exit(::write(fds[1], &growth, sizeof growth) == sizeof growth ? 0 : 1);
    }
    ::close(fds[1]);
    long growth = -1;
    if (pid <= 0 || ::read(fds[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    ::close(fds[0]);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    return growth;
}

// A file of a few hundred bytes that claims a picture of 10000 x 10000 with transparency (or in CMYK)
// is refused before its work buffer of 400 MB costs memory: only the pages the decoder fills are used.
TEST(CxImageBrokenFiles, AFileClaimingALargePictureCostsOnlyWhatItHolds)
{
    for (const char* name : {"claims-large.png", "claims-large-cmyk.jpg"}) {
        const long growth = PeakGrowthMb(DataFile(name));
        EXPECT_GE(growth, 0) << name;
        EXPECT_LT(growth, 150) << name;
    }
}

TEST(CxImageBrokenFiles, MissingFilesAndFolders)
{
    for (const std::string& path : {DataFile("no-such-file.jpg"), DataFile("")}) {
        CxImage image(path.c_str(), CXIMAGE_FORMAT_UNKNOWN);
        EXPECT_FALSE(image.IsValid());
        EXPECT_STRNE(image.GetLastError(), "");
    }
    CxImage none;
    EXPECT_FALSE(none.Load(nullptr));
}

} // namespace
