/*
 * Tests for the folder chooser dialog, the status-line shortening and the path checker. Each
 * dialog test hands WhenModal a callback that receives the browser widget, reads or changes it,
 * then presses OK or Cancel to end the dialog. The assertions afterwards check the result code,
 * the chosen path and the status text that was read inside the callback.
 */
#include "modal_driver.h"
#include "shelldialogs/folder_chooser_dlg.h"
#include "shelldialogs/path_checker.h"
#include "ui/ctrl_id.h"
#include "ui/shell_folder_tree.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace {

std::string StatusText(QWidget* pBrowser)
{
    return pBrowser->findChild<QLabel*>("status")->text().toStdString();
}

CShellFolderTree* Tree(QWidget* pBrowser)
{
    return pBrowser->findChild<CShellFolderTree*>();
}

void Press(QWidget* pBrowser, int nId)
{
    // Buttons are found by their control IDs, and click goes through the same signal as a user's
    // press.
    static_cast<QAbstractButton*>(ui::FindCtrl(pBrowser, nId))->click();
}

// A folder with a path longer than the status line.
struct LongFolder {
    QTemporaryDir temp;
    // The appended part alone is 33 characters, so together with the temporary path the whole is
    // longer than 35.
    std::string strPath = temp.path().toStdString() + "/a-folder-name-long-enough-to-cut";
    LongFolder() { std::filesystem::create_directories(strPath); }
};

TEST(ShortenForStatus, CutsAfterThirtyFiveCharacters)
{
    const std::string s35(35, 'x');
    EXPECT_EQ(ShortenForStatus(""), "");
    EXPECT_EQ(ShortenForStatus(s35), s35);
    // Thirty-six characters keep the first 35, followed by "...".
    EXPECT_EQ(ShortenForStatus(s35 + "y"), s35 + "...");
}

TEST(FolderChooser, OpensOnTheInitialFolderAndConfirmsIt)
{
    LongFolder folder;
    ASSERT_GT(folder.strPath.size(), 35u);
    CFolderChooserDlg chooser(folder.strPath, nullptr);
    std::string status;
    WhenModal([&](QWidget* pBrowser) {
        status = StatusText(pBrowser);
        Press(pBrowser, CFolderChooserDlg::IDOK);
    });
    EXPECT_EQ(chooser.DoModal(), CFolderChooserDlg::IDOK);
    // The status shows the first 35 characters of the initial folder, then "...".
    EXPECT_EQ(status, folder.strPath.substr(0, 35) + "...");
    EXPECT_EQ(chooser.GetFolderPath(), folder.strPath);
}

TEST(FolderChooser, WithoutInitialFolderTheStatusIsEmpty)
{
    CFolderChooserDlg chooser("", nullptr);
    // Preset so that an empty status can be told apart from one that was never read.
    std::string status = "unread";
    WhenModal([&](QWidget* pBrowser) {
        status = StatusText(pBrowser);
        Press(pBrowser, CFolderChooserDlg::IDCANCEL);
    });
    EXPECT_EQ(chooser.DoModal(), CFolderChooserDlg::IDCANCEL);
    EXPECT_EQ(status, "");
    EXPECT_EQ(chooser.GetFolderPath(), "");
}

TEST(FolderChooser, CancelKeepsTheLastSelectedFolder)
{
    LongFolder folder;
    const std::string strOther = folder.temp.path().toStdString();
    CFolderChooserDlg chooser(folder.strPath, nullptr);
    std::string status;
    WhenModal([&](QWidget* pBrowser) {
        Tree(pBrowser)->SelectPath(strOther);
        status = StatusText(pBrowser);
        Press(pBrowser, CFolderChooserDlg::IDCANCEL);
    });
    EXPECT_EQ(chooser.DoModal(), CFolderChooserDlg::IDCANCEL);
    // Cancel does not drop the folder last selected in the tree.
    EXPECT_EQ(chooser.GetFolderPath(), strOther);
    EXPECT_EQ(status, ShortenForStatus(strOther));
}

TEST(FolderChooser, ConfirmingAVirtualFolderCancels)
{
    LongFolder folder;
    CFolderChooserDlg chooser(folder.strPath, nullptr);
    WhenModal([&](QWidget* pBrowser) {
        CShellFolderTree* pTree = Tree(pBrowser);
        QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
        for (int i = 0; i < pRoot->childCount(); ++i)
            if (CShellFolderTree::GetRecord(pRoot->child(i))->nKind == CShellFolderTree::Computer)
                pTree->setCurrentItem(pRoot->child(i));
        Press(pBrowser, CFolderChooserDlg::IDOK);
    });
    // Confirming on such a node ends the dialog as cancelled, with no path.
    EXPECT_EQ(chooser.DoModal(), CFolderChooserDlg::IDCANCEL);
    EXPECT_EQ(chooser.GetFolderPath(), "");
}

TEST(PathChecker, AnswersTheSameWithOrWithoutTrailingSeparator)
{
    QTemporaryDir temp;
    const std::string strFolder = temp.path().toStdString();
    std::ofstream(strFolder + "/take.wav") << "x";
    struct Case {
        std::string strPath;
        bool bExists;
    };
    // The cases are: an existing folder with a trailing slash or backslash, a file, a missing path
    // with and without a separator, the root and the empty string.
    for (const Case& c : {Case{strFolder, true}, Case{strFolder + "/", true}, Case{strFolder + "\\", true},
                          Case{strFolder + "/take.wav", true}, Case{strFolder + "/gone", false},
                          Case{strFolder + "/gone/", false}, Case{"/", true}, Case{"", false}})
        EXPECT_EQ(CPathChecker(c.strPath).Exists(), c.bExists) << c.strPath;
}

} // namespace
