/*
 * Three kinds of drag source over item views. A list box needs a view without multiple selection
 * whose current item is selected, and it drags that item's picture. A list control needs any
 * selection and drags all of its selected items that are in view. A tree drags the item given at
 * the start and repaints its view once on the first move.
 */
#include "ui/drag_source.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace {

// True for SingleSelection and NoSelection.
bool AllowsOneSelection(const QAbstractItemView& view)
{
    const auto mode = view.selectionMode();
    return mode != QAbstractItemView::MultiSelection && mode != QAbstractItemView::ExtendedSelection &&
           mode != QAbstractItemView::ContiguousSelection;
}

// The item as the view shows it.
QPixmap ItemPicture(const QAbstractItemView& view, const QModelIndex& index, QPoint& topLeft)
{
    const QRect rect = view.visualRect(index);
    topLeft = rect.topLeft();
    // topLeft is in viewport coordinates; an item with no visible rectangle gives a null picture,
    // which makes BeginDrag fail.
    return rect.isEmpty() ? QPixmap() : view.viewport()->grab(rect);
}

} // namespace

bool CListBoxDragSource::CanDrag() const
{
    const QAbstractItemView* pView = SourceView();
    return m_info.nKind == DragSourceInfo::ListBox && pView != nullptr && AllowsOneSelection(*pView);
}

bool CListBoxDragSource::PrepareDrag(const DragStart&)
{
    const QAbstractItemView* pView = SourceView();
    // BeginDrag has already made sure that the view exists.
    return pView->selectionModel() != nullptr && pView->selectionModel()->isSelected(pView->currentIndex());
}

QPixmap CListBoxDragSource::DefaultDragImage(QPoint& topLeft) const
{
    return ItemPicture(*SourceView(), SourceView()->currentIndex(), topLeft);
}

bool CListCtrlDragSource::CanDrag() const
{
    return m_info.nKind == DragSourceInfo::ListCtrl;
}

bool CListCtrlDragSource::PrepareDrag(const DragStart&)
{
    const QItemSelectionModel* pSelection = SourceView()->selectionModel();
    return pSelection != nullptr && pSelection->hasSelection();
}

QPixmap CListCtrlDragSource::DefaultDragImage(QPoint& topLeft) const
{
    return ui::SelectionDragImage(*SourceView(), {}, topLeft);
}

bool CTreeDragSource::CanDrag() const
{
    return m_info.nKind == DragSourceInfo::TreeCtrl;
}

bool CTreeDragSource::PrepareDrag(const DragStart& start)
{
    m_hDragItem = start.item;
    m_bFirstMove = true;
    // An invalid start item refuses the drag.
    return m_hDragItem.isValid();
}

QPixmap CTreeDragSource::DefaultDragImage(QPoint& topLeft) const
{
    return ItemPicture(*SourceView(), m_hDragItem, topLeft);
}

void CTreeDragSource::BeforeMove()
{
    // The source's look at the start (its selection as the press left it) is shown once.
    QAbstractItemView* pView = SourceView();
    if (m_bFirstMove && pView != nullptr) {
        m_bFirstMove = false;
        pView->viewport()->repaint();
    }
}
