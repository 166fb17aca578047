// The shell's helpers: number texts, disk space, the clean-up of old project folders and the blank
// slide, each checked against what the system or a tool of others says.
#include "shellcore/app_settings.h"
#include "shellcore/shell_format.h"
#include "shellcore/shell_globals.h"
#include "shellcore/shell_paths.h"

#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include "korrin/album_image.h"
#include "korrin/dvd_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace fs = std::filesystem;
using testsupport::RunTool;

namespace {

TEST(ShellFormat, Numbers)
{
    // Commas go in every three digits from the right: 1234567 is split as 1, 234, 567.
    const std::pair<uint64_t, const char*> thousands[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1000000, "1,000,000"}, {1234567, "1,234,567"}, {100200, "100,200"},
    };
    for (const auto& [value, text] : thousands)
        EXPECT_EQ(FormatThousands(value), text);
    // Bytes are rounded up to whole kilobytes: 1025 bytes is 2 KB, and 2147483647 / 1024 =
    // 2097151.999 is shown as 2,097,152. A negative size shows as 0 KB.
    const std::pair<int32_t, const char*> kilobytes[] = {
        {0, "0 KB"}, {1, "1 KB"}, {1024, "1 KB"}, {1025, "2 KB"}, {2147483647, "2,097,152 KB"}, {-5, "0 KB"},
    };
    for (const auto& [value, text] : kilobytes)
        EXPECT_EQ(FormatSizeKB(value), text);
    // Each case gives the input, the value times 100 that RoundToHundredths returns, and the value
    // the test expects it to leave in its argument. For example, 1.006 gives 101 and 1.01, and
    // -1.006 rounds away from zero to -101.
    const struct {
        double value;
        int64_t r;
        double rounded;
    } hundredths[] = {{1.006, 101, 1.01}, {-1.006, -101, -1.01}, {0.004, 0, 0.0}, {2.5, 250, 2.5}};
    for (const auto& c : hundredths) {
        double value = c.value;
        EXPECT_EQ(RoundToHundredths(value), c.r) << c.value;
        EXPECT_DOUBLE_EQ(value, c.rounded);
    }
    // An empty string counts as all digits, while a sign or a letter does not.
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("0123456789"));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_FALSE(IsAllDigits("-1"));
}

TEST(ShellPaths, DiskSpaceIsWhatStatSays)
{
    testsupport::ScratchFolder folder;
    // %a is the available blocks, %b the total blocks and %S the block size, so each total is a
    // count times %S.
    const testsupport::ToolRun stat = RunTool({"stat", "-f", "-c", "%a %b %S", folder.Path().string()});
    ASSERT_EQ(stat.exitCode, 0) << stat.errors;
    uint64_t nAvailable = 0, nBlocks = 0, nBlockSize = 0;
    std::istringstream(stat.output) >> nAvailable >> nBlocks >> nBlockSize;

    uint64_t total = 0, free = 0;
    ASSERT_TRUE(GetDiskSpace(folder.Path().string(), &total, &free));
    EXPECT_EQ(total, nBlocks * nBlockSize);
    // Another process may write meanwhile; a few megabytes apart is the same disk.
    EXPECT_NEAR(static_cast<double>(free), static_cast<double>(nAvailable * nBlockSize), 64.0 * 1024 * 1024);
    // Null out-pointers still succeed, while an empty or missing path fails.
    EXPECT_TRUE(GetDiskSpace(folder.Path().string(), nullptr, nullptr));
    EXPECT_FALSE(GetDiskSpace("", &total, &free));
    EXPECT_FALSE(GetDiskSpace((folder / "missing").string(), &total, &free));
}

TEST(ShellPaths, ProjectFolderNamesAreRealStamps)
{
    // A name passes only with twelve digits read as a real year, month, day, hour, minute and
    // second, two digits each. Thus 240229 passes as a leap day, 250229 fails, and month 13, day
    // 00, hour 24, minute 60 or second 60 fail.
    const std::pair<const char*, bool> names[] = {
        {"250101120000", true},  {"240229235959", true},   {"250229120000", false}, {"251301120000", false},
        {"250100120000", false}, {"250101240000", false},  {"250101126000", false}, {"250101120060", false},
        {"25010112000", false},  {"2501011200000", false}, {"2501011200ab", false}, {"", false},
    };
    for (const auto& [name, bValid] : names)
        EXPECT_EQ(IsProjectTempFolderName(name), bValid) << name;
}

TEST(ShellPaths, CleanTempProjectFoldersRemovesExactlyTheStampsInTemp)
{
    testsupport::ScratchFolder base;
    testsupport::ScratchFolder outside;
    fs::create_directories(outside / "250101120000/keep");
    fs::create_directories(base / "Temp/250101120000/album");
    base.Write("Temp/250101120000/album/a.mpg", "x");
    fs::create_directories(base / "Temp/241231235959");
    fs::create_directories(base / "Temp/25010112000");  // 11 digits
    fs::create_directories(base / "Temp/2501011200ab"); // 10 digits and two letters
    fs::create_directories(base / "Temp/259999999999"); // 12 digits, no date
    fs::create_directories(base / "202401011200");      // the user's own, beside Temp
    base.Write("Temp/250202120000", "a file, not a folder");
    // The link carries a valid stamp name but is expected to stay, and so are the contents of its
    // target, so links are neither removed nor followed.
    fs::create_symlink(outside / "250101120000", base / "Temp/250303120000"); // a link out

    // The base is given with a trailing slash. The call is expected to return false even though it
    // removes two folders.
    EXPECT_FALSE(CleanTempProjectFolders(base.Path().string() + "/"));

    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(base / "Temp"))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // Left behind are the eleven-digit name, the one with letters, the plain file, the link and
    // the impossible date. Removed are 250101120000, with its contents, and 241231235959.
    EXPECT_EQ(left, (std::vector<std::string>{"25010112000", "2501011200ab", "250202120000", "250303120000",
                                              "259999999999"}));
    EXPECT_TRUE(fs::is_directory(base / "202401011200"));
    EXPECT_TRUE(fs::is_directory(outside / "250101120000/keep"));
    // A base without Temp has nothing to clean.
    EXPECT_FALSE(CleanTempProjectFolders(outside.Path().string()));
}

TEST(ShellPaths, TheBlankSlideIsABlackJpegOf1024By768)
{
    testsupport::ScratchFolder folder;
    CDVDProject project;
    project.Put_strTempFilePathBase((folder / "temp").string());
    // The path is "Images/blank.jpg" under the project's temp base, and the image is expected to
    // exist there once the path is returned.
    const std::string strPath = GetBlankImagePath(project);
    EXPECT_EQ(strPath, (folder / "temp/Images/blank.jpg").string());

    const auto probe = testsupport::Ffprobe(strPath, "stream=codec_name,width,height");
    ASSERT_FALSE(probe.empty());
    EXPECT_EQ(probe.at("codec_name"), std::vector<std::string>{"mjpeg"});
    EXPECT_EQ(probe.at("width"), std::vector<std::string>{"1024"});
    EXPECT_EQ(probe.at("height"), std::vector<std::string>{"768"});
    const testsupport::ToolRun gray =
        RunTool({"ffmpeg", "-v", "error", "-i", strPath, "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    ASSERT_EQ(gray.exitCode, 0) << gray.errors;
    // Decoded as 8-bit gray, each pixel is one byte: 1024 * 768 = 786432 bytes.
    ASSERT_EQ(gray.output.size(), 1024u * 768u);
    // A brightest pixel of at most 1 allows for JPEG noise around pure black.
    EXPECT_LE(static_cast<uint8_t>(
                  *std::max_element(gray.output.begin(), gray.output.end(),
                                    [](char a, char b) { return static_cast<uint8_t>(a) < static_cast<uint8_t>(b); })),
              1);

    // An existing file is left as it is.
    folder.Write("temp/Images/blank.jpg", "mine");
    EXPECT_EQ(GetBlankImagePath(project), strPath);
    // The 4-byte "mine" is still there, so the second call did not write the image again.
    EXPECT_EQ(fs::file_size(strPath), 4u);
}

TEST(ShellGlobals, StopwatchAndAlbumDefaults)
{
    StartTickTimer();
    // Read straight after the start, the elapsed count stays under 5000.
    EXPECT_LT(GetElapsedTicks(1), 5000u);

    CAppSettings& settings = GetAppSettings();
    settings.m_transition.m_nDurationTwo = 7;
    settings.m_transition.m_listBackgroundMusic = {"/no/such.mp3"};
    settings.m_subtitleFont.m_font.Set_nFontSize(40);
    CDVDProject project;
    CDVDAlbumImage album(&project);
    // The album takes the transition duration and the subtitle font size from the global settings,
    // and the call returns 1.
    EXPECT_EQ(ApplyAlbumDefaults(album), 1);
    EXPECT_EQ(album.Get_nTwoDuration(-1), 7);
    EXPECT_EQ(album.GetDVDSubtitleFont().Get_nFontSize(), 40);
    // The settings are global, so they are put back to their defaults for the tests that follow.
    settings = CAppSettings();
}

} // namespace
