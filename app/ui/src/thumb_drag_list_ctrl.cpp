/*
 * A list of transition thumbnails that can be dragged onto a timeline or double-clicked to apply.
 * Qt's drag start is redirected into a CTimelineDrag that accepts photo and transition targets.
 * While that drag runs, mouse moves and the release go to it instead of the list. The release
 * drops the dragged item's transition, read from UserRole, on the site under the cursor.
 */
#include "ui/thumb_drag_list_ctrl.h"

#include "shellcore/shell_globals.h"
#include "ui/ctrl_id.h"

#include <QMouseEvent>

namespace {

// The image's point under the cursor.
constexpr QPoint kHotSpot(8, 8);

} // namespace

CThumbDragListCtrl::CThumbDragListCtrl(QWidget* parent)
    : QListWidget(parent), m_drag({CTimelineDropSite::kPhotoItem, CTimelineDropSite::kTransitionItem})
{
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

// -1 marks an invalid index.
int CThumbDragListCtrl::TransitionOf(const QModelIndex& index)
{
    return index.isValid() ? index.data(Qt::UserRole).toInt() : -1;
}

void CThumbDragListCtrl::startDrag(Qt::DropActions)
{
    // The drag is the program's own, not the platform's.
    if (QListWidgetItem* pItem = currentItem())
        BeginDrag(pItem, viewport()->mapFromGlobal(QCursor::pos()));
}

void CThumbDragListCtrl::BeginDrag(QListWidgetItem* pItem, QPoint point)
{
    // An item that is not laid out on screen starts no drag.
    const QRect rect = visualItemRect(pItem);
    if (rect.isEmpty())
        return;
    // Kept as a persistent index until the release, which reads it and then clears it.
    m_dragItem = indexFromItem(pItem);
    // The drag image is a grab of the item's on-screen pixels, held at kHotSpot under the cursor.
    m_drag.Begin(viewport(), viewport()->grab(rect), kHotSpot, viewport()->mapToGlobal(point));
}

void CThumbDragListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // Outside a drag, the list behaves as usual.
    if (!IsDragging()) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    QPoint client;
    m_drag.Move(event->globalPosition().toPoint(), client);
}

void CThumbDragListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!IsDragging()) {
        QListWidget::mouseReleaseEvent(event);
        return;
    }
    QPoint client;
    CTimelineDropSite* pSite = m_drag.End(event->globalPosition().toPoint(), client);
    const int nTransition = TransitionOf(m_dragItem);
    // Drops only when the release lands on an accepting site and the item has a transition.
    if (pSite != nullptr && nTransition != -1)
        pSite->DropTransition(client, nTransition);
    m_dragItem = QPersistentModelIndex();
}

void CThumbDragListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    CTimelineDropSite* pSite = nullptr;
    // Walks up the ancestors until one holds a control with the timeline's id.
    for (QWidget* pAncestor = parentWidget(); pAncestor != nullptr && pSite == nullptr;
         pAncestor = pAncestor->parentWidget())
        pSite = CTimelineDropSite::Of(ui::FindCtrl(pAncestor, CTimelineDropSite::kCtrlId));
    if (!index.isValid() || pSite == nullptr)
        return;
    const int nTransition = TransitionOf(index);
    if (nTransition != -1)
        pSite->ApplyTransitionToSelectedItem(nTransition);
    if (GetUIContext().m_pAlbumEditor != nullptr)
        pSite->SelectNextPhoto();
}
