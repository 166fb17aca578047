#include "child_spawn.h"

#include "core/files.h"
#include "core/unique_fd.h"
#include "last_error.h"
#include "spawn_thread.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kChildExecName = "childexec";

// Descriptors handed to the child stay clear of 0 to 2, so the dup2 calls that set up its standard
// streams never overwrite one of them.
UniqueFd AboveStdio(int fd)
{
    if (fd < 0 || fd > 2)
        return UniqueFd(fd);
    const UniqueFd low(fd);
    return UniqueFd(fcntl(low.Get(), F_DUPFD_CLOEXEC, 3));
}

std::string FindProgram(const std::string& name, std::error_code& ec)
{
    if (name.find('/') != std::string::npos) {
        if (access(name.c_str(), X_OK) != 0)
            ec = LastErrno();
        return name;
    }
    const char* pszPath = std::getenv("PATH");
    const std::string_view path = pszPath && *pszPath ? pszPath : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        const size_t end = std::min(path.find(':', start), path.size());
        std::string dir(path.substr(start, end - start));
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        struct stat st {};
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == path.size())
            break;
        start = end + 1;
    }
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
    return {};
}

std::vector<std::string> BuildEnvironment(const std::vector<std::string>& additions)
{
    auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** p = environ; p && *p; ++p) {
        const std::string_view entry = *p;
        bool bReplaced = false;
        for (const std::string& addition : additions)
            bReplaced = bReplaced || nameOf(addition) == nameOf(entry);
        if (!bReplaced)
            env.emplace_back(entry);
    }
    env.insert(env.end(), additions.begin(), additions.end());
    return env;
}

std::vector<char*> PointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The helper every child starts as (tool/child_exec.cpp): beside the running program, else where this
// build put it (the tests run from a folder of their own).
const std::string& ChildExecPath()
{
    static const std::string path = [] {
        const std::string beside = (GetExeFilePath() / kChildExecName).string();
        return access(beside.c_str(), X_OK) == 0 ? beside : std::string(LUMIVANE_CHILD_EXEC_DIR "/") + kChildExecName;
    }();
    return path;
}

// A "<" or ">" target: opened here when it is an ordinary file, left to the child when it is a FIFO,
// whose open waits for the other end.
struct Redirection {
    UniqueFd fd;
    std::string fifoPath;
};

std::error_code PrepareRedirection(const std::string& path, bool bOutput, Redirection& redirection)
{
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
        redirection.fifoPath = path;
        return {};
    }
    // Non-blocking, in case a FIFO took the file's place since the look above; it is refused below.
    const int flags = bOutput ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY;
    redirection.fd = AboveStdio(open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644));
    const int fd = redirection.fd.Get();
    if (fd < 0)
        return LastErrno();
    if (fstat(fd, &st) != 0)
        return LastErrno();
    if (S_ISFIFO(st.st_mode))
        return std::make_error_code(std::errc::device_or_resource_busy);
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return LastErrno();
    return {};
}

// Everything the child needs, made before it exists.
struct ChildSetup {
    const char* pszProgram;
    char* const* argv;
    char* const* envp;
    int fdStdin;
    int fdStdout; // or -1 for the output pipe
    int fdOutput; // write end of the output pipe
};

pid_t SpawnChild(const ChildSetup& setup, std::error_code& ec)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_adddup2(&actions, setup.fdStdin, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, setup.fdStdout >= 0 ? setup.fdStdout : setup.fdOutput, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, setup.fdOutput, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    pid_t pid = -1;
    int rc = 0;
    RunOnSpawnThread([&] { rc = posix_spawn(&pid, setup.pszProgram, &actions, &attr, setup.argv, setup.envp); });
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ec = {rc, std::generic_category()};
        return -1;
    }
    return pid;
}

} // namespace

std::error_code SpawnChildProcess(const CProcessOptions& options, SpawnedChild& child)
{
    std::error_code ec;
    const std::string program = FindProgram(options.argv[0], ec);
    if (ec)
        return ec;
    Redirection in, out;
    if ((ec = PrepareRedirection(options.strStdinPath.empty() ? "/dev/null" : options.strStdinPath, false, in)))
        return ec;
    if (!options.strStdoutPath.empty() && (ec = PrepareRedirection(options.strStdoutPath, true, out)))
        return ec;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return LastErrno();
    UniqueFd readEnd = AboveStdio(fds[0]);
    UniqueFd writeEnd = AboveStdio(fds[1]);
    if (readEnd.Get() < 0 || writeEnd.Get() < 0)
        return LastErrno();
    if (fcntl(readEnd.Get(), F_SETFL, O_NONBLOCK) != 0)
        return LastErrno();

    // The helper ends the child with this process, waits for a FIFO's other end and then runs the
    // program in its place; until then a FIFO's standard stream is /dev/null.
    const std::string strHelper = ChildExecPath();
    std::vector<std::string> argv = {strHelper, std::to_string(getpid()), in.fifoPath, out.fifoPath, program};
    if (!in.fifoPath.empty() && (ec = PrepareRedirection("/dev/null", false, in)))
        return ec;
    argv.insert(argv.end(), options.argv.begin(), options.argv.end());
    std::vector<std::string> env = BuildEnvironment(options.environment);
    const std::vector<char*> argvPointers = PointersTo(argv);
    const std::vector<char*> envPointers = PointersTo(env);
    const ChildSetup setup{strHelper.c_str(), argvPointers.data(), envPointers.data(),
                           in.fd.Get(),       out.fd.Get(),        writeEnd.Get()};
    child.pid = SpawnChild(setup, ec);
    if (child.pid < 0)
        return ec;
    child.fdOutput = std::move(readEnd);
    return {};
}
