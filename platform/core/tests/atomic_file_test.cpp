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
    EXPECT_TRUE(WriteFileAtomically(temp / "missing/file.txt", "text", 0644));
    EXPECT_EQ(CountFiles(temp.Path()), 0u);

    // A folder in the way makes the rename fail after everything was written.
    fs::create_directory(temp / "folder");
    temp.Write("folder/inside", "keep");
    EXPECT_TRUE(WriteFileAtomically(temp / "folder", "text", 0644));
    EXPECT_EQ(ReadText(temp / "folder/inside"), "keep");
    EXPECT_EQ(CountFiles(temp.Path()), 1u);
}
