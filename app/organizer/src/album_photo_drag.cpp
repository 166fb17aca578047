// The photo page's own reordering: dragging the selected slides within the list (Ctrl copies) or onto
// the album list, scrolling while the pointer is above or below the list, and sorting by a column.
#include "organizer/album_photo_dlg.h"

#include "organizer/album_editor_dlg.h"
#include "organizer/album_options_dlg.h"

#include "shellcore/shell_globals.h"
#include "ui/album_list_box.h"
#include "ui/drag_source.h"
#include "ui/list_ctrl_sorter.h"
#include "ui/mouse_params.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>

namespace {

// The colour a row's drag image leaves out.
const QColor kItemMaskColour(10, 2, 12);

} // namespace

// Starts a drag of the selection from whichever view is visible; without a drag source nothing
// happens. The targets are the view itself and, when an editor exists, its album list.
void CAlbumPhotoDlg::OnBeginDrag(QPoint viewportPoint)
{
    if (!m_pDragSource)
        return;
    QAbstractItemView* view = GetVisibleView();
    DragSourceInfo info;
    info.nKind = DragSourceInfo::ListCtrl;
    info.pSourceWnd = view;
    info.pSourceCtrl = view;
    // The view must accept drops from itself for reordering within the list to work.
    info.bDropOnSelf = 1;
    // Only the thumbnail view sets its own image maker; the list view leaves pfnCreateDragImage
    // unset.
    if (m_bThumbnailView)
        info.pfnCreateDragImage = [this](const DragSourceInfo& record, QPoint& topLeft) {
            return CreateSelectionDragImage(record, topLeft);
        };
    std::vector<QWidget*> targets{view};
    if (CAlbumEditorDlg* editor = Editor())
        targets.push_back(editor->GetAlbumList());
    // Set for the whole drag: cleared at once if BeginDrag fails, otherwise by mouseReleaseEvent
    // after EndDrag.
    GetUIContext().m_bInternalDrag = 1;
    if (!m_pDragSource->BeginDrag(info, {viewportPoint, {}}, targets))
        GetUIContext().m_bInternalDrag = 0;
}

// ui::SelectionDragImage composes the image and fills topLeft; a source that is neither of this
// page's views gets no row drawer, and a source that is no item view gives an empty pixmap.
QPixmap CAlbumPhotoDlg::CreateSelectionDragImage(const DragSourceInfo& info, QPoint& topLeft) const
{
    const auto* pView = qobject_cast<const QAbstractItemView*>(info.pSourceCtrl.data());
    if (pView == nullptr)
        return {};
    ui::DrawDragItem fnDraw;
    if (pView == m_pThumbs || pView == m_pList)
        fnDraw = [this](QPainter& painter, const QModelIndex& index, const QRect& rect) {
            painter.drawPixmap(rect.topLeft(), CreateItemDragImage(index.row()));
        };
    return ui::SelectionDragImage(*pView, fnDraw, topLeft);
}

// The row comes from m_pList's model but is drawn with the thumbnail view's palette, font and
// look, so the image is a thumbnail cell whichever view is showing. An invalid row gives a null
// pixmap.
QPixmap CAlbumPhotoDlg::CreateItemDragImage(int nRow) const
{
    const QModelIndex index = m_pList->model()->index(nRow, 0);
    if (!index.isValid())
        return {};
    // The thumbnail view's row: the cell and the text band below it.
    QPixmap image(photolist::kCellWidth, photolist::kCellHeight + photolist::kTextBandHeight);
    image.fill(m_pThumbs->palette().color(QPalette::Base));
    QPainter painter(&image);
    painter.setFont(m_pThumbs->font());
    photolist::DrawCellFrame(painter, {0, 0}, m_look, 1, m_pThumbs->palette());
    photolist::DrawCellPicture(painter, {0, 0}, index, m_look);
    photolist::DrawCellText(painter, {0, 0}, index.data(Qt::DisplayRole).toString(), painter.fontMetrics());
    painter.end();
    // Pixels exactly of kItemMaskColour become transparent.
    image.setMask(image.createMaskFromColor(kItemMaskColour));
    return image;
}

void CAlbumPhotoDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pDragSource || !m_pDragSource->IsDragging()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Only while a drag runs: the position goes to the drag source, then decides the scroll
    // direction.
    const QPoint point = event->position().toPoint();
    m_pDragSource->DragMove(ui::MouseKeyFlags(event->buttons(), event->modifiers()), point.x(), point.y());
    const QWidget* client = GetVisibleView()->viewport();
    // In viewport coordinates: above the top gives direction 1 (up), at or below the height gives
    // 2 (down). In a 300-pixel viewport, y = 310 scrolls down one step each tick; y = 150 stops
    // scrolling.
    const int y = client->mapFrom(this, point).y();
    if (y < 0)
        StartAutoScroll(1);
    else if (y >= client->height())
        StartAutoScroll(2);
    else
        StopAutoScroll();
}

void CAlbumPhotoDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pDragSource || !m_pDragSource->IsDragging()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Stopped first so no tick scrolls the list after the drop.
    StopAutoScroll();
    const QPoint point = event->position().toPoint();
    QWidget* pSource = nullptr;
    QWidget* pTarget = nullptr;
    // Copy or move is decided by Ctrl at release, not at the drag's start.
    const bool bCopy = event->modifiers() & Qt::ControlModifier;
    // The drop is handled only if EndDrag reports one and its source is the view now visible; the
    // internal-drag flag is cleared either way.
    if (m_pDragSource->EndDrag(ui::MouseKeyFlags(event->buttons(), event->modifiers()), point.x(), point.y(), pSource,
                               pTarget) &&
        pSource == GetVisibleView())
        DropSelection(pTarget, point, bCopy);
    GetUIContext().m_bInternalDrag = 0;
}

void CAlbumPhotoDlg::DropSelection(QWidget* pTarget, QPoint ownerPoint, bool bCopy)
{
    QAbstractItemView* view = GetVisibleView();
    if (pTarget == view) {
        // A point over no item gives row -1, which is passed on as the target.
        const QModelIndex index = view->indexAt(view->viewport()->mapFrom(this, ownerPoint));
        const int nRow = index.isValid() ? index.row() : -1;
        bCopy ? CopySelectedPhotos(nRow) : MoveSelectedPhotos(nRow);
        return;
    }
    CAlbumEditorDlg* editor = Editor();
    // Drops on any other target are ignored.
    if (editor && pTarget == editor->GetAlbumList()) {
        CDVDImageArray photos;
        for (CDVDImage* pPhoto : SelectedPhotos())
            photos.Add(pPhoto);
        editor->DropPhotosOnAlbumList(mapToGlobal(ownerPoint), photos, bCopy);
    }
}

void CAlbumPhotoDlg::MoveSelectedPhotos(int nTargetRow)
{
    const std::vector<CDVDImage*> selected = SelectedPhotos();
    if (selected.empty() || !m_pAlbum)
        return;
    CDVDImageArray photos;
    for (CDVDImage* pPhoto : selected)
        photos.Add(pPhoto);
    // The photo at the target row is the anchor the move is made against; the same objects move,
    // so AfterReorder reselects the originals.
    m_pAlbum->MoveDVDImagePos(PhotoOfRow(nTargetRow), photos);
    AfterReorder(selected);
}

void CAlbumPhotoDlg::CopySelectedPhotos(int nTargetRow)
{
    const std::vector<CDVDImage*> selected = SelectedPhotos();
    if (selected.empty() || !m_pAlbum)
        return;
    // Each copy is placed against the same anchor and appended to copies; the new objects, not the
    // originals, end up selected.
    CDVDImage* pBefore = PhotoOfRow(nTargetRow);
    CDVDImageArray copies;
    for (const CDVDImage* pPhoto : selected)
        m_pAlbum->DuplicateDVDImageToPos(pPhoto, pBefore, copies);
    std::vector<CDVDImage*> made;
    for (int i = 0; i < copies.GetCount(); ++i)
        made.push_back(copies.GetAt(i));
    AfterReorder(made);
}

void CAlbumPhotoDlg::AfterReorder(const std::vector<CDVDImage*>& slides)
{
    CAlbumEditorDlg* editor = Editor();
    // The list is refilled before selecting because rows change; with an editor it refills from
    // the editor's active album, otherwise from m_pAlbum.
    if (editor)
        FillPhotoListOfAlbum(editor->GetActiveAlbumIndex(), 1);
    else
        FillPhotoList(m_pAlbum, 1);
    m_pList->clearSelection();
    bool bFirst = true;
    for (const CDVDImage* pSlide : slides)
        if (const int nRow = RowOfPhoto(pSlide); nRow >= 0) {
            m_pList->topLevelItem(nRow)->setSelected(true);
            if (bFirst)
                GetVisibleView()->scrollTo(m_pList->model()->index(nRow, 0));
            // Cleared only after a found row, so the view scrolls to the first slide that still
            // has one.
            bFirst = false;
        }
    if (CAlbumOptionsOneDlg* options = GetUIContext().m_pAlbumOptionsPage)
        options->RebuildTimeline();
    if (editor)
        editor->InvalidateAlbumList();
    UpdateEditBar();
}

CDVDImage* CAlbumPhotoDlg::PhotoFromPoint(QPoint screenPoint) const
{
    const QAbstractItemView* view = GetVisibleView();
    const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(screenPoint));
    // Takes a screen point; returns null when the point is over no item.
    return index.isValid() ? PhotoOfRow(index.row()) : nullptr;
}

void CAlbumPhotoDlg::StartAutoScroll(int nDirection)
{
    m_nAutoScrollDirection = nDirection;
    // The direction is updated on every call, but the timer is started only when idle, so steady
    // pointer moves do not keep restarting its interval.
    if (!m_autoScroll.isActive())
        m_autoScroll.start(kAutoScrollMs, this);
}

void CAlbumPhotoDlg::StopAutoScroll()
{
    m_autoScroll.stop();
    // Direction 0 makes any tick that still arrives do nothing.
    m_nAutoScrollDirection = 0;
}

void CAlbumPhotoDlg::OnAutoScrollTick()
{
    QScrollBar* bar = GetVisibleView()->verticalScrollBar();
    if (m_nAutoScrollDirection == 1)
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (m_nAutoScrollDirection == 2)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void CAlbumPhotoDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_autoScroll.timerId())
        OnAutoScrollTick();
    else
        QWidget::timerEvent(event);
}

void CAlbumPhotoDlg::OnColumnClick(int nColumn)
{
    // Only the list view sorts, and only for a valid column. Clicking the same column flips the
    // order; a new column starts ascending, so clicking column 2 twice gives ascending, then
    // descending.
    if (m_bThumbnailView || nColumn < 0 || nColumn >= kColumnCount)
        return;
    if (nColumn == m_nSortColumn)
        m_bSortAscending = !m_bSortAscending;
    else {
        m_nSortColumn = nColumn;
        m_bSortAscending = true;
    }
    QHeaderView* header = m_pList->header();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(nColumn, m_bSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The wait cursor is shown just for the sort and restored right after it.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    CListCtrlSorter(m_pList, nColumn).Sort(m_bSortAscending, 3);
    QGuiApplication::restoreOverrideCursor();
}
