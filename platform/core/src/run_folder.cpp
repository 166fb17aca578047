#include "core/run_folder.h"

#include "core/files.h"

#include "last_error.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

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

// A process that was killed never removed its run folder: the folders of ours whose process is gone
// are removed (with the pipes they hold) when another one makes its own. A folder whose pid lives on
// in another process stays; links and other users' entries are never touched. Nothing here is an
// error of the new process: what cannot be removed stays.
void RemoveDeadRunFolders(const std::string& parent, bool bInTmp)
{
    const int dirFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* pDir = dirFd < 0 ? nullptr : fdopendir(dirFd);
    if (!pDir) {
        if (dirFd >= 0)
            close(dirFd);
        return;
    }
    while (const dirent* pEntry = readdir(pDir)) {
        const pid_t pid = RunFolderPid(pEntry->d_name, bInTmp);
        if (pid == 0 || pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        struct stat st {};
        if (fstatat(dirFd, pEntry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
            st.st_uid == geteuid())
            RemoveTreeAt(dirFd, pEntry->d_name);
    }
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
    // A relative runtime folder is as good as none.
    const bool bInTmp = !pszRuntimeDir || pszRuntimeDir[0] != '/';
    RemoveDeadRunFolders(bInTmp ? "/tmp" : pszRuntimeDir, bInTmp);
    if (!bInTmp)
        return MakeFolderInRuntimeDir(pszRuntimeDir, ec);
    return MakeFolderInTmp(ec);
}

std::filesystem::path GetRunFolder(std::error_code& ec)
{
    std::lock_guard guard(g_lock);
    ec.clear();
    if (!g_runFolder.empty())
        return g_runFolder;
    std::filesystem::path folder = MakeRunFolder(std::getenv("XDG_RUNTIME_DIR"), ec);
    if (folder.empty())
        return {};
    g_runFolder = folder;
    g_creator = getpid();
    std::atexit(RemoveRunFolder);
    return g_runFolder;
}
