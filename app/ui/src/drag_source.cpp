/*
 * Runs a drag that the program draws and tracks itself. BeginDrag checks the source with the
 * subclass's CanDrag and PrepareDrag, builds the image, shows it in a CDragImageWindow, sets an
 * override cursor and grabs the mouse for the owner. DragMove and EndDrag then take points in the
 * owner's coordinates, and Move keeps the image, the cursor and the drop mark on the widget below
 * up to date. Finish undoes the cursor, grab and window, so each BeginDrag that succeeds needs
 * exactly one Finish; EndDrag and the destructor provide it.
 */
#include "ui/drag_source.h"

#include "ui/drop_marks.h"
#include "ui/mouse_params.h"
#include "ui/program_resources.h"

#include <QAbstractItemView>
#include <QGuiApplication>

CDragSource::CDragSource(QWidget* pOwner, bool bAlwaysCopy)
    : m_pOwner(pOwner), m_hDropCursor(ui::LoadProgramCursor(ui::IDC_DROP_COPY)), m_bAlwaysCopy(bAlwaysCopy)
{}

CDragSource::~CDragSource()
{
    if (m_pDragImage)
        Finish();
}

QAbstractItemView* CDragSource::SourceView() const
{
    return qobject_cast<QAbstractItemView*>(m_info.pSourceCtrl.data());
}

bool CDragSource::BeginDrag(const DragSourceInfo& info, const DragStart& start, const std::vector<QWidget*>& targets)
{
    m_info = info;
    // The virtual checks run before any drag state changes, and PrepareDrag runs only once
    // SourceView has returned a view.
    if (!CanDrag() || SourceView() == nullptr || !PrepareDrag(start))
        return false;
    // A drag still in progress is finished first, so its override cursor and mouse grab are
    // released before new ones are taken.
    if (m_pDragImage)
        Finish();
    m_targets.assign(targets.begin(), targets.end());
    QPoint topLeft;
    const QPixmap image =
        m_info.pfnCreateDragImage ? m_info.pfnCreateDragImage(m_info, topLeft) : DefaultDragImage(topLeft);
    if (image.isNull())
        return false;
    m_pSource = m_info.pSourceCtrl;
    m_pLastWnd = m_pSource;
    m_nMarkedItem = -1;
    m_pDragImage = std::make_unique<CDragImageWindow>(image, HotSpot(start, topLeft));
    // start.point is in the source's viewport coordinates.
    m_pDragImage->MoveTo(ui::ClientOf(m_pSource)->mapToGlobal(start.point));
    m_pDragImage->show();
    QGuiApplication::setOverrideCursor(m_hArrowCursor);
    m_pOwner->grabMouse();
    return true;
}

void CDragSource::DragMove(WPARAM flags, int x, int y)
{
    if (CanDrag() && IsDragging())
        Move(flags, {x, y}, false);
}

bool CDragSource::EndDrag(WPARAM flags, int x, int y, QWidget*& pSource, QWidget*& pTarget)
{
    if (!CanDrag() || !IsDragging()) {
        // The source went away during the drag: let go all the same.
        if (m_pDragImage)
            Finish();
        return false;
    }
    Move(flags, {x, y}, true);
    QWidget* pWnd = ui::WindowUnderDragImage(m_pOwner->mapToGlobal(QPoint(x, y)), m_pDragImage.get());
    // A drop counts only over a listed target, and pSource and pTarget are written only then.
    const bool bDropped = IsTarget(pWnd);
    if (bDropped) {
        pSource = m_pSource;
        pTarget = pWnd;
    }
    Finish();
    return bDropped;
}

void CDragSource::Finish()
{
    m_pOwner->releaseMouse();
    QGuiApplication::restoreOverrideCursor();
    m_pDragImage.reset();
    m_pSource = nullptr;
    m_pLastWnd = nullptr;
    m_nMarkedItem = -1;
}

bool CDragSource::IsTarget(const QWidget* pWnd) const
{
    if (pWnd == nullptr)
        return false;
    // A destroyed target's QPointer is null, so it matches no widget.
    for (const QPointer<QWidget>& target : m_targets)
        if (target == pWnd)
            return true;
    return false;
}

void CDragSource::ClearMarks()
{
    if (auto* pMarks = dynamic_cast<CDropMarks*>(m_pLastWnd.data()))
        pMarks->SetDropMark(m_nMarkedItem, false);
    m_nMarkedItem = -1;
}

void CDragSource::Move(WPARAM flags, QPoint client, bool bFinal)
{
    const QPoint global = m_pOwner->mapToGlobal(client);
    m_pDragImage->MoveTo(global);
    BeforeMove();
    QWidget* pWnd = ui::WindowUnderDragImage(global, m_pDragImage.get());
    const bool bTarget = IsTarget(pWnd);
    // Off the targets the cursor shows no drop; over a target it shows copy when m_bAlwaysCopy is
    // set or Ctrl is held, and the arrow otherwise.
    if (!bTarget)
        QGuiApplication::changeOverrideCursor(m_hNoCursor);
    else if (m_bAlwaysCopy || (flags & ui::MK_CONTROL) != 0)
        QGuiApplication::changeOverrideCursor(m_hDropCursor);
    else
        QGuiApplication::changeOverrideCursor(m_hArrowCursor);

    // Moving to another widget clears the old widget's mark before the new widget is tracked.
    if (pWnd != m_pLastWnd) {
        ClearMarks();
        m_pLastWnd = pWnd;
    }
    auto* pMarks = dynamic_cast<CDropMarks*>(pWnd);
    if (pMarks == nullptr)
        return;
    // On release, no mark is left behind.
    if (bFinal) {
        ClearMarks();
        return;
    }
    const int nItem = pMarks->DropItemAt(ui::ClientOf(pWnd)->mapFromGlobal(global));
    if (nItem == m_nMarkedItem)
        return;
    ClearMarks();
    m_nMarkedItem = nItem;
    // Over no item nothing is marked (not every item).
    if (bTarget && nItem != -1 && (pWnd != m_pSource || m_info.bDropOnSelf))
        pMarks->SetDropMark(nItem, true);
}
