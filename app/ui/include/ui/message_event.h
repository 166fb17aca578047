// Numbered messages for widgets. A widget gets a message window handle (core/messages.h) the first time
// one is asked for; whatever is posted or sent to that handle, from any thread, reaches the widget on the
// GUI thread as one MessageEvent, which the widget handles in event(). The handle goes with the widget.
#pragma once

#include "core/messages.h"

#include <QEvent>

#include <string>

class QWidget;

namespace ui {

class MessageEvent : public QEvent {
public:
    explicit MessageEvent(CMessage& message);

    // The one event type of numbered messages, registered on first use.
    static QEvent::Type EventType();

    CMessage& Message() const { return m_message; }
    // What a send returns to its caller; 0 unless the handler sets it.
    void SetResult(LRESULT result) { m_result = result; }
    LRESULT Result() const { return m_result; }

private:
    CMessage& m_message;
    LRESULT m_result = 0;
};

// The widget's message window handle, made on the first call.
HWND WindowHandle(QWidget* widget);

// Delivers at once (the widget's thread must be the caller's) and returns the handler's result.
LRESULT SendMessage(QWidget* widget, UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload = {});
// Queues the message behind everything posted before it; false when the widget has no handle any more.
bool PostMessage(QWidget* widget, UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload = {});
// Sends to every child widget that is not a window itself, each before its own children, children in
// their stacking order. A child window and everything in it are left out.
void SendMessageToDescendants(QWidget* widget, UINT nMessage, WPARAM wParam, LPARAM lParam);

// Makes the running QApplication's thread the one that delivers posted messages and runs sends from
// other threads. The hook is removed when the application goes.
void InstallMessageDelivery();

} // namespace ui
