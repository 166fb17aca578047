// In-program drag and drop between the organizer's lists and trees. The owner of a source control keeps
// one drag source, starts it when the control reports that a drag begins, forwards its mouse moves to
// DragMove while IsDragging, and on the left-button release calls EndDrag and performs the drop itself
// from the two windows it reports. The family draws the drag image, chooses the cursor and marks the
// item under the cursor in a target (ui/drop_marks.h); it moves no data.
//
// Windows are held by QPointer: a list rebuilt or closed during a drag simply stops being a target.
#pragma once

#include "core/messages.h"
#include "ui/drag_image_window.h"

#include <QCursor>
#include <QModelIndex>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemView;
class QPainter;

struct DragSourceInfo {
    enum Kind { ListCtrl = 1, TreeCtrl = 2, ListBox = 3 };

    int nKind = 0;
    QPointer<QWidget> pSourceWnd;
    QPointer<QWidget> pSourceCtrl; // the control the variants drag from
    int bDropOnSelf = 0;           // the source itself accepts drops: its items are marked too
    // Makes the drag image and sets its top-left corner in the source's client coordinates; a null
    // pixmap when it cannot. Without one the variant's own image is made.
    std::function<QPixmap(const DragSourceInfo& info, QPoint& topLeft)> pfnCreateDragImage;
    int nParam = 0; // the owner's value
    int bOutside = 0;
};

// Where a drag starts: the point in the source's client coordinates (its viewport's), and for a tree
// the dragged item.
struct DragStart {
    QPoint point;
    QModelIndex item;
};

class CDragSource {
public:
    // Mouse coordinates given to DragMove and EndDrag are the owner's client coordinates; the owner holds
    // the mouse during a drag. bAlwaysCopy: the drop cursor over any target, Ctrl or not.
    CDragSource(QWidget* pOwner, bool bAlwaysCopy);
    virtual ~CDragSource();
    CDragSource(const CDragSource&) = delete;
    CDragSource& operator=(const CDragSource&) = delete;

    // Starts a drag over the targets; false (nothing changed) when the source cannot drag, has nothing
    // selected, or no image can be made.
    bool BeginDrag(const DragSourceInfo& info, const DragStart& start, const std::vector<QWidget*>& targets);
    // flags: the mouse key flags (ui/mouse_params.h).
    void DragMove(WPARAM flags, int x, int y);
    // Ends the drag after a last move that clears the marks. True when the release is over a target, and
    // then the source control and the target are written.
    bool EndDrag(WPARAM flags, int x, int y, QWidget*& pSource, QWidget*& pTarget);
    virtual bool CanDrag() const = 0;
    bool IsDragging() const { return m_pDragImage != nullptr && m_pSource != nullptr; }

    // The control under the cursor at the last move (the explore bar scrolls it), and its marked item.
    QWidget* GetLastWnd() const { return m_pLastWnd; }
    int GetMarkedItem() const { return m_nMarkedItem; }

protected:
    // The source control as an item view; null when it is none.
    QAbstractItemView* SourceView() const;
    // Whether there is something to drag; the tree takes its item here.
    virtual bool PrepareDrag(const DragStart& start) = 0;
    // The variant's own drag image and its top-left corner in the source's client coordinates.
    virtual QPixmap DefaultDragImage(QPoint& topLeft) const = 0;
    virtual QPoint HotSpot(const DragStart& start, QPoint topLeft) const { return start.point - topLeft; }
    // Called at every move before the window under the cursor is looked up.
    virtual void BeforeMove() {}

    DragSourceInfo m_info;

private:
    void Move(WPARAM flags, QPoint client, bool bFinal);
    // Lets go of the mouse, the cursor and the image.
    void Finish();
    bool IsTarget(const QWidget* pWnd) const;
    void ClearMarks();

    QPointer<QWidget> m_pSource;
    QPointer<QWidget> m_pLastWnd;
    QWidget* m_pOwner;
    int m_nMarkedItem = -1;
    std::unique_ptr<CDragImageWindow> m_pDragImage;
    QCursor m_hArrowCursor{Qt::ArrowCursor};
    QCursor m_hNoCursor{Qt::ForbiddenCursor};
    QCursor m_hDropCursor;
    std::vector<QPointer<QWidget>> m_targets;
    bool m_bAlwaysCopy;
};

// A list box (single selection) dragging its selected item.
class CListBoxDragSource : public CDragSource {
public:
    CListBoxDragSource(QWidget* pOwner, bool bAlwaysCopy) : CDragSource(pOwner, bAlwaysCopy) {}
    bool CanDrag() const override;

protected:
    bool PrepareDrag(const DragStart& start) override;
    QPixmap DefaultDragImage(QPoint& topLeft) const override;
};

// A list control dragging its selected items.
class CListCtrlDragSource : public CDragSource {
public:
    CListCtrlDragSource(QWidget* pOwner, bool bAlwaysCopy) : CDragSource(pOwner, bAlwaysCopy) {}
    bool CanDrag() const override;

protected:
    bool PrepareDrag(const DragStart& start) override;
    QPixmap DefaultDragImage(QPoint& topLeft) const override;
};

// A tree dragging one item, held by the image at (8, 8).
class CTreeDragSource : public CDragSource {
public:
    CTreeDragSource(QWidget* pOwner, bool bAlwaysCopy) : CDragSource(pOwner, bAlwaysCopy) {}
    bool CanDrag() const override;

protected:
    bool PrepareDrag(const DragStart& start) override;
    QPixmap DefaultDragImage(QPoint& topLeft) const override;
    QPoint HotSpot(const DragStart&, QPoint) const override { return {8, 8}; }
    void BeforeMove() override;

private:
    QPersistentModelIndex m_hDragItem;
    bool m_bFirstMove = true;
};

namespace ui {

// Draws one item of a selection drag image; rect is the item's whole rectangle in the image.
using DrawDragItem = std::function<void(QPainter& painter, const QModelIndex& index, const QRect& rect)>;

// The drag image of a view's selected items that are in view. The selected items are taken in order up
// to the first that lies below the client area; each whose rectangle meets the client area joins the
// image, its rectangle held to the client's width for the image's extent. The image spans the union of
// those rectangles, pure green (which the image leaves out) where no item is, and each item is drawn
// at its place by fnDraw, or without one as the view shows it. topLeft takes the union's top-left
// corner in client coordinates. Null when no selected item is in view.
QPixmap SelectionDragImage(const QAbstractItemView& view, const DrawDragItem& fnDraw, QPoint& topLeft);

} // namespace ui
