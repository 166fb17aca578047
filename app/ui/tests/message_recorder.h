// A message window for widget tests that notes every message it gets.
#pragma once

#include "core/messages.h"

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
