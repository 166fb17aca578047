/*
 * Tests the message windows. Posted messages wait in a queue until PumpMessages delivers them in
 * order with their payload, while SendMessage runs the handler at once and returns its result.
 * Messages for a destroyed window are dropped, and SendMessageToDescendants walks a window's
 * subtree. With a delivery hook set, messages from a worker thread are handled on the hook's
 * thread. Recorder wraps a window whose handler records every message and returns twice its
 * wParam, so both delivery and results can be checked.
 */
#include "core/messages.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// One delivered message; the defaulted comparison lets whole sequences be compared in one
// expectation.
struct Received {
    HWND hWnd;
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    std::string payload;
    bool operator==(const Received&) const = default;
};

// A window that records what reaches it.
struct Recorder {
    std::vector<Received> received;
    HWND hWnd = 0;

    // pOrder, when given, is shared by several recorders to log the order in which windows are
    // reached.
    explicit Recorder(HWND hParent = 0, std::vector<HWND>* pOrder = nullptr)
    {
        hWnd = CreateMessageWindow(hParent, [this, pOrder](CMessage& m) -> LRESULT {
            // The payload is moved out of the message into the record.
            received.push_back({m.hWnd, m.nMessage, m.wParam, m.lParam, std::move(m.payload)});
            if (pOrder)
                pOrder->push_back(m.hWnd);
            // Returning 2 * wParam makes the result checkable, for example 21 gives 42 in the send
            // test.
            return LRESULT(m.wParam) * 2;
        });
    }
    // The handler captures this, so the window is destroyed together with its Recorder.
    ~Recorder() { DestroyMessageWindow(hWnd); }
};

} // namespace

TEST(Messages, PostedMessagesArriveInOrderWithTheirPayloadWhenPumped)
{
    // Drains anything already queued so the delivery count checked below is exact.
    PumpMessages(); // nothing left over from elsewhere in this process
    Recorder job;
    const std::string text(1000, 'x'); // a heap text, as the disc writer's failure report carries
    ASSERT_TRUE(PostMessage(job.hWnd, 3026, 27, 1000));
    ASSERT_TRUE(PostMessage(job.hWnd, 3029, 0, -1, text));
    EXPECT_TRUE(job.received.empty()) << "posting does not deliver";
    // PumpMessages returns how many messages it delivered.
    EXPECT_EQ(PumpMessages(), 2u);
    // A message posted without a payload arrives with an empty one.
    EXPECT_EQ(job.received, (std::vector<Received>{{job.hWnd, 3026, 27, 1000, ""}, {job.hWnd, 3029, 0, -1, text}}));
    EXPECT_EQ(PumpMessages(), 0u);
}

TEST(Messages, SendDeliversAtOnceAndReturnsTheResult)
{
    Recorder page;
    EXPECT_EQ(SendMessage(page.hWnd, 2046, 21, 0), 42);
    ASSERT_EQ(page.received.size(), 1u);
    EXPECT_EQ(page.received[0].nMessage, 2046u);
    // A handle 1000 past a live one names no window; SendMessage then returns 0 and calls no
    // handler.
    EXPECT_EQ(SendMessage(page.hWnd + 1000, 2046, 21, 0), 0) << "no such window";
}

TEST(Messages, MessageForAWindowThatIsGoneIsDroppedWithItsPayload)
{
    PumpMessages();
    const std::string payload(4096, 'p');
    std::vector<Received> received;
    const HWND hGone = CreateMessageWindow(0, [&](CMessage& m) -> LRESULT {
        received.push_back({m.hWnd, m.nMessage, m.wParam, m.lParam, m.payload});
        return 0;
    });
    // Queued while the window lived, destroyed before delivery.
    ASSERT_TRUE(PostMessage(hGone, 5033, 0, 0, payload));
    // The window goes while its message is still queued, so pumping must discard it rather than
    // deliver it.
    DestroyMessageWindow(hGone);
    EXPECT_EQ(PumpMessages(), 0u);
    // Posted after it went.
    EXPECT_FALSE(PostMessage(hGone, 5033, 0, 0, payload));
    EXPECT_EQ(PumpMessages(), 0u);
    // A new window never inherits the old handle.
    Recorder newer;
    // Handles are not reused, so a stale handle can never reach a newer window.
    EXPECT_NE(newer.hWnd, hGone);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(newer.received.empty());
}

TEST(Messages, BroadcastReachesEveryDescendantParentsFirst)
{
    std::vector<HWND> order;
    // elsewhere is a separate top-level window and must not be reached from main.
    Recorder main(0, &order);
    Recorder organize(main.hWnd, &order);
    Recorder preview(organize.hWnd, &order);
    Recorder burn(main.hWnd, &order);
    Recorder elsewhere(0, &order);
    EXPECT_EQ(GetParent(preview.hWnd), organize.hWnd);

    SendMessageToDescendants(main.hWnd, 4824, 0, 0);
    // main itself is not included; each child comes before its own children, and those before the
    // next sibling: organize, preview, then burn.
    EXPECT_EQ(order, (std::vector<HWND>{organize.hWnd, preview.hWnd, burn.hWnd}));

    // Destroying organize also destroys its child preview, so only burn is left below main.
    DestroyMessageWindow(organize.hWnd);
    EXPECT_FALSE(IsWindow(organize.hWnd));
    EXPECT_FALSE(IsWindow(preview.hWnd)) << "children go with their parent";
    order.clear();
    SendMessageToDescendants(main.hWnd, 2046, 0, 0);
    EXPECT_EQ(order, (std::vector<HWND>{burn.hWnd}));
}

TEST(Messages, WithAHookMessagesFromWorkersAreHandledOnTheDeliveryThread)
{
    // A stand-in for the GUI thread: runs tasks from a queue until told to stop.
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::function<void()>> tasks;
    bool bStop = false;
    std::thread gui([&] {
        std::unique_lock guard(lock);
        for (;;) {
            // Sleeps until there is a task or a stop request.
            changed.wait(guard, [&] { return bStop || !tasks.empty(); });
            // Returns only when stopped with nothing queued, so queued tasks are drained before
            // the thread ends.
            if (tasks.empty())
                return;
            auto task = std::move(tasks.front());
            tasks.pop_front();
            // The lock is released while a task runs so other threads can keep queueing tasks
            // meanwhile.
            guard.unlock();
            task();
            guard.lock();
        }
    });
    auto queueTask = [&](std::function<void()> task) {
        std::lock_guard guard(lock);
        tasks.push_back(std::move(task));
        changed.notify_all();
    };
    SetMessageDeliveryHook({
        .wake = [&] { queueTask([] { PumpMessages(); }); },
        .runAndWait =
            [&](const std::function<void()>& task) {
                // These locals outlive the queued task because the caller waits below until it
                // sets bDone.
                std::mutex doneLock;
                std::condition_variable doneChanged;
                bool bDone = false;
                queueTask([&] {
                    task();
                    std::lock_guard guard(doneLock);
                    bDone = true;
                    doneChanged.notify_all();
                });
                std::unique_lock guard(doneLock);
                doneChanged.wait(guard, [&] { return bDone; });
            },
    });

    std::vector<std::pair<UINT, std::thread::id>> seen; // touched only on the delivery thread
    std::mutex posted;
    std::condition_variable postedArrived;
    // The handler takes the mutex for seen and signals, so the main thread can wait until both
    // messages have arrived.
    const HWND hDialog = CreateMessageWindow(0, [&](CMessage& m) -> LRESULT {
        std::lock_guard guard(posted);
        seen.emplace_back(m.nMessage, std::this_thread::get_id());
        postedArrived.notify_all();
        return 7;
    });
    LRESULT sent = 0;
    std::thread worker([&] {
        PostMessage(hDialog, 2624, 100, 0);
        sent = SendMessage(hDialog, 1735, 0, 0);
    });
    // Joining only shows that the send returned; the waits below make sure both messages have been
    // handled.
    worker.join();
    {
        std::unique_lock guard(posted);
        postedArrived.wait(guard, [&] { return seen.size() == 2; });
    }
    // The hook is cleared before the window goes and the thread stops, so no further wake can
    // queue a pump afterwards.
    SetMessageDeliveryHook({});
    DestroyMessageWindow(hDialog);
    {
        std::lock_guard guard(lock);
        bStop = true;
        changed.notify_all();
    }
    // The id is read before join, because a joined thread object no longer has one.
    const std::thread::id guiId = gui.get_id();
    gui.join();

    EXPECT_EQ(sent, 7);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(UINT(2624), guiId));
    EXPECT_EQ(seen[1], std::make_pair(UINT(1735), guiId));
}
