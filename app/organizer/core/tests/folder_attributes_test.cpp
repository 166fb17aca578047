// Folders are marked compressed or encrypted only when their file system says so.
#include "organizercore/folder_attributes.h"

#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(FolderAttributesTest, APlainFolderARootAndAMissingPathAreNeither)
{
    testsupport::ScratchFolder folder;
    for (const std::string& path : {folder.Path().string(), std::string("/"), (folder.Path() / "gone").string()}) {
        EXPECT_FALSE(IsCompressedFolder(path)) << path;
        EXPECT_FALSE(IsEncryptedFolder(path)) << path;
    }
}

} // namespace
