/*
 * Shows the global DVD menu, drawn into a canvas of the menu's frame size and scaled to the
 * widget. The disc title and album titles can be selected by click or Ctrl-click and dragged. Each
 * drag step moves them in frame coordinates and stores their new position in the project's menu
 * fonts. A click on a menu button that is not a drag turns the page. A page-shown message with
 * nonzero wParam reparses the menu, reposting itself while another menu build is running. The
 * selection holds pointers to the menu's text objects and is emptied on reparse, show and hide.
 */
#include "menuview/menu_preview_static.h"

#include "menu_widgets.h"

#include "menuview/menu_data_progress.h"
#include "menuview/menu_messages.h"
#include "menuview/menu_template_list.h"
#include "menuview/menu_text_font.h"
#include "menuview/menu_text_page.h"

#include "ui/ctrl_id.h"
#include "ui/draw_on_qimage.h"
#include "ui/message_event.h"

#include "draw/dc.h"
#include "korrin/album_records.h"
#include "orbelle/dvd_menu.h"
#include "orbelle/menu_button.h"
#include "orbelle/menu_text.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Reciprocals of the frame size. FrameToClient multiplies by the widget size, so a point at half
// the frame width maps to half the widget width.
constexpr float kToClientX = 1.0f / CDVDMenu::kFrameWidth;
constexpr float kToClientY = 1.0f / CDVDMenu::kFrameHeight;

bool Contains(const CxRect& rect, QPoint point)
{
    // Half-open test: the right and bottom edges are outside.
    return point.x() >= rect.left && point.x() < rect.right && point.y() >= rect.top && point.y() < rect.bottom;
}

// Only the disc title and the album titles can be selected; the page number cannot.
CMenuText* SelectableText(CMenuObject* pObject)
{
    if (dynamic_cast<CMenuAlbumText*>(pObject) || dynamic_cast<CMenuTitleText*>(pObject))
        return static_cast<CMenuText*>(pObject);
    return nullptr;
}

} // namespace

CMenuPreviewStatic::CMenuPreviewStatic(QWidget* parent)
    : QWidget(parent), m_bmpCanvas(CDVDMenu::kFrameWidth, CDVDMenu::kFrameHeight, QImage::Format_RGB32)
{
    ui::SetCtrlId(this, IDC);
    // The scaled canvas covers the whole widget, so no background needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking gives move events without a pressed button, which the hover cursor needs.
    setMouseTracking(true);
}

void CMenuPreviewStatic::SetTextPage(CMenuTextPage* pPage)
{
    m_pTextPage = pPage;
    // The text page gets a back-link so both sides know each other.
    if (pPage)
        pPage->SetPreview(this);
}

void CMenuPreviewStatic::ClearSelection()
{
    m_listSelected.clear();
}

void CMenuPreviewStatic::OnReparse()
{
    {
        // The wait cursor lasts through parsing and clearing. The progress ends as soon as parsing
        // is done, and the repaint is queued after the cursor is restored.
        const WaitCursor wait;
        g_DVDMenu.SetStatus(0);
        {
            const CMenuDataProgress progress;
            g_DVDMenu.ParseMenu(0);
        }
        ClearSelection();
    }
    update();
}

CxRect CMenuPreviewStatic::FrameToClient(const CxRect& r) const
{
    const float W = static_cast<float>(width());
    const float H = static_cast<float>(height());
    return {static_cast<int>(W * r.left * kToClientX), static_cast<int>(H * r.top * kToClientY),
            static_cast<int>(W * r.right * kToClientX), static_cast<int>(H * r.bottom * kToClientY)};
}

bool CMenuPreviewStatic::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    // Other messages, and page-shown with zero wParam, are consumed without action.
    if (message.nMessage != WM_PAGE_SHOWN || message.wParam == 0)
        return true;
    // Reposting defers the reparse until no build is running, instead of starting one inside
    // another.
    if (CMenuDataProgress::IsBuilding())
        ui::PostMessage(this, message.nMessage, message.wParam, message.lParam);
    else
        OnReparse();
    return true;
}

void CMenuPreviewStatic::paintEvent(QPaintEvent*)
{
    {
        CDrawSurface surface = ui::SurfaceOn(m_bmpCanvas);
        CDrawDC dc(surface);
        // The canvas is cleared to 0 on every paint, so an unparsed menu shows as a blank frame.
        dc.FillSolidRect({0, 0, CDVDMenu::kFrameWidth, CDVDMenu::kFrameHeight}, 0);
        g_DVDMenu.SetTVScreenSize(CDVDMenu::kFrameWidth, CDVDMenu::kFrameHeight, 0);
        if (g_DVDMenu.IsParsed())
            g_DVDMenu.Draw(&dc, true);
    }
    if (!m_listSelected.empty()) {
        QPainter canvas(&m_bmpCanvas);
        canvas.setPen(QPen(Qt::white, 1, Qt::DotLine));
        for (const CMenuText* pText : m_listSelected) {
            const CxRect r = pText->GetTextRect();
            // Text rects are in frame coordinates and are drawn on the canvas before scaling; the
            // -1 keeps the dotted outline inside the rect.
            canvas.drawRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
        }
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_bmpCanvas);
}

void CMenuPreviewStatic::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ClearSelection();
}

void CMenuPreviewStatic::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ClearSelection();
}

CMenuText* CMenuPreviewStatic::TextAt(QPoint point) const
{
    // The first selectable text in object order whose scaled rect holds the point wins.
    for (const auto& pObject : g_DVDMenu.GetObjectPtrList()) {
        CMenuText* pText = SelectableText(pObject.get());
        if (pText && Contains(FrameToClient(pText->GetTextRect()), point))
            return pText;
    }
    return nullptr;
}

void CMenuPreviewStatic::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    CMenuText* pHit = TextAt(point);
    // A click on empty space drops the whole selection.
    if (pHit == nullptr) {
        ClearSelection();
        update();
        return;
    }
    const auto found = std::find(m_listSelected.begin(), m_listSelected.end(), pHit);
    // A plain click replaces the selection, while Ctrl toggles the hit text in or out of it.
    if (!(event->modifiers() & Qt::ControlModifier))
        m_listSelected = {pHit};
    else if (found != m_listSelected.end())
        m_listSelected.erase(found);
    else
        m_listSelected.push_back(pHit);
    // The mouse is grabbed even after a Ctrl-click removes the text, so every hit starts a drag
    // until release.
    grabMouse();
    m_ptLast = point;
    m_bDragging = true;
    update();
    if (parentWidget())
        ui::SendMessage(parentWidget(), WM_MENU_TEXT_CLICKED, 0, 0);
}

void CMenuPreviewStatic::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!m_bDragging) {
        UpdateHoverCursor(point);
        return;
    }
    const int dx = point.x() - m_ptLast.x();
    const int dy = point.y() - m_ptLast.y();
    m_ptLast = point;
    // Client deltas are scaled to frame units and truncated. m_ptLast moves each step, so on a
    // widget twice the frame width a 1-pixel move gives 0.
    const int fx = static_cast<int>(static_cast<float>(CDVDMenu::kFrameWidth) / width() * dx);
    const int fy = static_cast<int>(static_cast<float>(CDVDMenu::kFrameHeight) / height() * dy);
    MoveSelection(fx, fy);
    update();
}

void CMenuPreviewStatic::MoveSelection(int fx, int fy)
{
    CDVDProject* pProject = g_DVDMenu.GetDVDProject();
    for (CMenuText* pText : m_listSelected) {
        const CPoint pos = pText->GetTextPosition();
        pText->SetTextPosition(pos.x + fx, pos.y + fy);
        // Only texts that have a menu font get their stored font moved; the copy is marked
        // initialised and stored with the new origin.
        if (const _OrbelleFont* pFont = MenuFontOf(pProject, pText)) {
            _OrbelleFont font = *pFont;
            font.bInitialized = 1;
            font.x0 = pos.x + fx;
            font.y0 = pos.y + fy;
            StoreMenuFont(pProject, pText, font);
        }
    }
}

void CMenuPreviewStatic::UpdateHoverCursor(QPoint point)
{
    // The cursor changes only over a text or a button; elsewhere it keeps whatever it was.
    for (const auto& pObject : g_DVDMenu.GetObjectPtrList()) {
        if (const CMenuText* pText = SelectableText(pObject.get())) {
            if (Contains(FrameToClient(pText->GetTextRect()), point)) {
                setCursor(Qt::IBeamCursor);
                return;
            }
        } else if (const auto* pButton = dynamic_cast<const CMenuButton*>(pObject.get())) {
            if (Contains(FrameToClient(pButton->GetRect()), point)) {
                setCursor(Qt::PointingHandCursor);
                return;
            }
        }
    }
}

void CMenuPreviewStatic::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The text page is refreshed on every left release, whether or not a drag happened.
    if (m_pTextPage)
        m_pTextPage->RefreshFromSelection();
    // A release that ends a drag never turns the page; only a press that hit no text reaches
    // TurnPageAt.
    if (m_bDragging) {
        m_bDragging = false;
        releaseMouse();
        return;
    }
    TurnPageAt(event->position().toPoint());
}

void CMenuPreviewStatic::TurnPageAt(QPoint point)
{
    for (const auto& pObject : g_DVDMenu.GetObjectPtrList()) {
        const auto* pButton = dynamic_cast<const CMenuButton*>(pObject.get());
        if (pButton == nullptr || !Contains(FrameToClient(pButton->GetRect()), point))
            continue;
        // Button id 1 goes to the next page and any other id to the previous one; no range check
        // is made here.
        const int nPage = g_DVDMenu.GetCurrentPage() + (pButton->GetButtonID() == 1 ? 1 : -1);
        {
            const WaitCursor wait;
            const CMenuDataProgress progress;
            g_DVDMenu.SetCurrentPage(nPage);
        }
        update();
        return;
    }
}
