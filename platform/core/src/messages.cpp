#include "core/messages.h"

#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

struct Window {
    HWND hParent = 0;
    std::vector<HWND> children; // in creation order
    // Shared so that a delivery can run it after leaving the lock, even if the window goes meanwhile.
    std::shared_ptr<const MessageHandler> handler;
};

struct MessageTable {
    std::mutex lock;
    std::unordered_map<HWND, Window> windows;
    HWND nextHandle = 1; // handles are never reused, so a stale one can never reach a newer window
    std::deque<CMessage> queue;
    MessageDeliveryHook hook;
};

MessageTable& Table()
{
    static MessageTable table;
    return table;
}

// Every descendant of hWnd, each before its own children. Called under the lock.
void CollectDescendants(const MessageTable& table, HWND hWnd, std::vector<HWND>& out)
{
    const auto it = table.windows.find(hWnd);
    if (it == table.windows.end())
        return;
    for (HWND hChild : it->second.children) {
        out.push_back(hChild);
        CollectDescendants(table, hChild, out);
    }
}

// Runs the handler of the message's window; false when the window is gone (the message, and with it its
// payload, is then dropped by the caller).
bool Deliver(CMessage& message, LRESULT& result)
{
    std::shared_ptr<const MessageHandler> handler;
    {
        MessageTable& table = Table();
        std::lock_guard guard(table.lock);
        const auto it = table.windows.find(message.hWnd);
        if (it == table.windows.end())
            return false;
        handler = it->second.handler;
    }
    result = *handler ? (*handler)(message) : 0;
    return true;
}

} // namespace

HWND CreateMessageWindow(HWND hParent, MessageHandler handler)
{
    MessageTable& table = Table();
    std::lock_guard guard(table.lock);
    Window window;
    if (hParent) {
        const auto parent = table.windows.find(hParent);
        if (parent == table.windows.end())
            return 0;
        window.hParent = hParent;
    }
    const HWND hWnd = table.nextHandle++;
    window.handler = std::make_shared<const MessageHandler>(std::move(handler));
    table.windows.emplace(hWnd, std::move(window));
    if (hParent)
        table.windows[hParent].children.push_back(hWnd);
    return hWnd;
}

void DestroyMessageWindow(HWND hWnd)
{
    MessageTable& table = Table();
    std::lock_guard guard(table.lock);
    const auto it = table.windows.find(hWnd);
    if (it == table.windows.end())
        return;
    if (const auto parent = table.windows.find(it->second.hParent); parent != table.windows.end())
        std::erase(parent->second.children, hWnd);
    std::vector<HWND> doomed{hWnd};
    CollectDescendants(table, hWnd, doomed);
    for (HWND h : doomed)
        table.windows.erase(h);
}

bool IsWindow(HWND hWnd)
{
    MessageTable& table = Table();
    std::lock_guard guard(table.lock);
    return table.windows.contains(hWnd);
}

HWND GetParent(HWND hWnd)
{
    MessageTable& table = Table();
    std::lock_guard guard(table.lock);
    const auto it = table.windows.find(hWnd);
    return it == table.windows.end() ? 0 : it->second.hParent;
}

bool PostMessage(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload)
{
    MessageTable& table = Table();
    std::function<void()> wake;
    {
        std::lock_guard guard(table.lock);
        if (!table.windows.contains(hWnd))
            return false;
        table.queue.push_back(CMessage{hWnd, nMessage, wParam, lParam, std::move(payload)});
        wake = table.hook.wake;
    }
    if (wake)
        wake();
    return true;
}

LRESULT SendMessage(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload)
{
    CMessage message{hWnd, nMessage, wParam, lParam, std::move(payload)};
    LRESULT result = 0;
    auto task = [&] { Deliver(message, result); };
    std::function<void(const std::function<void()>&)> runAndWait;
    {
        MessageTable& table = Table();
        std::lock_guard guard(table.lock);
        runAndWait = table.hook.runAndWait;
    }
    if (runAndWait)
        runAndWait(task);
    else
        task();
    return result;
}

void SendMessageToDescendants(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    std::vector<HWND> descendants;
    {
        MessageTable& table = Table();
        std::lock_guard guard(table.lock);
        CollectDescendants(table, hWnd, descendants);
    }
    // A handler may destroy windows further down the list; SendMessage skips those.
    for (HWND h : descendants)
        SendMessage(h, nMessage, wParam, lParam);
}

size_t PumpMessages()
{
    std::deque<CMessage> batch;
    {
        MessageTable& table = Table();
        std::lock_guard guard(table.lock);
        batch.swap(table.queue);
    }
    size_t nDelivered = 0;
    for (CMessage& message : batch) {
        LRESULT ignored = 0; // a posted message has nobody to return a result to
        if (Deliver(message, ignored))
            ++nDelivered;
    }
    return nDelivered;
}

void SetMessageDeliveryHook(MessageDeliveryHook hook)
{
    MessageTable& table = Table();
    std::lock_guard guard(table.lock);
    table.hook = std::move(hook);
}
