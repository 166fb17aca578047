// The calling thread's CPU time, for per-stage costs that do not depend on what else the machine runs.
#pragma once

#include <cstdint>
#include <ctime>

inline uint64_t ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
}
