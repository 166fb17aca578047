/*
 * Tests WriteFileAtomically: the mode a new or replaced file gets, that a failed save leaves the
 * old file and no temporary, that links are saved through while non-regular files are refused, and
 * that a new file's mode obeys the umask. Cases count the folder's entries to show that no
 * temporary is left.
 */
#include "core/atomic_file.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using testsupport::ReadText;
using testsupport::ScratchFolder;

namespace {

size_t CountFiles(const fs::path& folder)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

TEST(WriteFileAtomically, GivesTheModeAskedOrKeepsTheOldOne)
{
    // With Keep an existing file keeps its 0604; a new file, or Replace, gets the 0640 asked for.
    struct Case {
        const char* name;
        bool bExists;
        ExistingMode existing;
        unsigned expected;
    } cases[] = {
        {"new file", false, ExistingMode::Keep, 0640},
        {"replaced, mode given", true, ExistingMode::Replace, 0640},
        {"replaced, mode kept", true, ExistingMode::Keep, 0604},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder temp;
        const fs::path file = temp / "file.txt";
        if (c.bExists) {
            // The old text is longer, so reading back exactly "new" shows the file was replaced
            // whole.
            temp.Write("file.txt", "old text that is longer");
            ASSERT_EQ(chmod(file.c_str(), 0604), 0);
        }
        ASSERT_FALSE(WriteFileAtomically(file, "new", 0640, c.existing));
        EXPECT_EQ(ReadText(file), "new");
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(c.expected));
        EXPECT_EQ(CountFiles(temp.Path()), 1u) << "no temporary file is left";
    }
}

TEST(WriteFileAtomically, FailureLeavesTheOldFileAndNoTemporary)
{
    ScratchFolder temp;
    // The parent folder is missing, so the save fails and the scratch folder stays empty.
    EXPECT_TRUE(WriteFileAtomically(temp / "missing/file.txt", "text", 0644));
    EXPECT_EQ(CountFiles(temp.Path()), 0u);

    // A folder in the way makes the rename fail after everything was written.
    fs::create_directory(temp / "folder");
    temp.Write("folder/inside", "keep");
    EXPECT_TRUE(WriteFileAtomically(temp / "folder", "text", 0644));
    EXPECT_EQ(ReadText(temp / "folder/inside"), "keep");
    // The one entry is the folder itself.
    EXPECT_EQ(CountFiles(temp.Path()), 1u);
}

TEST(WriteFileAtomically, SavesThroughLinksAndRefusesWhatIsNotARegularFile)
{
    ScratchFolder temp;
    temp.Write("real.txt", "old");
    fs::create_directory(temp / "links");
    fs::create_symlink("../real.txt", temp / "links/relative");
    // chain leads to links/relative, which resolves against its own folder to real.txt.
    fs::create_symlink(temp / "links/relative", temp / "chain");

    ASSERT_FALSE(WriteFileAtomically(temp / "chain", "new", 0644));
    EXPECT_EQ(ReadText(temp / "real.txt"), "new");
    EXPECT_TRUE(fs::is_symlink(temp / "chain")) << "the link stays a link";
    EXPECT_TRUE(fs::is_symlink(temp / "links/relative"));

    // A link to a file not there yet makes the file where the link points.
    fs::create_symlink("made.txt", temp / "dangling");
    ASSERT_FALSE(WriteFileAtomically(temp / "dangling", "made", 0644));
    EXPECT_EQ(ReadText(temp / "made.txt"), "made");

    // A link to itself fails with too many link levels.
    fs::create_symlink("loop", temp / "loop");
    EXPECT_EQ(WriteFileAtomically(temp / "loop", "x", 0644), std::errc::too_many_symbolic_link_levels);

    ASSERT_EQ(mkfifo((temp / "fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", temp / "to-fifo");
    for (const char* name : {"fifo", "to-fifo"}) {
        SCOPED_TRACE(name);
        // A fifo is refused both when named directly and when reached through a link, and stays a
        // fifo.
        EXPECT_EQ(WriteFileAtomically(temp / name, "x", 0644), std::errc::operation_not_supported);
    }
    EXPECT_TRUE(fs::is_fifo(temp / "fifo"));
}

TEST(WriteFileAtomically, ANewFileHonoursTheUmask)
{
    ScratchFolder temp;
    // Umask 077 strips the group and other bits, so 0644 becomes 0600.
    const mode_t old = umask(077);
    const std::error_code error = WriteFileAtomically(temp / "file.txt", "text", 0644);
    umask(old);
    ASSERT_FALSE(error);
    EXPECT_EQ(fs::status(temp / "file.txt").permissions(), fs::perms(0600));
}
