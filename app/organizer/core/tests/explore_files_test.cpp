// The explore bar's file tests and folder listing, checked against the folder itself.
#include "organizercore/explore_files.h"

#include "korrin/dvd_image.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

namespace fs = std::filesystem;

TEST(ExploreFileTypes, WholeExtensionsMatchWithoutRegardToCase)
{
    struct Case {
        const char* ext;
        bool bPhoto, bAudio, bVideo;
    } cases[] = {
        {".JPG", true, false, false},   {".jpg", true, false, false}, {".Tiff", true, false, false},
        {".Mp3", false, true, false},   {".wma", false, true, false}, {".avi", false, false, true},
        {".rmvb", false, false, true},  {".FLV", false, false, true}, {"", false, false, false},
        {".", false, false, false},     {".JP", false, false, false}, {".MP", false, false, false},
        {".jpg;", false, false, false}, {"JPG", false, false, false},
    };
    // The lists hold whole extensions that start with a dot, so "", ".", the prefixes ".JP" and
    // ".MP", a trailing ";" and "JPG" without its dot all fail, whatever their case.
    for (const Case& c : cases) {
        EXPECT_EQ(IsPhotoFileExt(c.ext), c.bPhoto) << c.ext;
        EXPECT_EQ(IsAudioFileExt(c.ext), c.bAudio) << c.ext;
        EXPECT_EQ(IsVideoFileExt(c.ext), c.bVideo) << c.ext;
    }
    // FileExtension keeps only the part from the last dot on.
    EXPECT_EQ(FileExtension("a.b.JPG"), ".JPG");
    EXPECT_EQ(FileExtension("README"), "");
}

TEST(ExploreFolder, ListsVisibleFoldersPhotosAndAudioAfterTheParent)
{
    testsupport::ScratchFolder folder;
    const fs::path dir = folder.Path() / "x";
    fs::create_directories(dir / "Photos" / "2009");
    fs::create_directories(dir / ".hidden");
    fs::create_directories(dir / "trip.jpg"); // a folder named like a photo is a folder
    // Of these files only the two JPG names and the MP3 are listed. movie.avi is video, "notes"
    // and "x." have no listed extension, and .secret.jpg is hidden.
    for (const char* name : {"PICTURE.JPG", "picture.jpg", "song.Mp3", "movie.avi", "notes", ".secret.jpg", "x."})
        folder.Write(std::string("x/") + name, "data");

    const std::vector<ExploreEntry> entries = ListExploreFolder(dir);
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(entries[0].bParent);
    // dir is folder/x, so the parent entry is the scratch folder with a trailing '/'.
    EXPECT_EQ(entries[0].strPath, folder.Path().string() + "/");
    // A set is used because this test checks membership only; the order has a test of its own.
    std::set<std::pair<std::string, int>> listed;
    for (size_t i = 1; i < entries.size(); ++i)
        listed.insert({entries[i].strName, entries[i].kind});
    const std::set<std::pair<std::string, int>> expected = {{"Photos", ExploreFolder},
                                                            {"trip.jpg", ExploreFolder},
                                                            {"PICTURE.JPG", ExplorePhoto},
                                                            {"picture.jpg", ExplorePhoto},
                                                            {"song.Mp3", ExploreAudio}};
    EXPECT_EQ(listed, expected);

    EXPECT_TRUE(HasVisibleSubfolders(dir));
    // 2009 is empty at first and later holds only a dot-named folder; neither counts as a visible
    // subfolder.
    EXPECT_FALSE(HasVisibleSubfolders(dir / "Photos" / "2009"));
    fs::create_directories(dir / "Photos" / "2009" / ".cache");
    EXPECT_FALSE(HasVisibleSubfolders(dir / "Photos" / "2009"));

    // A missing folder gives no entries at all, and the root gives no parent entry.
    EXPECT_TRUE(ListExploreFolder(dir / "gone").empty());
    const std::vector<ExploreEntry> root = ListExploreFolder("/");
    EXPECT_TRUE(std::none_of(root.begin(), root.end(), [](const ExploreEntry& e) { return e.bParent; }));
}

TEST(ExploreFolder, ListsInNameOrderByCapitalsWhateverOrderTheFolderKeeps)
{
    testsupport::ScratchFolder folder;
    const fs::path dir = folder.Path() / "x";
    fs::create_directories(dir / "Day2");
    // Written out of order; the folder's own order is its file system's.
    for (const char* name : {"b.jpg", "_x.jpg", "song.mp3", "9.jpg", "a.jpg", "C.JPG", "10.jpg", "A.jpg", "été.jpg"})
        folder.Write(std::string("x/") + name, "data");

    std::vector<std::string> names;
    for (const ExploreEntry& entry : ListExploreFolder(dir))
        names.push_back(entry.strName);
    // Traced through NameOrderLess: "10" precedes "9" because '1' < '9'. "A.jpg" and "a.jpg" tie
    // by capitals and fall back to byte order. "song.mp3" precedes "_x.jpg" because 'S' (0x53) <
    // '_' (0x5F). "été.jpg" starts with a byte above 0x7F and comes last. The folder Day2 sits
    // among the files.
    EXPECT_EQ(names, (std::vector<std::string>{"..", "10.jpg", "9.jpg", "A.jpg", "a.jpg", "b.jpg", "C.JPG", "Day2",
                                               "song.mp3", "_x.jpg", "été.jpg"}));
}

TEST(ExploreFolder, CountsByKindLeaveOutOnlyTheParentEntry)
{
    ExploreItem parent, sub1, sub2, photo, song, clip;
    // Only the parent's path ends in '/', which is what CountExploreItems uses to leave it out.
    parent.strPath = "/home/me/";
    sub1.strPath = "/home/me/a";
    sub2.strPath = "/home/me/b";
    photo.kind = ExplorePhoto;
    photo.pPhoto = std::make_unique<CDVDImage>(nullptr);
    song.kind = ExploreAudio;
    clip.kind = ExploreVideo;
    const std::vector<const ExploreItem*> all{&parent, &sub1, &sub2, &photo, &song, &clip};
    // The third value is the folder count: 2 without the parent, 3 with it.
    EXPECT_EQ(CountExploreItems(all, true), (ExploreCounts{1, 1, 2, 1}));
    EXPECT_EQ(CountExploreItems(all, false), (ExploreCounts{1, 1, 3, 1}));
    // A root lists no parent entry: both of its folders count.
    EXPECT_EQ(CountExploreItems({&sub1, &sub2}, true), (ExploreCounts{0, 0, 2, 0}));
}

TEST(ExploreDrop, TheAlbumIsNamedAfterTheOneFolderOrTheFolderHoldingTheFirstEntry)
{
    const struct {
        const char* pszFirst;
        bool bOneFolder;
        const char* pszName;
    } cases[] = {
        {"/home/me/Holidays", true, "Holidays"},
        {"/home/me/Holidays/", true, "Holidays"},
        {"/Pics/2009/a.jpg", false, "2009"},
        {"/Pics/2009/Sub", false, "2009"}, // a folder among other entries
        {"/home/me/", true, "me"},         // the parent entry alone
        {"/a.jpg", false, ""},
    };
    // In "/a.jpg" the separator is at position 0, so the holding folder is empty and so is the
    // name.
    for (const auto& c : cases)
        EXPECT_EQ(ExploreDropAlbumName(c.pszFirst, c.bOneFolder), c.pszName) << c.pszFirst;
}

} // namespace
