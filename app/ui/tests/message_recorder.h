// A widget that notes the numbered messages it gets, for tests of controls that tell their parent or the
// main window.
#pragma once

#include "ui/message_event.h"

#include <QWidget>

#include <vector>

struct RecordedMessage {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageRecorder : public QWidget {
public:
    using QWidget::QWidget;

    std::vector<RecordedMessage> m_received;

    // The messages of one number, in the order they came.
    std::vector<RecordedMessage> Received(UINT nMessage) const
    {
        std::vector<RecordedMessage> found;
        for (const RecordedMessage& message : m_received)
            if (message.nMessage == nMessage)
                found.push_back(message);
        return found;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != ui::MessageEvent::EventType())
            return QWidget::event(event);
        const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
        m_received.push_back({message.nMessage, message.wParam, message.lParam});
        return true;
    }
};
