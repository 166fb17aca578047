/*
 * Locates tool executables, first in the gnu folder beside the program and then in the absolute
 * folders of PATH. It also keeps, under a mutex, the name of the last tool a run could not find
 * until that name is taken. The redirector calls Mostrum_FindTool before starting a tool and
 * NoteMissingTool when the lookup comes back empty.
 */
#include "tool_path.h"

#include "core/files.h"
#include "mostrum/cmd_opts.h"

#include <cstdlib>
#include <mutex>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsExecutableFile(const std::filesystem::path& path)
{
    struct stat st {};
    // stat follows symbolic links, so a link to an executable regular file counts; a folder with
    // execute permission does not.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string FindToolIn(const std::filesystem::path& programFolder, std::string_view tool, std::string_view searchPath)
{
    // The second multiplexer build of the other platform is the one mplex packaged here.
    const std::string name = tool == "mplex_1" ? std::string("mplex") : std::string(tool);
    // An empty name or one with a slash is refused, so a tool name cannot reach outside the
    // searched folders.
    if (name.empty() || name.find('/') != std::string::npos)
        return {};

    const std::filesystem::path bundled = programFolder / "gnu" / name;
    if (IsExecutableFile(bundled))
        return bundled.string();

    while (!searchPath.empty()) {
        // Example: "/usr/bin::bin:/opt" tries /usr/bin and /opt. The empty entry and the relative
        // "bin" are both skipped.
        const size_t colon = searchPath.find(':');
        const std::string_view folder = searchPath.substr(0, colon);
        searchPath = colon == std::string_view::npos ? std::string_view{} : searchPath.substr(colon + 1);
        // An empty entry would mean the current folder; a tool is never taken from there.
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (IsExecutableFile(candidate))
            return candidate.string();
    }
    return {};
}

std::string Mostrum_GetExeFilePath()
{
    const std::filesystem::path folder = GetExeFilePath();
    // When the executable's folder cannot be found, the current folder "." is used.
    return folder.empty() ? std::string(".") : folder.string();
}

namespace {

std::mutex g_missingLock;
std::string g_strMissingTool;

} // namespace

std::string Mostrum_FindTool(std::string_view tool)
{
    const char* pszPath = std::getenv("PATH");
    // With PATH unset, only the bundled gnu folder is searched.
    return FindToolIn(Mostrum_GetExeFilePath(), tool, pszPath ? pszPath : "");
}

void NoteMissingTool(std::string_view tool)
{
    std::lock_guard guard(g_missingLock);
    // Only the latest missing tool is kept; an earlier name is overwritten.
    g_strMissingTool = tool;
}

std::string Mostrum_TakeMissingTool()
{
    std::lock_guard guard(g_missingLock);
    // The name is returned and cleared together, so each missing tool is reported once.
    return std::exchange(g_strMissingTool, {});
}
