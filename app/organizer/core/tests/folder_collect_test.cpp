// Adding the photos of folders to albums: order, subfolders, link loops, batch albums and cancel.
#include "organizercore/folder_collect.h"
#include "organizercore/tree_history.h"

#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <map>

namespace {

namespace fs = std::filesystem;

// Records albums in the order they start, each with the file names added to it. Add files into the
// last album started, so Start must come first.
struct Collected {
    std::vector<std::pair<std::string, std::vector<std::string>>> albums; // name, photo file names
    void Start(const std::string& name) { albums.push_back({name, {}}); }
    void Add(const std::string& path) { albums.back().second.push_back(fs::path(path).filename().string()); }
};

TEST(FolderCollect, SubfoldersGoIntoOneAlbumAndALinkLoopEnds)
{
    testsupport::ScratchFolder folder;
    // tree.jpg is a folder here, and the walk enters it for the c.jpg inside.
    fs::create_directories(folder.Path() / "Holidays" / "day1" / "tree.jpg");
    folder.Write("Holidays/a.jpg", "x");
    folder.Write("Holidays/day1/b.PNG", "x");
    folder.Write("Holidays/day1/tree.jpg/c.jpg", "x");
    folder.Write("Holidays/day1/notes.txt", "x");
    // loop links back to Holidays, so it has the same device and inode as the walk's start. The
    // walk skips it instead of recursing forever.
    fs::create_directory_symlink(folder.Path() / "Holidays", folder.Path() / "Holidays" / "day1" / "loop");
    // A linked photo folder outside the walk is still collected.
    fs::create_directories(folder.Path() / "elsewhere");
    folder.Write("elsewhere/d.jpg", "x");
    // linked leads outside Holidays to a folder not yet visited, so d.jpg is collected through it.
    fs::create_directory_symlink(folder.Path() / "elsewhere", folder.Path() / "Holidays" / "linked");

    // A multiset is used so that a photo reached twice would show up twice.
    std::multiset<std::string> photos;
    EXPECT_TRUE(CollectFolderPhotos((folder.Path() / "Holidays").string(), true,
                                    [&](const std::string& p) { photos.insert(fs::path(p).filename().string()); },
                                    nullptr));
    EXPECT_EQ(photos, (std::multiset<std::string>{"a.jpg", "b.PNG", "c.jpg", "d.jpg"}));

    photos.clear();
    CollectFolderPhotos((folder.Path() / "Holidays").string(), false,
                        [&](const std::string& p) { photos.insert(fs::path(p).filename().string()); }, nullptr);
    // Without subfolders, only the top folder's photo is collected.
    EXPECT_EQ(photos, (std::multiset<std::string>{"a.jpg"}));
    EXPECT_EQ(FolderAlbumName((folder.Path() / "Holidays/").string()), "Holidays");
    // A name with no separator gives no album name.
    EXPECT_EQ(FolderAlbumName("Holidays"), "");
}

TEST(FolderCollect, PhotosComeInNameOrderAndASubfolderWhereItsNameFalls)
{
    testsupport::ScratchFolder folder;
    fs::create_directories(folder.Path() / "Trip" / "day2");
    for (const char* name : {"08.jpg", "03.jpg", "day2/02.jpg", "05.jpg", "01.jpg", "day2/01.jpg", "E.jpg", "d.jpg"})
        folder.Write(std::string("Trip/") + name, "x");
    std::vector<std::string> photos;
    CollectFolderPhotos((folder.Path() / "Trip").string(), true,
                        [&](const std::string& p) { photos.push_back(fs::relative(p, folder.Path() / "Trip")); },
                        nullptr);
    // NameOrderLess compares "D.JPG" with "DAY2": '.' (0x2E) precedes 'A', so d.jpg comes before
    // day2. The photos of day2 follow in its place, before E.jpg.
    EXPECT_EQ(photos, (std::vector<std::string>{"01.jpg", "03.jpg", "05.jpg", "08.jpg", "d.jpg", "day2/01.jpg",
                                                "day2/02.jpg", "E.jpg"}));
}

TEST(FolderCollect, BatchMakesOneAlbumPerFolderWithPhotosAndStopsOnCancel)
{
    testsupport::ScratchFolder folder;
    for (const char* name : {"first", "second", "third"})
        fs::create_directories(folder.Path() / name);
    folder.Write("first/1.jpg", "x");
    folder.Write("second/readme.txt", "x");
    fs::create_directories(folder.Path() / "third" / "sub");
    folder.Write("third/sub/skipped.jpg", "x");
    folder.Write("third/3.jpg", "x");
    const std::vector<std::string> folders{(folder.Path() / "first").string(), (folder.Path() / "second").string(),
                                           (folder.Path() / "third").string()};
    Collected collected;
    // second holds no photo, and third's subfolder is not walked. Every folder still starts an
    // album, so the empty ones are filtered out below.
    EXPECT_TRUE(BatchCollectFolders(
        folders, [&](const std::string& name) { collected.Start(name); },
        [&](const std::string& path) { collected.Add(path); }, nullptr));
    std::vector<std::pair<std::string, std::vector<std::string>>> made;
    for (const auto& album : collected.albums)
        if (!album.second.empty())
            made.push_back(album);
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {{"first", {"1.jpg"}},
                                                                                    {"third", {"3.jpg"}}};
    EXPECT_EQ(made, expected);

    // A cancel during the second folder keeps what the first gave and adds nothing more.
    Collected partial;
    int nAsked = 0;
    // The cancel callback answers true once two albums have started, at its first poll inside
    // second and before readme.txt (++nAsked is never zero). third never starts.
    EXPECT_FALSE(BatchCollectFolders(
        folders, [&](const std::string& name) { partial.Start(name); },
        [&](const std::string& path) { partial.Add(path); }, [&] { return partial.albums.size() == 2 && ++nAsked; }));
    ASSERT_EQ(partial.albums.size(), 2u);
    EXPECT_EQ(partial.albums[0].second, std::vector<std::string>{"1.jpg"});
    EXPECT_TRUE(partial.albums[1].second.empty());
}

TEST(TreeHistory, KeepsTwentyOneAndWalksBackAndForth)
{
    CTreeHistory history;
    // 25 records drop the oldest four, /f0 to /f3, leaving /f4 to /f24.
    for (int i = 0; i < 25; ++i)
        history.Record("/f" + std::to_string(i));
    ASSERT_EQ(history.BackList().size(), 21u);
    EXPECT_EQ(history.BackList().front(), "/f4");
    std::string current = "/now";
    // Going Back from /now gives /f24, /f23, then /f22, and pushes /now, /f24 and /f23 onto the
    // forward list.
    for (int i = 0; i < 3; ++i)
        current = *history.Back(current);
    EXPECT_EQ(current, "/f22");
    current = *history.Forward(current);
    EXPECT_EQ(current, "/f23"); // the folder selected before the last Back
    // Forward popped /f23, leaving /now and /f24.
    EXPECT_EQ(history.ForwardList().size(), 2u);

    CTreeHistory empty;
    // An empty history answers with no value in either direction.
    EXPECT_FALSE(empty.Back("/x").has_value());
    EXPECT_FALSE(empty.Forward("/x").has_value());
}

} // namespace
