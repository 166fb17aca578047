/*
 * Checks the file helpers: each ScratchFolder is a new empty directory that disappears with
 * everything in it, bytes and text survive a round trip unchanged, missing files read as empty,
 * and writes into a missing folder throw. It also checks that ScopedEnv puts back whatever each
 * variable held before, including nothing.
 */
#include "testsupport/file_bytes.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace testsupport;
namespace fs = std::filesystem;

TEST(ScratchFolder, IsFreshAndGoesWithEverythingInIt)
{
    fs::path kept;
    {
        const ScratchFolder one, two;
        // Two folders that exist at the same time must have different paths.
        ASSERT_NE(one.Path(), two.Path());
        ASSERT_TRUE(fs::is_directory(one.Path()));
        EXPECT_TRUE(fs::is_empty(one.Path()));
        // A nested tree with a file in it must be removed too when the folder goes away.
        fs::create_directories(one / "a" / "b");
        one.Write("a/b/c.txt", "x");
        kept = one.Path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(FileBytes, RoundTripsEveryByteValue)
{
    const ScratchFolder folder;
    std::vector<uint8_t> bytes;
    // 512 values wrap around, so every byte from 0 to 255 is written twice.
    for (int i = 0; i < 512; ++i)
        bytes.push_back(static_cast<uint8_t>(i));
    WriteBytes(folder / "all.bin", bytes);
    EXPECT_EQ(ReadBytes(folder / "all.bin"), bytes);

    // Shorter text written over the 512 bytes shows the file is truncated. The NUL and the CR LF
    // show that nothing is cut off or translated.
    WriteText(folder / "all.bin", std::string("a\0\r\n", 4));
    EXPECT_EQ(ReadText(folder / "all.bin"), std::string("a\0\r\n", 4)) << "rewritten, not appended";
}

TEST(FileBytes, MissingFilesReadEmptyAndFailedWritesThrow)
{
    const ScratchFolder folder;
    EXPECT_TRUE(ReadBytes(folder / "absent").empty());
    EXPECT_EQ(ReadText(folder / "absent"), "");
    EXPECT_THROW(WriteText(folder / "no-folder" / "file", "x"), std::runtime_error);
    EXPECT_THROW(WriteBytes(folder / "no-folder" / "file", {1}), std::runtime_error);
}

TEST(ScopedEnv, RestoresWhatWasThere)
{
    ::setenv("LUMIVANE_SCOPED_ENV_TEST", "before", 1);
    {
        const ScopedEnv changed("LUMIVANE_SCOPED_ENV_TEST", "during");
        EXPECT_STREQ(std::getenv("LUMIVANE_SCOPED_ENV_TEST"), "during");
        {
            // An unset nested inside a change: each scope must restore what it found on entry.
            const ScopedEnv removed("LUMIVANE_SCOPED_ENV_TEST", nullptr);
            EXPECT_EQ(std::getenv("LUMIVANE_SCOPED_ENV_TEST"), nullptr);
        }
        EXPECT_STREQ(std::getenv("LUMIVANE_SCOPED_ENV_TEST"), "during");
    }
    EXPECT_STREQ(std::getenv("LUMIVANE_SCOPED_ENV_TEST"), "before");
    ::unsetenv("LUMIVANE_SCOPED_ENV_TEST");
    {
        // A variable that did not exist before the scope must be removed again afterwards.
        const ScopedEnv added("LUMIVANE_SCOPED_ENV_TEST", "new");
    }
    EXPECT_EQ(std::getenv("LUMIVANE_SCOPED_ENV_TEST"), nullptr);
}
