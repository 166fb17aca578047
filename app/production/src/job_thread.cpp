#include "production/job_thread.h"

#include "core/messages.h"

#include <atomic>
#include <chrono>
#include <thread>

// Runs fnJob on a worker thread while the calling thread pumps messages every 20 ms, then returns
// the job's result once the worker has been joined.
int RunJobThread(const std::function<int()>& fnJob)
{
    std::atomic<bool> bEnded{false};
    int nResult = 0;
    std::thread worker([&] {
        nResult = fnJob();
        bEnded = true;
    });
    while (!bEnded) {
        PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    worker.join();
    // A last pump handles messages posted as the job ended.
    PumpMessages();
    return nResult;
}
