// Events with the semantics of the Windows kernel objects the jobs are written against: manual-reset
// events stay set until reset (a cancel flag that every stage polls), auto-reset events release one
// waiter and clear themselves.
#pragma once

#include <cstdint>
#include <span>

constexpr uint32_t WAIT_INFINITE = 0xFFFFFFFFu;
constexpr int WAIT_TIMED_OUT = -1;

class CEvent {
public:
    enum class Mode { ManualReset, AutoReset };

    explicit CEvent(Mode mode = Mode::ManualReset, bool bInitiallySet = false);
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    void Set();
    void Reset();
    // True when the event was set within the time-out; an auto-reset event is consumed.
    bool Wait(uint32_t dwMilliseconds = WAIT_INFINITE);
    // Polls without consuming an auto-reset event.
    bool IsSet() const;

private:
    friend int WaitForAnyEvent(std::span<CEvent* const> events, uint32_t dwMilliseconds);
    bool TryConsume();

    const Mode m_mode;
    bool m_bSet;
};

// Waits until one of the events is set; returns its index (the first set one in order, consumed if
// auto-reset) or WAIT_TIMED_OUT. A zero time-out polls.
int WaitForAnyEvent(std::span<CEvent* const> events, uint32_t dwMilliseconds = WAIT_INFINITE);
