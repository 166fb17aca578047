/*
 * Runs a hand-made drag. Begin shows a floating image window, pushes m_hNoCursor as the override
 * cursor, and grabs the mouse on the capture widget. Move follows the cursor and switches to the
 * drop cursor over an acceptable site. End finds the site, then tears everything down through
 * Finish. A site qualifies only if it is a CTimelineDropSite in the capture widget's top-level
 * window whose item kind under the point is in m_accepted.
 */
#include "ui/timeline_drag.h"

#include "ui/ctrl_id.h"
#include "ui/program_resources.h"

#include <QGuiApplication>

#include <algorithm>

CTimelineDropSite* CTimelineDropSite::Of(QWidget* pWnd)
{
    // The control id is checked first, so only widgets registered under kCtrlId reach the cast.
    return pWnd != nullptr && ui::GetCtrlId(pWnd) == kCtrlId ? dynamic_cast<CTimelineDropSite*>(pWnd) : nullptr;
}

CTimelineDrag::CTimelineDrag(std::vector<CTimelineDropSite::ItemKind> accepted)
    : m_accepted(std::move(accepted)), m_hDropCursor(ui::LoadProgramCursor(ui::IDC_DROP_COPY))
{}

CTimelineDrag::~CTimelineDrag()
{
    // Releases the grab and the cursor if the owner goes away mid-drag.
    if (IsDragging())
        Finish();
}

void CTimelineDrag::Begin(QWidget* pCapture, const QPixmap& image, QPoint hotSpot, QPoint global)
{
    // A second Begin closes the earlier drag first. That keeps one override cursor pushed per
    // drag, matched by the pop in Finish.
    if (IsDragging())
        Finish();
    m_pImage = std::make_unique<CDragImageWindow>(image, hotSpot);
    m_pImage->MoveTo(global);
    m_pImage->show();
    m_pCapture = pCapture;
    QGuiApplication::setOverrideCursor(m_hNoCursor);
    pCapture->grabMouse();
}

CTimelineDropSite* CTimelineDrag::SiteAt(QPoint global, QPoint& client) const
{
    QWidget* pWnd = ui::WindowUnderDragImage(global, m_pImage.get());
    CTimelineDropSite* pSite = CTimelineDropSite::Of(pWnd);
    // Only the timeline of the list's own page takes the drop.
    if (pSite == nullptr || m_pCapture == nullptr || pWnd->window() != m_pCapture->window())
        return nullptr;
    // client is written only after the site passed the window check, and it may be set even when
    // the kind is then refused.
    client = pWnd->mapFromGlobal(global);
    const CTimelineDropSite::ItemKind kind = pSite->DropItemKindAt(client);
    return std::find(m_accepted.begin(), m_accepted.end(), kind) != m_accepted.end() ? pSite : nullptr;
}

CTimelineDropSite* CTimelineDrag::Move(QPoint global, QPoint& client)
{
    if (!IsDragging())
        return nullptr;
    m_pImage->MoveTo(global);
    CTimelineDropSite* pSite = SiteAt(global, client);
    // changeOverrideCursor replaces the pushed cursor instead of pushing another.
    QGuiApplication::changeOverrideCursor(pSite != nullptr ? m_hDropCursor : m_hNoCursor);
    return pSite;
}

CTimelineDropSite* CTimelineDrag::End(QPoint global, QPoint& client)
{
    if (!IsDragging())
        return nullptr;
    // The site is looked up before Finish, while the image window still exists for SiteAt.
    CTimelineDropSite* pSite = SiteAt(global, client);
    Finish();
    return pSite;
}

void CTimelineDrag::Finish()
{
    if (m_pCapture)
        m_pCapture->releaseMouse();
    m_pCapture = nullptr;
    QGuiApplication::restoreOverrideCursor();
    m_pImage.reset();
}
