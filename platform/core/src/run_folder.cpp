#include "core/run_folder.h"

#include "last_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

// What we accept as a run folder, whether we just made it or found it: a directory (not a link to
// one), ours, readable and writable by nobody else.
std::error_code CheckPrivateFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return LastErrno();
    struct stat st {};
    const bool bStat = fstat(fd, &st) == 0;
    const int nErr = errno;
    close(fd);
    if (!bStat)
        return {nErr, std::generic_category()};
    if (st.st_uid != geteuid() || (st.st_mode & 07777) != 0700)
        return std::make_error_code(std::errc::permission_denied);
    return {};
}

std::string MakeFolderInRuntimeDir(const std::string& runtimeDir, std::error_code& ec)
{
    const std::string folder = runtimeDir + "/lumivane-" + std::to_string(getpid());
    if (mkdir(folder.c_str(), 0700) == 0) {
        // The umask may have taken bits away; the check below wants exactly 0700. chmod is safe here:
        // the runtime folder is the user's own.
        if (chmod(folder.c_str(), 0700) != 0) {
            ec = LastErrno();
            return {};
        }
    } else if (errno != EEXIST) {
        ec = LastErrno();
        return {};
    }
    // Either ours just now or left by an earlier process with our pid: take it only if it is private.
    ec = CheckPrivateFolder(folder);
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
    ec = CheckPrivateFolder(folder);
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
    if (pszRuntimeDir && pszRuntimeDir[0] == '/')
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
