// Named busy flags: a counter that a scope enters and leaves ("a job of this kind is running").
// A flag with user scope can also be seen from the user's other processes: while its count is above 0
// it holds a shared flock on a lock file in the per-user runtime folder, and IsHeld anywhere tests
// that lock.
#pragma once

#include "core/unique_fd.h"

#include <mutex>
#include <string>

class CBusyFlag {
public:
    enum class Scope { Process, User };

    explicit CBusyFlag(std::string name, Scope scope = Scope::Process);
    // A copy has the same name, scope and count; a user-scope copy with a count above 0 holds the lock
    // file too, on its own.
    CBusyFlag(const CBusyFlag& other);
    CBusyFlag& operator=(const CBusyFlag& other);

    const std::string& GetName() const { return m_name; }
    Scope GetScope() const { return m_scope; }

    // Add or take one and return the new count. The count may go below 0 (a leave without an enter);
    // the lock file is held exactly while it is above 0. A lock file that cannot be taken is logged
    // as an error; the count still changes.
    int Enter();
    int Exit();
    int GetCount() const;

    // The count here is above 0, or, for user scope, any flag of the same name is held in any of the
    // user's processes (this one included).
    bool IsHeld() const;

private:
    void UpdateLock();

    std::string m_name;
    Scope m_scope;
    mutable std::mutex m_lock;
    int m_nCount = 0;
    UniqueFd m_fd; // the lock file while held
};
