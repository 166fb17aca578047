/*
 * Checks OpenFolderBeneath, which opens a folder named relative to a base or by its full path,
 * making missing plain names below the base and refusing empty names, dot entries, links and
 * files, and CheckFolderTakesFiles, which tests a folder for taking files without leaving anything
 * in it.
 */
#include "core/work_folder.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ScratchFolder;

// Below the base only plain names of real folders are entered; a link or a ".." that would lead
// elsewhere is refused, and nothing is made where it points.
TEST(WorkFolder, EntersOnlyRealFoldersBelowTheBase)
{
    ScratchFolder temp;
    const fs::path base = temp / "base";
    fs::create_directories(base / "Temp");
    fs::create_directories(temp / "elsewhere");
    // One link ends a path and the other sits in its middle; both lead out of the base, so both
    // must be refused rather than followed.
    fs::create_directory_symlink(temp / "elsewhere", base / "Temp/linked");
    fs::create_directory_symlink(temp / "elsewhere", base / "TempLink");
    temp.Write("base/Temp/file", "x");
    struct Case {
        const char* relative;
        std::errc error; // std::errc() for none
    } cases[] = {
        {"Temp/250101120000", std::errc()},
        {"Temp/250101120000/DVD_Folder/", std::errc()},
        {"Temp/..", std::errc::invalid_argument},
        {"Temp/../../elsewhere", std::errc::invalid_argument},
        {"Temp/./x", std::errc::invalid_argument},
        {"", std::errc::invalid_argument},
        {".", std::errc::invalid_argument},
        {"Temp/linked", std::errc::not_a_directory},
        {"TempLink/250101120000", std::errc::not_a_directory},
        {"Temp/file", std::errc::not_a_directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        UniqueFd fd;
        // The relative call comes first and makes a missing folder, so the full-path call below
        // finds that folder already there.
        const std::error_code error = OpenFolderBeneath(base, c.relative, fd);
        // The whole path says the same.
        UniqueFd fdWhole;
        EXPECT_EQ(OpenFolderBeneath(base, base / c.relative, fdWhole), error);
        EXPECT_TRUE(error == c.error) << error.message();
        if (c.error == std::errc()) {
            ASSERT_TRUE(fd.IsOpen());
            EXPECT_TRUE(fs::is_directory(base / c.relative));
            // The descriptor is the folder itself.
            EXPECT_TRUE(fs::equivalent("/proc/self/fd/" + std::to_string(fd.Get()), base / c.relative));
        } else {
            EXPECT_FALSE(fd.IsOpen());
        }
    }
    // Nothing was made through either link.
    EXPECT_TRUE(fs::is_empty(temp / "elsewhere"));
    UniqueFd fd;
    // A full path outside the base is refused even though the folder is real.
    EXPECT_EQ(OpenFolderBeneath(base, temp / "elsewhere", fd), std::make_error_code(std::errc::invalid_argument));
}

TEST(WorkFolder, AFolderThatTakesFilesKeepsNoTraceOfTheCheck)
{
    ScratchFolder temp;
    EXPECT_EQ(CheckFolderTakesFiles(temp.Path()), std::error_code());
    EXPECT_TRUE(fs::is_empty(temp.Path()));
    EXPECT_EQ(CheckFolderTakesFiles(temp / "missing"), std::make_error_code(std::errc::no_such_file_or_directory));
}
