// Numbered window messages between the parts of the program. Windows are integer handles in one
// process-wide table, each with a parent (for "all descendants") and a handler. Posted messages wait in
// one queue in posting order; the program delivers them on its GUI thread through a delivery hook, tests
// deliver them with PumpMessages. Message numbers are the system's own.
//
// A message for a window that is gone (at posting or at delivery) is dropped and its payload freed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

using HWND = std::uint32_t; // 0 is no window
using UINT = std::uint32_t;
using WPARAM = std::uint64_t;
using LPARAM = std::int64_t;
using LRESULT = std::int64_t;

struct CMessage {
    HWND hWnd = 0;
    UINT nMessage = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Data that travels with the message and is owned by it (a heap text, a copied buffer): freed with
    // the message unless the handler moves it out.
    std::string payload;
};

using MessageHandler = std::function<LRESULT(CMessage& message)>;

// A new window under hParent (0 for a top-level one). Handlers run without any lock held, so they may
// post, send, create and destroy windows.
HWND CreateMessageWindow(HWND hParent, MessageHandler handler);
// Removes the window and all its descendants; their queued messages are dropped when their turn comes.
// A handler that is running finishes.
void DestroyMessageWindow(HWND hWnd);
bool IsWindow(HWND hWnd);
HWND GetParent(HWND hWnd);

// Queues the message; false (payload freed) when the window does not exist.
bool PostMessage(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload = {});
// Delivers the message and returns the handler's result; 0 when the window does not exist. Runs on the
// delivery thread when a hook is set (the caller waits), else on the caller's thread.
LRESULT SendMessage(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload = {});
// Sends the message to every descendant of hWnd, each window before its own children, children in the
// order they were created.
void SendMessageToDescendants(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);

// Delivers the messages queued so far (not those their handlers post); returns how many reached a
// window. The delivery hook's owner calls it on its own thread; tests call it directly.
size_t PumpMessages();

// How the program gets messages onto its GUI thread.
struct MessageDeliveryHook {
    // Called after every post, from the posting thread: arrange for PumpMessages to run soon on the
    // delivery thread.
    std::function<void()> wake;
    // Runs the task on the delivery thread and returns after it has run (directly when called there).
    std::function<void(const std::function<void()>& task)> runAndWait;
};
// Installs the hook (an empty one removes it). Set it before any other thread posts.
void SetMessageDeliveryHook(MessageDeliveryHook hook);
