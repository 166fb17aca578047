#include "testsupport/fixture_cache.h"

#include "core/unique_fd.h"
#include "testsupport/tool_run.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// FNV-1a over the tool's version, the arguments (each ended by a zero byte) and the output's extension.
std::string KeyOf(const std::string& toolVersion, const std::vector<std::string>& args, const fs::path& output)
{
    uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](const std::string& text) {
        for (const char c : text + '\0')
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    };
    add(toolVersion);
    for (const std::string& arg : args)
        add(arg);
    add(output.extension().string());
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text + output.extension().string();
}

// The kept copy onto `output`; false when there is none.
bool CopyKept(const fs::path& kept, const fs::path& output)
{
    std::error_code error;
    if (!fs::is_regular_file(kept, error))
        return false;
    fs::copy_file(kept, output, fs::copy_options::overwrite_existing);
    return true;
}

} // namespace

std::string ToolVersion(const std::string& program)
{
    // Asking costs a start of the tool: a process asks once for each tool and search path.
    static std::mutex lock;
    static std::map<std::string, std::string> versions;
    const char* pszPath = std::getenv("PATH");
    const std::string key = program + '\0' + (pszPath ? pszPath : "");
    std::lock_guard guard(lock);
    if (const auto known = versions.find(key); known != versions.end())
        return known->second;
    const ToolRun run = RunTool({program, "-version"});
    if (run.exitCode != 0 || run.output.empty())
        throw std::runtime_error("cannot tell the version of " + program + ": " + run.errors);
    return versions.emplace(key, run.output).first->second;
}

void FromFixtureCache(const fs::path& folder, const std::string& toolVersion, const std::vector<std::string>& args,
                      const fs::path& output, const std::function<void()>& make)
{
    fs::create_directories(folder);
    const fs::path kept = folder / KeyOf(toolVersion, args, output);
    if (CopyKept(kept, output))
        return;
    const fs::path lockPath = kept.string() + ".lock";
    const UniqueFd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (!lock.IsOpen() || ::flock(lock.Get(), LOCK_EX) != 0)
        throw std::runtime_error("cannot lock " + lockPath.string() + ": " + std::strerror(errno));
    // Another test may have made it while this one waited.
    if (CopyKept(kept, output))
        return;
    make();
    if (!fs::is_regular_file(output))
        return; // a sequence of files, or a device: made, not kept
    // Copied aside and renamed, so that a test that does not wait for the lock never reads half a file.
    const fs::path part = kept.string() + ".part";
    fs::copy_file(output, part, fs::copy_options::overwrite_existing);
    fs::rename(part, kept);
}

} // namespace testsupport
