// The explore bar over a real folder: the list shows what the folder holds, the tree follows a
// selection down the way and keeps its history.
#include "preview/explore_bar_dlg.h"

#include "testsupport/scratch_folder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <set>

namespace {

namespace fs = std::filesystem;

TEST(ExploreBar, ListsTheFolderAndTheTreeWalksDownToIt)
{
    testsupport::ScratchFolder folder;
    const fs::path dir = folder.Path() / "x";
    fs::create_directories(dir / "Photos" / "2009");
    fs::create_directories(dir / ".git");
    for (const char* name : {"PICTURE.JPG", "picture.jpg", "movie.avi", "tune.wav"})
        folder.Write(std::string("x/") + name, "not really");

    CExploreBarDlg bar;
    const std::string target = (dir / "Photos" / "2009").string();
    bar.SelectFolder(target);
    EXPECT_EQ(bar.FolderTree().GetSelectedPath(), target);
    EXPECT_EQ(bar.GetCurrentFolder(), target);
    ASSERT_NE(bar.FolderTree().currentItem(), nullptr);
    for (QTreeWidgetItem* pItem = bar.FolderTree().currentItem()->parent(); pItem; pItem = pItem->parent())
        EXPECT_TRUE(pItem->isExpanded()) << pItem->text(0).toStdString();

    bar.ShowFolder(dir.string());
    bar.WaitForThumbnails();
    std::set<std::string> names;
    for (int i = 0; i < bar.FileList().count(); ++i)
        names.insert(bar.FileList().item(i)->text().toStdString());
    EXPECT_EQ(names, (std::set<std::string>{"..", "Photos", "PICTURE.JPG", "picture.jpg", "tune.wav"}));
    EXPECT_EQ(bar.CountAllFiles(), (ExploreCounts{2, 1, 1, 0}));
    bar.FileList().selectAll();
    EXPECT_EQ(bar.CountSelectedFiles(), (ExploreCounts{2, 1, 2, 0}));
}

TEST(ExploreBar, TwentyFiveSelectionsLeaveTwentyOneInHistory)
{
    testsupport::ScratchFolder folder;
    for (int i = 0; i < 26; ++i)
        fs::create_directories(folder.Path() / ("f" + std::to_string(i)));
    CFileTreeCtrl tree;
    tree.Initialize();
    tree.SetSelectedPath((folder.Path() / "f0").string(), false);
    const size_t nBefore = tree.History().BackList().size();
    for (int i = 1; i < 26; ++i)
        tree.SetSelectedPath((folder.Path() / ("f" + std::to_string(i))).string(), false);
    EXPECT_LE(nBefore, 21u);
    EXPECT_EQ(tree.History().BackList().size(), 21u);
    tree.Back();
    tree.Back();
    tree.Forward();
    EXPECT_EQ(tree.GetSelectedPath(), (folder.Path() / "f24").string());
}

} // namespace
