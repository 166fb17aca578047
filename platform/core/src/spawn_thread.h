// The thread every child process is started from. A child that asks to end with its parent
// (PR_SET_PDEATHSIG) is ended when the thread that started it ends, not its process: a job's thread
// ends while the program goes on, and whatever it started would go with it. This thread lives as long
// as the process, so the children started from it end exactly when the process does.
#pragma once

#include <functional>

// Runs fn on that thread and returns once it has run; one call at a time. A process made by fork()
// gets a thread of its own at its first call.
void RunOnSpawnThread(const std::function<void()>& fn);
