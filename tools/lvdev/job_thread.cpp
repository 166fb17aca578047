/*
 * Runs a job on a worker thread while the calling thread pumps the messages the job posts.
 */
#include "job_thread.h"

#include "core/messages.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

void CStderrPrompter::ReportError(const std::string& strText)
{
    std::fprintf(stderr, "lvdev: %s\n", strText.c_str());
}

int RunJobThread(const std::function<int()>& fnJob)
{
    std::atomic<bool> bEnded{false};
    int nResult = 0;
    std::thread worker([&] {
        nResult = fnJob();
        bEnded = true;
    });
    // Pumps every 100 ms. The pump after join delivers whatever the job posted just before it
    // ended.
    while (!bEnded) {
        PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    worker.join();
    PumpMessages();
    return nResult;
}
