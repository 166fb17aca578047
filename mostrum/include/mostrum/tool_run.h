// Running a tool to its end on the caller's thread.
#pragma once

#include "core/event.h"

#include <functional>

class CCmdEncoder;
class CCmdOpts;

// How long one round of waiting for a tool lasts.
constexpr uint32_t kToolRoundMs = 200;

// Closes the runner (stopping what still runs) and logs how the tool ended; returns its exit code,
// -1 when there is none.
int CloseAndLogExit(CCmdEncoder& runner, const CCmdOpts& command);

// Opens the runner with the command (parsing on) and waits: with a cancel event in rounds of
// kToolRoundMs, calling fnRound after each, until the tool has ended or the event is set; without one,
// until the tool has ended. Then CloseAndLogExit; -1 when the tool could not be started.
int RunToolToEnd(CCmdEncoder& runner, CCmdOpts& command, CEvent* pCancel,
                 const std::function<void()>& fnRound = nullptr);
