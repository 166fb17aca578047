/*
 * Ignores SIGPIPE once per process, so writing to a closed pipe returns EPIPE instead of ending
 * the process.
 */
#include "core/signals.h"

#include <csignal>
#include <mutex>

void IgnoreSigPipe()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = SIG_IGN;
        sigemptyset(&action.sa_mask);
        sigaction(SIGPIPE, &action, nullptr);
    });
}
