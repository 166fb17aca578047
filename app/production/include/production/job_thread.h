// Running a job core without its dialog (the developer tool, the tests): the job on a thread of its own
// while the calling thread delivers the messages the job posts, as the dialog's message loop does.
#pragma once

#include <functional>

// Runs fnJob on a thread of its own, pumping the calling thread's messages until it has ended and once
// more after; returns what fnJob returned.
int RunJobThread(const std::function<int()>& fnJob);
