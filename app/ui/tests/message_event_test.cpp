/*
 * Tests the window-message layer built on Qt events. SendMessage delivers a MessageEvent and
 * returns the result the receiver sets, while PostMessage queues the event for the event loop.
 * Handles from WindowHandle let plain HWND calls work from other threads, and
 * SendMessageToDescendants broadcasts to a widget's children. Recorder logs each MessageEvent with
 * its receiving widget, payload and thread. ProcessUntil spins the event loop so that posted
 * events and cross-thread sends are delivered while the test waits.
 */
#include "ui/message_event.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr UINT kMessage = 0x8001;

// One delivered message as Recorder saw it; onGuiThread records whether delivery ran on the
// application's main thread.
struct Received {
    QWidget* widget;
    UINT nMessage;
    WPARAM wParam;
    std::string payload;
    bool onGuiThread;
};

// Notes every message it gets and answers a send with wParam + 1.
class Recorder : public QWidget {
public:
    Recorder(std::vector<Received>& log, QWidget* parent = nullptr) : QWidget(parent), m_log(log) {}

protected:
    // Returning true marks the MessageEvent as handled; every other event type falls through to
    // QWidget so the widget behaves normally.
    bool event(QEvent* event) override
    {
        if (event->type() != ui::MessageEvent::EventType())
            return QWidget::event(event);
        auto* message = static_cast<ui::MessageEvent*>(event);
        const CMessage& m = message->Message();
        m_log.push_back({this, m.nMessage, m.wParam, m.payload, QThread::currentThread() == qApp->thread()});
        message->SetResult(static_cast<LRESULT>(m.wParam) + 1);
        return true;
    }

private:
    // Refers to the test's vector, which must outlive the widget.
    std::vector<Received>& m_log;
};

// Runs the event loop until done() holds or a second has passed.
template <typename Done>
bool ProcessUntil(Done done)
{
    QElapsedTimer timer;
    timer.start();
    // Each pass processes events for at most 10 ms; done() is checked once more after the loop so
    // that the result reflects the final state even on timeout.
    while (!done() && timer.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

TEST(MessageEvent, SendAnswersAtOncePostWaitsForTheEventLoopInOrder)
{
    std::vector<Received> log;
    Recorder widget(log);
    // 41 comes back as 42 before the call returns, so the send was handled synchronously.
    EXPECT_EQ(ui::SendMessage(&widget, kMessage, 41, 0), 42);
    ASSERT_EQ(log.size(), 1u);

    EXPECT_TRUE(ui::PostMessage(&widget, kMessage, 1, 0, "first"));
    EXPECT_TRUE(ui::PostMessage(&widget, kMessage, 2, 0, "second"));
    EXPECT_EQ(log.size(), 1u) << "a post is not delivered inside the call";
    ASSERT_TRUE(ProcessUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log[1].payload, "first");
    EXPECT_EQ(log[2].payload, "second");
}

TEST(MessageEvent, OtherThreadsReachTheWidgetOnTheGuiThread)
{
    std::vector<Received> log;
    Recorder widget(log);
    const HWND hWnd = ui::WindowHandle(&widget);
    LRESULT sent = 0;
    std::atomic<bool> finished = false;
    // The send blocks until the GUI thread, spinning in ProcessUntil, handles it, so join has to
    // come after ProcessUntil or the test would deadlock.
    std::thread worker([&] {
        PostMessage(hWnd, kMessage, 7, 0, "posted");
        sent = SendMessage(hWnd, kMessage, 9, 0);
        finished = true;
    });
    // finished is atomic because the worker writes it while this loop reads it; sent is read only
    // after join.
    const bool done = ProcessUntil([&] { return finished && log.size() == 2; });
    worker.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(sent, 10);
    for (const Received& received : log)
        EXPECT_TRUE(received.onGuiThread) << received.wParam;
}

TEST(MessageEvent, MessagesForAWidgetThatIsGoneAreDropped)
{
    std::vector<Received> log;
    auto widget = std::make_unique<Recorder>(log);
    const HWND hWnd = ui::WindowHandle(widget.get());
    EXPECT_EQ(ui::WindowHandle(widget.get()), hWnd) << "one handle a widget";
    EXPECT_TRUE(PostMessage(hWnd, kMessage, 1, 0));
    // The widget is destroyed before the event loop runs, so the queued message has no receiver;
    // it is dropped, and the handle stops being valid.
    widget.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_FALSE(PostMessage(hWnd, kMessage, 2, 0));
}

TEST(MessageEvent, BroadcastReachesChildrenThatAreNotWindowsParentsFirst)
{
    std::vector<Received> log;
    Recorder top(log);
    Recorder first(log, &top);
    Recorder grandchild(log, &first);
    Recorder dialog(log, &top);
    // A child flagged as a window is skipped by the broadcast, and so are its own children.
    dialog.setWindowFlag(Qt::Window);
    Recorder insideDialog(log, &dialog);
    Recorder second(log, &top);

    // The sender itself is not a recipient; the expected order shows a depth-first walk, each
    // parent before its children.
    ui::SendMessageToDescendants(&top, kMessage, 5, 0);
    std::vector<QWidget*> reached;
    for (const Received& received : log)
        reached.push_back(received.widget);
    EXPECT_EQ(reached, (std::vector<QWidget*>{&first, &grandchild, &second}));
}

} // namespace
