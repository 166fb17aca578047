// The photo page's own work: its two views, sorting, reordering by dragging, its popups' enabling and
// opening the photo editor.
#include "organizer_fixture.h"

#include "organizer/organizer_ids.h"

#include "ui/drag_source.h"
#include "ui/message_event.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

namespace {

// Fixture for the photo page: AlbumOf builds album A and lays it out, and PageMouse with StartDrag
// drive a drag as a user's mouse would.
class PhotoPageTest : public OrganizerTest {
protected:
    // Album A of photos with the given names, shown on the page.
    CDVDAlbumImage* AlbumOf(const std::vector<std::string>& names)
    {
        MakeAlbums("A");
        CDVDAlbumImage* pAlbum = m_editor->GetSelectedImageAlbum();
        for (const std::string& strName : names)
            m_editor->AddPhotoFile(pAlbum, Photo("Page", strName), nullptr, nullptr);
        m_editor->ShowSelectedAlbumInPhotoPage(1);
        m_editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_editor.get()));
        // Lays out after the window is exposed, so that row rectangles are valid for the drags and
        // clicks that follow.
        LayOut();
        return pAlbum;
    }
    // The thumbnail view places its cells a moment after it changed, as a user sees them.
    void LayOut()
    {
        QApplication::processEvents();
        PhotoPage()->GetVisibleView()->doItemsLayout();
    }
    std::vector<std::string> AlbumFileNames(const CDVDAlbumImage& album) const
    {
        std::vector<std::string> names;
        for (int i = 0; i < album.GetDVDImageCount(); ++i)
            names.push_back(std::filesystem::path(album.GetDVDImageArray().GetAt(i)->Get_strPathName()).filename());
        return names;
    }
    std::vector<std::string> RowNames() const { return Column(CAlbumPhotoDlg::kName); }
    // A mouse event as the page gets it while it holds the mouse, at a point of a widget.
    void PageMouse(QEvent::Type type, QWidget* over, QPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        // The event goes to the page rather than to the view, with its position carried through
        // global coordinates from the widget's point, because the page holds the mouse while
        // dragging.
        const QPoint global = over->mapToGlobal(point);
        QMouseEvent event(type, PhotoPage()->mapFromGlobal(global), global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
        QApplication::sendEvent(PhotoPage(), &event);
    }
    // Presses on a row of the visible view and moves far enough for the view to start dragging.
    void StartDrag(int nRow)
    {
        QAbstractItemView* view = PhotoPage()->GetVisibleView();
        // The press lands at the centre of the row's cell, so the view takes it as a press on that
        // row.
        const QPoint start = view->visualRect(view->model()->index(nRow, 0)).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
        // The view takes a first move as the start of a drag and a further one past the drag distance
        // as the drag.
        for (const QPoint step : {QPoint(2, 0), QPoint(20, 0)}) {
            // Moves are sent straight to the viewport with the left button held: 2 pixels, then 20
            // pixels from the press point.
            QMouseEvent move(QEvent::MouseMove, start + step, view->viewport()->mapToGlobal(start + step), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &move);
        }
    }
    QPoint RowCentre(int nRow) const
    {
        const QAbstractItemView* view = PhotoPage()->GetVisibleView();
        return view->visualRect(view->model()->index(nRow, 0)).center();
    }
};

TEST_F(PhotoPageTest, ThumbnailsFirstAndThePopupChecksTheViewShown)
{
    AlbumOf({"a.jpg", "b.jpg"});
    CAlbumPhotoDlg& page = *PhotoPage();
    EXPECT_TRUE(page.IsThumbnailView());
    EXPECT_TRUE(page.GetThumbnailView()->isVisible());
    EXPECT_FALSE(page.GetPhotoList()->isVisible());
    // Both views show the same rows and one selection.
    SelectRows({1});
    EXPECT_EQ(page.GetThumbnailView()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(page.GetThumbnailView()->model()->rowCount(), 2);

    // Each action carries a view command as its data; WM_INITMENUPOPUP passes the menu's address
    // in WPARAM, and the page sets the checks from that data.
    QMenu menu;
    for (const unsigned nCommand : {CAlbumPhotoDlg::kCmdDetailsView, CAlbumPhotoDlg::kCmdThumbnailsView})
        menu.addAction("view")->setData(nCommand);
    auto Checks = [&] {
        ui::SendMessage(&page, ui::WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&menu), 0);
        return std::pair{menu.actions()[0]->isChecked(), menu.actions()[1]->isChecked()};
    };
    // Thumbnails are shown at first, so only the thumbnails item is checked.
    EXPECT_EQ(Checks(), std::pair(false, true));
    ui::SendMessage(&page, ui::WM_COMMAND, CAlbumPhotoDlg::kCmdDetailsView, 0);
    EXPECT_FALSE(page.IsThumbnailView());
    EXPECT_TRUE(page.GetPhotoList()->isVisible());
    EXPECT_EQ(Checks(), std::pair(true, false));
}

TEST_F(PhotoPageTest, PopupItemsFollowRowsAndSelection)
{
    // Each case sets the photo count and the selected rows and lists the enabled state that each
    // command's item should end with.
    struct Case {
        int nPhotos;
        std::vector<int> selected;
        std::vector<std::pair<unsigned, bool>> enabled;
    };
    // Setting the album thumbnail needs exactly one selected row; with no photos, selecting all,
    // removing all and showing full screen are off.
    const Case cases[] = {
        {2,
         {},
         {{kCmdRemovePhotos, false},
          {kCmdSelectAllPhotos, true},
          {kCmdRandomizeSlideOrder, false},
          {kCmdSetAlbumThumbnail, false},
          {kCmdShowAlbumFullScreen, true}}},
        {3,
         {0},
         {{kCmdRemovePhotos, true},
          {CAlbumPhotoDlg::kCmdEditPhotos, true},
          {kCmdRandomizeSlideOrder, true},
          {kCmdRearrangeToViewingOrder, true},
          {kCmdSetAlbumThumbnail, true}}},
        {3, {0, 1}, {{kCmdSetAlbumThumbnail, false}, {CAlbumPhotoDlg::kCmdBlankSlideColour, true}}},
        {0, {}, {{kCmdSelectAllPhotos, false}, {kCmdRemoveAllPhotos, false}, {kCmdShowAlbumFullScreen, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nPhotos << " photos, " << c.selected.size() << " selected");
        // A new project each time, so AlbumOf's album A is built from nothing.
        OnNewProjectWithAlbums("");
        std::vector<std::string> names;
        for (int i = 0; i < c.nPhotos; ++i)
            names.push_back("p" + std::to_string(i) + ".jpg");
        AlbumOf(names);
        SelectRows(c.selected);
        QMenu menu;
        for (const auto& [nCommand, bEnabled] : c.enabled) {
            QAction* action = menu.addAction("item");
            action->setData(nCommand);
            // Each action starts with the opposite of the expected state, so a pass shows
            // OnInitMenuPopup set it.
            action->setEnabled(!bEnabled);
        }
        PhotoPage()->OnInitMenuPopup(&menu);
        // Actions were added in case order, so action i matches c.enabled[i].
        for (int i = 0; i < menu.actions().size(); ++i)
            EXPECT_EQ(menu.actions()[i]->isEnabled(), c.enabled[size_t(i)].second) << c.enabled[size_t(i)].first;
    }
}

TEST_F(PhotoPageTest, ColumnClicksSortTheRowsOnlyAndTheSecondReverses)
{
    CDVDAlbumImage* pAlbum = AlbumOf({"b.jpg", "c.jpg", "a.jpg"});
    CAlbumPhotoDlg& page = *PhotoPage();
    page.OnColumnClick(CAlbumPhotoDlg::kName);
    // In the thumbnail view a column click leaves the sort column at -1.
    EXPECT_EQ(page.GetSortColumn(), -1) << "the thumbnail view does not sort";
    page.SetThumbnailView(false);
    // Clicks 10 pixels inside the name section of the header, as a user would, to sort ascending
    // by name.
    QTest::mouseClick(page.GetPhotoList()->header()->viewport(), Qt::LeftButton, {},
                      QPoint(page.GetPhotoList()->header()->sectionViewportPosition(CAlbumPhotoDlg::kName) + 10, 5));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_TRUE(page.IsSortAscending());
    // A second click on the same column reverses the order.
    page.OnColumnClick(CAlbumPhotoDlg::kName);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"c.jpg", "b.jpg", "a.jpg"}));
    // Sorting by number restores the album's order, b, c, a, numbered from 0001.
    page.OnColumnClick(CAlbumPhotoDlg::kNumber);
    EXPECT_EQ(Column(CAlbumPhotoDlg::kNumber), (std::vector<std::string>{"0001", "0002", "0003"}));
    EXPECT_TRUE(page.IsSortAscending()) << "another column starts ascending";
    EXPECT_EQ(AlbumFileNames(*pAlbum), (std::vector<std::string>{"b.jpg", "c.jpg", "a.jpg"}))
        << "sorting changes only the display";
}

TEST_F(PhotoPageTest, DraggingTheSelectionMovesItBeforeTheRowOrToTheEndAndCtrlCopies)
{
    struct Case {
        bool bThumbnails;
        // Each case drags row 2 (c.jpg) of a, b, c, d onto a row or below the rows, with Ctrl held
        // to copy.
        int nDropRow; // -1: below the rows
        bool bCopy;
        std::vector<std::string> order;
    };
    // Dropping on row 0 puts c before a; below the rows puts it last; a copy on row 1 inserts c
    // before b and keeps the original.
    const Case cases[] = {
        {true, 0, false, {"c.jpg", "a.jpg", "b.jpg", "d.jpg"}},
        {false, 0, false, {"c.jpg", "a.jpg", "b.jpg", "d.jpg"}},
        {true, -1, false, {"a.jpg", "b.jpg", "d.jpg", "c.jpg"}},
        {true, 1, true, {"a.jpg", "c.jpg", "b.jpg", "c.jpg", "d.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.bThumbnails ? "thumbnails" : "details") << ", row " << c.nDropRow
                                        << (c.bCopy ? ", copy" : ""));
        OnNewProjectWithAlbums("");
        CDVDAlbumImage* pAlbum = AlbumOf({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
        CAlbumPhotoDlg& page = *PhotoPage();
        page.SetThumbnailView(c.bThumbnails);
        LayOut();
        SelectRows({2});
        StartDrag(2);
        ASSERT_TRUE(page.GetDragSource()->IsDragging());
        // The shared drag flag is set for the length of the drag and cleared by the drop.
        EXPECT_EQ(GetUIContext().m_bInternalDrag, 1);
        QWidget* client = page.GetVisibleView()->viewport();
        // x 20 at half the viewport's height is the point the case takes to be below the four
        // rows.
        const QPoint drop = c.nDropRow >= 0 ? RowCentre(c.nDropRow) : QPoint(20, client->height() / 2);
        const Qt::KeyboardModifiers modifiers = c.bCopy ? Qt::ControlModifier : Qt::NoModifier;
        PageMouse(QEvent::MouseMove, client, drop, modifiers);
        PageMouse(QEvent::MouseButtonRelease, client, drop, modifiers);
        EXPECT_FALSE(page.GetDragSource()->IsDragging());
        EXPECT_EQ(GetUIContext().m_bInternalDrag, 0);
        EXPECT_EQ(AlbumFileNames(*pAlbum), c.order);
        EXPECT_EQ(RowNames(), c.order) << "the list shows the album's new order";
        ASSERT_EQ(page.SelectedRows().size(), 1u);
        // After a copy two rows read c.jpg; only the name of the single selected row is checked.
        EXPECT_EQ(RowNames()[size_t(page.SelectedRows()[0])], "c.jpg") << "the moved or copied slide stays selected";
    }
}

TEST_F(PhotoPageTest, DraggingAboveOrBelowTheListScrollsItThatWay)
{
    AlbumOf({"a.jpg", "b.jpg", "c.jpg"});
    CAlbumPhotoDlg& page = *PhotoPage();
    SelectRows({0});
    StartDrag(0);
    ASSERT_TRUE(page.GetDragSource()->IsDragging());
    QWidget* client = page.GetVisibleView()->viewport();
    // A point 5 pixels above the viewport scrolls up (direction 1); one 5 pixels below it scrolls
    // down (direction 2).
    PageMouse(QEvent::MouseMove, client, QPoint(10, -5));
    EXPECT_EQ(page.GetAutoScrollDirection(), 1);
    PageMouse(QEvent::MouseMove, client, QPoint(10, client->height() + 5));
    EXPECT_EQ(page.GetAutoScrollDirection(), 2);
    EXPECT_TRUE(page.IsAutoScrolling());
    // Back inside the viewport the auto scroll stops; the release then ends the drag.
    PageMouse(QEvent::MouseMove, client, QPoint(10, 10));
    EXPECT_FALSE(page.IsAutoScrolling());
    PageMouse(QEvent::MouseButtonRelease, client, QPoint(10, 10));
}

TEST_F(PhotoPageTest, TheEditorOpensOnTheFirstSelectedSlideWithTheSelectionAsItsPhotos)
{
    CDVDAlbumImage* pAlbum = AlbumOf({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    struct Call {
        int nAlbum, nPhoto;
        bool bFirstPage;
        std::vector<int32_t> subset;
    };
    std::vector<Call> calls;
    // The runner records each call and opens no editor; the test expects calls from the double
    // click and from both commands.
    PhotoPage()->SetPhotoEditorRunner(
        [&](CDVDProject&, int nAlbum, int nPhoto, bool bFirstPage, const std::vector<int32_t>& subset, QWidget*) {
            calls.push_back({nAlbum, nPhoto, bFirstPage, subset});
            return 0;
        });
    SelectRows({1, 3});
    QAbstractItemView* view = PhotoPage()->GetVisibleView();
    // As the view reports a double-click on a row.
    emit view->doubleClicked(view->model()->index(1, 0));
    // The selection is set again, so the command sees rows 1 and 3 whatever the double click left
    // selected.
    SelectRows({1, 3});
    ui::SendMessage(PhotoPage(), ui::WM_COMMAND, CAlbumPhotoDlg::kCmdCustomTransition, 0);
    SelectRows({});
    ui::SendMessage(PhotoPage(), ui::WM_COMMAND, CAlbumPhotoDlg::kCmdEditPhotos, 0);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].nAlbum, 0);
    EXPECT_EQ(calls[0].nPhoto, 1);
    EXPECT_FALSE(calls[0].bFirstPage);
    // The subset holds the selected rows' indexes, 1 and 3.
    EXPECT_EQ(calls[1].subset, (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(calls[1].bFirstPage) << "custom transition opens on the durations page";
    // With nothing selected the editor opens on slide 0 with an empty subset.
    EXPECT_EQ(calls[2].nPhoto, 0) << "without a selection the first slide";
    EXPECT_TRUE(calls[2].subset.empty());
    // The recording runner changes nothing, so all four photos remain.
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 4);
}

TEST_F(PhotoPageTest, DeleteKeyRemovesTheSelection)
{
    CDVDAlbumImage* pAlbum = AlbumOf({"a.jpg", "b.jpg"});
    SelectRows({0});
    // The view takes the focus, so that the key press goes to it.
    PhotoPage()->GetVisibleView()->setFocus();
    QTest::keyClick(PhotoPage()->GetVisibleView(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(AlbumFileNames(*pAlbum), std::vector<std::string>{"b.jpg"});
}

TEST_F(PhotoPageTest, PhotosDroppedOnTheAlbumListMoveCopyOrMakeANewAlbum)
{
    // Album B is made first and the active album cleared, so AlbumOf's album A comes second in the
    // list.
    MakeAlbums("B");
    CDVDAlbumImage* pB = m_editor->GetSelectedImageAlbum();
    m_editor->SetActiveAlbumIndex(-1);
    CDVDAlbumImage* pA = AlbumOf({"a.jpg", "b.jpg", "c.jpg"}); // the second entry, shown
    CMyListBoxA* list = m_editor->GetAlbumList();
    ASSERT_EQ(list->GetAlbum(1), pA);
    // Builds an array of the album's photos at the given indexes.
    auto Photos = [](CDVDAlbumImage* pAlbum, std::vector<int> indexes) {
        CDVDImageArray photos;
        for (const int i : indexes)
            photos.Add(pAlbum->GetDVDImageArray().GetAt(i));
        return photos;
    };
    // The global position of an album list entry's centre, where the drop lands.
    auto Entry = [list](int nRow) {
        return list->viewport()->mapToGlobal(list->visualItemRect(list->item(nRow)).center());
    };
    pA->Set_pActiveDVDImage(pA->GetDVDImageArray().GetAt(0));
    // Moving a.jpg onto B returns 1, takes it out of A, and clears A's active photo, which pointed
    // at it.
    EXPECT_EQ(m_editor->DropPhotosOnAlbumList(Entry(0), Photos(pA, {0}), false), 1);
    EXPECT_EQ(AlbumFileNames(*pA), (std::vector<std::string>{"b.jpg", "c.jpg"}));
    EXPECT_EQ(AlbumFileNames(*pB), std::vector<std::string>{"a.jpg"});
    EXPECT_EQ(pA->Get_pActiveDVDImage(), nullptr) << "the moved photo is no longer the source's";
    EXPECT_EQ(m_editor->GetSelectedImageAlbum(), pB) << "the target is selected";

    // A now holds b and c, so index 1 is c.jpg; the copy is appended to B and A keeps it.
    EXPECT_EQ(m_editor->DropPhotosOnAlbumList(Entry(0), Photos(pA, {1}), true), 1);
    EXPECT_EQ(AlbumFileNames(*pB), (std::vector<std::string>{"a.jpg", "c.jpg"}));
    EXPECT_EQ(AlbumFileNames(*pA), (std::vector<std::string>{"b.jpg", "c.jpg"})) << "a copy leaves the source";

    // Dropping c.jpg on its own album, entry 1, moves nothing and makes it A's thumbnail.
    EXPECT_EQ(m_editor->DropPhotosOnAlbumList(Entry(1), Photos(pA, {1}), false), 1);
    EXPECT_EQ(pA->Get_pAlbumImage(), pA->GetDVDImageArray().GetAt(1)) << "on its own album: the thumbnail";

    // A point near the bottom of the list viewport, below both entries, where a drop makes a new
    // album, the third entry.
    const QPoint below = list->viewport()->mapToGlobal(QPoint(20, list->viewport()->height() - 4));
    EXPECT_EQ(m_editor->DropPhotosOnAlbumList(below, Photos(pA, {0}), false), 1);
    ASSERT_EQ(list->count(), 3);
    auto* pNew = static_cast<CDVDAlbumImage*>(list->GetAlbum(2));
    EXPECT_EQ(AlbumFileNames(*pNew), std::vector<std::string>{"b.jpg"});
    // An empty photo array returns 0.
    EXPECT_EQ(m_editor->DropPhotosOnAlbumList(below, CDVDImageArray(), false), 0);
}

} // namespace

TEST_F(PhotoPageTest, SizesShowInWholeKilobytesRoundedUp)
{
    // Pictures padded to the size: their decoders stop at the picture's end.
    const std::vector<std::pair<uintmax_t, std::string>> cases = {{1023, "1 KB"}, {1234567, "1,206 KB"}};
    MakeAlbums("A");
    CDVDAlbumImage* pAlbum = m_editor->GetSelectedImageAlbum();
    for (const auto& [nBytes, strText] : cases) {
        // An 8x8 picture, checked to be smaller than the target size so that resize_file pads it.
        const std::string strPath = Photo("Sizes", std::to_string(nBytes) + ".jpg", 8, 8);
        ASSERT_LT(std::filesystem::file_size(strPath), nBytes);
        std::filesystem::resize_file(strPath, nBytes);
        m_editor->AddPhotoFile(pAlbum, strPath, nullptr, nullptr);
    }
    m_editor->ShowSelectedAlbumInPhotoPage(1);
    // Waits at most 500 times 10 ms for the thumbnail loader and then requires it to have finished
    // before the size column is read.
    for (int i = 0; i < 500 && PhotoPage()->IsThumbnailLoaderRunning(); ++i)
        QTest::qWait(10);
    ASSERT_FALSE(PhotoPage()->IsThumbnailLoaderRunning());
    QApplication::processEvents();
    // 1023 bytes is under one kilobyte and rounds up to 1; 1234567 / 1024 is 1205.6, so 1,206,
    // shown with a thousands separator.
    EXPECT_EQ(Column(CAlbumPhotoDlg::kSize), (std::vector<std::string>{cases[0].second, cases[1].second}));
}
