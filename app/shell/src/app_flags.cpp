/*
 * Holds process-wide flags in atomics that any thread may read or set; the setters fold any
 * nonzero input to 1, and both flags start at 1.
 */
#include "shell/app_flags.h"

#include "korrin/single_flag.h"

#include <atomic>

namespace {

std::atomic<int> g_bDirectXReady{1};
std::atomic<int> g_bAppActive{1};
std::atomic<uint64_t> g_nEstimatedOutputMB{0};

} // namespace

// Made on first call, then the same flag for every caller.
CQRXSingleFlag& GetBurnWriteFlag()
{
    static CQRXSingleFlag flag("ButtonBurnWritePressed", CBusyFlag::Scope::User);
    return flag;
}

int IsDirectXReady()
{
    return g_bDirectXReady;
}

void SetDirectXReady(int bReady)
{
    g_bDirectXReady = bReady ? 1 : 0;
}

int IsAppActive()
{
    return g_bAppActive;
}

void SetAppActive(int bActive)
{
    g_bAppActive = bActive ? 1 : 0;
}

uint64_t GetEstimatedOutputMB()
{
    return g_nEstimatedOutputMB;
}

void SetEstimatedOutputMB(uint64_t nMegabytes)
{
    g_nEstimatedOutputMB = nMegabytes;
}
