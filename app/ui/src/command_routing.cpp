/*
 * Sends WM_COMMAND as a MessageEvent to the widget, then to each ancestor in turn, and stops at
 * the first that accepts it. Returns whether any did.
 */
#include "ui/command_routing.h"

#include "ui/message_event.h"

#include <QCoreApplication>
#include <QWidget>

namespace ui {

bool RouteCommand(QWidget* widget, int nCommandId)
{
    for (QWidget* target = widget; target; target = target->parentWidget()) {
        CMessage message{WindowHandle(target), WM_COMMAND, static_cast<WPARAM>(nCommandId), 0, {}};
        MessageEvent event(message);
        // The event starts ignored, so only a receiver that accepts it ends the climb.
        event.ignore();
        QCoreApplication::sendEvent(target, &event);
        if (event.isAccepted())
            return true;
    }
    return false;
}

} // namespace ui
