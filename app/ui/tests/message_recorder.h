// A widget that notes the numbered messages it gets, for tests of controls that post to their parent.
#pragma once

#include "ui/message_event.h"

#include <QCoreApplication>
#include <QWidget>

#include <vector>

struct RecordedMessage {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

class MessageRecorder : public QWidget {
public:
    using QWidget::QWidget;

    // What has arrived so far, posted messages included.
    const std::vector<RecordedMessage>& Received()
    {
        QCoreApplication::processEvents();
        return m_received;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != ui::MessageEvent::EventType())
            return QWidget::event(event);
        const CMessage& m = static_cast<ui::MessageEvent*>(event)->Message();
        m_received.push_back({m.nMessage, m.wParam, m.lParam});
        return true;
    }

private:
    std::vector<RecordedMessage> m_received;
};
