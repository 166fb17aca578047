// The explore bar's drags: entries of its file list and folders of its tree dragged onto the album
// editor's lists, which scroll while the pointer is at their edges.
#include "organizer/explore_drag.h"

#include "korrin/dvd_image.h"
#include "organizer/explore_bar_dlg.h"
#include "organizercore/explore_files.h"
#include "shellcore/shell_globals.h"
#include "ui/ctrl_id.h"
#include "ui/mouse_params.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Height in pixels of the bands at the top and bottom of a target's client area where a list drag
// asks for scrolling.
constexpr int kScrollBand = 12;

} // namespace

// Only a thumbnail-view drag gets the custom image callback, and nParam records that mode as 1 or
// 0.
ExploreDragRecord::ExploreDragRecord(QListWidget& list, bool bThumbnails)
{
    nKind = ListCtrl;
    pSourceWnd = &list;
    pSourceCtrl = &list;
    if (bThumbnails)
        pfnCreateDragImage = CreateSelectionDragImage;
    nParam = bThumbnails ? 1 : 0;
}

// Tree drags carry no image callback, and nParam is not set.
ExploreDragRecord::ExploreDragRecord(QTreeWidget& tree)
{
    nKind = TreeCtrl;
    pSourceWnd = &tree;
    pSourceCtrl = &tree;
}

// Gives a null pixmap unless the source is a list backed by an item view. When that view is the
// explore bar's file list, each selected entry is drawn from CreateItemDragImage; for any other
// view fnDraw stays empty when handed to SelectionDragImage.
QPixmap CreateSelectionDragImage(const DragSourceInfo& record, QPoint& hotspot)
{
    const auto* pView = qobject_cast<const QAbstractItemView*>(record.pSourceCtrl.data());
    if (record.nKind != DragSourceInfo::ListCtrl || pView == nullptr)
        return {};
    ui::DrawDragItem fnDraw;
    if (const CExploreBarDlg* pBar = GetUIContext().m_pExploreBar; pBar && pView == &pBar->FileList())
        fnDraw = [pBar](QPainter& painter, const QModelIndex& index, const QRect& rect) {
            painter.drawPixmap(rect.topLeft(), pBar->CreateItemDragImage(index.row()));
        };
    return ui::SelectionDragImage(*pView, fnDraw, hotspot);
}

// Returns 1 above the band, 2 below it, 0 inside. For a 200-pixel client, band.top() is 12 and
// band.bottom() 187: y 5 gives 1, y 190 gives 2, y 100 gives 0.
int ExploreDragScrollDirection(const QWidget& target, QPoint globalPoint)
{
    const QWidget* pClient = ui::ClientOf(const_cast<QWidget*>(&target));
    const QRect band = pClient->rect().adjusted(0, kScrollBand, 0, -kScrollBand);
    const int y = pClient->mapFromGlobal(globalPoint).y();
    return y < band.top() ? 1 : y > band.bottom() ? 2 : 0;
}

// The album editor, looked up by id in this window; null when it is missing or is not a
// CExploreDropSite, which every drag path checks.
CExploreDropSite* CExploreBarDlg::DropSite() const
{
    return dynamic_cast<CExploreDropSite*>(ui::FindCtrl(window(), kAlbumEditorId));
}

// The file list joins the site's targets at position min(2, count): after the first two of three,
// after the only one, or alone when the site gives none.
void CExploreBarDlg::BeginListDrag(QPoint point)
{
    if (!m_pListDragSource)
        return;
    std::vector<QWidget*> targets;
    if (const CExploreDropSite* pSite = DropSite())
        targets = pSite->ExploreDropTargets(DragSourceInfo::ListCtrl);
    targets.insert(targets.begin() + std::min<ptrdiff_t>(2, std::ssize(targets)), m_listFiles);
    GetUIContext().m_bInternalDrag = 0;
    m_pListDragSource->BeginDrag(ExploreDragRecord(*m_listFiles, m_bThumbnails), {point, {}}, targets);
}

void CExploreBarDlg::BeginTreeDrag(QPoint point, QTreeWidgetItem* pItem)
{
    if (!m_pTreeDragSource || !pItem)
        return;
    std::vector<QWidget*> targets;
    if (const CExploreDropSite* pSite = DropSite())
        targets = pSite->ExploreDropTargets(DragSourceInfo::TreeCtrl);
    targets.insert(targets.begin() + std::min<ptrdiff_t>(2, std::ssize(targets)), m_pFolderTree);
    // A persistent index keeps the dragged folder valid while the tree changes, until the release
    // reads its path.
    m_hDraggedFolder = m_pFolderTree->indexFromItem(pItem);
    m_pTreeDragSource->BeginDrag(ExploreDragRecord(*m_pFolderTree), {point, m_hDraggedFolder}, targets);
}

void CExploreBarDlg::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const WPARAM flags = ui::MouseKeyFlags(event->buttons(), event->modifiers());
    CExploreDropSite* pSite = DropSite();
    // A list drag moves and asks the site to scroll the target under the pointer; a tree drag
    // moves without scrolling; with no drag any scrolling is stopped.
    if (m_pListDragSource && m_pListDragSource->IsDragging()) {
        m_pListDragSource->DragMove(flags, point.x(), point.y());
        QWidget* pTarget = m_pListDragSource->GetLastWnd();
        if (pSite)
            pSite->ScrollForExploreDrag(pTarget,
                                        pTarget ? ExploreDragScrollDirection(*pTarget, mapToGlobal(point)) : 0);
    } else if (m_pTreeDragSource && m_pTreeDragSource->IsDragging()) {
        m_pTreeDragSource->DragMove(flags, point.x(), point.y());
    } else if (pSite) {
        pSite->ScrollForExploreDrag(nullptr, 0);
    }
    QWidget::mouseMoveEvent(event);
}

void CExploreBarDlg::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const WPARAM flags = ui::MouseKeyFlags(event->buttons(), event->modifiers());
    CExploreDropSite* pSite = DropSite();
    QWidget* pSource = nullptr;
    QWidget* pTarget = nullptr;
    // A finished list drag ends the scrolling, drops only when its source is the file list, and
    // returns without calling the base handler.
    if (m_pListDragSource && m_pListDragSource->IsDragging()) {
        const bool bDropped = m_pListDragSource->EndDrag(flags, point.x(), point.y(), pSource, pTarget);
        // The lists would go on scrolling with no drag to stop them.
        if (pSite)
            pSite->ScrollForExploreDrag(nullptr, 0);
        if (bDropped && pSource == m_listFiles && pSite)
            DropSelection(*pSite, pTarget, mapToGlobal(point));
        return;
    }
    if (m_pTreeDragSource && m_pTreeDragSource->IsDragging()) {
        const bool bDropped = m_pTreeDragSource->EndDrag(flags, point.x(), point.y(), pSource, pTarget);
        // The path is read before the index is cleared; an item that has gone yields an empty
        // path, and nothing is dropped.
        const std::string strFolder = m_pFolderTree->GetItemPath(m_pFolderTree->itemFromIndex(m_hDraggedFolder));
        m_hDraggedFolder = QPersistentModelIndex();
        if (bDropped && pSource == m_pFolderTree && pSite && !strFolder.empty())
            pSite->DropExploreFolder(pTarget, mapToGlobal(point), strFolder);
    }
    QWidget::mouseReleaseEvent(event);
}

// The first entry is the lowest selected row, not the first one clicked: selected rows 5, 2 and 9
// give 2. Its photo's path, or else its own path, names the album, and a lone selected folder is
// flagged to ExploreDropAlbumName.
void CExploreBarDlg::DropSelection(CExploreDropSite& site, QWidget* pTarget, QPoint screenPoint)
{
    const QList<QListWidgetItem*> selected = m_listFiles->selectedItems();
    int nFirst = -1;
    for (const QListWidgetItem* pItem : selected)
        if (const int nRow = m_listFiles->row(pItem); nFirst < 0 || nRow < nFirst)
            nFirst = nRow;
    const ExploreItem* pFirst = ItemAt(nFirst);
    if (!pFirst)
        return;
    const std::string strPath = pFirst->pPhoto ? pFirst->pPhoto->Get_strPathName() : pFirst->strPath;
    const bool bOneFolder = selected.size() == 1 && pFirst->kind == ExploreFolder;
    site.DropExploreSelection(pTarget, screenPoint, ExploreDropAlbumName(strPath, bOneFolder));
}
