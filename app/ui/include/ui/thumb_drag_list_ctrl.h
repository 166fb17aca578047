// The transition list of the album options page: each item's data (Qt::UserRole) is the index of a
// transition in the catalogue, -1 for an item that applies nothing. An item dragged onto a photo or
// transition of the page's timeline gives it that transition; a double-click gives it to the timeline's
// selected item and moves on to the next photo.
#pragma once

#include "ui/timeline_drag.h"

#include <QListWidget>
#include <QPersistentModelIndex>

class CThumbDragListCtrl : public QListWidget {
public:
    explicit CThumbDragListCtrl(QWidget* parent = nullptr);

    // Starts dragging the item from a point of the viewport; the list calls it when the user starts
    // dragging one.
    void BeginDrag(QListWidgetItem* pItem, QPoint point);
    bool IsDragging() const { return m_drag.IsDragging(); }

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    static int TransitionOf(const QModelIndex& index);

    QPersistentModelIndex m_dragItem; // a list refilled during the drag drops nothing
    CTimelineDrag m_drag;
};
