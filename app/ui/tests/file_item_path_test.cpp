/*
 * Tests the file path wrapper against the real file system. It checks how the wrapper splits a
 * path into drive, folder, name and extension, and when it reports a path as existing. It also
 * compares its MIME type and icon index with the desktop's own answers from the xdg-mime tool.
 */
#include "ui/file_item_path.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(FileItemPath, SplitsAsThePathSplitterDoes)
{
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
        const char* ext;
    } const cases[] = {
        {"/home/ann/pic.1.jpg", "/home/ann/", "pic.1", ".jpg"},
        {"noext", "", "noext", ""},
        {"/photos/", "/photos/", "", ""},
        {"old\\album\\b.TXT", "old\\album\\", "b", ".TXT"},
        {"/a.b/c", "/a.b/", "c", ""},
    };
    // Only the last dot after the last separator starts the extension: "pic.1.jpg" gives ".jpg"
    // and "/a.b/c" gives none. Backslashes count as separators, and none of these paths gives a
    // drive.
    for (const Case& c : cases) {
        const CFileItemPath item(c.path);
        EXPECT_EQ(item.GetDrive(), "") << c.path;
        EXPECT_EQ(item.GetDir(), c.dir) << c.path;
        EXPECT_EQ(item.GetFolder(), c.dir) << c.path;
        EXPECT_EQ(item.GetFileName(), c.name) << c.path;
        EXPECT_EQ(item.GetExt(), c.ext) << c.path;
    }
}

TEST(FileItemPath, ExistsForTheRootAndForEntriesButNotForAFolderWithItsSeparator)
{
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    std::ofstream(base + "/photo.jpg") << "x";
    // A link whose target is never made, to check that the link itself counts as existing.
    std::filesystem::create_symlink(base + "/gone.jpg", base + "/dangling.jpg");
    struct Case {
        std::string path;
        bool bExists;
    } const cases[] = {
        {"/", true},
        {base, true},
        {base + "/", false},
        {base + "/photo.jpg", true},
        {base + "/none", false},
        {base + "/dangling.jpg", true},
        {"", false},
    };
    // A trailing separator makes an existing folder count as missing, and the empty path never
    // exists.
    for (const Case& c : cases)
        EXPECT_EQ(CFileItemPath(c.path).Exists(), c.bExists) << c.path;
    // Built from a directory entry, the wrapper's finder must give back that entry's path.
    for (const auto& entry : std::filesystem::directory_iterator(base))
        EXPECT_EQ(CFileItemPath(entry).GetFinder()->path(), entry.path());
}

std::string XdgMimeType(const std::string& path)
{
    QProcess query;
    query.start("xdg-mime", {"query", "filetype", QString::fromStdString(path)});
    // Waits up to 10 seconds. A timeout or failing exit returns a text that matches no MIME type,
    // so the comparison fails instead of hanging.
    if (!query.waitForFinished(10000) || query.exitCode() != 0)
        return "xdg-mime failed";
    // trimmed drops the newline that ends the tool's output.
    return query.readAllStandardOutput().trimmed().toStdString();
}

TEST(FileItemPath, TypeIsTheDesktopsTypeOfTheFile)
{
    for (const char* name : {"/images/transpreview1.jpg", "/music/default.mp3"}) {
        // Sample files in the program's folder, one image and one sound.
        const std::string path = std::string(LUMIVANE_PROGRAM_DIR) + name;
        const CFileItemPath item(path);
        EXPECT_EQ(item.GetMimeType(), XdgMimeType(path)) << name;
        EXPECT_FALSE(item.GetTypeName().empty()) << name;
    }
    const std::string folder = LUMIVANE_PROGRAM_DIR "/images";
    const int nJpeg = CFileItemPath(folder + "/transpreview1.jpg").GetSysIconIndex();
    EXPECT_EQ(CFileItemPath(folder + "/transpreview2.jpg").GetSysIconIndex(), nJpeg) << "one icon per type";
    // The folder's icon must differ from the one the images share.
    EXPECT_NE(CFileItemPath(folder).GetSysIconIndex(), nJpeg);
}

} // namespace
