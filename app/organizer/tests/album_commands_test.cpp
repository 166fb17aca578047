// The album editor's commands that reach past its own lists: the full-screen display with its music,
// Batch Collect, adding the explore bar's entries, and a project the main window replaced.
#include "explore_bar_beside.h"
#include "organizer_fixture.h"

#include "organizer/album_options_dlg.h"
#include "organizer/organizer_ids.h"

#include "organizer/explore_bar_dlg.h"
#include "preview/full_screen_player_wnd.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_paths.h"
#include "testsupport/fixtures.h"
#include "ui/drag_list_ctrl.h"
#include "ui/message_event.h"
#include "ui/thumb_drag_list_ctrl.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>

namespace {

// The destructor unregisters the explore bar and turns the full-screen tip back on, so later tests
// don't inherit either.
class AlbumCommandsTest : public OrganizerTest {
protected:
    ~AlbumCommandsTest() override
    {
        GetUIContext().m_pExploreBar = nullptr;
        GetAppSettings().m_window.m_bHideFullScreenPreviewMessage = 0;
    }

    // A photo album with the photos of a folder of the scratch folder, selected.
    CDVDAlbumImage* AlbumOfPhotos(const std::string& strFolder, int nPhotos)
    {
        std::vector<std::string> photos;
        for (int i = 0; i < nPhotos; ++i)
            photos.push_back(Photo(strFolder, "p" + std::to_string(i) + ".jpg"));
        m_editor->AddDroppedFiles(photos);
        return m_editor->GetSelectedImageAlbum();
    }
    // Sends the command at once, so its effects can be checked on the next line.
    void Command(unsigned nCommand) { ui::SendMessage(m_editor.get(), ui::WM_COMMAND, nCommand, 0); }
    // Runs posted events and then the deferred deletions, so a full-screen window closed by the
    // test is gone before GetFullScreenWnd is checked.
    static void DeliverClose()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Three photos with row 1 selected: the display starts at 1, Next moves it to 2, and closing
// selects row 2. The tip count stays at 1 once the tip is switched off. With the last photo
// selected, the next display starts at 0, and a second display replaces the first.
TEST_F(AlbumCommandsTest, FullScreenStartsAtTheSelectedPhotoWithTheMusicAndSelectsTheLastShownOnClose)
{
    CDVDAlbumImage* pAlbum = AlbumOfPhotos("Trip", 3);
    ASSERT_NE(pAlbum, nullptr);
    SelectRows({1});
    Command(kCmdShowAlbumFullScreen);
    EXPECT_EQ(m_answers.nFullScreenTips, 1);
    CFullScreenPlayerWnd* pWnd = m_editor->GetFullScreenWnd();
    ASSERT_NE(pWnd, nullptr);
    EXPECT_EQ(pWnd->GetIndex(), 1);
    pWnd->OnControl(CFullScreenCore::Next);
    pWnd->OnControl(CFullScreenCore::Close);
    DeliverClose();
    EXPECT_EQ(m_editor->GetFullScreenWnd(), nullptr);
    EXPECT_EQ(PhotoPage()->SelectedRows(), std::vector<int>{2});

    // With the last photo selected the display starts from the first; the tip switched off stays away.
    GetAppSettings().m_window.m_bHideFullScreenPreviewMessage = 1;
    Command(kCmdShowAlbumFullScreen);
    EXPECT_EQ(m_answers.nFullScreenTips, 1);
    ASSERT_NE(m_editor->GetFullScreenWnd(), nullptr);
    EXPECT_EQ(m_editor->GetFullScreenWnd()->GetIndex(), 0);
    // A second display replaces the first.
    Command(kCmdShowAlbumFullScreen);
    ASSERT_NE(m_editor->GetFullScreenWnd(), nullptr);
    m_editor->GetFullScreenWnd()->OnControl(CFullScreenCore::Close);
    DeliverClose();
    EXPECT_EQ(m_editor->GetFullScreenWnd(), nullptr);
}

// Both the menu item and the command need a photo album holding photos. An empty photo album and a
// video album leave the item disabled and open no window, while one photo enables it.
TEST_F(AlbumCommandsTest, FullScreenNeedsAPhotoAlbumWithPhotosAndTheMenuSaysSo)
{
    GetAppSettings().m_window.m_bHideFullScreenPreviewMessage = 1;
    auto FullScreenEnabled = [this] {
        QMenu menu;
        FillAlbumPopup(menu);
        m_editor->OnInitAlbumMenu(menu);
        for (const QAction* action : menu.actions())
            if (action->data().toUInt() == kCmdShowAlbumFullScreen)
                return action->isEnabled();
        ADD_FAILURE() << "the menu has no full-screen item";
        return false;
    };
    MakeAlbums("E");
    EXPECT_FALSE(FullScreenEnabled());
    Command(kCmdShowAlbumFullScreen);
    EXPECT_EQ(m_editor->GetFullScreenWnd(), nullptr);

    m_editor->CreateVideoAlbum("");
    EXPECT_FALSE(FullScreenEnabled());
    Command(kCmdShowAlbumFullScreen);
    EXPECT_EQ(m_editor->GetFullScreenWnd(), nullptr);

    m_editor->SelectAlbum(AlbumOfPhotos("Full", 1));
    EXPECT_TRUE(FullScreenEnabled());
}

// The first answer is empty and adds nothing. In the second, "second" has no photos and gets no
// album, and third/sub is not walked, so third holds 2. The new albums follow A, and the last one
// is both selected and the project's active album at index 2.
TEST_F(AlbumCommandsTest, BatchCollectMakesAnAlbumForEachFolderWithPhotosNamedAfterIt)
{
    Photo("first", "1.jpg");
    FileOfSize("notes.txt", 10);
    std::filesystem::create_directories(m_scratch / "second");
    Photo("third", "3a.jpg");
    Photo("third", "3b.png");
    Photo("third/sub", "skipped.jpg");
    const ExploreBarBeside beside(*m_editor); // the organize view's bar, which walks the folders
    MakeAlbums("A");
    m_answers.batchFolders = {
        {}, // cancelled
        {(m_scratch / "first").string(), (m_scratch / "second").string(), (m_scratch / "third").string()}};
    Command(kCmdBatchCollect);
    EXPECT_EQ(ListNames(), std::vector<std::string>{"A"});
    Command(kCmdBatchCollect);
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"A", "first", "third"}));
    EXPECT_EQ(ProjectNames(), ListNames());
    const CDVDAlbumArray& albums = m_project.GetDVDAlbumArray();
    EXPECT_EQ(static_cast<CDVDAlbumImage*>(albums.GetAt(1))->GetDVDImageCount(), 1);
    EXPECT_EQ(static_cast<CDVDAlbumImage*>(albums.GetAt(2))->GetDVDImageCount(), 2);
    EXPECT_EQ(m_editor->GetCurrentAlbum(), albums.GetAt(2)); // the last album is the selected one
    EXPECT_EQ(m_project.Get_nActiveAlbumIndex(), 2);
}

class ExploreAddTest : public AlbumCommandsTest {
protected:
    // The folder holds two photos, a song and an empty sub-folder. The bar is registered, shown
    // the folder and left to finish its thumbnails, so that its entries exist before a test
    // selects any.
    ExploreAddTest()
    {
        Photo("Holiday", "a.jpg");
        Photo("Holiday", "b.jpg");
        std::filesystem::create_directories(m_scratch / "Holiday" / "Day2");
        testsupport::MakeTone(m_scratch / "Holiday" / "song.mp3", 3);
        GetUIContext().m_pExploreBar = &m_bar;
        m_editor->SetSelectedFolderSource([this] { return (m_scratch / "Holiday").string(); });
        m_bar.ShowFolder((m_scratch / "Holiday").string());
        m_bar.WaitForThumbnails();
    }
    // Selects the bar's entries of these kinds.
    void SelectKinds(std::initializer_list<ExploreItemKind> kinds)
    {
        QListWidget& list = m_bar.FileList();
        list.clearSelection();
        for (int i = 0; i < list.count(); ++i)
            for (const ExploreItemKind kind : kinds)
                if (const ExploreItem* pItem = m_bar.ItemAt(i);
                    pItem->kind == kind && !(kind == ExploreFolder && pItem->strPath.ends_with('/')))
                    list.item(i)->setSelected(true); // the parent entry is no folder to add
    }

    // The album's songs but the program's default music, which new albums take when the test
    // programs' folder has it (other tests put it there).
    static std::vector<std::string> Songs(const CDVDAlbumImage* pAlbum)
    {
        std::vector<std::string> songs;
        for (const auto* pMusic : pAlbum->Get_listBkMusic())
            if (pMusic->strPath != GetDefaultMusicPath())
                songs.push_back(pMusic->strPath);
        return songs;
    }

    // m_beside is declared before m_bar, so it is built first and m_bar's initializer can take its
    // bar. Both exist before the constructor body uses m_bar.
    ExploreBarBeside m_beside{*m_editor};
    CExploreBarDlg& m_bar = m_beside.Bar();
};

// Folders alone add no album and turn the sheet to the options page. Photos, a folder and a song
// together make the album Holiday with both photos and the song last in its music. The edit bar's
// wParam 0 adds only the chosen photos (2 to 4), and wParam 1 adds every entry (4 to 6).
TEST_F(ExploreAddTest, AddToAlbumMakesAnAlbumNamedAfterTheFolderAndSkipsFolders)
{
    SelectKinds({ExploreFolder});
    m_editor->AddSelectedFiles(1, 1, 1);
    EXPECT_TRUE(ListNames().empty());                        // folders add nothing
    EXPECT_EQ(m_editor->GetPhotoSheet()->currentIndex(), 1); // the options page instead

    SelectKinds({ExplorePhoto, ExploreFolder, ExploreAudio});
    m_editor->AddSelectedFiles(1, 1, 1);
    ASSERT_EQ(ListNames(), std::vector<std::string>{"Holiday"});
    auto* pAlbum = static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray().GetAt(0));
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 2);
    EXPECT_EQ(pAlbum->Get_pAlbumImage(), pAlbum->GetDVDImageArray().GetAt(0));
    ASSERT_FALSE(pAlbum->Get_listBkMusic().empty());
    EXPECT_EQ(pAlbum->Get_listBkMusic().back()->strPath, (m_scratch / "Holiday" / "song.mp3").string());
    EXPECT_EQ(m_editor->GetPhotoSheet()->currentIndex(), 0);
    EXPECT_EQ(Column(CAlbumPhotoDlg::kNumber), (std::vector<std::string>{"0001", "0002"}));

    // Without the photos flag no photo is taken. The photo page's Add takes the chosen photos (without
    // any the Add Photos dialog is asked for instead), its Add All every entry.
    m_editor->AddSelectedFiles(0, 1, 1);
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 2);
    SelectKinds({ExploreFolder});
    ui::SendMessage(PhotoPage(), kMsgEditBar, 0, 0);
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 2);
    SelectKinds({ExplorePhoto});
    ui::SendMessage(PhotoPage(), kMsgEditBar, 0, 0);
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 4);
    ui::SendMessage(PhotoPage(), kMsgEditBar, 1, 0);
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 6);
}

// Add to Album takes only the chosen photos and no song. With nothing chosen, Add All takes both
// photos again and the song.
TEST_F(ExploreAddTest, TheBarsAddCommandsReachTheEditorByTheirIds)
{
    SelectKinds({ExplorePhoto});
    Command(32923); // Add to Album: the chosen entries
    ASSERT_EQ(ListNames(), std::vector<std::string>{"Holiday"});
    auto* pAlbum = static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray().GetAt(0));
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 2);
    EXPECT_TRUE(Songs(pAlbum).empty());

    m_bar.FileList().clearSelection();
    Command(32924); // Add All: every photo and song, whatever is chosen
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 4);
    EXPECT_EQ(Songs(pAlbum).size(), 1u);
}

// The message's wParam is the bar row that was double-clicked. Without an album, a.jpg makes
// Holiday. Once B is selected, b.jpg and the song go to B, Day2 adds nothing, and the music leaves
// the options page showing.
TEST_F(ExploreAddTest, ADoubleClickedEntryGoesToTheSelectedAlbum)
{
    const auto rowOf = [this](const std::string& strName) {
        for (int i = 0; i < m_bar.FileList().count(); ++i)
            if (m_bar.FileList().item(i)->text().toStdString() == strName)
                return i;
        return -1;
    };
    const auto doubleClick = [&](const std::string& strName) {
        ui::SendMessage(m_editor.get(), CExploreBarDlg::kAddEntryMessage, rowOf(strName), 0);
    };
    doubleClick("a.jpg"); // without an album one is made, named after the bar's folder
    ASSERT_EQ(ListNames(), std::vector<std::string>{"Holiday"});
    MakeAlbums("B");
    auto* pB = static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray().GetAt(1));
    m_editor->SelectAlbum(pB);
    doubleClick("b.jpg");
    doubleClick("song.mp3");
    doubleClick("Day2"); // a folder is the bar's own to open
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Holiday", "B"}));
    EXPECT_EQ(static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray().GetAt(0))->GetDVDImageCount(), 1);
    ASSERT_EQ(pB->GetDVDImageCount(), 1);
    EXPECT_EQ(pB->GetDVDImageArray().GetAt(0)->Get_strPathName(), (m_scratch / "Holiday" / "b.jpg").string());
    ASSERT_EQ(Songs(pB).size(), 1u);
    EXPECT_EQ(m_editor->GetCurrentAlbum(), pB);
    EXPECT_EQ(m_editor->GetPhotoSheet()->currentIndex(), 1); // music shows the options page
}

// The link back to Loop makes a cycle. The walk still ends and counts a.jpg and Inner/b.jpg once
// each.
TEST_F(ExploreAddTest, ADroppedFolderWithALinkLoopEndsAndTakesEachPhotoOnce)
{
    Photo("Loop", "a.jpg");
    Photo("Loop/Inner", "b.jpg");
    std::filesystem::create_directory_symlink(m_scratch / "Loop", m_scratch / "Loop" / "Inner" / "back");
    m_answers.addDirectory = {{true, 1}};
    m_editor->AddDroppedFiles({(m_scratch / "Loop").string()});
    ASSERT_EQ(ListNames(), std::vector<std::string>{"Loop"});
    EXPECT_EQ(static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray().GetAt(0))->GetDVDImageCount(), 2);
}

// A photo is chosen alongside the song, yet only the song is added and the album keeps no photos.
TEST_F(ExploreAddTest, AddBackgroundMusicTakesOnlyTheSongsChosenInTheBar)
{
    MakeAlbums("A");
    CDVDAlbumImage* pAlbum = m_editor->GetSelectedImageAlbum();
    SelectKinds({ExploreAudio, ExplorePhoto});
    Command(kCmdAddBackgroundMusic);
    ASSERT_FALSE(pAlbum->Get_listBkMusic().empty());
    EXPECT_EQ(pAlbum->Get_listBkMusic().back()->strPath, (m_scratch / "Holiday" / "song.mp3").string());
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 0);
    EXPECT_EQ(m_editor->GetPhotoSheet()->currentIndex(), 1); // the options page with its music list
}

// After MakeAlbums the options page last showed B. Selecting A and adding music both puts the song
// on A and turns the options page to A.
TEST_F(ExploreAddTest, MusicForAnAlbumChosenOnThePhotoPageShowsOnThatAlbumsOptionsPage)
{
    MakeAlbums("AB"); // the options page was last told of B
    CDVDAlbumImage* pA = static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray().GetAt(0));
    ASSERT_EQ(m_editor->GetPhotoSheet()->currentIndex(), 0);
    m_editor->GetAlbumList()->setCurrentRow(0);
    ASSERT_EQ(PhotoPage()->GetAlbum(), pA);
    SelectKinds({ExploreAudio});
    Command(kCmdAddBackgroundMusic);
    EXPECT_EQ(Songs(pA), std::vector<std::string>{(m_scratch / "Holiday" / "song.mp3").string()});
    CAlbumOptionsOneDlg& options = *m_editor->GetPhotoSheet()->GetOptionsPage();
    ASSERT_EQ(m_editor->GetPhotoSheet()->currentIndex(), 1);
    EXPECT_EQ(options.GetAlbum(), pA) << "the page shows the album the music went to";
}

// wParam 0 refreshes over the same albums and keeps B selected. After the saved file is read back
// over the project holding X, wParam 1 lists A, B and C, selects the first, and makes it the
// active album.
TEST_F(AlbumCommandsTest, AProjectTheMainWindowReplacedFillsTheList)
{
    MakeAlbums("ABC");
    // Pages refreshed over the same albums keep the selection.
    m_editor->SelectAlbum(m_project.GetDVDAlbumArray().GetAt(1));
    ui::SendMessage(m_editor.get(), WM_PROJECT_LOADED, 0, 0);
    EXPECT_EQ(m_editor->GetCurrentAlbum(), m_project.GetDVDAlbumArray().GetAt(1));
    EXPECT_EQ(m_project.Get_nActiveAlbumIndex(), 1);

    const std::string strFile = (m_scratch / "three.lmv").string();
    ASSERT_TRUE(m_project.SaveToFile(strFile));
    m_editor->OnNewProject();
    MakeAlbums("X");
    std::vector<std::string> missing;
    ASSERT_TRUE(m_project.OpenFromFile(strFile, missing, false)); // as the main window reads it
    ui::SendMessage(m_editor.get(), WM_PROJECT_LOADED, 1, 0);
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(m_editor->GetCurrentAlbum(), m_project.GetDVDAlbumArray().GetAt(0));
    EXPECT_EQ(m_project.Get_nActiveAlbumIndex(), 0);
}

// WM_PROJECT_CLOSING empties the album list, the current album and the photo rows before the read
// frees the old albums. Showing and grabbing the editor paints it while the albums are gone, and
// WM_PROJECT_LOADED then fills the list with the file's albums.
TEST_F(AlbumCommandsTest, BeforeTheMainWindowReadsAProjectThePagesLetGoOfItsAlbums)
{
    AlbumOfPhotos("Trip", 2);
    MakeAlbums("B");
    const std::string strFile = (m_scratch / "other.lmv").string();
    ASSERT_TRUE(m_project.SaveToFile(strFile));
    ui::SendMessage(m_editor.get(), WM_PROJECT_CLOSING, 0, 0);
    EXPECT_TRUE(ListNames().empty());
    EXPECT_EQ(m_editor->GetCurrentAlbum(), nullptr);
    EXPECT_EQ(PhotoList()->topLevelItemCount(), 0);

    // The read frees the old albums; the pages are drawn meanwhile (a progress popup pumps).
    std::vector<std::string> missing;
    ASSERT_TRUE(m_project.OpenFromFile(strFile, missing, false));
    m_editor->show();
    m_editor->grab();
    ui::SendMessage(m_editor.get(), WM_PROJECT_LOADED, 1, 0);
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Trip", "B"}));
    EXPECT_EQ(m_editor->GetCurrentAlbum(), m_project.GetDVDAlbumArray().GetAt(0));
}

// The music list refill is posted to the list's parent and delivered by processEvents. The album
// has no music, so the stale row is gone and the list is left empty.
TEST_F(AlbumCommandsTest, TheOptionsPageListsDragAndADroppedClipReachesThePage)
{
    CAlbumOptionsOneDlg* pPage = m_editor->GetPhotoSheet()->GetOptionsPage();
    EXPECT_NE(dynamic_cast<CDragListCtrl*>(pPage->m_pMusicList), nullptr);
    EXPECT_NE(dynamic_cast<CThumbDragListCtrl*>(pPage->m_pTransitionList), nullptr);
    // The page refills its music list from the album (none here) when a clip was dropped.
    pPage->m_pMusicList->addTopLevelItem(new QTreeWidgetItem({"stale"}));
    ui::PostMessage(pPage->m_pMusicList->parentWidget(), WM_REBUILD_MUSIC, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(pPage->m_pMusicList->topLevelItemCount(), 0);
}

} // namespace
