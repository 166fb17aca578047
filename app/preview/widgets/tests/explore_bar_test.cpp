// The explore bar over a real folder: the list shows what the folder holds, the tree follows a
// selection down the way and keeps its history.
#include "preview/explore_bar_dlg.h"

#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(ExploreBar, ListsTheFolderAndTheTreeWalksDownToIt)
{
    testsupport::ScratchFolder folder;
    const fs::path dir = folder.Path() / "x";
    // The nested Photos/2009 is the target of the tree walk below; the .git folder is not expected
    // in the listing.
    fs::create_directories(dir / "Photos" / "2009");
    fs::create_directories(dir / ".git");
    // Both case variants are expected in the listing, which holds only where the file system keeps
    // names that differ by case apart; movie.avi is written but not expected in the list.
    for (const char* name : {"PICTURE.JPG", "picture.jpg", "movie.avi", "tune.wav"})
        folder.Write(std::string("x/") + name, "not really");

    CExploreBarDlg bar;
    const std::string target = (dir / "Photos" / "2009").string();
    // Selecting a deep path must select it in the tree, make it the current folder and expand each
    // ancestor above it.
    bar.SelectFolder(target);
    EXPECT_EQ(bar.FolderTree().GetSelectedPath(), target);
    EXPECT_EQ(bar.GetCurrentFolder(), target);
    ASSERT_NE(bar.FolderTree().currentItem(), nullptr);
    for (QTreeWidgetItem* pItem = bar.FolderTree().currentItem()->parent(); pItem; pItem = pItem->parent())
        EXPECT_TRUE(pItem->isExpanded()) << pItem->text(0).toStdString();

    bar.ShowFolder(dir.string());
    // The list is read only after the thumbnail work is done.
    bar.WaitForThumbnails();
    std::set<std::string> names;
    for (int i = 0; i < bar.FileList().count(); ++i)
        names.insert(bar.FileList().item(i)->text().toStdString());
    // The parent entry ".." is listed along with the subfolder and the files.
    EXPECT_EQ(names, (std::set<std::string>{"..", "Photos", "PICTURE.JPG", "picture.jpg", "tune.wav"}));
    EXPECT_EQ(bar.CountAllFiles(), (ExploreCounts{2, 1, 1, 0}));
    bar.FileList().selectAll();
    EXPECT_EQ(bar.CountSelectedFiles(), (ExploreCounts{2, 1, 2, 0}));
}

TEST(ExploreBar, SortingMovesTheEntriesWithTheirDataAndTheMenuChecksTheChoice)
{
    testsupport::ScratchFolder folder;
    // Sort choices are saved to the settings, which this points at the scratch folder.
    testsupport::ScopedEnv config("LUMIVANE_CONFIG_DIR", folder.Path().c_str());
    fs::create_directories(folder.Path() / "d");
    // Sizes 3000, 20000 and 500000 give the size order b, a, c, which differs from the name order
    // a, b, c.
    folder.Write("d/b.wav", std::string(3000, 'x'));
    folder.Write("d/a.wav", std::string(20000, 'x'));
    folder.Write("d/c.wav", std::string(500000, 'x'));
    CExploreBarDlg bar;
    bar.ShowFolder((folder.Path() / "d").string());
    bar.WaitForThumbnails();
    const auto names = [&] {
        std::vector<std::string> list;
        for (int i = 0; i < bar.FileList().count(); ++i) {
            list.push_back(bar.FileList().item(i)->text().toStdString());
            // Each entry keeps its own data as it moves.
            const ExploreItem* pItem = bar.ItemAt(i);
            if (list.back() != "..") {
                EXPECT_EQ(fs::path(pItem->strPath).filename().string(), list.back());
            }
        }
        return list;
    };
    bar.OnCommand(CExploreBarDlg::ID_SORT_BY_SIZE);
    EXPECT_EQ(names(), (std::vector<std::string>{"..", "b.wav", "a.wav", "c.wav"}));
    // The same sort command a second time reverses the order, and ".." moves to the end with it.
    bar.OnCommand(CExploreBarDlg::ID_SORT_BY_SIZE);
    EXPECT_EQ(names(), (std::vector<std::string>{"c.wav", "a.wav", "b.wav", ".."}));
    bar.OnCommand(CExploreBarDlg::ID_SORT_BY_NAME);
    EXPECT_EQ(names(), (std::vector<std::string>{"..", "a.wav", "b.wav", "c.wav"}));
    // Sorting by name stores sort type 0.
    EXPECT_EQ(GetAppSettings().m_window.m_nFileListSortType, 0);

    bar.OnCommand(CExploreBarDlg::ID_VIEW_LIST);
    std::unique_ptr<QMenu> pMenu(bar.MakeFileMenu(nullptr));
    std::vector<int> checked;
    for (QAction* pAction : pMenu->actions())
        if (pAction->isChecked())
            checked.push_back(pAction->data().toInt());
    // Exactly two actions are checked: the list view and the name sort chosen above.
    EXPECT_EQ(checked, (std::vector<int>{CExploreBarDlg::ID_VIEW_LIST, CExploreBarDlg::ID_SORT_BY_NAME}));
    EXPECT_FALSE(bar.IsThumbnailView());
}

TEST(ExploreBar, TwentyFiveSelectionsLeaveTwentyOneInHistory)
{
    testsupport::ScratchFolder folder;
    // 26 folders: f0 is selected first, then 25 more selections follow.
    for (int i = 0; i < 26; ++i)
        fs::create_directories(folder.Path() / ("f" + std::to_string(i)));
    CFileTreeCtrl tree;
    tree.Initialize();
    tree.SetSelectedPath((folder.Path() / "f0").string(), false);
    const size_t nBefore = tree.History().BackList().size();
    for (int i = 1; i < 26; ++i)
        tree.SetSelectedPath((folder.Path() / ("f" + std::to_string(i))).string(), false);
    // The back list is capped at 21 entries, even before the 25 further selections.
    EXPECT_LE(nBefore, 21u);
    EXPECT_EQ(tree.History().BackList().size(), 21u);
    // From f25, two steps back reach f23 and one forward returns to f24.
    tree.Back();
    tree.Back();
    tree.Forward();
    EXPECT_EQ(tree.GetSelectedPath(), (folder.Path() / "f24").string());
}

} // namespace
