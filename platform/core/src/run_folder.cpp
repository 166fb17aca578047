#include "core/run_folder.h"

#include "core/busyflag.h"
#include "core/files.h"
#include "core/unique_fd.h"

#include "last_error.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The pid in the name of a run folder of ours: "lumivane-<pid>" in a runtime folder, or in /tmp
// "lumivane-<pid>-XXXXXX" (where "lumivane-<uid>", the user's runtime folder, must not be taken for one).
pid_t RunFolderPid(std::string_view name, bool bInTmp)
{
    constexpr std::string_view kPrefix = "lumivane-";
    if (name.substr(0, kPrefix.size()) != kPrefix)
        return 0;
    name.remove_prefix(kPrefix.size());
    pid_t pid = 0;
    const auto [pEnd, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    const std::string_view rest(pEnd, static_cast<size_t>(name.data() + name.size() - pEnd));
    const bool bShaped = bInTmp ? rest.size() == 7 && rest[0] == '-' : rest.empty();
    return error == std::errc() && bShaped && pid > 0 ? pid : 0;
}

// The run folder's list of noted paths: entries "L<path>" (a leftover) or "H<path>" (held), each ended
// by a zero byte, so that any path can be written.
constexpr const char* kPathsFile = "paths";
constexpr size_t kMaxPathsBytes = 1 << 20;

struct NotedPath {
    char cKind; // 'L' or 'H'
    std::string strPath;
};

std::vector<NotedPath> ReadNotedPaths(int dirFd, const std::string& strFolder)
{
    std::vector<NotedPath> paths;
    const UniqueFd fd(openat(dirFd, (strFolder + "/" + kPathsFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen())
        return paths;
    std::string strText;
    char buffer[4096];
    for (ssize_t n; strText.size() < kMaxPathsBytes && (n = read(fd.Get(), buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {};
        strText.append(buffer, static_cast<size_t>(n));
    }
    for (size_t nAt = 0; nAt < strText.size();) {
        const size_t nEnd = strText.find('\0', nAt);
        if (nEnd == std::string::npos)
            break; // cut short while written: the rest is not an entry
        const std::string_view entry(strText.data() + nAt, nEnd - nAt);
        if (entry.size() > 2 && (entry[0] == 'L' || entry[0] == 'H') && entry[1] == '/')
            paths.push_back({entry[0], std::string(entry.substr(1))});
        nAt = nEnd + 1;
    }
    return paths;
}

// `a` is `b` or lies below it.
bool IsAtOrBelow(const std::string& a, const std::string& b)
{
    return a.compare(0, b.size(), b) == 0 && (a.size() == b.size() || a[b.size()] == '/' || b.back() == '/');
}

// A process that was killed never removed its run folder: the folders of ours whose process is gone
// are removed (with the pipes they hold) when another one makes its own, and so are the leftovers they
// noted, but for those at, above or below a path a live process holds or left over itself. A folder
// whose pid lives on in another process stays; links and other users' entries are never touched.
// Nothing here is an error of the new process: what cannot be removed stays.
void RemoveDeadRunFolders(const std::string& parent, bool bInTmp)
{
    const int dirFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* pDir = dirFd < 0 ? nullptr : fdopendir(dirFd);
    if (!pDir) {
        if (dirFd >= 0)
            close(dirFd);
        return;
    }
    std::vector<std::string> dead;
    std::vector<std::string> kept; // what live processes noted
    std::vector<std::string> leftovers;
    while (const dirent* pEntry = readdir(pDir)) {
        const pid_t pid = RunFolderPid(pEntry->d_name, bInTmp);
        if (pid == 0)
            continue;
        struct stat st {};
        if (fstatat(dirFd, pEntry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != geteuid())
            continue;
        const bool bAlive = pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH;
        for (NotedPath& noted : ReadNotedPaths(dirFd, pEntry->d_name)) {
            if (bAlive)
                kept.push_back(std::move(noted.strPath));
            else if (noted.cKind == 'L')
                leftovers.push_back(std::move(noted.strPath));
        }
        if (!bAlive)
            dead.push_back(pEntry->d_name);
    }
    for (const std::string& strLeftover : leftovers) {
        const bool bKept = std::any_of(kept.begin(), kept.end(), [&](const std::string& strKept) {
            return IsAtOrBelow(strLeftover, strKept) || IsAtOrBelow(strKept, strLeftover);
        });
        if (!bKept)
            RemoveTree(strLeftover);
    }
    for (const std::string& strFolder : dead)
        RemoveTreeAt(dirFd, strFolder);
    closedir(pDir);
}

std::string MakeFolderInRuntimeDir(const std::string& runtimeDir, std::error_code& ec)
{
    // Either made now or left by an earlier process with our pid: taken only when it is a real folder of
    // ours, and made private.
    const std::string folder = runtimeDir + "/lumivane-" + std::to_string(getpid());
    ec = MakePrivateFolder(folder);
    return ec ? std::string() : folder;
}

std::string MakeFolderInTmp(std::error_code& ec)
{
    // mkdtemp picks a name nobody has taken and makes it 0700, so nothing planted in /tmp can stand in.
    std::string folder = "/tmp/lumivane-" + std::to_string(getpid()) + "-XXXXXX";
    if (!mkdtemp(folder.data())) {
        ec = LastErrno();
        return {};
    }
    ec = MakePrivateFolder(folder);
    return ec ? std::string() : folder;
}

std::mutex g_lock;
std::filesystem::path g_runFolder;
pid_t g_creator = 0;
std::vector<NotedPath> g_notedPaths;

// A path as the list holds it: absolute, without "." or ".." steps.
std::string NotedForm(const std::filesystem::path& path, std::error_code& ec)
{
    return std::filesystem::absolute(path, ec).lexically_normal().string();
}

// Rewrites the run folder's list whole, through a new file renamed over the old one, so that a process
// that reads it meanwhile finds the old list or the new one.
std::error_code WriteNotedPaths()
{
    std::string strText;
    for (const NotedPath& noted : g_notedPaths) {
        strText += noted.cKind;
        strText += noted.strPath;
        strText += '\0';
    }
    const std::filesystem::path file = g_runFolder / kPathsFile;
    const std::filesystem::path fresh = g_runFolder / (std::string(kPathsFile) + ".new");
    UniqueFd fd(open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.IsOpen())
        return LastErrno();
    for (size_t nDone = 0; nDone < strText.size();) {
        const ssize_t n = write(fd.Get(), strText.data() + nDone, strText.size() - nDone);
        if (n < 0 && errno != EINTR)
            return LastErrno();
        if (n > 0)
            nDone += static_cast<size_t>(n);
    }
    if (const std::error_code error = fd.Close())
        return error;
    if (rename(fresh.c_str(), file.c_str()) != 0)
        return LastErrno();
    return {};
}

void RemoveRunFolder()
{
    // A forked child that exits through exit() must not take its parent's pipes away.
    if (getpid() != g_creator)
        return;
    std::error_code ignored; // nothing is left to report to at exit
    std::filesystem::remove_all(g_runFolder, ignored);
}

} // namespace

std::filesystem::path MakeRunFolder(const char* pszRuntimeDir, std::error_code& ec)
{
    ec.clear();
    const bool bInTmp = !IsUsableRuntimeDir(pszRuntimeDir);
    RemoveDeadRunFolders(bInTmp ? "/tmp" : pszRuntimeDir, bInTmp);
    if (!bInTmp)
        return MakeFolderInRuntimeDir(pszRuntimeDir, ec);
    return MakeFolderInTmp(ec);
}

std::filesystem::path GetRunFolder(std::error_code& ec)
{
    std::lock_guard guard(g_lock);
    ec.clear();
    if (!g_runFolder.empty() && g_creator == getpid())
        return g_runFolder;
    // A forked child has a folder of its own: its pipes and notes are not its parent's.
    const bool bFirst = g_runFolder.empty();
    std::filesystem::path folder = MakeRunFolder(std::getenv("XDG_RUNTIME_DIR"), ec);
    if (folder.empty())
        return {};
    g_runFolder = folder;
    g_creator = getpid();
    g_notedPaths.clear();
    if (bFirst)
        std::atexit(RemoveRunFolder);
    // Lock files of busy flags that a killed process held go as its run folder does.
    RemoveUnheldBusyLockFiles();
    return g_runFolder;
}

std::error_code NoteRunPath(const std::filesystem::path& path, ERunPath eKind)
{
    std::error_code ec;
    if (GetRunFolder(ec).empty())
        return ec;
    const std::string strPath = NotedForm(path, ec);
    if (ec)
        return ec;
    std::lock_guard guard(g_lock);
    g_notedPaths.push_back({eKind == ERunPath::Leftover ? 'L' : 'H', strPath});
    return WriteNotedPaths();
}

void ForgetRunPath(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::string strPath = NotedForm(path, ec);
    std::lock_guard guard(g_lock);
    const auto found = std::find_if(g_notedPaths.begin(), g_notedPaths.end(),
                                    [&](const NotedPath& noted) { return noted.strPath == strPath; });
    if (found == g_notedPaths.end())
        return;
    g_notedPaths.erase(found);
    // A list that cannot be rewritten keeps the path: at worst it is removed once this process is gone.
    WriteNotedPaths();
}

std::error_code CRunPathNote::Note(const std::filesystem::path& path, ERunPath eKind)
{
    Forget();
    const std::error_code error = NoteRunPath(path, eKind);
    if (!error)
        m_path = path;
    return error;
}

void CRunPathNote::Forget()
{
    if (!m_path.empty())
        ForgetRunPath(std::exchange(m_path, {}));
}
