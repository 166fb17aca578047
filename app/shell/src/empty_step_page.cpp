/*
 * A blank step page, known only by its control id, that moves itself to wherever the main window's
 * page-area message tells it.
 */
#include "shell/empty_step_page.h"

#include "shell/main_window_messages.h"

#include "ui/ctrl_id.h"
#include "ui/message_event.h"

CEmptyStepPage::CEmptyStepPage(int nPageId, QWidget* pParent) : QWidget(pParent)
{
    ui::SetCtrlId(this, nPageId);
}

bool CEmptyStepPage::event(QEvent* pEvent)
{
    if (pEvent->type() != ui::MessageEvent::EventType())
        return QWidget::event(pEvent);
    const CMessage& message = static_cast<ui::MessageEvent*>(pEvent)->Message();
    // Other messages, commands among them, go on to whoever handles them.
    if (message.nMessage != WM_PAGE_AREA)
        return false;
    // x and y are the low and high words of wParam, and width and height are those of lParam; for
    // example, a wParam with low word 10 and high word 20 places the page at (10, 20).
    setGeometry(LowWord(message.wParam), HighWord(message.wParam), LowWord(message.lParam), HighWord(message.lParam));
    return true;
}
