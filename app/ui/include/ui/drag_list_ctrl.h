// The background-music list of the album options page: a row (a music clip of the album, in track
// order) dragged onto a photo, transition, title or credit of the page's timeline moves that clip of
// the timeline's music track to the item's start; the parent then gets 3329 (0, 0) posted.
#pragma once

#include "ui/timeline_drag.h"

#include <QPixmap>
#include <QTreeWidget>

class CImageList;

class CDragListCtrl : public QTreeWidget {
public:
    static constexpr int kImageRole = Qt::UserRole + 1; // the row's image in the small image list

    explicit CDragListCtrl(QWidget* parent = nullptr);

    // The rows' images (the skin's, not owned; null: none); the rows show them again.
    void SetSmallImageList(const CImageList* pImages);
    // Row's image: the small image list's image of that index in the first column.
    void SetItemImage(QTreeWidgetItem* pRow, int nImage);

    // Starts dragging the row from a point of the viewport; the list calls it when the user starts
    // dragging one.
    void BeginDragItem(int nItem, QPoint point);
    bool IsDragging() const { return m_drag.IsDragging(); }
    int GetDragItem() const { return m_nDragItem; }

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const CImageList* m_pSmallImages = nullptr;
    int m_nDragItem = -1;
    QPixmap m_icon; // the music clip's 32 x 32 icon, held at its middle
    CTimelineDrag m_drag;
};
