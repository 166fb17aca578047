/*
 * Base for option pages that localise themselves from a dialog id and take app messages as Qt
 * events. A project page loads its values on InitPage and whenever it is shown by the program, and
 * stores them when hidden that way or when told to store pending edits. Other messages go to the
 * virtual OnMessage.
 */
#include "burnview/option_page.h"

#include "burnview/view_messages.h"
#include "burnview/view_support.h"

#include "ui/ctrl_id.h"
#include "ui/message_event.h"

#include <QPainter>
#include <QShowEvent>

COptionPage::COptionPage(int nDialogID, QWidget* pParent) : QWidget(pParent), m_nDialogID(nDialogID)
{
    ui::SetCtrlId(this, nDialogID);
}

void COptionPage::InitPage()
{
    LocalizeDialog(this, m_nDialogID);
    if (m_bProjectPage)
        LoadValues();
}

LRESULT COptionPage::OnMessage(CMessage&)
{
    // Default answer to any message a subclass does not handle.
    return 0;
}

bool COptionPage::event(QEvent* pEvent)
{
    // Only app message events are handled here. Every other event keeps Qt's handling.
    if (pEvent->type() != ui::MessageEvent::EventType())
        return QWidget::event(pEvent);
    auto* pMessage = static_cast<ui::MessageEvent*>(pEvent);
    CMessage& message = pMessage->Message();
    switch (message.nMessage) {
    case WM_STORE_PENDING_EDITS:
        if (m_bProjectPage)
            StoreValues();
        break;
    case WM_LANGUAGE_CHANGED:
        LocalizeDialog(this, m_nDialogID);
        OnLanguageChanged();
        update();
        break;
    // The result is stored on the event, so the sender of a message can read OnMessage's answer.
    default: pMessage->SetResult(OnMessage(message)); break;
    }
    // Message events count as handled in every case, including the store and language messages.
    return true;
}

void COptionPage::showEvent(QShowEvent* pEvent)
{
    QWidget::showEvent(pEvent);
    // Spontaneous show and hide events come from the window system, such as restoring a minimised
    // window, and do not reload or store the values.
    if (m_bProjectPage && !pEvent->spontaneous())
        LoadValues();
}

void COptionPage::hideEvent(QHideEvent* pEvent)
{
    QWidget::hideEvent(pEvent);
    if (m_bProjectPage && !pEvent->spontaneous())
        StoreValues();
}

void COptionPage::paintEvent(QPaintEvent*)
{
    // Only project pages paint a skin background; other pages leave painting to Qt.
    if (!m_bProjectPage)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), SkinColour(6));
}
