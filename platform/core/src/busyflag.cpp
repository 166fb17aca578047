#include "core/busyflag.h"

#include "core/files.h"
#include "core/log.h"
#include "last_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace {

// "busy-<name>.lock", with every byte outside [A-Za-z0-9._-] written as %XX so that no name can
// leave the folder.
std::string LockFileName(const std::string& name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string file = "busy-";
    for (const unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
            c == '-')
            file += static_cast<char>(c);
        else {
            file += '%';
            file += hex[c >> 4];
            file += hex[c & 15];
        }
    }
    return file + ".lock";
}

// Opens the flag's lock file; -1 with errno set when that is impossible.
int OpenLockFile(const std::string& name, bool bCreate)
{
    std::filesystem::path folder;
    if (const std::error_code error = GetUserRuntimeFolder(folder)) {
        errno = error.value();
        return -1;
    }
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (bCreate ? O_CREAT : 0);
    return open((folder / LockFileName(name)).c_str(), flags, 0600);
}

int FlockRetrying(int fd, int operation)
{
    int result;
    do
        result = flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

CBusyFlag::CBusyFlag(std::string name, Scope scope) : m_name(std::move(name)), m_scope(scope) {}

CBusyFlag::CBusyFlag(const CBusyFlag& other) : m_scope(Scope::Process)
{
    *this = other;
}

CBusyFlag& CBusyFlag::operator=(const CBusyFlag& other)
{
    if (this == &other)
        return *this;
    std::string name;
    Scope scope;
    int nCount;
    UniqueFd aloneFd; // the other's exclusive lock, shared: nobody else could take it beside it
    {
        std::lock_guard guard(other.m_lock);
        name = other.m_name;
        scope = other.m_scope;
        nCount = other.m_nCount;
        if (other.m_bAlone)
            aloneFd.Reset(fcntl(other.m_fd.Get(), F_DUPFD_CLOEXEC, 0));
    }
    std::lock_guard guard(m_lock);
    if (name != m_name || scope != m_scope || m_bAlone || aloneFd.IsOpen())
        m_fd.Reset();
    m_name = std::move(name);
    m_scope = scope;
    m_nCount = nCount;
    m_bAlone = aloneFd.IsOpen();
    if (m_bAlone)
        m_fd = std::move(aloneFd);
    UpdateLock();
    return *this;
}

int CBusyFlag::Enter()
{
    std::lock_guard guard(m_lock);
    ++m_nCount;
    UpdateLock();
    return m_nCount;
}

int CBusyFlag::Exit()
{
    std::lock_guard guard(m_lock);
    --m_nCount;
    UpdateLock();
    return m_nCount;
}

std::error_code CBusyFlag::EnterAlone()
{
    const std::error_code busy = std::make_error_code(std::errc::device_or_resource_busy);
    std::lock_guard guard(m_lock);
    if (m_nCount != 0)
        return busy;
    if (m_scope == Scope::User) {
        UniqueFd fd(OpenLockFile(m_name, true));
        if (!fd.IsOpen())
            return LastErrno();
        if (FlockRetrying(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            return errno == EWOULDBLOCK ? busy : LastErrno();
        m_fd = std::move(fd);
        m_bAlone = true;
    }
    m_nCount = 1;
    return {};
}

int CBusyFlag::GetCount() const
{
    std::lock_guard guard(m_lock);
    return m_nCount;
}

void CBusyFlag::UpdateLock()
{
    const bool bWanted = m_scope == Scope::User && m_nCount > 0;
    if (!bWanted && m_fd.IsOpen()) {
        m_fd.Reset(); // releases the flock
        m_bAlone = false;
    } else if (bWanted && !m_fd.IsOpen()) {
        // Holders share the lock; only a momentary exclusive test (IsHeld) can make this wait.
        UniqueFd fd(OpenLockFile(m_name, true));
        if (fd.IsOpen() && FlockRetrying(fd.Get(), LOCK_SH) == 0) {
            m_fd = std::move(fd);
            return;
        }
        const int error = errno;
        TheLog().WriteError("Busy flag %s cannot be shown to other processes: %s", m_name.c_str(), strerror(error));
    }
}

bool CBusyFlag::IsHeld() const
{
    std::string name;
    {
        std::lock_guard guard(m_lock);
        if (m_nCount > 0)
            return true;
        if (m_scope != Scope::User)
            return false;
        name = m_name;
    }
    const UniqueFd fd(OpenLockFile(name, false));
    if (!fd.IsOpen())
        return false; // never held since the folder was made
    return FlockRetrying(fd.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}
