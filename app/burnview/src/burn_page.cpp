/*
 * A page that hosts a CPageBurn view, centred over a hidden placeholder widget. A WM_PAGE_AREA
 * message moves the page, centres the placeholder and gives the view the same geometry.
 * WM_PROJECT_LOADED is posted on to the view, and the background is filled with a raised skin
 * colour.
 */
#include "burnview/burn_page.h"

#include "burnview/view_messages.h"
#include "burnview/view_support.h"

#include "ui/message_event.h"

#include <QPainter>

QRect CentredInPage(QSize page, QSize control)
{
    // For a 800x600 page and a 400x300 control the result is (200, 150, 400, 300); a control
    // larger than the page gets a negative offset.
    return {(page.width() - control.width()) / 2, (page.height() - control.height()) / 2, control.width(),
            control.height()};
}

CBurnPage::CBurnPage(const BurnViewServices& services, QWidget* pParent)
    : QWidget(pParent), m_pViewPlace(MakeCtrl<QWidget>(1156)), m_pView(new CPageBurn(services, this))
{
    ui::SetCtrlId(this, IDD);
    LocalizeDialog(this, IDD);
    m_pViewPlace->setParent(this);
    m_pViewPlace->setGeometry(QRect(QPoint(0, 0), m_pView->sizeHint()));
    // Only the placeholder's geometry is used: the view is laid over it, and the placeholder
    // itself stays hidden.
    m_pViewPlace->hide();
    m_pView->setGeometry(m_pViewPlace->geometry());
    m_pView->show();
    resize(m_pView->size());
}

bool CBurnPage::event(QEvent* pEvent)
{
    if (pEvent->type() != ui::MessageEvent::EventType())
        return QWidget::event(pEvent);
    auto* pMessage = static_cast<ui::MessageEvent*>(pEvent);
    const CMessage& message = pMessage->Message();
    if (message.nMessage == WM_PAGE_AREA) {
        setGeometry(PlacedRect(message.wParam, message.lParam));
        m_pViewPlace->setGeometry(CentredInPage(size(), m_pViewPlace->size()));
        m_pView->setGeometry(m_pViewPlace->geometry());
        pMessage->SetResult(1);
    } else if (message.nMessage == WM_PROJECT_LOADED) {
        ui::PostMessage(m_pView, WM_PROJECT_LOADED, message.wParam, message.lParam);
    }
    // Every message event is reported as handled, even unknown ones; only WM_PAGE_AREA sets a
    // result of 1.
    return true;
}

void CBurnPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SkinColourRaised(4));
}
