/*
 * Exercises the drag sources for list controls, list boxes and trees. BeginDrag takes a source
 * description, a start point and the target windows. DragMove sets drop marks and the override
 * cursor, and EndDrag reports source and target and clears the drag. Marks are observed through
 * MarkList, which writes each SetDropMark call into one log shared by all lists. That lets tests
 * check the order of clear and mark calls across windows. The fixture lays one source and two
 * targets side by side in a shown owner and describes the source as a list control.
 */
#include "ui/drag_source.h"
#include "ui/drop_marks.h"
#include "ui/mouse_params.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A list that keeps its marks and writes every change into a shared log ("A+2", "A-1", "A-all").
class MarkList : public QListWidget, public CDropMarks {
public:
    MarkList(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log)
    {
        // Item texts carry the list's name, such as "A 2", so rows of different lists differ.
        for (int i = 0; i < 4; ++i)
            addItem(QString("%1 %2").arg(name).arg(i));
    }
    // indexAt gives an invalid index off the items, whose row is -1.
    int DropItemAt(QPoint client) const override { return indexAt(client).row(); }
    void SetDropMark(int nItem, bool bOn) override
    {
        m_log.push_back(m_name + (bOn ? "+" : "-") + (nItem == -1 ? "all" : std::to_string(nItem)));
        // Item -1 clears the whole set, matching the "all" entry in the log.
        if (nItem == -1)
            marks.clear();
        else if (bOn)
            marks.insert(nItem);
        else
            marks.erase(nItem);
    }
    std::set<int> marks;

private:
    std::string m_name;
    // The fixture declares its log before the owner, so the log outlives the lists the owner
    // deletes.
    std::vector<std::string>& m_log;
};

// An owner window with a source list and two target lists side by side.
struct DragFixture : testing::Test {
    DragFixture()
    {
        auto* layout = new QHBoxLayout(&owner);
        // The casts give the initializer list a single element type.
        for (QWidget* list :
             {static_cast<QWidget*>(source), static_cast<QWidget*>(first), static_cast<QWidget*>(second)})
            layout->addWidget(list);
        owner.resize(600, 200);
        owner.show();
        // Row 1 is the item Begin presses on; list-control drags refuse to start with nothing
        // selected.
        source->setCurrentRow(1);
        info.nKind = DragSourceInfo::ListCtrl;
        info.pSourceWnd = source;
        info.pSourceCtrl = source;
    }
    // Restores the override cursor in case a test ends with a drag still running.
    ~DragFixture() override { QGuiApplication::restoreOverrideCursor(); }

    // The owner's client point over an item of a list.
    QPoint Over(QListWidget* list, int nRow) const
    {
        // visualItemRect is in viewport coordinates, while DragMove and EndDrag take the owner's
        // client coordinates, so the point goes through global coordinates.
        return owner.mapFromGlobal(list->viewport()->mapToGlobal(list->visualItemRect(list->item(nRow)).center()));
    }
    bool Begin(CDragSource& drag)
    {
        // Starts at the centre of source item 1 with only first and second as targets, so the
        // source itself takes no drops here.
        return drag.BeginDrag(info, {source->visualItemRect(source->item(1)).center(), {}}, {first, second});
    }
    Qt::CursorShape Cursor() const
    {
        // BlankCursor stands for no override cursor at all.
        return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::BlankCursor;
    }

    std::vector<std::string> log;
    QWidget owner;
    MarkList* source = new MarkList("S", log);
    MarkList* first = new MarkList("A", log);
    MarkList* second = new MarkList("B", log);
    DragSourceInfo info;
};

TEST_F(DragFixture, MovingBetweenTargetsClearsTheFirstBeforeMarkingTheSecond)
{
    CListCtrlDragSource drag(&owner, false);
    ASSERT_TRUE(Begin(drag));
    EXPECT_TRUE(drag.IsDragging());

    const QPoint overA2 = Over(first, 2), overB1 = Over(second, 1);
    // A move with no key flags onto row 2 of A marks that row and makes A the last window.
    drag.DragMove(0, overA2.x(), overA2.y());
    EXPECT_EQ(first->marks, std::set<int>{2});
    EXPECT_EQ(drag.GetLastWnd(), first);
    drag.DragMove(0, overB1.x(), overB1.y());
    EXPECT_TRUE(first->marks.empty());
    EXPECT_EQ(second->marks, std::set<int>{1});
    // Leaving a window clears its mark, or every mark of it when none was made by this drag.
    EXPECT_EQ(log, (std::vector<std::string>{"S-all", "A-all", "A+2", "A-2", "B-all", "B+1"}))
        << "the first is cleared before the second is marked";

    QWidget* pSource = nullptr;
    QWidget* pTarget = nullptr;
    log.clear();
    // Releasing over B returns true and fills pSource and pTarget with the source list and B.
    EXPECT_TRUE(drag.EndDrag(0, overB1.x(), overB1.y(), pSource, pTarget));
    EXPECT_EQ(log, std::vector<std::string>{"B-1"}) << "the release clears the last mark";
    EXPECT_EQ(pSource, source);
    EXPECT_EQ(pTarget, second);
    EXPECT_FALSE(drag.IsDragging());
    // The override cursor is gone once the drag ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DragFixture, TheSourceIsMarkedOnlyWhenItTakesDropsItself)
{
    for (const int bDropOnSelf : {0, 1}) {
        // With the source also a target, it gets a mark only when bDropOnSelf is set, yet the
        // release over it is reported either way.
        info.bDropOnSelf = bDropOnSelf;
        CListCtrlDragSource drag(&owner, true);
        ASSERT_TRUE(drag.BeginDrag(info, {source->visualItemRect(source->item(1)).center(), {}}, {source, first}));
        const QPoint overS3 = Over(source, 3);
        drag.DragMove(0, overS3.x(), overS3.y());
        EXPECT_EQ(source->marks, bDropOnSelf ? std::set<int>{3} : std::set<int>{}) << bDropOnSelf;
        QWidget* pSource = nullptr;
        QWidget* pTarget = nullptr;
        EXPECT_TRUE(drag.EndDrag(0, overS3.x(), overS3.y(), pSource, pTarget));
        EXPECT_EQ(pTarget, source);
    }
}

TEST_F(DragFixture, CursorByTargetCtrlAndAlwaysCopy)
{
    // Over a target a plain move shows an arrow. Ctrl or always-copy shows the bitmap cursor. Off
    // the targets the cursor is forbidden whatever the flags, and EndDrag then returns false.
    struct Case {
        bool bAlwaysCopy;
        WPARAM flags;
        bool bOverTarget;
        Qt::CursorShape shape;
    } const cases[] = {
        {false, 0, true, Qt::ArrowCursor},
        {false, ui::MK_CONTROL, true, Qt::BitmapCursor},
        {true, 0, true, Qt::BitmapCursor},
        {true, ui::MK_CONTROL, true, Qt::BitmapCursor},
        {false, ui::MK_CONTROL, false, Qt::ForbiddenCursor},
        {true, 0, false, Qt::ForbiddenCursor},
    };
    for (const Case& c : cases) {
        CListCtrlDragSource drag(&owner, c.bAlwaysCopy);
        ASSERT_TRUE(Begin(drag));
        const QPoint point = c.bOverTarget ? Over(first, 0) : Over(source, 0);
        drag.DragMove(c.flags, point.x(), point.y());
        EXPECT_EQ(Cursor(), c.shape) << c.bAlwaysCopy << " " << c.flags << " " << c.bOverTarget;
        QWidget* pSource = nullptr;
        QWidget* pTarget = nullptr;
        EXPECT_EQ(drag.EndDrag(c.flags, point.x(), point.y(), pSource, pTarget), c.bOverTarget);
        if (!c.bOverTarget) {
            EXPECT_EQ(pTarget, nullptr) << "a release off the targets writes nothing";
        }
    }
}

TEST_F(DragFixture, DragsThatCannotStartLeaveEverythingAsItWas)
{
    // A list box drag refuses to start with multiple selection and starts once single selection
    // has a current row; the EndDrag ends it before the list-control cases.
    CListBoxDragSource listBox(&owner, false);
    info.nKind = DragSourceInfo::ListBox;
    source->setSelectionMode(QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(Begin(listBox)) << "a list box with multiple selection";
    source->setSelectionMode(QAbstractItemView::SingleSelection);
    source->setCurrentRow(1);
    EXPECT_TRUE(Begin(listBox));
    QWidget* pSource = nullptr;
    QWidget* pTarget = nullptr;
    listBox.EndDrag(0, 0, 0, pSource, pTarget);

    CListCtrlDragSource listCtrl(&owner, false);
    info.nKind = DragSourceInfo::ListCtrl;
    // Each of these refusals (no selection, wrong kind, an image function that gives a null
    // pixmap) must leave no drag running and no cursor set.
    source->clearSelection();
    EXPECT_FALSE(Begin(listCtrl)) << "a list control with nothing selected";
    source->setCurrentRow(1);
    info.nKind = DragSourceInfo::TreeCtrl;
    EXPECT_FALSE(Begin(listCtrl)) << "the wrong kind";
    info.nKind = DragSourceInfo::ListCtrl;
    info.pfnCreateDragImage = [](const DragSourceInfo&, QPoint&) { return QPixmap(); };
    EXPECT_FALSE(Begin(listCtrl)) << "no image";
    EXPECT_FALSE(listCtrl.IsDragging());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DragFixture, ATargetRebuiltDuringTheDragIsNoLongerTouched)
{
    CListCtrlDragSource drag(&owner, false);
    ASSERT_TRUE(Begin(drag));
    const QPoint overA1 = Over(first, 1), overB2 = Over(second, 2);
    drag.DragMove(0, overA1.x(), overA1.y());
    // A is deleted after being marked; the next move onto B must still mark B, and the release
    // must report B.
    delete first;
    first = nullptr;
    drag.DragMove(0, overB2.x(), overB2.y());
    EXPECT_EQ(second->marks, std::set<int>{2});
    QWidget* pSource = nullptr;
    QWidget* pTarget = nullptr;
    EXPECT_TRUE(drag.EndDrag(0, overB2.x(), overB2.y(), pSource, pTarget));
    EXPECT_EQ(pTarget, second);
}

TEST(TreeDragSource, DragsTheNotifiedItemWithItsImageHeldAtEightEight)
{
    QWidget owner;
    auto* tree = new QTreeWidget(&owner);
    tree->setGeometry(0, 0, 200, 200);
    auto* parent = new QTreeWidgetItem(tree, QStringList("Pictures"));
    new QTreeWidgetItem(parent, QStringList("2026"));
    owner.resize(200, 200);
    owner.show();
    CTreeDragSource drag(&owner, false);
    DragSourceInfo info;
    info.nKind = DragSourceInfo::TreeCtrl;
    info.pSourceCtrl = tree;
    // A press with no item index does not start a tree drag.
    EXPECT_FALSE(drag.BeginDrag(info, {{5, 5}, {}}, {}));
    ASSERT_TRUE(drag.BeginDrag(info, {{30, 8}, tree->indexFromItem(parent)}, {}));
    const QWidget* pImage = nullptr;
    // The drag image is found as the visible top-level window that lets mouse events through.
    for (QWidget* pWnd : QApplication::topLevelWidgets())
        if (pWnd->isVisible() && pWnd->testAttribute(Qt::WA_TransparentForMouseEvents))
            pImage = pWnd;
    ASSERT_NE(pImage, nullptr);
    // The image is held so that the press point falls at (8, 8) inside it.
    EXPECT_EQ(pImage->pos(), tree->viewport()->mapToGlobal(QPoint(30, 8)) - QPoint(8, 8));
    QWidget* pSource = nullptr;
    QWidget* pTarget = nullptr;
    EXPECT_FALSE(drag.EndDrag(0, 30, 8, pSource, pTarget)) << "no targets";
}

} // namespace
