/*
 * Connects widgets to a message queue keyed by window handles. A widget gets a handle on first
 * use, and messages for that handle are sent to it as a custom MessageEvent whose result goes back
 * to the sender. SendMessage delivers at once, while PostMessage queues the message for the
 * handle. InstallMessageDelivery lets the queue wake the application's event loop to pump messages
 * and run tasks on its thread, and removes that hook when the application goes away.
 */
#include "ui/message_event.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

// Name of the widget property that caches the message window handle made for that widget.
constexpr char kHandleProperty[] = "lumivaneHwnd";

// Hands one message to the widget as an event; the result the widget set goes back to the sender.
LRESULT Deliver(QWidget* widget, CMessage& message)
{
    MessageEvent event(message);
    QCoreApplication::sendEvent(widget, &event);
    return event.Result();
}

} // namespace

MessageEvent::MessageEvent(CMessage& message) : QEvent(EventType()), m_message(message) {}

QEvent::Type MessageEvent::EventType()
{
    // The event type is registered once and reused for every MessageEvent.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

HWND WindowHandle(QWidget* widget)
{
    const QVariant known = widget->property(kHandleProperty);
    if (known.isValid())
        return known.value<HWND>();
    // The callback holds a QPointer, so a message that arrives after the widget is gone returns 0
    // instead of reaching it.
    const QPointer<QWidget> target(widget);
    const HWND hWnd = CreateMessageWindow(
        0, [target](CMessage& message) -> LRESULT { return target ? Deliver(target, message) : 0; });
    widget->setProperty(kHandleProperty, QVariant::fromValue(hWnd));
    // The message window is destroyed together with its widget.
    QObject::connect(widget, &QObject::destroyed, [hWnd] { DestroyMessageWindow(hWnd); });
    return hWnd;
}

LRESULT SendMessage(QWidget* widget, UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload)
{
    // The message is delivered directly to the widget on the calling thread, but still carries the
    // widget's handle.
    CMessage message{WindowHandle(widget), nMessage, wParam, lParam, std::move(payload)};
    return Deliver(widget, message);
}

bool PostMessage(QWidget* widget, UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload)
{
    return ::PostMessage(WindowHandle(widget), nMessage, wParam, lParam, std::move(payload));
}

void SendMessageToDescendants(QWidget* widget, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // Walks the tree depth first, parent before children. Child widgets that are separate windows
    // are skipped along with everything below them.
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow())
            continue;
        SendMessage(child, nMessage, wParam, lParam);
        SendMessageToDescendants(child, nMessage, wParam, lParam);
    }
}

void InstallMessageDelivery()
{
    QCoreApplication* app = QCoreApplication::instance();
    const QPointer<QCoreApplication> guard(app);
    MessageDeliveryHook hook;
    // The pump runs later from the application's event queue, never inside the caller.
    hook.wake = [guard] {
        if (guard)
            QMetaObject::invokeMethod(
                guard, [] { PumpMessages(); }, Qt::QueuedConnection);
    };
    hook.runAndWait = [guard](const std::function<void()>& task) {
        // A task on the application's own thread, or with no application left, runs directly. A
        // blocking queued call from that thread would wait on itself.
        if (!guard || QThread::currentThread() == guard->thread())
            task();
        else
            QMetaObject::invokeMethod(
                guard, [&task] { task(); }, Qt::BlockingQueuedConnection);
    };
    SetMessageDeliveryHook(std::move(hook));
    // The hook is cleared when the application is destroyed so that it never calls into a dead
    // object.
    QObject::connect(app, &QObject::destroyed, [] { SetMessageDeliveryHook({}); });
}

} // namespace ui
