// The clips page's drag and drop and its adding of the explore bar's files.
#include "organizer/video_clips_page.h"

#include "video_clip_drawing.h"

#include "organizer/album_editor_dlg.h"
#include "organizer/organizer_ids.h"

#include "organizer/explore_bar_dlg.h"
#include "shellcore/shell_globals.h"
#include "ui/album_list_box.h"
#include "ui/drag_source.h"
#include "ui/mouse_params.h"

#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>

namespace {

CAlbumEditorDlg* Editor()
{
    // There may be no editor, so callers check for null.
    return GetUIContext().m_pAlbumEditor;
}

CMyListBoxA* AlbumList()
{
    return Editor() ? Editor()->GetAlbumList() : nullptr;
}

} // namespace

bool CVideoClipsPage::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* pView = CurrentView();
    // Only the current view's viewport is handled; every other object is passed on unchanged.
    if (watched != pView->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Only a left press records a start point; {-1, -1} means no press is pending.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_pressPoint = static_cast<QMouseEvent*>(event)->position().toPoint();
        break;
    case QEvent::MouseMove: {
        const auto* pMouse = static_cast<QMouseEvent*>(event);
        // With a start distance of 10, a press at (5,5) followed by a move to (12,9) gives 7 + 4 =
        // 11, so the drag begins. Clearing the point first means one press starts at most one
        // drag, and returning true keeps the view from handling the move.
        if ((pMouse->buttons() & Qt::LeftButton) && m_pressPoint.x() >= 0 &&
            (pMouse->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            const QPoint start = m_pressPoint;
            m_pressPoint = {-1, -1};
            BeginDrag(start);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressPoint = {-1, -1};
        // A release can change the selection, so the buttons are refreshed.
        UpdateButtons();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void CVideoClipsPage::BeginDrag(QPoint viewportPoint)
{
    // There is no drag without a drag source or a selection in the thumbnail view's selection
    // model.
    if (!m_pDragSource || !m_pThumbView->selectionModel()->hasSelection())
        return;
    DragSourceInfo info;
    info.nKind = DragSourceInfo::ListCtrl;
    info.pSourceWnd = this;
    info.pSourceCtrl = CurrentView();
    info.bDropOnSelf = 1;
    // Only the thumbnail view supplies its own drag image of the selected cells.
    if (m_bThumbnailView)
        info.pfnCreateDragImage = [this](const DragSourceInfo&, QPoint& topLeft) {
            return CreateSelectionDragImage(topLeft);
        };
    // The drop targets are the current view, for reordering, and the editor's album list when it
    // exists.
    std::vector<QWidget*> targets = {CurrentView()};
    if (CMyListBoxA* pAlbums = AlbumList())
        targets.push_back(pAlbums);
    if (m_pDragSource->BeginDrag(info, {viewportPoint, {}}, targets))
        GetUIContext().m_bInternalDrag = 1;
}

void CVideoClipsPage::mouseMoveEvent(QMouseEvent* event)
{
    // While a drag is running, moves go to the drag source instead of the widget.
    if (m_pDragSource && m_pDragSource->IsDragging()) {
        const QPoint point = event->position().toPoint();
        m_pDragSource->DragMove(ui::MouseKeyFlags(event->buttons(), event->modifiers()), point.x(), point.y());
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void CVideoClipsPage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pDragSource || !m_pDragSource->IsDragging()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    QWidget* pSource = nullptr;
    QWidget* pTarget = nullptr;
    // EndDrag reports whether the release happened over a target and fills in the source and
    // target widgets.
    const bool bOverTarget = m_pDragSource->EndDrag(ui::MouseKeyFlags(event->buttons(), event->modifiers()), point.x(),
                                                    point.y(), pSource, pTarget);
    GetUIContext().m_bInternalDrag = 0;
    if (bOverTarget)
        OnDrop(pTarget, point, (event->modifiers() & Qt::ControlModifier) != 0);
}

void CVideoClipsPage::OnDrop(QWidget* pTarget, QPoint pagePoint, bool bCopy)
{
    const QPoint global = mapToGlobal(pagePoint);
    if (pTarget == CurrentView()) {
        // Below the last item the drop lands at the end.
        const int nRow = CurrentView()->indexAt(CurrentView()->viewport()->mapFromGlobal(global)).row();
        bCopy ? DuplicateSelectedBefore(nRow) : MoveSelectedBefore(nRow);
    } else if (pTarget && pTarget == AlbumList()) {
        DropOnAlbum(global, bCopy);
    }
    // The album list is invalidated after every drop, even one that landed on neither target.
    if (CAlbumEditorDlg* pEditor = Editor())
        pEditor->InvalidateAlbumList();
}

void CVideoClipsPage::DropOnAlbum(QPoint globalPoint, bool bCopy)
{
    CDVDAlbumMovie* pAlbum = Album();
    const std::vector<_DV_LIST_ITEM_DATA*> clips = SelectedClips();
    CAlbumEditorDlg* pEditor = Editor();
    CMyListBoxA* pList = AlbumList();
    if (!pAlbum || clips.empty() || !pEditor || !pList)
        return;
    StopVideoPreview();
    const QPoint point = pList->viewport()->mapFromGlobal(globalPoint);
    // A drop outside the list's visible area, or onto an empty list, does nothing.
    if (!pList->viewport()->rect().contains(point) || pList->count() == 0)
        return;
    CDVDAlbumBase* pTarget = nullptr;
    // A drop on an item targets that item's album; a drop below the items creates a new video
    // album and targets it.
    if (QListWidgetItem* pItem = pList->itemAt(point))
        pTarget = pList->GetAlbum(pList->row(pItem));
    else if (pEditor->CreateVideoAlbum(""))
        pTarget = pEditor->GetCurrentAlbum();
    // Moving clips onto their own album is refused, but copying them into it is allowed.
    if (!pTarget || !pTarget->IsMovieAlbum() || (pTarget == pAlbum && !bCopy))
        return;
    auto* pTargetMovie = static_cast<CDVDAlbumMovie*>(pTarget);
    // Selecting the target makes it the sheet's album, so the page goes on showing the album it works on.
    pEditor->SelectAlbum(pTargetMovie);
    std::vector<_DV_LIST_ITEM_DATA*> shown = clips;
    if (bCopy) {
        CVideoItemPtrList copies;
        // A copy duplicates the clips into the target and selects the copies; a move adds the same
        // items to the target and removes them from the source.
        pTargetMovie->DuplicateVideoItemToPos(clips, nullptr, copies);
        shown = copies;
    } else {
        pTargetMovie->AddVideoItemData(clips, false);
        pAlbum->RemoveVideoItemData(clips);
    }
    // The page is refilled from the target album so that the clips being selected are shown there.
    FillList(pTargetMovie);
    SelectClips(shown);
}

QPixmap CVideoClipsPage::CreateSelectionDragImage(QPoint& topLeft) const
{
    return ui::SelectionDragImage(
        *m_pThumbView,
        [this](QPainter& painter, const QModelIndex& index, const QRect& rect) {
            if (const _DV_LIST_ITEM_DATA* pClip = ClipAt(index.row()))
                clips::DrawClipThumbnail(painter, QRect(rect.topLeft(), QSize(kCellSize, kCellSize)), *pClip, 1);
        },
        topLeft);
}

void CVideoClipsPage::AddExploreFiles(bool bSelectedOnly)
{
    StopVideoPreview();
    CAlbumEditorDlg* pEditor = Editor();
    if (!bSelectedOnly) {
        // Everything the explore bar lists, as its own Add All does.
        if (pEditor)
            pEditor->AddAllFiles();
        UpdateButtons();
        return;
    }
    CExploreBarDlg* pBar = GetUIContext().m_pExploreBar;
    // When there is no editor or bar, or no video is selected in the bar, a command to add video
    // clips is posted to the main window instead.
    if (!pEditor || !pBar || pBar->CountSelectedFiles().nVideos == 0) {
        ::PostMessage(CDVDProject::GetGlobalMainHWnd(), ui::WM_COMMAND, kCmdAddVideoClips, 0);
        return;
    }
    pEditor->AddSelectedFiles(0, 1, 0);
    // The buttons are refreshed after the add.
    UpdateButtons();
}
