// A page or pane that notes the numbered messages it gets, taking every one.
#pragma once

#include "ui/message_event.h"

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class RecordingWidget : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<std::pair<UINT, WPARAM>> messages;
    // Called as each message arrives, while its sender waits.
    std::function<void(UINT)> fnOnMessage;

protected:
    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() != ui::MessageEvent::EventType())
            return QWidget::event(pEvent);
        const CMessage& message = static_cast<ui::MessageEvent*>(pEvent)->Message();
        messages.emplace_back(message.nMessage, message.wParam);
        if (fnOnMessage)
            fnOnMessage(message.nMessage);
        pEvent->accept();
        return true;
    }
};
