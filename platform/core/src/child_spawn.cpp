#include "child_spawn.h"

#include "core/unique_fd.h"
#include "last_error.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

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

// Everything the child needs, made before it exists: between fork and exec only async-signal-safe
// calls may run.
struct ChildSetup {
    const char* pszProgram;
    char* const* argv;
    char* const* envp;
    int fdStdin; // or -1 with pszStdinFifo
    const char* pszStdinFifo;
    int fdStdout; // or -1 with pszStdoutFifo, or -1 for the output pipe
    const char* pszStdoutFifo;
    int fdOutput; // write end of the output pipe
    pid_t parent; // the process that forks: while the child waits for a FIFO, it watches for its end
};

void WriteToStderr(const char* psz)
{
    size_t n = 0;
    while (psz[n])
        ++n;
    while (n > 0) {
        const ssize_t written = write(STDERR_FILENO, psz, n);
        if (written <= 0)
            return;
        psz += written;
        n -= size_t(written);
    }
}

// The child's last words go into the output pipe, where the caller reads the tool's own complaints too.
[[noreturn]] void FailInChild(const char* pszWhat, const char* pszPath, int nErr)
{
    char number[16];
    char* p = number + sizeof(number) - 1;
    *p = '\0';
    do {
        *--p = char('0' + nErr % 10);
        nErr /= 10;
    } while (nErr > 0 && p > number);
    WriteToStderr("lumivane: ");
    WriteToStderr(pszWhat);
    WriteToStderr(" '");
    WriteToStderr(pszPath);
    WriteToStderr("' (errno ");
    WriteToStderr(p);
    WriteToStderr(")\n");
    _exit(127);
}

// How often a child waiting for the other end of its FIFO looks whether its parent is still there.
constexpr int kParentCheckMs = 50;

[[noreturn]] void EndWithParent()
{
    _exit(127); // nobody is left to read a complaint
}

// Opens the FIFO without blocking and waits until the other end is there: for reading, until a writer
// has written or come and gone (a FIFO reader sees no hang-up before its first writer); for writing,
// until a reader has opened it. A parent that dies meanwhile ends the wait and the child, rather than
// leaving it blocked in open() for a peer that will never come.
int OpenWhenPeerComes(const char* pszPath, int flags, pid_t parent)
{
    for (;;) {
        if (getppid() != parent)
            EndWithParent();
        const int fd = open(pszPath, flags | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0) {
            if (errno != ENXIO) // no reader yet
                FailInChild("cannot open", pszPath, errno);
            poll(nullptr, 0, kParentCheckMs);
            continue;
        }
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode))
            FailInChild("not a pipe:", pszPath, ENOTSUP);
        if ((flags & O_ACCMODE) == O_WRONLY)
            return fd;
        pollfd reader{fd, POLLIN, 0};
        while (poll(&reader, 1, kParentCheckMs) <= 0 || !(reader.revents & (POLLIN | POLLHUP)))
            if (getppid() != parent)
                EndWithParent();
        return fd;
    }
}

void OpenFifoAs(const char* pszPath, int flags, int target, pid_t parent)
{
    const int fd = OpenWhenPeerComes(pszPath, flags, parent);
    // The tool gets an ordinary blocking descriptor.
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        FailInChild("cannot set up", pszPath, errno);
    if (fd != target) {
        if (dup2(fd, target) < 0)
            FailInChild("cannot redirect to", pszPath, errno);
        close(fd);
    }
}

[[noreturn]] void RunChild(const ChildSetup& setup)
{
    setpgid(0, 0);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        sigaction(sig, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    // Standard error first, so that a failure below is reported into the output pipe.
    if (dup2(setup.fdOutput, STDERR_FILENO) < 0)
        _exit(127);
    if (!setup.pszStdinFifo && dup2(setup.fdStdin, STDIN_FILENO) < 0)
        FailInChild("cannot redirect", "stdin", errno);
    if (!setup.pszStdoutFifo && dup2(setup.fdStdout >= 0 ? setup.fdStdout : setup.fdOutput, STDOUT_FILENO) < 0)
        FailInChild("cannot redirect", "stdout", errno);
    // Before any wait: a child waiting for its FIFO must not hold the parent's other pipes open (the
    // other tools' FIFO ends among them), or their readers would never see an end.
    close_range(3, ~0u, 0);
    if (setup.pszStdinFifo)
        OpenFifoAs(setup.pszStdinFifo, O_RDONLY, STDIN_FILENO, setup.parent);
    if (setup.pszStdoutFifo)
        OpenFifoAs(setup.pszStdoutFifo, O_WRONLY, STDOUT_FILENO, setup.parent);
    execve(setup.pszProgram, setup.argv, setup.envp);
    FailInChild("cannot run", setup.pszProgram, errno);
}

// A plain fork: the child may then block in open() on a FIFO without holding up this thread.
pid_t ForkChild(const ChildSetup& setup, std::error_code& ec)
{
    // No signal handler of ours may run in the child before it has reset them all.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    const pid_t pid = fork();
    if (pid == 0)
        RunChild(setup);
    const int nErr = errno;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (pid < 0) {
        ec = {nErr, std::generic_category()};
        return -1;
    }
    // The child does the same; whichever comes first, the group exists before anyone signals it.
    setpgid(pid, pid);
    return pid;
}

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
    const int rc = posix_spawn(&pid, setup.pszProgram, &actions, &attr, setup.argv, setup.envp);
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

    std::vector<std::string> argv = options.argv;
    std::vector<std::string> env = BuildEnvironment(options.environment);
    const std::vector<char*> argvPointers = PointersTo(argv);
    const std::vector<char*> envPointers = PointersTo(env);
    const ChildSetup setup{program.c_str(),
                           argvPointers.data(),
                           envPointers.data(),
                           in.fd.Get(),
                           in.fifoPath.empty() ? nullptr : in.fifoPath.c_str(),
                           out.fd.Get(),
                           out.fifoPath.empty() ? nullptr : out.fifoPath.c_str(),
                           writeEnd.Get(),
                           getpid()};
    const bool bFifo = setup.pszStdinFifo || setup.pszStdoutFifo;
    child.pid = bFifo ? ForkChild(setup, ec) : SpawnChild(setup, ec);
    if (child.pid < 0)
        return ec;
    child.fdOutput = std::move(readEnd);
    return {};
}
