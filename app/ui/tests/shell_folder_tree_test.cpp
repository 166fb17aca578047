/*
 * Tests the shell folder tree widget against a fake shell namespace, and the local namespace
 * against a temporary directory. The fake serves a desktop listing, a Computer node and a map of
 * folder listings, and a folder missing from the map reads as unreadable. A fixture builds a
 * CountingTree over the fake and calls Initialize. That gives a desktop root whose Computer child
 * already has its drives. Each test then expands, selects, refreshes or posts refresh messages,
 * and compares child paths read back through GetRecord. Because the fake is shared, a test can
 * edit its listings mid-test and see them on the next refresh.
 */
#include "ui/message_event.h"
#include "ui/shell_folder_tree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

// The display name is the text after the last '/'. For a path with no '/', rfind gives npos and
// npos + 1 wraps to 0, so the whole path is used.
ShellItem Folder(const std::string& path, bool bHasSubFolders = true)
{
    ShellItem item;
    item.strParsingName = path;
    item.strDisplayName = path.substr(path.rfind('/') + 1);
    item.bFileSystem = true;
    item.bHasSubFolders = bHasSubFolders;
    return item;
}

// bFileSystem is not set here, and bHasSubFolders is always true, unlike Folder items.
ShellItem Virtual(const std::string& name, const std::string& display)
{
    ShellItem item;
    item.strParsingName = name;
    item.strDisplayName = display;
    item.bHasSubFolders = true;
    return item;
}

// A namespace of a few folders; a folder missing from the map cannot be read.
class FakeNamespace : public IShellNamespace {
public:
    ShellItem Desktop() const override { return Folder("/home/ann/Desktop"); }
    std::vector<ShellItem> EnumDesktop() const override
    {
        // The listing mixes virtual and real items in an order that is not byte order, with "Beta"
        // capitalised. The first test can then show that Computer comes first, Network and Bin are
        // dropped, and the rest run alpha, Beta, zeta.
        return {Folder("/home/ann/Desktop/zeta"),        Virtual(kComputerParsingName, "Computer"),
                Virtual(kRecycleBinParsingName, "Bin"),  Folder("/home/ann/Desktop/alpha"),
                Virtual(kNetworkParsingName, "Network"), Folder("/home/ann/Desktop/Beta")};
    }
    // An entry with an empty vector is a readable folder with no subfolders. Only a missing key
    // gives nullopt.
    std::optional<std::vector<ShellItem>> EnumFolders(const std::string& name) const override
    {
        const auto it = folders.find(name);
        if (it == folders.end())
            return std::nullopt;
        return it->second;
    }
    // Returns the chain of parsing names from Computer down to the path. The "/home/gone" chain
    // ends at a name that "/home" does not list, so a selection stops partway. Any other path
    // gives an empty chain.
    std::vector<std::string> ParsePath(const std::string& path) const override
    {
        if (path == "C:\\" || path == "/")
            return {kComputerParsingName, "/"};
        if (path == "/home/pics")
            return {kComputerParsingName, "/", "/home", "/home/pics"};
        if (path == "/home/gone")
            return {kComputerParsingName, "/", "/home", "/home/gone"};
        return {};
    }
    int IconIndex(const ShellItem&, bool) const override { return 0; }
    // Only "/media/stick" gets 0x1234, so a test can tell which volume a folder's serial came
    // from.
    int32_t VolumeSerial(const std::string& root) const override { return root == "/media/stick" ? 0x1234 : 1; }

    // "/home/pics" is readable and empty, while "/etc" has no key and so cannot be read.
    std::map<std::string, std::vector<ShellItem>> folders{
        {kComputerParsingName, {Folder("/"), Folder("/media/stick")}},
        {"/", {Folder("/home"), Folder("/etc", false)}},
        {"/home", {Folder("/home/pics", false)}},
        {"/home/pics", {}},
        {"/media/stick", {Folder("/media/stick/DCIM", false)}},
    };
};

// Counts the fills it is told about, as the check-box tree does its work there.
class CountingTree : public CShellFolderTree {
public:
    using CShellFolderTree::CShellFolderTree;
    // Tests compare against a saved value rather than zero, because Initialize itself may already
    // have filled items.
    int nFilled = 0;

protected:
    void OnChildrenFilled(QTreeWidgetItem*) override { ++nFilled; }
};

// Reads the children in tree order, so an equality check covers both membership and sort order.
std::vector<std::string> ChildPaths(QTreeWidgetItem* pItem)
{
    std::vector<std::string> paths;
    for (int i = 0; i < pItem->childCount(); ++i)
        paths.push_back(CShellFolderTree::GetRecord(pItem->child(i))->strPath);
    return paths;
}

struct ShellTreeFixture : testing::Test {
    // Members initialise before this body runs, so tree already holds fake when Initialize
    // enumerates.
    ShellTreeFixture()
    {
        tree.Initialize();
        root = tree.topLevelItem(0);
        computer = root->child(0);
    }
    // Shared with the tree, so a test can change fake->folders after construction and the tree
    // reads the new listing on its next fill.
    std::shared_ptr<FakeNamespace> fake = std::make_shared<FakeNamespace>();
    CountingTree tree{nullptr, fake};
    QTreeWidgetItem* root = nullptr;
    QTreeWidgetItem* computer = nullptr;
};

TEST_F(ShellTreeFixture, DesktopHoldsComputerThenItsFoldersByPathWithoutNetworkOrBin)
{
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.GetItemPath(root), "/home/ann/Desktop");
    EXPECT_EQ(tree.GetRecord(root)->nKind, CShellFolderTree::DesktopRoot);
    EXPECT_FALSE(tree.GetRecord(root)->bHasParent);
    EXPECT_EQ(ChildPaths(root), (std::vector<std::string>{kComputerParsingName, "/home/ann/Desktop/alpha",
                                                          "/home/ann/Desktop/Beta", "/home/ann/Desktop/zeta"}));
    EXPECT_EQ(tree.GetItemPath(computer), kComputerParsingName);
    EXPECT_EQ(tree.GetRecord(computer)->nKind, CShellFolderTree::Computer);
    EXPECT_EQ(tree.GetSelectedPath(), "/") << "the root folder is selected at the start";
    EXPECT_EQ(ChildPaths(computer), (std::vector<std::string>{"/", "/media/stick"}));
    EXPECT_EQ(tree.GetRecord(computer->child(1))->nVolumeSerial, 0x1234);
    EXPECT_EQ(tree.GetRecord(computer->child(0))->nVolumeSerial, 1);
}

TEST_F(ShellTreeFixture, ExpandingFillsOnceAndAFolderWithoutFoldersLosesItsButton)
{
    QTreeWidgetItem* stick = computer->child(1);
    // Children are filled only on expansion: the stick has none until setExpanded.
    EXPECT_EQ(stick->childCount(), 0);
    const int nFilled = tree.nFilled;
    stick->setExpanded(true);
    EXPECT_EQ(ChildPaths(stick), std::vector<std::string>{"/media/stick/DCIM"});
    EXPECT_EQ(tree.GetRecord(stick->child(0))->nVolumeSerial, 0x1234) << "inherited from its volume";
    EXPECT_EQ(tree.nFilled, nFilled + 1);

    // The chain for "/home/pics" passes through "/" and "/home", which are filled on the way.
    // Reaching pics also fills it and finds it empty.
    ASSERT_TRUE(tree.SelectPath("/home/pics"));
    QTreeWidgetItem* pics = tree.currentItem();
    EXPECT_EQ(tree.GetSelectedPath(), "/home/pics");
    EXPECT_EQ(pics->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator) << "expanded, found empty";

    fake->folders.erase("/home/pics");
    QTreeWidgetItem* etc = computer->child(0)->child(0); // "/etc" sorts before "/home"
    ASSERT_EQ(tree.GetRecord(etc)->strPath, "/etc");
    // "/etc" has no key in folders, so this refresh fails to read it. Setting the indicator by
    // hand shows that a failed read leaves the indicator unchanged.
    etc->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    tree.RefreshItem(etc);
    EXPECT_EQ(etc->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator) << "unreadable: the mark stays";
    EXPECT_EQ(etc->childCount(), 0);
}

TEST_F(ShellTreeFixture, SelectingAPathThatIsNotThere)
{
    const QTreeWidgetItem* selected = tree.currentItem();
    // "relative/path" parses to an empty chain, so nothing is walked.
    EXPECT_FALSE(tree.SelectPath("relative/path"));
    EXPECT_EQ(tree.currentItem(), selected) << "a path that names nothing leaves the selection";
    // The chain reaches "/home", but "/home" does not list "/home/gone". SelectPath returns false
    // and still selects "/home".
    EXPECT_FALSE(tree.SelectPath("/home/gone"));
    EXPECT_EQ(tree.GetSelectedPath(), "/home") << "the deepest item found";
}

TEST_F(ShellTreeFixture, RefreshKeepsExpansionAndIgnoresItemsThatAreGone)
{
    QTreeWidgetItem* top = computer->child(0);
    top->setExpanded(true);
    // "/Archive" sorts before "/etc" in any letter case, so it must come first after the refresh.
    fake->folders["/"].push_back(Folder("/Archive"));
    // The expectations right after this call show the refresh is done by the time SendMessage
    // returns.
    ui::SendMessage(&tree, CShellFolderTree::kRefreshMessage, CShellFolderTree::ItemParam(top), 0);
    EXPECT_TRUE(top->isExpanded());
    EXPECT_EQ(ChildPaths(top), (std::vector<std::string>{"/Archive", "/etc", "/home"}));

    QTreeWidgetItem* stick = computer->child(1);
    EXPECT_FALSE(stick->isExpanded());
    // A collapsed item is refilled (one child) without being expanded.
    tree.RefreshItem(stick);
    EXPECT_FALSE(stick->isExpanded());
    EXPECT_EQ(stick->childCount(), 1);

    QTreeWidgetItem* gone = top->child(0);
    // The message carries the item as a raw value and the item is deleted before delivery. The
    // handler must therefore look it up in the live tree rather than use it.
    ui::PostMessage(&tree, CShellFolderTree::kRefreshMessage, CShellFolderTree::ItemParam(gone), 0);
    delete gone;
    EXPECT_EQ(PumpMessages(), 1u) << "delivered, and ignored as its item is no longer in the tree";
}

} // namespace

namespace {

TEST(LocalShellNamespace, FoldersHiddenOnesIncludedAndPathsThroughTheirVolume)
{
    QTemporaryDir dir;
    // canonicalPath resolves any symlink in the temporary location, so the expected paths compare
    // equal to those the namespace builds.
    const std::string base = QDir(dir.path()).canonicalPath().toStdString();
    std::filesystem::create_directories(base + "/visible/inner");
    std::filesystem::create_directory(base + "/.hidden");
    std::ofstream(base + "/file.jpg") << "x";
    const std::shared_ptr<const IShellNamespace> local = LocalShellNamespace();

    const auto folders = local->EnumFolders(base);
    ASSERT_TRUE(folders);
    std::map<std::string, bool> subFolders;
    for (const ShellItem& folder : *folders)
        subFolders[folder.strParsingName] = folder.bHasSubFolders;
    // The hidden folder is listed and the file is not. bHasSubFolders is true only where a folder
    // holds one, as "visible" holds "inner".
    EXPECT_EQ(subFolders, (std::map<std::string, bool>{{base + "/.hidden", false}, {base + "/visible", true}}));
    // A regular file gives nullopt, not an empty list.
    EXPECT_FALSE(local->EnumFolders(base + "/file.jpg"));

    // The trailing slash is dropped from the last link of the chain.
    const std::vector<std::string> chain = local->ParsePath(base + "/visible/");
    ASSERT_GE(chain.size(), 3u);
    EXPECT_EQ(chain.front(), kComputerParsingName);
    EXPECT_EQ(chain.back(), base + "/visible");
    EXPECT_EQ(local->ParsePath("C:\\"), (std::vector<std::string>{kComputerParsingName, "/"}));
    EXPECT_TRUE(local->ParsePath("relative").empty());
    // A path that does not exist gives an empty chain, the same result as a relative one.
    EXPECT_TRUE(local->ParsePath(base + "/missing").empty());
    EXPECT_EQ(local->EnumFolders(kComputerParsingName)->at(0).strParsingName, "/");
    const std::vector<ShellItem> desktop = local->EnumDesktop();
    ASSERT_GE(desktop.size(), 3u);
    // The local desktop lists home, documents, then Computer, in that order.
    EXPECT_EQ(desktop[0].strParsingName, GetUserFolders().home.strParsingName);
    EXPECT_EQ(desktop[1].strParsingName, GetUserFolders().documents.strParsingName);
    EXPECT_EQ(desktop[2].strParsingName, kComputerParsingName);
}

} // namespace
