// The explore bar's drags: the file list's selection and the tree's folders handed to the album editor
// beside the bar (a stand-in here) with the album name the drop gives, the lists' edge scrolling on the
// way, and the drag images of the thumbnail view.
#include "organizer/explore_bar_dlg.h"

#include "testsupport/scratch_folder.h"
#include "thumbnail_frames.h"
#include "ui/ctrl_id.h"
#include "ui/skin_misc_bitmaps.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Stands in for the album editor: a photo list over an album list, and a note of what the bar asks.
class NotingSite : public QWidget, public CExploreDropSite {
public:
    explicit NotingSite(QWidget* pParent) : QWidget(pParent)
    {
        ui::SetCtrlId(this, CExploreBarDlg::kAlbumEditorId);
        auto* pLayout = new QVBoxLayout(this);
        pLayout->addWidget(photos);
        pLayout->addWidget(albums);
    }
    std::vector<QWidget*> ExploreDropTargets(int) const override { return {photos, albums}; }
    void ScrollForExploreDrag(QWidget* pTarget, int nDirection) override { scrolls.emplace_back(pTarget, nDirection); }
    void DropExploreSelection(QWidget* pTarget, QPoint, const std::string& strName) override
    {
        drops.emplace_back(pTarget, strName);
    }
    void DropExploreFolder(QWidget* pTarget, QPoint, const std::string& strFolder) override
    {
        folders.emplace_back(pTarget, strFolder);
    }
    int AddPhotoFile(CDVDAlbumImage*&, const std::string&, CDVDImage*, const char*) override { return 0; }

    QListWidget* photos = new QListWidget(this);
    QListWidget* albums = new QListWidget(this);
    std::vector<std::pair<QWidget*, int>> scrolls;
    std::vector<std::pair<QWidget*, std::string>> drops;
    std::vector<std::pair<QWidget*, std::string>> folders;
};

struct ExploreDragTest : testing::Test {
    ExploreDragTest()
    {
        fs::create_directories(Trip() / "Sub");
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            scratch.Write(std::string("Trip/") + name, "not really");
        auto* pLayout = new QHBoxLayout(&window);
        pLayout->addWidget(site, 1);
        pLayout->addWidget(bar, 3);
        window.resize(1200, 400);
        window.show();
        bar->ShowFolder(Trip().string());
        bar->WaitForThumbnails();
    }
    fs::path Trip() const { return scratch.Path() / "Trip"; }
    QListWidget& Files() { return bar->FileList(); }
    int RowOf(const char* pszName)
    {
        const QList<QListWidgetItem*> found = Files().findItems(pszName, Qt::MatchExactly);
        return found.size() == 1 ? Files().row(found[0]) : -1;
    }
    void Select(std::initializer_list<const char*> names)
    {
        Files().clearSelection();
        for (const char* pszName : names)
            Files().item(RowOf(pszName))->setSelected(true);
    }
    // A point of a control's client area, on the screen.
    static QPoint At(QWidget* pCtrl, int x, int y) { return ui::ClientOf(pCtrl)->mapToGlobal(QPoint(x, y)); }
    static QPoint Middle(QWidget* pCtrl)
    {
        return ui::ClientOf(pCtrl)->mapToGlobal(ui::ClientOf(pCtrl)->rect().center());
    }
    void Mouse(QEvent::Type type, QPoint global)
    {
        const bool bUp = type == QEvent::MouseButtonRelease;
        QMouseEvent event(type, bar->mapFromGlobal(global), global, bUp ? Qt::LeftButton : Qt::NoButton,
                          bUp ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    }
    void BeginListDragAt(const char* pszName)
    {
        bar->BeginListDrag(Files().visualItemRect(Files().item(RowOf(pszName))).center());
    }
    // Presses on a point of a view and moves far enough for the view to start dragging.
    static void PressAndDrag(QAbstractItemView& view, QPoint start)
    {
        QMouseEvent press(QEvent::MouseButtonPress, start, view.viewport()->mapToGlobal(start), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &press);
        // The view takes a first move as the start of a drag and a further one past the drag distance as
        // the drag.
        for (const QPoint step : {QPoint(2, 0), QPoint(20, 0)}) {
            QMouseEvent move(QEvent::MouseMove, start + step, view.viewport()->mapToGlobal(start + step), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &move);
        }
    }

    testsupport::ScratchFolder scratch;
    QWidget window;
    NotingSite* site = new NotingSite(&window);
    CExploreBarDlg* bar = new CExploreBarDlg(&window);
};

TEST_F(ExploreDragTest, TheListsScrollAtTheirEdgesAndTheDropIsNamedAfterTheFolder)
{
    Select({"b.jpg", "a.jpg"});
    PressAndDrag(Files(), Files().visualItemRect(Files().item(RowOf("a.jpg"))).center());
    QWidget* pAlbums = site->albums;
    const int nHeight = ui::ClientOf(pAlbums)->height();
    const struct {
        QPoint point;
        QWidget* pTarget;
        int nDirection;
    } moves[] = {
        {At(pAlbums, 20, 5), pAlbums, 1},
        {Middle(pAlbums), pAlbums, 0},
        {At(pAlbums, 20, nHeight - 5), pAlbums, 2},
        {At(site->photos, 20, 2), site->photos, 1},
    };
    for (const auto& move : moves) {
        site->scrolls.clear();
        Mouse(QEvent::MouseMove, move.point);
        EXPECT_EQ(site->scrolls, (std::vector<std::pair<QWidget*, int>>{{move.pTarget, move.nDirection}}))
            << move.point.y();
    }
    site->scrolls.clear();
    Mouse(QEvent::MouseButtonRelease, Middle(site->photos));
    EXPECT_EQ(site->drops, (std::vector<std::pair<QWidget*, std::string>>{{site->photos, "Trip"}}));
    EXPECT_EQ(site->scrolls, (std::vector<std::pair<QWidget*, int>>{{nullptr, 0}})) << "the drop stops the scrolling";

    // One folder alone names the album after itself; a release off the targets drops nothing.
    site->drops.clear();
    Select({"Sub"});
    BeginListDragAt("Sub");
    Mouse(QEvent::MouseMove, Middle(pAlbums));
    Mouse(QEvent::MouseButtonRelease, Middle(pAlbums));
    Select({"Sub", "c.jpg"});
    BeginListDragAt("c.jpg");
    Mouse(QEvent::MouseButtonRelease, Middle(&bar->FolderTree()));
    EXPECT_EQ(site->drops, (std::vector<std::pair<QWidget*, std::string>>{{pAlbums, "Sub"}}));
}

TEST_F(ExploreDragTest, ATreeFolderGoesToTheSiteOnlyWhenDroppedOnATarget)
{
    bar->SelectFolder((Trip() / "Sub").string());
    QTreeWidgetItem* pSub = bar->FolderTree().currentItem();
    ASSERT_NE(pSub, nullptr);
    const QPoint start = bar->FolderTree().visualItemRect(pSub).center();
    PressAndDrag(bar->FolderTree(), start);
    Mouse(QEvent::MouseMove, Middle(site->albums));
    Mouse(QEvent::MouseButtonRelease, Middle(site->albums));
    bar->BeginTreeDrag(start, pSub);
    Mouse(QEvent::MouseButtonRelease, Middle(&Files())); // the file list takes no folders
    EXPECT_EQ(site->folders,
              (std::vector<std::pair<QWidget*, std::string>>{{site->albums, (Trip() / "Sub").string()}}));
    EXPECT_TRUE(site->scrolls.empty()) << "a tree drag scrolls nothing";
    EXPECT_TRUE(site->drops.empty());
}

TEST_F(ExploreDragTest, TheThumbnailViewsImageHoldsTheSelectedEntriesDrawnSelectedOnGreen)
{
    const std::array<QRgb, 3> colours = {qRgb(200, 0, 0), qRgb(0, 0, 200), qRgb(200, 200, 0)};
    CSkinMiscBitmaps bitmaps(nullptr);
    MakeThumbnailFrames(bitmaps, colours);
    bar->SetMiscBitmaps(&bitmaps);
    Files().doItemsLayout();

    const int nA = RowOf("a.jpg"), nC = RowOf("c.jpg");
    const QRect rectA = Files().visualItemRect(Files().item(nA));
    const QRect rectC = Files().visualItemRect(Files().item(nC));
    ASSERT_EQ(rectA.top(), rectC.top()) << "one row of entries";
    const QPixmap item = bar->CreateItemDragImage(nA);
    EXPECT_EQ(item.size(), rectA.size());
    EXPECT_EQ(item.toImage().pixel(1, 1), colours[1]) << "drawn as selected in the focused list";
    EXPECT_TRUE(bar->CreateItemDragImage(Files().count()).isNull());

    Select({"a.jpg", "c.jpg"});
    QPoint hotspot;
    const ExploreDragRecord record(Files(), true);
    ASSERT_TRUE(record.pfnCreateDragImage) << "thumbnail view";
    EXPECT_FALSE(ExploreDragRecord(Files(), false).pfnCreateDragImage) << "the list's own image elsewhere";
    const QPixmap image = record.pfnCreateDragImage(record, hotspot);
    const QRect united = rectA | rectC;
    EXPECT_EQ(QRect(hotspot, image.size()), united);
    const QImage pixels = image.toImage();
    EXPECT_EQ(pixels.pixel(rectA.topLeft() - united.topLeft() + QPoint(1, 1)), colours[1]);
    EXPECT_EQ(pixels.pixel(rectC.topLeft() - united.topLeft() + QPoint(1, 1)), colours[1]);
    const QRect rectB = Files().visualItemRect(Files().item(RowOf("b.jpg")));
    if (united.contains(rectB.center())) {
        EXPECT_EQ(pixels.pixel(rectB.center() - united.topLeft()), qRgb(0, 255, 0)) << "an entry not selected";
    }
    EXPECT_TRUE(CreateSelectionDragImage(ExploreDragRecord(bar->FolderTree()), hotspot).isNull());
}

} // namespace
