#include "core/run_folder.h"

#include "core/files.h"

#include "last_error.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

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
