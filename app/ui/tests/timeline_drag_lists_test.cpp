/*
 * Tests the two lists that drag onto the album timeline. The thumbnail list drops transitions and
 * applies them on double-click. The tree list drops music clips and shows small images.
 * FakeTimeline stands in as the drop site: it splits its width into four 100-pixel zones, records
 * each drop call and refuses clips past nClips. Page lays a list beside it. Each drag starts in
 * code, then continues with mouse events sent to the list's viewport at timeline points. The drop
 * cursor is read from the application's override cursor.
 */
#include "ui/ctrl_id.h"
#include "ui/drag_list_ctrl.h"
#include "ui/image_list.h"
#include "ui/page_messages.h"
#include "ui/thumb_drag_list_ctrl.h"

#include "windowtests/message_recorder.h"

#include "shellcore/shell_globals.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A timeline of four 100-pixel zones: a photo, a transition, a music clip, a title; empty beyond.
class FakeTimeline : public QWidget, public CTimelineDropSite {
public:
    FakeTimeline() { ui::SetCtrlId(this, kCtrlId); }
    ItemKind DropItemKindAt(QPoint client) override
    {
        static constexpr ItemKind kZones[] = {kPhotoItem, kTransitionItem, kOtherItem, kTitleItem};
        // Integer division picks the zone: x 250 gives 2, a music clip, and x 450 gives 4,
        // nothing. Negative x from -99 to -1 also truncates to zone 0.
        const int nZone = client.x() / 100;
        return nZone >= 0 && nZone < 4 ? kZones[nZone] : kNoItem;
    }
    void DropTransition(QPoint client, int nIndex) override
    {
        calls.push_back("transition " + std::to_string(nIndex) + " at " + std::to_string(client.x() / 100));
    }
    bool DropMusicClip(QPoint client, int nClip) override
    {
        calls.push_back("clip " + std::to_string(nClip) + " at " + std::to_string(client.x() / 100));
        // The call is recorded before the check, so a clip at or past nClips appears in calls yet
        // is refused.
        return nClip < nClips;
    }
    bool ApplyTransitionToSelectedItem(int nIndex) override
    {
        calls.push_back("selected " + std::to_string(nIndex));
        return true;
    }
    void SelectNextPhoto() override { calls.push_back("next"); }

    std::vector<std::string> calls;
    int nClips = 2;
};

// A page with a list beside the timeline, as the album options page holds them.
template <class List>
struct Page {
    Page()
    {
        auto* layout = new QHBoxLayout(&page);
        layout->addWidget(list);
        layout->addWidget(timeline);
        list->setFixedWidth(150);
        timeline->setFixedSize(500, 120);
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    // Restores the override cursor, so a case that ends while a drag still holds it does not leave
    // it for the next.
    ~Page() { QGuiApplication::restoreOverrideCursor(); }

    // A mouse event the grabbing viewport gets for a point of the timeline (x in its zones).
    void Mouse(QEvent::Type type, int x)
    {
        // y 60 is the middle of the 120-high timeline. The position is mapped into the viewport,
        // since the viewport receives the event.
        const QPoint global = timeline->mapToGlobal(QPoint(x, 60));
        QMouseEvent event(type, list->viewport()->mapFromGlobal(global), global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }
    Qt::CursorShape Cursor() const
    {
        // BlankCursor marks "no override", distinct from both shapes the tests expect.
        return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::BlankCursor;
    }

    WidgetMessageRecorder page;
    List* list = new List;
    FakeTimeline* timeline = new FakeTimeline;
};

} // namespace

TEST(ThumbDragListCtrl, TransitionGoesToPhotoOrTransitionItemsOnly)
{
    struct Case {
        int nData;
        int x;
        bool bAccepted;
        std::vector<std::string> calls;
    };
    // Only photo and transition zones accept a transition. Data -1 is accepted by the cursor yet
    // makes no drop call.
    const Case cases[] = {
        {5, 50, true, {"transition 5 at 0"}},
        {5, 150, true, {"transition 5 at 1"}},
        {5, 250, false, {}},
        {5, 350, false, {}},
        {5, 450, false, {}},
        {-1, 50, true, {}}, // an item that applies nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nData << " at x " << c.x);
        Page<CThumbDragListCtrl> page;
        auto* item = new QListWidgetItem("effect", page.list);
        item->setData(Qt::UserRole, c.nData);
        page.list->BeginDrag(item, page.list->visualItemRect(item).center());
        ASSERT_TRUE(page.list->IsDragging());
        page.Mouse(QEvent::MouseMove, c.x);
        // An accepted spot shows the drag-image bitmap cursor, and a refused one shows the
        // forbidden cursor.
        EXPECT_EQ(page.Cursor(), c.bAccepted ? Qt::BitmapCursor : Qt::ForbiddenCursor);
        page.Mouse(QEvent::MouseButtonRelease, c.x);
        EXPECT_FALSE(page.list->IsDragging());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the normal cursor is back";
        EXPECT_EQ(page.timeline->calls, c.calls);
    }
}

TEST(ThumbDragListCtrl, DoubleClickAppliesToTheSelectedItemAndMovesOnWithTheEditor)
{
    Page<CThumbDragListCtrl> page;
    for (const int nData : {4, -1}) {
        auto* item = new QListWidgetItem("effect", page.list);
        item->setData(Qt::UserRole, nData);
    }
    auto DoubleClick = [&](int nRow) {
        QTest::mouseDClick(page.list->viewport(), Qt::LeftButton, {},
                           page.list->visualItemRect(page.list->item(nRow)).center());
    };
    DoubleClick(0);
    // Row 0 holds data 4, so double-clicking it applies transition 4 to the selected timeline
    // item.
    EXPECT_EQ(page.timeline->calls, std::vector<std::string>{"selected 4"}) << "no album editor: no next photo";

    // Only whether the editor exists is asked.
    page.timeline->calls.clear();
    int editor = 0;
    GetUIContext().m_pAlbumEditor = reinterpret_cast<CAlbumEditorDlg*>(&editor);
    DoubleClick(0);
    DoubleClick(1);
    // Cleared again, so later tests see no album editor.
    GetUIContext().m_pAlbumEditor = nullptr;
    // Row 1 holds -1: it applies nothing but still moves to the next photo.
    EXPECT_EQ(page.timeline->calls, (std::vector<std::string>{"selected 4", "next", "next"}));
}

TEST(DragListCtrl, ClipDropsOnVideoItemsAndTellsTheParent)
{
    struct Case {
        int nItem;
        int x;
        bool bAccepted;
        std::vector<std::string> calls;
        bool bPosted;
    };
    // Photo, transition and title zones take a clip. A clip past the fake's two clips is refused,
    // and no rebuild is posted.
    const Case cases[] = {
        {1, 50, true, {"clip 1 at 0"}, true},
        {1, 150, true, {"clip 1 at 1"}, true},
        {0, 350, true, {"clip 0 at 3"}, true},
        {1, 250, false, {}, false},            // a music clip
        {1, 450, false, {}, false},            // empty timeline space
        {2, 50, true, {"clip 2 at 0"}, false}, // no such clip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.nItem << " at x " << c.x);
        Page<CDragListCtrl> page;
        for (int i = 0; i < 3; ++i)
            page.list->addTopLevelItem(new QTreeWidgetItem(QStringList{"song"}));
        page.list->BeginDragItem(c.nItem, {10, 10});
        ASSERT_TRUE(page.list->IsDragging());
        page.Mouse(QEvent::MouseMove, c.x);
        EXPECT_EQ(page.Cursor(), c.bAccepted ? Qt::BitmapCursor : Qt::ForbiddenCursor);
        page.Mouse(QEvent::MouseButtonRelease, c.x);
        EXPECT_FALSE(page.list->IsDragging());
        EXPECT_EQ(page.timeline->calls, c.calls);
        // WM_REBUILD_MUSIC reaches the page only when the timeline accepts the clip.
        EXPECT_EQ(page.page.Received(WM_REBUILD_MUSIC).size(), c.bPosted ? 1u : 0u);
    }
}

TEST(DragListCtrl, RowsShowTheirImageOfTheSmallImageList)
{
    CImageList images;
    // Red is the mask colour, so the two red columns of each image become transparent.
    images.Create({16, 16}, QColor(Qt::red));
    QImage strip(48, 16, QImage::Format_RGB32);
    const QColor colours[] = {QColor(0, 0, 0x80), QColor(0, 0x80, 0), QColor(0x80, 0x80, 0)};
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                strip.setPixelColor(16 * i + x, y, x < 2 ? QColor(Qt::red) : colours[i]);
    // A 48-wide strip adds three 16-wide images, the first at index 0.
    ASSERT_EQ(images.Add(strip), 0);

    CDragListCtrl list;
    auto* early = new QTreeWidgetItem(&list, {"before the skin"});
    // The index is kept though no list exists yet: the item shows colours[2] once a list is set.
    list.SetItemImage(early, 2);
    EXPECT_TRUE(early->icon(0).isNull()) << "no image list yet";

    list.SetSmallImageList(&images);
    auto* late = new QTreeWidgetItem(&list, {"after"});
    list.SetItemImage(late, 0);
    const struct {
        QTreeWidgetItem* row;
        QColor colour;
    } rows[] = {{early, colours[2]}, {late, colours[0]}};
    for (const auto& [row, colour] : rows) {
        const QImage shown = row->icon(0).pixmap(16, 16).toImage();
        EXPECT_EQ(shown.pixelColor(8, 8), colour) << row->text(0).toStdString();
        EXPECT_EQ(shown.pixelColor(0, 8).alpha(), 0) << "the mask colour is transparent";
    }

    // Removing the list clears the icons of items set both before and after it.
    list.SetSmallImageList(nullptr);
    EXPECT_TRUE(early->icon(0).isNull());
    EXPECT_TRUE(late->icon(0).isNull());
}
