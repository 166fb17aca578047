// Named busy flags: a counter that a scope enters and leaves ("a job of this kind is running").
// A flag with user scope can also be seen from the user's other processes: while its count is above 0
// it holds a shared flock on a lock file in the per-user runtime folder, and IsHeld anywhere tests
// that lock. A flag with folder scope is named by a folder's path and keeps its lock file in that
// folder, so that every process writing there sees it, whatever its runtime folder and however it
// spells the path. A flag entered alone holds its lock exclusively: a job's claim on something no
// second job may use at the same time. The lock file is removed when the last holder lets go.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <system_error>

// Removes the lock files nobody holds: those a killed process left (a holder that lets go removes its
// own). A file being taken meanwhile is taken anew by its holder, as when a holder lets go.
void RemoveUnheldBusyLockFiles();

class CBusyFlag {
public:
    enum class Scope { Process, User, Folder };

    explicit CBusyFlag(std::string name, Scope scope = Scope::Process);
    // A copy has the same name, scope and count; a user-scope copy with a count above 0 holds the lock
    // file too, on its own (a flag entered alone shares its exclusive lock with its copies).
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

    // Enters from a count of 0 only when nobody holds the flag: for user scope, no flag of the same
    // name in any of the user's processes (this one included); for folder scope, no flag of the same
    // folder in any process. The lock is then exclusive until the count falls back to 0, so every
    // other EnterAlone fails meanwhile (and an Enter elsewhere waits). Returns device_or_resource_busy
    // when the flag is held, or why its lock file cannot be taken (a folder that is not there); the
    // count changes only on success.
    std::error_code EnterAlone();

    // The count here is above 0, or any flag of the same name (for folder scope, of the same folder)
    // is held in any process that sees its lock file (this one included).
    bool IsHeld() const;

private:
    class CLockFile;
    void UpdateLock();

    std::string m_name;
    Scope m_scope;
    mutable std::mutex m_lock;
    int m_nCount = 0;
    std::shared_ptr<CLockFile> m_pLock; // the lock file while held; the last holder's letting go removes it
    bool m_bAlone = false;              // m_pLock holds the exclusive lock of EnterAlone, shared with copies
};
