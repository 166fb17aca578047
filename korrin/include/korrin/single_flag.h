// A named busy counter held for the length of a scope: each production job holds its flag for its
// whole run, and the shell tests or waits for it. A flag of user scope is seen by the user's other
// processes too (the burn button's flag makes a second program start refuse to hand over a file).
#pragma once

#include "core/busyflag.h"

#include <functional>
#include <string>

class CQRXSingleFlag {
public:
    // An empty name becomes "UnName_Flag".
    explicit CQRXSingleFlag(const std::string& strName, CBusyFlag::Scope scope = CBusyFlag::Scope::Process);
    virtual ~CQRXSingleFlag() = default;
    CQRXSingleFlag(const CQRXSingleFlag&) = delete;
    CQRXSingleFlag& operator=(const CQRXSingleFlag&) = delete;

    // Adds 1 and returns the new count; entering a held flag is logged as an error.
    int EnterSingle();
    // Subtracts 1 and returns the new count; leaving a free flag is logged as an error.
    int ExitSingle();
    // Held here, or for user scope in any of the user's processes.
    bool IsLocked() const { return m_flag.IsHeld(); }
    int GetRefCount() const { return m_flag.GetCount(); }
    const std::string& GetName() const { return m_flag.GetName(); }
    // Returns 0 at once for a count below 0 (logged); otherwise waits until the count falls to 0,
    // calling `pump` (when given) and sleeping 300 ms between looks, and returns 1.
    int WaitForSingleExit(const std::function<void()>& pump = {}) const;

private:
    CBusyFlag m_flag;
};

class CQRXSingleFlagAutoLock {
public:
    explicit CQRXSingleFlagAutoLock(CQRXSingleFlag& flag) : m_flag(flag) { m_flag.EnterSingle(); }
    virtual ~CQRXSingleFlagAutoLock() { m_flag.ExitSingle(); }
    CQRXSingleFlagAutoLock(const CQRXSingleFlagAutoLock&) = delete;
    CQRXSingleFlagAutoLock& operator=(const CQRXSingleFlagAutoLock&) = delete;

private:
    CQRXSingleFlag& m_flag;
};
