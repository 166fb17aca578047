// The drag image of a list's selection: which items it takes, its extent held to the client's width,
// its corner, and the keyed green where no item is.
#include "ui/drag_source.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ten rows of 300 x 20 in a 200 x 100 client area: five rows in view, each wider than the client.
struct WideRows {
    WideRows()
    {
        list.setUniformItemSizes(true);
        list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        list.setSelectionMode(QAbstractItemView::MultiSelection);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list.setFrameShape(QFrame::NoFrame);
        for (int i = 0; i < 10; ++i) {
            auto* pItem = new QListWidgetItem(QString::number(i), &list);
            pItem->setSizeHint({300, 20});
        }
        const int nBars = list.verticalScrollBar()->sizeHint().width();
        list.resize(200 + nBars, 100 + list.horizontalScrollBar()->sizeHint().height());
        list.show();
        list.doItemsLayout();
    }
    QListWidget list;
};

TEST(SelectionDragImage, TakesTheSelectedRowsInViewHeldToTheClientWidth)
{
    const struct Case {
        std::vector<int> selected;
        int nScrollX, nScrollY;
        QRect image;              // client coordinates; empty for no image
        std::vector<QRect> drawn; // the rows' whole rectangles, image coordinates
    } cases[] = {
        {{1, 3}, 0, 0, {0, 20, 200, 60}, {{0, 0, 300, 20}, {0, 40, 300, 20}}},
        {{0, 7}, 0, 0, {0, 0, 200, 20}, {{0, 0, 300, 20}}}, // row 7 lies below: the walk stops there
        {{6, 8}, 0, 0, {}, {}},
        {{1, 4}, 0, 30, {0, -10, 200, 80}, {{0, 0, 300, 20}, {0, 60, 300, 20}}}, // row 1 half above
        {{0, 4}, 0, 40, {0, 40, 200, 20}, {{0, 0, 300, 20}}},                    // row 0 above: left out
        {{2}, 50, 0, {0, 40, 200, 20}, {{-50, 0, 300, 20}}},                     // scrolled sideways
    };
    for (const Case& c : cases) {
        WideRows rows;
        for (const int nRow : c.selected)
            rows.list.item(nRow)->setSelected(true);
        rows.list.horizontalScrollBar()->setValue(c.nScrollX);
        rows.list.verticalScrollBar()->setValue(c.nScrollY);
        ASSERT_EQ(rows.list.viewport()->size(), QSize(200, 100));
        std::vector<QRect> drawn;
        QPoint topLeft(-1, -1);
        const QPixmap image = ui::SelectionDragImage(
            rows.list,
            [&](QPainter& painter, const QModelIndex&, const QRect& rect) {
                drawn.push_back(rect);
                painter.fillRect(rect, Qt::red);
            },
            topLeft);
        const std::string label = "case " + std::to_string(&c - cases);
        EXPECT_EQ(drawn, c.drawn) << label;
        if (c.image.isEmpty()) {
            EXPECT_TRUE(image.isNull()) << label;
            continue;
        }
        EXPECT_EQ(QRect(topLeft, image.size()), c.image) << label;
        // What no row covers is pure green, which the window showing the image leaves out.
        const QImage pixels = image.toImage();
        const CDragImageWindow shown(image, {});
        for (const QPoint point : {QPoint(0, 0), QPoint(199, c.image.height() - 1), QPoint(100, 25)}) {
            if (point.y() >= image.height())
                continue;
            bool bDrawn = false;
            for (const QRect& rect : c.drawn)
                bDrawn = bDrawn || rect.contains(point);
            EXPECT_EQ(pixels.pixel(point), bDrawn ? qRgb(255, 0, 0) : qRgb(0, 255, 0)) << label;
            EXPECT_EQ(shown.mask().contains(point), bDrawn) << label << " shown";
        }
    }
}

TEST(SelectionDragImage, WithoutADrawerTheRowsAreTakenAsTheListShowsThem)
{
    WideRows rows;
    rows.list.setStyleSheet("QListWidget::item { background: blue; }");
    rows.list.item(2)->setSelected(true);
    QPoint topLeft;
    const QPixmap image = ui::SelectionDragImage(rows.list, {}, topLeft);
    ASSERT_EQ(QRect(topLeft, image.size()), QRect(0, 40, 200, 20));
    EXPECT_NE(image.toImage().pixel(5, 10), qRgb(0, 255, 0)) << "the row's own picture";
}

} // namespace
