// Recorders of numbered messages for widget tests: MessageRecorder is a message window (a handle that
// controls notify), WidgetMessageRecorder a widget that controls send or post to as their parent or as
// the main window.
#pragma once

#include "core/messages.h"
#include "ui/message_event.h"

#include <QCoreApplication>
#include <QWidget>

#include <vector>

class MessageRecorder {
public:
    MessageRecorder()
        : m_hWnd(CreateMessageWindow(0, [this](CMessage& message) -> LRESULT {
              m_messages.push_back(message);
              return 0;
          }))
    {}
    ~MessageRecorder() { DestroyMessageWindow(m_hWnd); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    HWND Handle() const { return m_hWnd; }
    // What has been posted to it so far, delivered first.
    const std::vector<CMessage>& Posted()
    {
        PumpMessages();
        return m_messages;
    }

private:
    std::vector<CMessage> m_messages;
    HWND m_hWnd;
};

struct RecordedMessage {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

class WidgetMessageRecorder : public QWidget {
public:
    using QWidget::QWidget;

    // What has arrived so far, posted messages included.
    const std::vector<RecordedMessage>& Received()
    {
        QCoreApplication::processEvents();
        return m_received;
    }
    // Forgets what has arrived so far.
    void Clear() { m_received.clear(); }
    // The messages of one number, in the order they came.
    std::vector<RecordedMessage> Received(UINT nMessage)
    {
        std::vector<RecordedMessage> found;
        for (const RecordedMessage& message : Received())
            if (message.nMessage == nMessage)
                found.push_back(message);
        return found;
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
