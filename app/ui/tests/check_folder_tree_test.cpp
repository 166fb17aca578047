/*
 * Tests a folder tree with check boxes. Clicking a box checks or unchecks the whole subtree and
 * marks every ancestor bold while a checked folder lies below it. Commands on the current item
 * change only that item or its subtree. Children added later take their folder's state. Collecting
 * checked folders reads the disk for folders never expanded and returns expanded folders through
 * their tree children. CheckTree builds a five-item tree and finds each check box by probing its
 * row with clicks. FolderWalk builds a scratch folder tree in the temp directory with a hidden
 * folder, a file and two directory links.
 */
#include "ui/check_folder_tree.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// root ─ a ─ a1
//      │   └ a2
//      └ b
class CheckTree : public testing::Test {
protected:
    void SetUp() override
    {
        m_root = m_tree.AddFolder(nullptr, "root", "/r");
        m_a = m_tree.AddFolder(m_root, "a", "/r/a");
        m_a1 = m_tree.AddFolder(m_a, "a1", "/r/a/a1");
        m_a2 = m_tree.AddFolder(m_a, "a2", "/r/a/a2");
        m_b = m_tree.AddFolder(m_root, "b", "/r/b");
        // Expanding and showing the tree gives every row a visual rectangle for the click helpers
        // to hit.
        m_tree.expandAll();
        m_tree.resize(300, 300);
        m_tree.show();
    }

    // Where the item's check box lies: the first point of its row where a press toggles it.
    QPoint CheckBoxPoint(QTreeWidgetItem* item)
    {
        const QRect row = m_tree.visualItemRect(item);
        // The probe runs from the row's left edge, and the first x that changes the check state is
        // taken as the box.
        for (int x = row.left(); x < row.right(); ++x) {
            const QPoint point(x, row.center().y());
            const bool bBefore = CCheckFolderTreeCtrl::IsChecked(item);
            // The press and release are sent separately, and the state is compared only after
            // both.
            QTest::mousePress(m_tree.viewport(), Qt::LeftButton, {}, point);
            QTest::mouseRelease(m_tree.viewport(), Qt::LeftButton, {}, point);
            if (CCheckFolderTreeCtrl::IsChecked(item) != bBefore) {
                // Put it back as it was with the same whole click.
                QTest::mouseClick(m_tree.viewport(), Qt::LeftButton, {}, point);
                EXPECT_EQ(CCheckFolderTreeCtrl::IsChecked(item), bBefore);
                return point;
            }
        }
        // The failure is recorded, and a null point is returned so that the test can go on.
        ADD_FAILURE() << "no check box found on " << item->text(0).toStdString();
        return {};
    }

    // A whole click (press and release) on the item's check box.
    void ClickCheckBox(QTreeWidgetItem* item)
    {
        QTest::mouseClick(m_tree.viewport(), Qt::LeftButton, {}, CheckBoxPoint(item));
    }

    // A whole click on the item's name.
    void ClickName(QTreeWidgetItem* item)
    {
        const QRect row = m_tree.visualItemRect(item);
        // A point 4 pixels inside the right end of the row lies on the name, well away from the
        // check box at the left.
        QTest::mouseClick(m_tree.viewport(), Qt::LeftButton, {}, QPoint(row.right() - 4, row.center().y()));
    }

    std::string States() const
    {
        std::string states;
        // Items are listed in the order root, a, a1, a2, b. Each shows "x" or "-" for its check
        // and "B" when bold.
        for (QTreeWidgetItem* item : {m_root, m_a, m_a1, m_a2, m_b})
            states += std::string(CCheckFolderTreeCtrl::IsChecked(item) ? "x" : "-") +
                      (CCheckFolderTreeCtrl::IsBold(item) ? "B" : "") + " ";
        return states;
    }

    CCheckFolderTreeCtrl m_tree;
    QTreeWidgetItem *m_root, *m_a, *m_a1, *m_a2, *m_b;
};

TEST_F(CheckTree, CheckBoxChecksTheSubtreeAndBoldsTheWayUp)
{
    ClickCheckBox(m_a1);
    EXPECT_EQ(States(), "-B -B xB - - ");
    ClickCheckBox(m_a);
    EXPECT_EQ(States(), "-B xB xB xB - ");
    ClickCheckBox(m_a);
    // Once nothing below the root is checked, the boldness is cleared all the way up.
    EXPECT_EQ(States(), "- - - - - ") << "no checked folder left below the root";
    ClickCheckBox(m_b);
    ClickCheckBox(m_a2);
    ClickCheckBox(m_b);
    // Trace: b is checked, then a2, then b is unchecked again. a2 still keeps the root and a bold.
    EXPECT_EQ(States(), "-B -B - xB - ") << "the root stays bold for a2";
}

TEST_F(CheckTree, AClickOnTheNameThenOnTheBoxTicksIt)
{
    for (QTreeWidgetItem* item : {m_a1, m_b}) {
        ClickName(item);
        EXPECT_EQ(m_tree.currentItem(), item);
        EXPECT_FALSE(CCheckFolderTreeCtrl::IsChecked(item)) << "a click on the name ticks nothing";
        ClickCheckBox(item);
        EXPECT_TRUE(CCheckFolderTreeCtrl::IsChecked(item)) << item->text(0).toStdString();
    }
    EXPECT_EQ(States(), "-B -B xB - xB ");
}

TEST_F(CheckTree, CommandsChangeNoAncestor)
{
    m_tree.setCurrentItem(m_a);
    m_tree.CheckSelected();
    // A command leaves the ancestors of a not bold, unlike a click on a's box.
    EXPECT_EQ(States(), "- xB - - - ");
    m_tree.CheckSelectedTree();
    EXPECT_EQ(States(), "- xB xB xB - ");
    m_tree.setCurrentItem(m_a2);
    m_tree.UncheckSelected();
    EXPECT_EQ(States(), "- xB xB - - ");
    m_tree.setCurrentItem(m_root);
    m_tree.CheckSelectedTree();
    m_tree.setCurrentItem(m_a);
    m_tree.UncheckSelectedTree();
    // Unchecking a's subtree leaves the root and b checked from the earlier subtree check on the
    // root.
    EXPECT_EQ(States(), "xB - - - xB ");
    m_tree.UncheckAll();
    EXPECT_EQ(States(), "- - - - - ");
}

TEST_F(CheckTree, NewChildrenTakeTheirFoldersState)
{
    m_tree.setCurrentItem(m_b);
    m_tree.CheckSelected();
    QTreeWidgetItem* child = m_tree.AddFolder(m_b, "b1", "/r/b/b1");
    // The inherited state is applied in OnChildrenFilled, after the child has been added.
    m_tree.OnChildrenFilled(m_b);
    EXPECT_TRUE(CCheckFolderTreeCtrl::IsChecked(child));
    EXPECT_TRUE(CCheckFolderTreeCtrl::IsBold(child));
}

class FolderWalk : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart, and remove_all clears anything left by an
        // earlier run.
        m_top = fs::temp_directory_path() / ("lumivane-check-tree-" + std::to_string(getpid()));
        fs::remove_all(m_top);
        for (const char* folder : {"fx/a/a1", "fx/a/a2/deep", "fx/b", "fx/.hidden"})
            fs::create_directories(m_top / folder);
        std::ofstream(m_top / "fx/a/photo.jpg") << "x";
        // loop points back at fx itself, and b/up is a relative link to "..", which also resolves
        // to fx. Following either would revisit folders.
        fs::create_directory_symlink(m_top / "fx", m_top / "fx/a/loop"); // a link to its own root
        fs::create_directory_symlink("..", m_top / "fx/b/up");
    }
    void TearDown() override { fs::remove_all(m_top); }

    std::string Fx() const { return (m_top / "fx").string(); }

    fs::path m_top;
};

// The expected list shows every real folder once, in sorted order, with no file and neither link.
TEST_F(FolderWalk, ANeverExpandedCheckedFolderBringsEveryFolderBelowItOnceAndNoLink)
{
    CCheckFolderTreeCtrl tree;
    tree.setCurrentItem(tree.AddFolder(nullptr, "fx", Fx()));
    tree.CheckSelected();
    std::vector<std::string> folders;
    tree.GetCheckedFiles(folders, nullptr);
    const std::vector<std::string> expected = {Fx(),           Fx() + "/.hidden",   Fx() + "/a", Fx() + "/a/a1",
                                               Fx() + "/a/a2", Fx() + "/a/a2/deep", Fx() + "/b"};
    EXPECT_EQ(folders, expected);
}

TEST_F(FolderWalk, AnExpandedCheckedFolderBringsWhatItsTreeChildrenBring)
{
    CCheckFolderTreeCtrl tree;
    QTreeWidgetItem* root = tree.AddFolder(nullptr, "fx", Fx());
    tree.AddFolder(root, "a", Fx() + "/a");
    QTreeWidgetItem* b = tree.AddFolder(root, "b", Fx() + "/b");
    tree.setCurrentItem(root);
    tree.CheckSelected();
    tree.setCurrentItem(b);
    tree.CheckSelected();
    // The "left over" entry is absent from the expected result, so the call does not append to
    // what the vector held.
    std::vector<std::string> folders{"left over"};
    tree.GetCheckedFiles(folders, nullptr);
    // fx brings only its checked tree children, so unchecked a and everything below it are left
    // out.
    EXPECT_EQ(folders, (std::vector<std::string>{Fx(), Fx() + "/b"})) << "a is not checked; fx was expanded";
}

TEST_F(FolderWalk, ExpandingACheckedFolderFillsItFromDiskWithCheckedBoldChildren)
{
    CCheckFolderTreeCtrl tree;
    QTreeWidgetItem* root = tree.AddFolder(nullptr, "fx", Fx());
    tree.setCurrentItem(root);
    tree.CheckSelected();
    // Expanding the item is what fills its children from disk.
    root->setExpanded(true);
    std::vector<std::string> children;
    for (int i = 0; i < root->childCount(); ++i) {
        children.push_back(tree.GetItemPath(root->child(i)));
        EXPECT_TRUE(CCheckFolderTreeCtrl::IsChecked(root->child(i)) && CCheckFolderTreeCtrl::IsBold(root->child(i)))
            << children.back();
    }
    // The test sorts the children because the order in which they are filled is not checked.
    std::sort(children.begin(), children.end());
    EXPECT_EQ(children, (std::vector<std::string>{Fx() + "/.hidden", Fx() + "/a", Fx() + "/b"}))
        << "hidden folders are listed, as the walk of a never expanded folder collects them";
}

TEST_F(FolderWalk, CancelStopsAtTheNextEntryWithWhatWasFound)
{
    std::vector<std::string> folders;
    int bCancel = 0;
    int nEntries = 0;
    // The callback runs once per entry and sets the flag on the third. The walk then returns
    // false, keeping the two folders found before it.
    EXPECT_FALSE(ui::AppendFoldersOnDisk(Fx(), folders, &bCancel, [&] { bCancel = ++nEntries == 3; }));
    EXPECT_EQ(folders, (std::vector<std::string>{Fx() + "/.hidden", Fx() + "/a"}));
}

TEST_F(FolderWalk, AnUnreadableFolderIsListedButNotEntered)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    fs::permissions(m_top / "fx/a", fs::perms::none);
    std::vector<std::string> folders;
    EXPECT_TRUE(ui::AppendFoldersOnDisk(Fx(), folders, nullptr, [] {}));
    // Permissions are restored before checking so that TearDown's remove_all can enter and delete
    // the folder.
    fs::permissions(m_top / "fx/a", fs::perms::owner_all);
    // a is listed, but a1 and a2 are missing because the walk could not enter it.
    EXPECT_EQ(folders, (std::vector<std::string>{Fx() + "/.hidden", Fx() + "/a", Fx() + "/b"}));
}

} // namespace
