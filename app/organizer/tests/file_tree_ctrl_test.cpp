// The folder tree over a scratch home: what a branch lists and in which order, finding a child, walking a
// path down to a deep folder, which special items the switches show, and that the check folder tree
// starts from the same places.
#include "organizer/file_tree_ctrl.h"

#include "ui/check_folder_tree.h"

#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads column 0 of the direct children in their tree order and never expands the item, so an
// unexpanded branch gives whatever children it already holds.
std::vector<std::string> ChildTexts(const QTreeWidgetItem* pItem)
{
    std::vector<std::string> texts;
    for (int i = 0; i < pItem->childCount(); ++i)
        texts.push_back(pItem->child(i)->text(0).toStdString());
    return texts;
}

// Each test gets a fresh scratch tree with HOME moved into it, so the profile, desktop and
// documents items point inside the scratch folder.
class FileTreeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "data" mixes case ("Alpha", "beta"), has a dot folder and a file beside it, and gives
        // "beta" a child so it keeps its expand button while "gamma" stays empty. "case" holds two
        // names that differ only in case. "x/Photos/2009" is a three-step path.
        for (const char* dir : {"home/Desktop/Trip", "home/Documents", "data/beta/inner", "data/Alpha", "data/gamma",
                                "data/.hidden", "case/Photos", "case/photos", "x/Photos/2009"})
            fs::create_directories(m_folder.Path() / dir);
        // A plain file next to the folders, so the branch can be shown to leave files out.
        m_folder.Write("data/file.txt", "not a folder");
    }
    std::string PathOf(const std::string& name) const { return (m_folder.Path() / name).string(); }

    // Must stay declared before the two ScopedEnv members, whose initializers call PathOf; members
    // are built in declaration order.
    testsupport::ScratchFolder m_folder;
    // The desktop, profile and documents folders are the scratch home's.
    testsupport::ScopedEnv m_home{"HOME", PathOf("home").c_str()};
    // Points the config home inside the scratch home as well; SetUp never creates this folder.
    testsupport::ScopedEnv m_config{"XDG_CONFIG_HOME", PathOf("home/.config").c_str()};
};

TEST_F(FileTreeFixture, ABranchListsItsShownFoldersByNameAndAnEmptyOneLosesItsButton)
{
    CFileTreeCtrl tree;
    tree.Initialize();
    // With true the reached item is also expanded, so its children are read from disk before the
    // assertions below.
    QTreeWidgetItem* pData = tree.SetSelectedPath(PathOf("data"), true);
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(ChildTexts(pData), (std::vector<std::string>{"Alpha", "beta", "gamma"}))
        << "dot names and files stay out; names sort without case";
    // Child 1 is "beta", which holds "inner", so it keeps its indicator; child 2 is the empty
    // "gamma", so it loses it.
    EXPECT_EQ(pData->child(1)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(pData->child(2)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);

    // Collapsing drops the branch; expanding reads the disk again.
    fs::create_directories(m_folder.Path() / "data" / "delta");
    // "delta" was made after the first listing, so it can only appear if collapsing drops the
    // children and expanding reads the folder again.
    pData->setExpanded(false);
    EXPECT_EQ(pData->childCount(), 0);
    pData->setExpanded(true);
    EXPECT_EQ(ChildTexts(pData), (std::vector<std::string>{"Alpha", "beta", "delta", "gamma"}));
}

TEST_F(FileTreeFixture, SelectingADeepFolderExpandsTheWayAndAMissingStepKeepsTheDeepestFound)
{
    CFileTreeCtrl tree;
    tree.Initialize();
    const std::string target = PathOf("x/Photos/2009");
    // The trailing slash is accepted, and GetSelectedPath reports the path without it.
    QTreeWidgetItem* pItem = tree.SetSelectedPath(target + "/", false);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(tree.currentItem(), pItem);
    EXPECT_EQ(tree.GetSelectedPath(), target);
    // Every ancestor up to the top level must have been expanded on the way down.
    for (QTreeWidgetItem* pUp = pItem->parent(); pUp != nullptr; pUp = pUp->parent())
        EXPECT_TRUE(pUp->isExpanded()) << pUp->text(0).toStdString();

    // "2010" does not exist, so the call returns nullptr, yet the selection is left on the deepest
    // step found, "x/Photos".
    EXPECT_EQ(tree.SetSelectedPath(PathOf("x/Photos/2010/May"), true), nullptr);
    EXPECT_EQ(tree.GetSelectedPath(), PathOf("x/Photos"));
    // Only "Photos" exists under "x", and each step compares names with their case, so "photos"
    // finds nothing.
    EXPECT_EQ(tree.SetSelectedPath(PathOf("x/photos"), false), nullptr) << "names match with their case";
}

// A tree made from the folder tree hears of each selection change once the history holds it, before the
// bar's handler does.
class NotingTree : public CFileTreeCtrl {
public:
    std::vector<std::string> notes;
    // Runs inside the tree's own selection handling; the current item is already set, and the
    // back-list size it records shows whether the history was updated first.
    void OnSelectionChanged(QTreeWidgetItem* pItem, const std::string& strPath) override
    {
        EXPECT_EQ(pItem, currentItem());
        notes.push_back(strPath + " after " + std::to_string(History().BackList().size()));
    }
};

TEST_F(FileTreeFixture, TheSelectionHookHearsOfEachChangeAfterTheHistory)
{
    NotingTree tree;
    tree.Initialize();
    // The bar callback writes into the same vector as the hook, so the order of the two kinds of
    // note shows which runs first.
    tree.fnSelectionChanged = [&](const std::string& strPath) { tree.notes.push_back("bar " + strPath); };
    tree.SetSelectedPath(PathOf("data/beta"), false);
    // Drops the notes left by selecting "beta", so only the two changes below are compared.
    tree.notes.clear();
    const size_t nBack = tree.History().BackList().size();
    const auto after = [](const std::string& strPath, size_t nCount) {
        return strPath + " after " + std::to_string(nCount);
    };
    // Moving from "beta" to "gamma" pushes "beta", making the back list nBack + 1; Back returns to
    // "beta" and leaves it at nBack again, which gives the expected notes.
    tree.SetSelectedPath(PathOf("data/gamma"), false);
    tree.Back();
    EXPECT_EQ(tree.notes,
              (std::vector<std::string>{after(PathOf("data/gamma"), nBack + 1), "bar " + PathOf("data/gamma"),
                                        after(PathOf("data/beta"), nBack), "bar " + PathOf("data/beta")}));
}

TEST_F(FileTreeFixture, APathBelowTheDesktopGoesThroughTheDesktopItem)
{
    CFileTreeCtrl tree;
    tree.Initialize();
    QTreeWidgetItem* pTrip = tree.SetSelectedPath(PathOf("home/Desktop/Trip"), false);
    ASSERT_NE(pTrip, nullptr);
    // Top-level item 0 is the desktop item, and a folder under the desktop hangs straight from it
    // rather than under the home item.
    EXPECT_EQ(pTrip->parent(), tree.topLevelItem(0));
    EXPECT_EQ(CFileTreeCtrl::GetItemInfo(pTrip->parent())->kind, kFileTreeDesktop);

    // The desktop itself, without expanding, stays selected and collapsed.
    QTreeWidgetItem* pDesktop = tree.SetSelectedPath(PathOf("home/Desktop"), false);
    // The desktop's own path maps to the desktop item itself; with false it is not expanded.
    EXPECT_EQ(pDesktop, tree.topLevelItem(0));
    EXPECT_FALSE(pDesktop->isExpanded());
}

TEST_F(FileTreeFixture, FindChildByNameMatchesTheExactName)
{
    CFileTreeCtrl tree;
    tree.Initialize();
    QTreeWidgetItem* pCase = tree.SetSelectedPath(PathOf("case"), true);
    ASSERT_NE(pCase, nullptr);
    for (const char* name : {"Photos", "photos"}) {
        QTreeWidgetItem* pChild = tree.FindChildByName(pCase, name);
        ASSERT_NE(pChild, nullptr) << name;
        EXPECT_EQ(tree.GetItemPath(pChild), PathOf(std::string("case/") + name));
    }
    // "PHOTOS" matches neither child, so matching is exact rather than case-folded.
    EXPECT_EQ(tree.FindChildByName(pCase, "PHOTOS"), nullptr);
}

TEST(CompareTreeItems, RanksTheSpecialItemsFirstThenNamesWithoutCase)
{
    const auto info = [](FileTreeItemKind kind, const char* name) {
        FileTreeItemInfo item;
        item.kind = kind;
        item.name = name;
        return item;
    };
    struct Case {
        FileTreeItemInfo first, second; // first comes before second
    };
    // The special kinds form a chain: profile, documents, computer, network, then folders. Folders
    // and drives rank only by name without case: folder "alpha" precedes drive "Beta", and drive
    // "Alpha" precedes folder "beta".
    const Case cases[] = {
        {info(kFileTreeUserProfile, "zed"), info(kFileTreeMyDocuments, "alpha")},
        {info(kFileTreeMyDocuments, "zed"), info(kFileTreeMyComputer, "alpha")},
        {info(kFileTreeMyComputer, "zed"), info(kFileTreeNetwork, "alpha")},
        {info(kFileTreeNetwork, "zed"), info(kFileTreeFolder, "alpha")},
        {info(kFileTreeFolder, "alpha"), info(kFileTreeDrive, "Beta")},
        {info(kFileTreeDrive, "Alpha"), info(kFileTreeFolder, "beta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.name + " before " + c.second.name);
        // Both directions are checked, so a comparison that returned the same sign either way
        // would fail.
        EXPECT_LT(CompareTreeItems(c.first, c.second), 0);
        EXPECT_GT(CompareTreeItems(c.second, c.first), 0);
    }
    // Names differing only in case compare equal for items of the same kind.
    EXPECT_EQ(CompareTreeItems(info(kFileTreeFolder, "Trip"), info(kFileTreeFolder, "trip")), 0);
}

TEST_F(FileTreeFixture, TheSwitchesChooseTheSpecialItems)
{
    struct Case {
        bool bDesktop, bDocuments, bNetwork;
        std::vector<std::string> top;   // the texts at the tree's root
        std::vector<std::string> below; // the texts under the desktop item, if any
    };
    // With the desktop shown, the root holds only that item, and below it come home, the optional
    // Documents, Computer, the optional Network, then the desktop's own folders ("Trip"). With it
    // hidden, the special items sit at the root and the desktop's folders are not shown.
    const std::vector<Case> cases = {
        {true, true, true, {"Desktop"}, {"home", "Documents", "Computer", "Network", "Trip"}},
        {true, false, true, {"Desktop"}, {"home", "Computer", "Network", "Trip"}},
        {true, true, false, {"Desktop"}, {"home", "Documents", "Computer", "Trip"}},
        {false, true, true, {"home", "Documents", "Computer", "Network"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bDesktop << c.bDocuments << c.bNetwork);
        CFileTreeCtrl tree;
        tree.Initialize();
        // The switches are applied after Initialize, so each setter has to rebuild the items it
        // governs.
        tree.SetShowDesktop(c.bDesktop);
        tree.SetShowMyDocuments(c.bDocuments);
        tree.SetShowNetwork(c.bNetwork);
        EXPECT_EQ(ChildTexts(tree.invisibleRootItem()), c.top);
        // Without the desktop, top-level item 0 is the home item, so there is no desktop list to
        // check.
        if (c.bDesktop) {
            EXPECT_EQ(ChildTexts(tree.topLevelItem(0)), c.below);
        }
    }
}

// Batch Collect's check folder tree starts from the places the explore bar's tree starts from: the home
// folder and the documents above the computer, then the desktop's own folders.
TEST_F(FileTreeFixture, TheCheckFolderTreeStartsFromTheSamePlaces)
{
    CFileTreeCtrl files;
    files.Initialize();
    CCheckFolderTreeCtrl checks;
    checks.Initialize();
    // The check tree's desktop lists the same places without Network.
    QTreeWidgetItem* pDesktop = checks.topLevelItem(0);
    EXPECT_EQ(ChildTexts(files.topLevelItem(0)),
              (std::vector<std::string>{"home", "Documents", "Computer", "Network", "Trip"}));
    EXPECT_EQ(ChildTexts(pDesktop), (std::vector<std::string>{"home", "Documents", "Computer", "Trip"}));
    // Only the first two children (home and Documents) are compared by path; the third child
    // differs between the trees.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CCheckFolderTreeCtrl::GetItemPath(pDesktop->child(i)),
                  files.GetItemPath(files.topLevelItem(0)->child(i)));
    }
    EXPECT_EQ(CCheckFolderTreeCtrl::GetItemPath(pDesktop->child(1)), PathOf("home/Documents"));
}

TEST_F(FileTreeFixture, TheNetworkHasNothingBelowIt)
{
    CFileTreeCtrl tree;
    tree.Initialize();
    QTreeWidgetItem* pNetwork = nullptr;
    // The network item is found by its kind rather than its position under the desktop.
    for (int i = 0; i < tree.topLevelItem(0)->childCount(); ++i)
        if (CFileTreeCtrl::GetItemInfo(tree.topLevelItem(0)->child(i))->kind == kFileTreeNetwork)
            pNetwork = tree.topLevelItem(0)->child(i);
    ASSERT_NE(pNetwork, nullptr);
    pNetwork->setExpanded(true);
    EXPECT_EQ(pNetwork->childCount(), 0);
    // A plain scratch folder is not reported as shared.
    EXPECT_FALSE(CFileTreeCtrl::IsShared(PathOf("data")));
}

} // namespace
