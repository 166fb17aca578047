// The explore bar over a real folder: the list shows what the folder holds, the tree follows a
// selection down the way and keeps its history.
#include "organizer/explore_bar_dlg.h"

#include "shell/organize_page.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "thumbnail_frames.h"
#include "ui/command_routing.h"
#include "ui/ctrl_id.h"
#include "ui/message_event.h"
#include "ui/skin_misc_bitmaps.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs over a real scratch folder, so the listing, the counts and the tree's expansion all come
// from the file system.
TEST(ExploreBar, ListsTheFolderAndTheTreeWalksDownToIt)
{
    testsupport::ScratchFolder folder;
    const fs::path dir = folder.Path() / "x";
    fs::create_directories(dir / "Photos" / "2009");
    // The dot-named folder and movie.avi are both left out of the expected list below.
    fs::create_directories(dir / ".git");
    // The files hold no real media, so the list has to sort them by name alone. PICTURE.JPG and
    // picture.jpg stay two separate entries.
    for (const char* name : {"PICTURE.JPG", "picture.jpg", "movie.avi", "tune.wav"})
        folder.Write(std::string("x/") + name, "not really");

    CExploreBarDlg bar;
    EXPECT_EQ(GetUIContext().m_pExploreBar, &bar) << "the album editor reads the selection through it";
    QTreeWidgetItem* pTop = bar.FolderTree().topLevelItem(0);
    ASSERT_NE(pTop, nullptr);
    for (int i = 0; i < pTop->childCount(); ++i)
        EXPECT_NE(pTop->child(i)->text(0), "Network") << "nothing here lists a network, so none is shown";
    const std::string target = (dir / "Photos" / "2009").string();
    // One call moves the tree's selection and the folder the bar reports as current.
    bar.SelectFolder(target);
    EXPECT_EQ(bar.FolderTree().GetSelectedPath(), target);
    EXPECT_EQ(bar.GetCurrentFolder(), target);
    ASSERT_NE(bar.FolderTree().currentItem(), nullptr);
    // Every ancestor of the selected item, up to the top level, must be expanded to show it.
    for (QTreeWidgetItem* pItem = bar.FolderTree().currentItem()->parent(); pItem; pItem = pItem->parent())
        EXPECT_TRUE(pItem->isExpanded()) << pItem->text(0).toStdString();

    bar.ShowFolder(dir.string());
    // The list is read only after the thumbnail work has finished, so it is complete.
    bar.WaitForThumbnails();
    std::set<std::string> names;
    for (int i = 0; i < bar.FileList().count(); ++i)
        names.insert(bar.FileList().item(i)->text().toStdString());
    EXPECT_EQ(names, (std::set<std::string>{"..", "Photos", "PICTURE.JPG", "picture.jpg", "tune.wav"}));
    EXPECT_EQ(bar.CountAllFiles(), (ExploreCounts{2, 1, 1, 0}));
    bar.FileList().selectAll();
    // With every row selected, the third count reads 2 where the whole-folder count has 1; the
    // other counts are the same.
    EXPECT_EQ(bar.CountSelectedFiles(), (ExploreCounts{2, 1, 2, 0}));

    // A double-click opens a folder entry, and the parent entry goes back up; the tree follows.
    const auto rowOf = [&](const char* pszName) {
        for (int i = 0; i < bar.FileList().count(); ++i)
            if (bar.FileList().item(i)->text() == pszName)
                return i;
        return -1;
    };
    // Opening a file row returns false and leaves the folder as it was.
    EXPECT_FALSE(bar.OpenEntry(rowOf("tune.wav")));
    ASSERT_TRUE(bar.OpenEntry(rowOf("Photos")));
    EXPECT_EQ(bar.GetCurrentFolder(), (dir / "Photos").string());
    EXPECT_EQ(bar.FolderTree().GetSelectedPath(), (dir / "Photos").string());
    // The parent entry goes back to x, and the tree's selection follows.
    ASSERT_TRUE(bar.OpenEntry(rowOf("..")));
    EXPECT_EQ(bar.GetCurrentFolder(), dir.string());
    EXPECT_EQ(bar.FolderTree().GetSelectedPath(), dir.string());
}

TEST(ExploreBar, TheBarPublishesItsListTreeAndListDragSourceUntilItGoes)
{
    testsupport::ScratchFolder folder;
    folder.Write("a.jpg", "not really");
    {
        CExploreBarDlg bar;
        const UIContext& context = GetUIContext();
        EXPECT_EQ(context.m_pExploreBar, &bar);
        EXPECT_EQ(context.m_pExploreFileList, &bar.FileList());
        EXPECT_EQ(context.m_pExploreFolderTree, &bar.FolderTree());
        ASSERT_NE(context.m_pExploreListDragSource, nullptr);
        bar.ShowFolder(folder.Path().string());
        bar.WaitForThumbnails();
        bar.FileList().selectAll();
        // Starting a drag from the centre of the first row has to go through the source the bar
        // published.
        bar.BeginListDrag(bar.FileList().visualItemRect(bar.FileList().item(0)).center());
        EXPECT_TRUE(context.m_pExploreListDragSource->IsDragging()) << "the source of the bar's list";
    }
    EXPECT_EQ(GetUIContext().m_pExploreFileList, nullptr);
    EXPECT_EQ(GetUIContext().m_pExploreFolderTree, nullptr);
    EXPECT_EQ(GetUIContext().m_pExploreListDragSource, nullptr);
}

TEST(ExploreBar, TheTreeTakesTheStoredWidthThenKeepsTheUsersWhichThePlacementStoresBack)
{
    CWindowSettings& settings = GetAppSettings().m_window;
    // The window settings are reset to defaults and given only a tree width. They are reset again
    // at the end, so no other test sees these values.
    settings = CWindowSettings();
    settings.m_nShellTreeWidth = 330;
    // The factory has to be registered while the page is constructed, since the page builds its
    // pane then. Right after, it is replaced with an empty one.
    RegisterOrganizePane(CPageEditorNew::IDD_EXPLORE_BAR, [](QWidget* pParent) { return new CExploreBarDlg(pParent); });
    CPageEditorNew page(nullptr);
    RegisterOrganizePane(CPageEditorNew::IDD_EXPLORE_BAR, {});
    page.resize(1000, 600);
    page.show();
    // Laying out applies the stored 330 to the tree.
    page.LayOut();
    auto* pBar = dynamic_cast<CExploreBarDlg*>(ui::FindCtrl(&page, CPageEditorNew::IDD_EXPLORE_BAR));
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->FolderTree().width(), 330);

    auto* pSplitter = pBar->findChild<QSplitter*>();
    const auto moveSplitter = [&](int nTreeWidth) {
        // Acts as a user's drag: the tree gets nTreeWidth, and the list gets the rest of the
        // splitter less the handle.
        pSplitter->setSizes({nTreeWidth, pSplitter->width() - pSplitter->handleWidth() - nTreeWidth});
    };
    moveSplitter(420);
    // After the user's drag, a resize and a new layout keep 420, and GetExploreBarSize reports
    // that same width to be stored.
    page.resize(1200, 700);
    page.LayOut();
    EXPECT_EQ(pBar->FolderTree().width(), 420) << "the user's width, not the stored one";
    EXPECT_EQ(page.GetExploreBarSize().width(), 420);
    // A request for 100 ends at 270, and the resize alone does it, without LayOut.
    moveSplitter(100);
    page.resize(1100, 700);
    EXPECT_EQ(pBar->FolderTree().width(), 270) << "never narrower";
    settings = CWindowSettings();
}

TEST(ExploreBar, SortingMovesTheEntriesWithTheirDataAndTheMenuChecksTheChoice)
{
    testsupport::ScratchFolder folder;
    // The config dir points into the scratch folder, so the stored sort type lands there.
    testsupport::ScopedEnv config("LUMIVANE_CONFIG_DIR", folder.Path().c_str());
    fs::create_directories(folder.Path() / "d");
    // The sizes 3000, 20000 and 500000 give a size order (b, a, c) unlike the name order (a, b,
    // c).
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
    // The first size sort is ascending with the parent entry at the top. Giving the same command
    // again reverses the whole list, parent entry included, which then comes last.
    bar.OnCommand(CExploreBarDlg::ID_SORT_BY_SIZE);
    EXPECT_EQ(names(), (std::vector<std::string>{"..", "b.wav", "a.wav", "c.wav"}));
    bar.OnCommand(CExploreBarDlg::ID_SORT_BY_SIZE);
    EXPECT_EQ(names(), (std::vector<std::string>{"c.wav", "a.wav", "b.wav", ".."}));
    bar.OnCommand(CExploreBarDlg::ID_SORT_BY_NAME);
    EXPECT_EQ(names(), (std::vector<std::string>{"..", "a.wav", "b.wav", "c.wav"}));
    // Sorting by name stores sort type 0.
    EXPECT_EQ(GetAppSettings().m_window.m_nFileListSortType, 0);

    bar.OnCommand(CExploreBarDlg::ID_VIEW_LIST);
    // The popup as the organize page gives it, with a stale check left on another view.
    QMenu menu;
    for (int nCommand :
         {CExploreBarDlg::ID_VIEW_LARGE_ICONS, CExploreBarDlg::ID_VIEW_LIST, CExploreBarDlg::ID_VIEW_THUMBNAILS,
          CExploreBarDlg::ID_SORT_BY_NAME, CExploreBarDlg::ID_SORT_BY_SIZE, CExploreBarDlg::ID_SELECT_ALL}) {
        QAction* pAction = menu.addAction(QString::number(nCommand));
        pAction->setData(nCommand);
        pAction->setCheckable(true);
        // Only thumbnails starts out checked: the stale mark the menu's setup has to clear.
        pAction->setChecked(nCommand == CExploreBarDlg::ID_VIEW_THUMBNAILS);
    }
    // Every check is set from the bar's state, so only the list view and the name sort stay
    // checked; the view and sort items not in use are cleared.
    bar.OnInitFileMenu(menu);
    std::vector<int> checked;
    for (QAction* pAction : menu.actions())
        if (pAction->isChecked())
            checked.push_back(pAction->data().toInt());
    EXPECT_EQ(checked, (std::vector<int>{CExploreBarDlg::ID_VIEW_LIST, CExploreBarDlg::ID_SORT_BY_NAME}));
    EXPECT_FALSE(bar.IsThumbnailView());
}

TEST(ExploreBar, TheDetailsViewShowsEveryColumnUnderItsTitleAndTheTitlesSort)
{
    testsupport::ScratchFolder folder;
    testsupport::ScopedEnv config("LUMIVANE_CONFIG_DIR", folder.Path().c_str());
    fs::create_directories(folder.Path() / "d" / "sub");
    folder.Write("d/song.mp3", std::string(3000, 'x'));
    folder.Write("d/big.wav", std::string(40000, 'x'));
    CExploreBarDlg bar;
    bar.resize(900, 300);
    bar.ShowFolder((folder.Path() / "d").string());
    bar.WaitForThumbnails();
    // The bar opens in the thumbnail view, where the titles header is hidden.
    EXPECT_FALSE(bar.DetailsHeader().isVisibleTo(&bar)) << "thumbnails have no titles";
    bar.OnCommand(CExploreBarDlg::ID_VIEW_DETAILS);
    ASSERT_TRUE(bar.DetailsHeader().isVisibleTo(&bar));
    std::vector<std::string> titles;
    for (int nColumn = 0; nColumn < bar.DetailsHeader().count(); ++nColumn)
        titles.push_back(bar.DetailsHeader().model()->headerData(nColumn, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"Name", "Size", "Type", "Modified", "Photo/File Date", "Dimensions"}));
    // The Name column starts 200 px wide.
    EXPECT_EQ(bar.DetailsHeader().sectionSize(0), 200);

    // Each entry's row reaches across all six columns; a folder has no size, the parent entry no type.
    const QListWidget& list = bar.FileList();
    for (int nRow = 0; nRow < list.count(); ++nRow) {
        const ExploreColumnTexts* pColumns = bar.ColumnsAt(nRow);
        ASSERT_NE(pColumns, nullptr);
        const std::string name = list.item(nRow)->text().toStdString();
        // Each row is as wide as the header's full length, so every column is drawn.
        EXPECT_EQ(list.visualItemRect(list.item(nRow)).width(), bar.DetailsHeader().length()) << name;
        if (name == "song.mp3") {
            // 3000 bytes show as "3 KB". A folder's Size is empty, but its Type is not.
            EXPECT_EQ((*pColumns)[1], "3 KB");
            EXPECT_FALSE((*pColumns)[2].empty());
            // Only the length of the sample text is compared: Modified texts are 16 characters.
            EXPECT_EQ((*pColumns)[3].size(), std::string("2026-01-01 00:00").size());
            // The 2 * 4 allows a 4-pixel margin on each side of the cell.
            EXPECT_LE(list.fontMetrics().horizontalAdvance(QString::fromStdString((*pColumns)[3])),
                      bar.DetailsHeader().sectionSize(3) - 2 * 4)
                << "the date is whole inside its cell's margins";
        } else if (name == "sub") {
            EXPECT_EQ((*pColumns)[1], "");
            EXPECT_FALSE((*pColumns)[2].empty());
        } else if (name == "..") {
            EXPECT_EQ((*pColumns)[2], "");
        }
    }

    // The titles scroll sideways with the rows.
    bar.FileList().doItemsLayout();
    QScrollBar* pSideways = bar.FileList().horizontalScrollBar();
    ASSERT_GT(pSideways->maximum(), 40) << "the six columns are wider than the list";
    pSideways->setValue(40);
    // The header's offset follows the list's sideways scroll one for one.
    EXPECT_EQ(bar.DetailsHeader().offset(), 40);

    // A click on a title sorts by that column and marks the direction on it.
    emit bar.DetailsHeader().sectionClicked(1);
    EXPECT_TRUE(bar.DetailsHeader().isSortIndicatorShown());
    EXPECT_EQ(bar.DetailsHeader().sortIndicatorSection(), 1);
    EXPECT_EQ(bar.DetailsHeader().sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(list.item(list.count() - 1)->text(), "big.wav");
    emit bar.DetailsHeader().sectionClicked(1);
    EXPECT_EQ(bar.DetailsHeader().sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(list.item(0)->text(), "big.wav");
    // Going back to thumbnails hides the header again.
    bar.OnCommand(CExploreBarDlg::ID_VIEW_THUMBNAILS);
    EXPECT_FALSE(bar.DetailsHeader().isVisibleTo(&bar));
}

TEST(ExploreBar, TheSkinsFramesHoldTheThumbnailsAndItsArrowsMarkTheSortedTitle)
{
    testsupport::ScratchFolder folder;
    folder.Write("tune.wav", "not really");
    const std::array<QRgb, 3> colours = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200)};
    CSkinMiscBitmaps bitmaps(nullptr);
    // Frames are made in three colours. Index 0 frames an unselected cell, index 2 a selected cell
    // in a list without focus; index 1 is used below only as the ascending arrow.
    MakeThumbnailFrames(bitmaps, colours);

    CExploreBarDlg bar;
    bar.resize(800, 300);
    bar.SetMiscBitmaps(&bitmaps);
    bar.ShowFolder(folder.Path().string());
    bar.WaitForThumbnails();
    QListWidget& list = bar.FileList();
    ASSERT_EQ(list.count(), 2); // the parent entry and the sound
    // Grabs the list's viewport and reads the pixel one step in from the cell's top-left, on its
    // frame. It also checks each time that the cell is the 78x94 framed size.
    const auto cornerColour = [&] {
        list.doItemsLayout();
        const QImage shot = list.viewport()->grab().toImage();
        const QRect item = list.visualItemRect(list.item(1));
        EXPECT_EQ(item.size(), QSize(78, 94));
        return shot.pixel(item.topLeft() + QPoint(1, 1));
    };
    EXPECT_EQ(cornerColour(), colours[0]);
    list.item(1)->setSelected(true);
    EXPECT_EQ(cornerColour(), colours[2]) << "the list does not have the focus";
    bar.OnCommand(CExploreBarDlg::ID_VIEW_LARGE_ICONS);
    EXPECT_NE(list.visualItemRect(list.item(1)).size(), QSize(78, 94)) << "only the thumbnail view is framed";

    // The details view's sorted title shows the skin's arrow for the direction at its right.
    bitmaps.m_sortArrows = {QImage(8, 8, QImage::Format_RGB32), QImage(8, 8, QImage::Format_RGB32)};
    bitmaps.m_sortArrows[0].fill(colours[1]);
    bitmaps.m_sortArrows[1].fill(colours[2]);
    // The bitmaps are handed over again so the bar takes up the new arrows.
    bar.SetMiscBitmaps(&bitmaps);
    bar.OnCommand(CExploreBarDlg::ID_VIEW_DETAILS);
    // Sorting by column 1 twice goes first ascending, then descending, as a title's clicks do.
    bar.SortFileList(1);
    QHeaderView& header = bar.DetailsHeader();
    const auto arrowColour = [&] {
        const QImage shot = header.viewport()->grab().toImage();
        // nRight is the last pixel of section 1. The pixel read is 8 to its left at mid-height:
        // past a 4-pixel margin and 4 pixels into the 8-wide arrow.
        const int nRight = header.sectionViewportPosition(1) + header.sectionSize(1) - 1;
        return shot.pixel(nRight - 4 - 4, shot.height() / 2);
    };
    EXPECT_EQ(arrowColour(), colours[1]) << "ascending";
    bar.SortFileList(1);
    EXPECT_EQ(arrowColour(), colours[2]) << "descending";
}

// Stands in for the album editor beside the bar: the albums the bar's photos make, each with its photos'
// names, and the insert point every photo came with.
class AlbumsBeside : public QWidget, public CExploreDropSite {
public:
    // The control id is how the bar reaches a sibling as the album editor; without it, no photo
    // would come here.
    explicit AlbumsBeside(QWidget* pParent) : QWidget(pParent) { ui::SetCtrlId(this, CExploreBarDlg::kAlbumEditorId); }
    // The drag and drop hooks do nothing; only AddPhotoFile is called by these tests.
    std::vector<QWidget*> ExploreDropTargets(int) const override { return {}; }
    void ScrollForExploreDrag(QWidget*, int) override {}
    void DropExploreSelection(QWidget*, QPoint, const std::string&) override {}
    void DropExploreFolder(QWidget*, QPoint, const std::string&) override {}
    // A null album makes a new one named pszName and writes it back through the reference, so the
    // photos that follow join it. Each call notes the photo's file name, its insert point and runs
    // fnOnAdd.
    int AddPhotoFile(CDVDAlbumImage*& pAlbum, const std::string& strPath, CDVDImage* pBefore,
                     const char* pszName) override
    {
        if (!pAlbum) {
            m_made.push_back({std::make_unique<CDVDAlbumImage>(nullptr), pszName, {}});
            pAlbum = m_made.back().pAlbum.get();
        }
        // Albums are found by pointer, so a pointer the bar holds from an earlier call still
        // reaches its album.
        for (Album& album : m_made)
            if (album.pAlbum.get() == pAlbum)
                album.photos.push_back(fs::path(strPath).filename().string());
        befores.push_back(pBefore);
        if (fnOnAdd)
            fnOnAdd();
        return 1;
    }
    // Each album made: its name and its photos.
    std::vector<std::pair<std::string, std::vector<std::string>>> Albums() const
    {
        std::vector<std::pair<std::string, std::vector<std::string>>> albums;
        for (const Album& album : m_made)
            albums.emplace_back(album.strName, album.photos);
        return albums;
    }
    CDVDAlbumImage* Made(size_t nIndex) const { return m_made.at(nIndex).pAlbum.get(); }

    // One entry per photo added, in the order added.
    std::vector<CDVDImage*> befores;
    // Runs after every photo is noted; the slow walk below uses it to wait and to cancel.
    std::function<void()> fnOnAdd;

private:
    struct Album {
        // Each album sits on the heap behind a unique_ptr, so the pointers handed back stay valid
        // as m_made grows.
        std::unique_ptr<CDVDAlbumImage> pAlbum;
        std::string strName;
        std::vector<std::string> photos;
    };
    std::vector<Album> m_made;
};

struct ExploreTransferTest : testing::Test {
    ExploreTransferTest()
    {
        // Holidays/deep.jpg is a folder with a photo's name, .trash a dot folder, Empty holds only
        // a text file, and Many is filled by the test that uses it.
        for (const char* sub : {"Holidays/deep", "Holidays/deep.jpg", "Holidays/.trash", "Empty", "Pics", "Many"})
            fs::create_directories(folder.Path() / sub);
        for (const char* path : {"Holidays/a.jpg", "Holidays/B.JPG", "Holidays/deep/c.png", "Holidays/deep/d.jpg",
                                 "Holidays/deep.jpg/e.jpg", "Holidays/.trash/f.jpg", "Holidays/.g.jpg",
                                 "Holidays/note.txt", "Empty/note.txt", "Pics/p.jpg"})
            folder.Write(path, "not really");
    }
    std::string PathOf(const char* pszName) const { return (folder.Path() / pszName).string(); }
    // The photos of "Holidays" in name order (without regard to case), each subfolder's where its name
    // falls; dot names and other files stay out.
    const std::vector<std::string> kHolidays = {"a.jpg", "B.JPG"};
    // c.png counts as a photo; note.txt and .g.jpg do not.
    const std::vector<std::string> kHolidaysAndSubfolders = {"a.jpg", "B.JPG", "c.png", "d.jpg", "e.jpg"};

    // Declared before the window, the folder is removed only after the window has deleted the
    // editor and the bar, its children.
    testsupport::ScratchFolder folder;
    QWidget window;
    AlbumsBeside* pEditor = new AlbumsBeside(&window);
    CExploreBarDlg* pBar = new CExploreBarDlg(&window);
};

TEST_F(ExploreTransferTest, AFolderGoesIntoOneAlbumNamedAfterItSubfoldersWhereTheWalkMeetsThem)
{
    CDVDImage before(nullptr);
    CDVDAlbumImage* pPhotoAlbum = nullptr;
    CDVDAlbumMovie* pVideoAlbum = nullptr;
    // A trailing separator does not change the album's name, Holidays. Every photo comes with the
    // same insert point that was passed in.
    EXPECT_TRUE(pBar->AddFolderToAlbum(PathOf("Holidays") + "/", pPhotoAlbum, pVideoAlbum, true, &before));
    const std::vector<std::string>& all = kHolidaysAndSubfolders; // a folder named .jpg is walked, never added
    EXPECT_EQ(pEditor->Albums(), (std::vector<std::pair<std::string, std::vector<std::string>>>{{"Holidays", all}}));
    // The album made for the first photo is handed back through the reference.
    EXPECT_EQ(pPhotoAlbum, pEditor->Made(0)) << "the album the first photo made comes back";
    EXPECT_EQ(pEditor->befores, std::vector<CDVDImage*>(all.size(), &before));
    EXPECT_TRUE(pEditor->updatesEnabled()) << "the editor draws again once the walk is over";

    // Into the album given: no new album, whatever the name.
    pEditor->befores.clear();
    // With false, only Holidays' own photos (a.jpg, B.JPG) are added. They go into the album
    // passed in, and "Given" is kept only as the name reported by GetNewAlbumName.
    EXPECT_TRUE(pBar->AddFolderToAlbum(PathOf("Holidays"), pPhotoAlbum, pVideoAlbum, false, nullptr, "Given"));
    EXPECT_EQ(pBar->GetNewAlbumName(), "Given");
    std::vector<std::string> twice = all;
    twice.insert(twice.end(), kHolidays.begin(), kHolidays.end());
    EXPECT_EQ(pEditor->Albums(), (std::vector<std::pair<std::string, std::vector<std::string>>>{{"Holidays", twice}}));
    EXPECT_EQ(pEditor->befores, std::vector<CDVDImage*>(2, nullptr));
}

TEST_F(ExploreTransferTest, BatchCollectMakesAnAlbumForEachFolderWithPhotosOfItsOwnPhotos)
{
    CDVDAlbumImage* pLast = nullptr;
    // Empty has no photos and gets no album. Holidays gets only its own two photos, and pLast
    // comes back as the last album made, Pics.
    EXPECT_TRUE(pBar->BatchCollect({PathOf("Holidays"), PathOf("Empty"), PathOf("Pics")}, pLast));
    EXPECT_EQ(pEditor->Albums(), (std::vector<std::pair<std::string, std::vector<std::string>>>{{"Holidays", kHolidays},
                                                                                                {"Pics", {"p.jpg"}}}));
    EXPECT_EQ(pLast, pEditor->Made(1));
}

TEST_F(ExploreTransferTest, AnAddPastHalfASecondShowsThePopupWhoseCancelKeepsWhatWasAdded)
{
    for (int i = 0; i < 6; ++i)
        folder.Write("Many/p" + std::to_string(i) + ".jpg", "not really");
    QWidget* pPopup = nullptr;
    // Every add takes 300 ms, so the 500 ms mark is passed during the second add, and the popup
    // can first be seen after it. Once found, the control with id 10 is clicked.
    pEditor->fnOnAdd = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (QWidget* pWindow : QApplication::topLevelWidgets())
            if (pWindow->isVisible() && pWindow->windowTitle() == "Add Files")
                pPopup = pWindow;
        // The user cancels as soon as the popup shows.
        if (pPopup)
            static_cast<QAbstractButton*>(ui::FindCtrl(pPopup, 10))->click();
    };
    CDVDAlbumImage* pPhotoAlbum = nullptr;
    CDVDAlbumMovie* pVideoAlbum = nullptr;
    // A cancelled walk returns false but keeps the photos already added.
    EXPECT_FALSE(pBar->AddFolderToAlbum(PathOf("Many"), pPhotoAlbum, pVideoAlbum, false, nullptr));
    ASSERT_NE(pPopup, nullptr) << "shown once the add took more than 500 ms";
    ASSERT_EQ(pEditor->Albums().size(), 1u);
    // At least two photos were in before the popup could show, and the cancel stopped the walk
    // before all six.
    EXPECT_GE(pEditor->Albums()[0].second.size(), 2u);
    EXPECT_LT(pEditor->Albums()[0].second.size(), 6u) << "the walk ended at the cancel";
}

// Stands in for the album editor beside the bar: it notes the messages it gets.
class NotingEditor : public QWidget {
public:
    using QWidget::QWidget;
    // The messages that reached the editor, in the order they came.
    std::vector<std::pair<UINT, WPARAM>> messages;

protected:
    // Only message events are noted and taken as handled; every other event goes to QWidget as
    // usual.
    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() != ui::MessageEvent::EventType())
            return QWidget::event(pEvent);
        const CMessage& message = static_cast<ui::MessageEvent*>(pEvent)->Message();
        messages.emplace_back(message.nMessage, message.wParam);
        return true;
    }
};

TEST(ExploreBar, AddCommandsAndDoubleClickedFilesGoToTheAlbumEditorBesideIt)
{
    testsupport::ScratchFolder folder;
    fs::create_directories(folder.Path() / "x" / "Sub");
    for (const char* path : {"x/a.jpg", "x/tune.wav"})
        folder.Write(path, "not really");
    QWidget window;
    auto* pEditor = new NotingEditor(&window);
    // The bar sends to a sibling with this control id.
    ui::SetCtrlId(pEditor, CExploreBarDlg::kAlbumEditorId);
    auto* pBar = new CExploreBarDlg(&window);
    pBar->ShowFolder((folder.Path() / "x").string());
    pBar->WaitForThumbnails();
    QListWidget& list = pBar->FileList();
    // Selects only the named row, then emits the double-click signal itself, without a real mouse
    // click.
    const auto doubleClick = [&](const char* pszName) {
        list.clearSelection();
        const QList<QListWidgetItem*> found = list.findItems(pszName, Qt::MatchExactly);
        // A failed ASSERT here leaves only the lambda, not the test.
        ASSERT_EQ(found.size(), 1) << pszName;
        found[0]->setSelected(true);
        emit list.itemDoubleClicked(found[0]);
    };

    // Both add commands return true and reach the editor as WM_COMMAND messages.
    EXPECT_TRUE(pBar->OnCommand(CExploreBarDlg::ID_ADD_TO_ALBUM));
    EXPECT_TRUE(pBar->OnCommand(CExploreBarDlg::ID_ADD_ALL));
    doubleClick("tune.wav");
    // The row is read while it is still selected; the add message carries it in wParam.
    const int nTuneRow = list.row(list.selectedItems()[0]);
    doubleClick("a.jpg");
    const int nPhotoRow = list.row(list.selectedItems()[0]);
    doubleClick("Sub"); // a folder opens in the bar itself
    EXPECT_EQ(pBar->GetCurrentFolder(), (folder.Path() / "x" / "Sub").string());
    const UINT nAdd = CExploreBarDlg::kAddEntryMessage;
    // The exact sequence: opening Sub sent nothing, so a folder row never reaches the editor.
    EXPECT_EQ(
        pEditor->messages,
        (std::vector<std::pair<UINT, WPARAM>>{
            {ui::WM_COMMAND, 32923}, {ui::WM_COMMAND, 32924}, {nAdd, WPARAM(nTuneRow)}, {nAdd, WPARAM(nPhotoRow)}}));
}

TEST(ExploreBar, SelectingAFolderDeletedMeanwhileRemovesItsItemAndListsNothingNew)
{
    testsupport::ScratchFolder folder;
    fs::create_directories(folder.Path() / "keep");
    fs::create_directories(folder.Path() / "gone");
    CExploreBarDlg bar;
    // Selecting keep lists its parent's children in the tree, gone among them.
    bar.SelectFolder((folder.Path() / "keep").string());
    QTreeWidgetItem* pKeep = bar.FolderTree().currentItem();
    ASSERT_NE(pKeep, nullptr);
    QTreeWidgetItem* pParent = pKeep->parent();
    QTreeWidgetItem* pGone = nullptr;
    for (int i = 0; i < pParent->childCount(); ++i)
        if (pParent->child(i)->text(0) == "gone")
            pGone = pParent->child(i);
    ASSERT_NE(pGone, nullptr);
    // The folder is removed only after the tree has an item for it.
    fs::remove(folder.Path() / "gone");
    bar.FolderTree().setCurrentItem(pGone);
    // Lets the bar handle the selection change before the checks.
    QCoreApplication::processEvents();
    // The item for the gone folder is removed, keep is left as the only child, and the parent
    // stays expanded.
    EXPECT_EQ(pParent->childCount(), 1);
    EXPECT_EQ(pParent->child(0), pKeep);
    EXPECT_TRUE(pParent->isExpanded());
    EXPECT_EQ(bar.GetCurrentFolder(), (folder.Path() / "keep").string()) << "the list still shows the last folder";
}

TEST(ExploreBar, TwentyFiveSelectionsLeaveTwentyOneInHistory)
{
    testsupport::ScratchFolder folder;
    for (int i = 0; i < 26; ++i)
        fs::create_directories(folder.Path() / ("f" + std::to_string(i)));
    // A bare tree, without any bar, keeps its own history.
    CFileTreeCtrl tree;
    tree.Initialize();
    tree.SetSelectedPath((folder.Path() / "f0").string(), false);
    // The back list's size after the first selection, which may count entries from Initialize.
    const size_t nBefore = tree.History().BackList().size();
    for (int i = 1; i < 26; ++i)
        tree.SetSelectedPath((folder.Path() / ("f" + std::to_string(i))).string(), false);
    EXPECT_LE(nBefore, 21u);
    // 25 more selections would give at least 25 entries, but the back list holds at most 21 and
    // drops the oldest.
    EXPECT_EQ(tree.History().BackList().size(), 21u);
    // From f25, two steps back reach f23, and one forward returns to f24.
    tree.Back();
    tree.Back();
    tree.Forward();
    EXPECT_EQ(tree.GetSelectedPath(), (folder.Path() / "f24").string());
}

} // namespace
