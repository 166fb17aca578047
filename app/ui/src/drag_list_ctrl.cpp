/*
 * A list of music clips that starts the program's own drag instead of Qt's. startDrag begins the
 * drag on the current row with the clip icon, and mouse moves carry it along. A release over a
 * timeline drop site that accepts the clip posts WM_REBUILD_MUSIC to the parent. Row icons come
 * from a shared image list, using the index each row keeps under kImageRole.
 */
#include "ui/drag_list_ctrl.h"

#include "ui/image_list.h"
#include "ui/message_event.h"
#include "ui/page_messages.h"
#include "ui/program_resources.h"

#include <QMouseEvent>

CDragListCtrl::CDragListCtrl(QWidget* parent)
    : QTreeWidget(parent), m_icon(ui::LoadProgramIcon(ui::IDI_MUSIC_CLIP)),
      m_drag({CTimelineDropSite::kPhotoItem, CTimelineDropSite::kTransitionItem, CTimelineDropSite::kTitleItem,
              CTimelineDropSite::kCreditItem})
{
    setRootIsDecorated(false);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

void CDragListCtrl::SetSmallImageList(const CImageList* pImages)
{
    m_pSmallImages = pImages;
    if (pImages)
        setIconSize(pImages->GetImageSize());
    // Rows that have an image index take their icon again from the new list; a null list leaves
    // them with no icon.
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (QTreeWidgetItem* pRow = topLevelItem(i); pRow->data(0, kImageRole).isValid())
            SetItemImage(pRow, pRow->data(0, kImageRole).toInt());
}

void CDragListCtrl::SetItemImage(QTreeWidgetItem* pRow, int nImage)
{
    pRow->setData(0, kImageRole, nImage);
    const QImage image = m_pSmallImages ? m_pSmallImages->GetImage(nImage) : QImage();
    pRow->setIcon(0, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

void CDragListCtrl::startDrag(Qt::DropActions)
{
    // The drag is the program's own, not the platform's.
    if (const QModelIndex index = currentIndex(); index.isValid())
        BeginDragItem(index.row(), viewport()->mapFromGlobal(QCursor::pos()));
}

void CDragListCtrl::BeginDragItem(int nItem, QPoint point)
{
    m_nDragItem = nItem;
    // The icon's point (16,16) stays under the cursor.
    m_drag.Begin(viewport(), m_icon, QPoint(16, 16), viewport()->mapToGlobal(point));
}

void CDragListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // While dragging the list's own handling would start another drag.
    if (!IsDragging()) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    QPoint client;
    m_drag.Move(event->globalPosition().toPoint(), client);
}

void CDragListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (IsDragging()) {
        QPoint client;
        CTimelineDropSite* pSite = m_drag.End(event->globalPosition().toPoint(), client);
        if (pSite != nullptr && pSite->DropMusicClip(client, m_nDragItem))
            ui::PostMessage(parentWidget(), WM_REBUILD_MUSIC, 0, 0);
    }
    // The base handler always sees the release, including after a drop.
    QTreeWidget::mouseReleaseEvent(event);
}
