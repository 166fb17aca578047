// The drag image of a list's selection: its items in view, drawn at their places on a keyed background.
#include "ui/drag_source.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPainter>

#include <algorithm>

namespace {

// The colour the drag image window leaves out (CDragImageWindow): kept in the pixels, not made a mask,
// which would turn it transparent black.
const QColor kKeyColour(0, 255, 0);

} // namespace

namespace ui {

QPixmap SelectionDragImage(const QAbstractItemView& view, const DrawDragItem& fnDraw, QPoint& topLeft)
{
    const QItemSelectionModel* pSelection = view.selectionModel();
    if (pSelection == nullptr)
        return {};
    QModelIndexList selected = pSelection->selectedIndexes();
    std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    const QRect client = view.viewport()->rect();
    std::vector<std::pair<QModelIndex, QRect>> items;
    QRect united;
    for (const QModelIndex& index : selected) {
        const QRect rect = view.visualRect(index);
        if (rect.top() > client.bottom())
            break; // the items after it lie lower still
        if (!rect.intersects(client))
            continue;
        items.emplace_back(index, rect);
        united |= QRect(QPoint(std::max(rect.left(), 0), rect.top()),
                        QPoint(std::min(rect.right(), client.right()), rect.bottom()));
    }
    if (united.isEmpty())
        return {};
    QPixmap image(united.size());
    image.fill(kKeyColour);
    QPainter painter(&image);
    for (const auto& [index, rect] : items) {
        if (fnDraw) {
            fnDraw(painter, index, rect.translated(-united.topLeft()));
            continue;
        }
        // The view's own picture covers only what is in view.
        const QRect shown = rect & client;
        painter.drawPixmap(shown.topLeft() - united.topLeft(), view.viewport()->grab(shown));
    }
    painter.end();
    topLeft = united.topLeft();
    return image;
}

} // namespace ui
