#include "core/busyflag.h"

#include "core/files.h"
#include "core/log.h"
#include "core/unique_fd.h"
#include "last_error.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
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

// The lock file of a folder's flag, in the folder.
constexpr const char* kFolderLockName = ".lumivane-busy.lock";

// The flag's lock file; empty with errno set when there is no runtime folder.
std::filesystem::path LockFilePath(const std::string& name, CBusyFlag::Scope scope)
{
    if (scope == CBusyFlag::Scope::Folder)
        return std::filesystem::path(name) / kFolderLockName;
    std::filesystem::path folder;
    if (const std::error_code error = GetUserRuntimeFolder(folder)) {
        errno = error.value();
        return {};
    }
    return folder / LockFileName(name);
}

int FlockRetrying(int fd, int operation)
{
    int result;
    do
        result = flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

// The file open as fd is still the one at path (no releaser removed it since it was opened).
bool IsAtPath(int fd, const std::filesystem::path& path)
{
    struct stat opened {
    }, named{};
    return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// Removes the file when nobody holds it and it is still the one at its path, as a holder letting go
// does; fd is the file opened at path.
void RemoveIfUnheld(int fd, const std::filesystem::path& path)
{
    if (FlockRetrying(fd, LOCK_EX | LOCK_NB) == 0 && IsAtPath(fd, path))
        unlink(path.c_str());
}

} // namespace

void RemoveUnheldBusyLockFiles()
{
    // Only a folder that is there and ours: nothing is made or taken over here.
    const std::filesystem::path folder = UserRuntimeFolderPath();
    const UniqueFd dirFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!dirFd.IsOpen() || fstat(dirFd.Get(), &st) != 0 || st.st_uid != geteuid())
        return;
    DIR* pDir = dirFd.IsOpen() ? fdopendir(dup(dirFd.Get())) : nullptr;
    if (!pDir)
        return;
    while (const dirent* pEntry = readdir(pDir)) {
        const std::string_view name = pEntry->d_name;
        if (!name.starts_with("busy-") || !name.ends_with(".lock"))
            continue;
        const UniqueFd fd(openat(dirFd.Get(), pEntry->d_name, O_RDWR | O_NOFOLLOW | O_CLOEXEC));
        if (fd.IsOpen())
            RemoveIfUnheld(fd.Get(), folder / pEntry->d_name);
    }
    closedir(pDir);
}

// A lock file, locked. Letting go of it removes the file when nobody else holds it, so that flags do
// not leave a file each behind: the file is locked alone first and removed only while it is still the
// one at its path. A holder that locks a file removed meanwhile sees that it is no longer at its path,
// and takes the file now there instead (making it when there is none).
class CBusyFlag::CLockFile {
public:
    // Locks the flag's file (operation: LOCK_SH or LOCK_EX, possibly with LOCK_NB); making it when bCreate.
    // Null with errno set when that is impossible.
    static std::shared_ptr<CLockFile> Lock(const std::string& name, Scope scope, int operation, bool bCreate)
    {
        const std::filesystem::path path = LockFilePath(name, scope);
        if (path.empty())
            return nullptr;
        for (;;) {
            UniqueFd fd(open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | (bCreate ? O_CREAT : 0), 0600));
            if (!fd.IsOpen())
                return nullptr;
            if (FlockRetrying(fd.Get(), operation) != 0) {
                const int error = errno;
                fd.Reset();
                errno = error;
                return nullptr;
            }
            if (IsAtPath(fd.Get(), path))
                return std::make_shared<CLockFile>(path, std::move(fd));
        }
    }

    CLockFile(std::filesystem::path path, UniqueFd fd) : m_path(std::move(path)), m_fd(std::move(fd)) {}
    ~CLockFile() { RemoveIfUnheld(m_fd.Get(), m_path); }
    CLockFile(const CLockFile&) = delete;
    CLockFile& operator=(const CLockFile&) = delete;

private:
    const std::filesystem::path m_path;
    const UniqueFd m_fd;
};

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
    std::shared_ptr<CLockFile> pAlone; // the other's exclusive lock, shared: nobody else could take it beside it
    {
        std::lock_guard guard(other.m_lock);
        name = other.m_name;
        scope = other.m_scope;
        nCount = other.m_nCount;
        if (other.m_bAlone)
            pAlone = other.m_pLock;
    }
    std::lock_guard guard(m_lock);
    if (name != m_name || scope != m_scope || m_bAlone || pAlone)
        m_pLock.reset();
    m_name = std::move(name);
    m_scope = scope;
    m_nCount = nCount;
    m_bAlone = pAlone != nullptr;
    if (m_bAlone)
        m_pLock = std::move(pAlone);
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
    if (m_scope != Scope::Process) {
        std::shared_ptr<CLockFile> pLock = CLockFile::Lock(m_name, m_scope, LOCK_EX | LOCK_NB, true);
        if (!pLock)
            return errno == EWOULDBLOCK ? busy : LastErrno();
        m_pLock = std::move(pLock);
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
    const bool bWanted = m_scope != Scope::Process && m_nCount > 0;
    if (!bWanted && m_pLock) {
        m_pLock.reset(); // releases the flock
        m_bAlone = false;
    } else if (bWanted && !m_pLock) {
        // Holders share the lock; only a momentary exclusive test (IsHeld) or a holder letting go can
        // make this wait.
        m_pLock = CLockFile::Lock(m_name, m_scope, LOCK_SH, true);
        if (m_pLock)
            return;
        const int error = errno;
        TheLog().WriteError("Busy flag %s cannot be shown to other processes: %s", m_name.c_str(), strerror(error));
    }
}

bool CBusyFlag::IsHeld() const
{
    std::string name;
    Scope scope;
    {
        std::lock_guard guard(m_lock);
        if (m_nCount > 0)
            return true;
        if (m_scope == Scope::Process)
            return false;
        name = m_name;
        scope = m_scope;
    }
    // Locked alone here, the file is not held elsewhere (and is removed as the test lets it go).
    return !CLockFile::Lock(name, scope, LOCK_EX | LOCK_NB, false) && errno == EWOULDBLOCK;
}
