// The sequence end code that a video stream must end with for the multiplexer to keep its last frame.
#include "../src/sequence_end.h"

#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace std::string_literals;

TEST(SequenceEndCode, IsAppendedOnceAndOnlyToAStreamWithoutIt)
{
    const std::string kEnd = "\x00\x00\x01\xB7"s;
    const std::string kPicture = "\x00\x00\x01\x00picture data"s;
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"a stream without it", kPicture, kPicture + kEnd},
        {"a stream that has it", kPicture + kEnd, kPicture + kEnd},
        {"a stream shorter than the code", "\x01"s, "\x01"s + kEnd},
        {"an empty file", "", ""},
    };
    testsupport::ScratchFolder folder;
    for (const Case& c : cases) {
        const auto path = folder.Write("video.m2v", c.before);
        EXPECT_FALSE(EnsureSequenceEndCode(path.string())) << c.name;
        EXPECT_EQ(testsupport::ReadText(path), c.after) << c.name;
    }
    EXPECT_FALSE(EnsureSequenceEndCode((folder / "missing.m2v").string()));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.m2v"));
    // What cannot be opened for writing is an error.
    EXPECT_EQ(EnsureSequenceEndCode(folder.Path().string()), std::errc::is_a_directory);
}
