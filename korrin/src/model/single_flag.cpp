/*
 * Wraps a named busy counter: entering raises it, exiting lowers it, and waiting blocks until it
 * drops to zero or below. A nested entry and an exit that takes the count below zero are logged,
 * but both still go through.
 */
#include "korrin/single_flag.h"

#include "model_log.h"

#include <chrono>
#include <thread>

CQRXSingleFlag::CQRXSingleFlag(const std::string& strName, CBusyFlag::Scope scope)
    : m_flag(strName.empty() ? "UnName_Flag" : strName, scope)
{}

int CQRXSingleFlag::EnterSingle()
{
    const int nCount = m_flag.Enter();
    if (nCount > 1)
        LogModelError(GetName() + " enter " + std::to_string(nCount - 1) + " repeatedly!");
    return nCount;
}

int CQRXSingleFlag::ExitSingle()
{
    const int nCount = m_flag.Exit();
    if (nCount < 0)
        LogModelError(GetName() + " exit " + std::to_string(nCount + 1) + " error!");
    return nCount;
}

// Returns 0 at once if the count is already negative. Otherwise it polls every 300 ms, running
// pump first when one is set so the caller's events keep moving, and returns 1 once the count has
// fallen to zero or below.
int CQRXSingleFlag::WaitForSingleExit(const std::function<void()>& pump) const
{
    const int nCount = m_flag.GetCount();
    if (nCount < 0) {
        LogModelError(GetName() + " waitfor " + std::to_string(nCount) + " error!");
        return 0;
    }
    while (m_flag.GetCount() > 0) {
        if (pump)
            pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    return 1;
}
