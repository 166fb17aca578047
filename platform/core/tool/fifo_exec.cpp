// fifoexec PARENT STDIN_FIFO STDOUT_FIFO PROGRAM ARGV0 [ARGS...]
//
// What a child process whose standard input or output is a FIFO starts as (child_spawn.cpp): it waits
// for the FIFO's other end and then runs PROGRAM (ARGV0 and ARGS as its argument vector, this
// environment) in its place. An empty STDIN_FIFO or STDOUT_FIFO leaves that stream as it was given.
// Waiting here rather than in the starting process keeps that process from being copied by fork() for
// the wait: a copy of a large process costs tens of milliseconds and slows every page it then writes
// until the child runs its tool. When PARENT (the starting process) goes away meanwhile, it ends with
// 127, as it does when a FIFO or the program fails, with its complaint on standard error.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

// How often a wait for the other end looks whether the parent is still there.
constexpr int kParentCheckMs = 50;

[[noreturn]] void Fail(const char* pszWhat, const char* pszPath, int nErr)
{
    std::fprintf(stderr, "lumivane: %s '%s' (errno %d)\n", pszWhat, pszPath, nErr);
    std::exit(127);
}

[[noreturn]] void EndWithParent()
{
    std::exit(127); // nobody is left to read a complaint
}

// Opens the FIFO without blocking and waits until the other end is there: for reading, until a writer
// has written or come and gone (a FIFO reader sees no hang-up before its first writer); for writing,
// until a reader has opened it.
int OpenWhenPeerComes(const char* pszPath, int flags, pid_t parent)
{
    for (;;) {
        if (getppid() != parent)
            EndWithParent();
        const int fd = open(pszPath, flags | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0) {
            if (errno != ENXIO) // no reader yet
                Fail("cannot open", pszPath, errno);
            poll(nullptr, 0, kParentCheckMs);
            continue;
        }
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode))
            Fail("not a pipe:", pszPath, ENOTSUP);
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
    if (!*pszPath)
        return;
    const int fd = OpenWhenPeerComes(pszPath, flags, parent);
    // The tool gets an ordinary blocking descriptor.
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        Fail("cannot set up", pszPath, errno);
    if (fd != target) {
        if (dup2(fd, target) < 0)
            Fail("cannot redirect to", pszPath, errno);
        close(fd);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: fifoexec PARENT STDIN_FIFO STDOUT_FIFO PROGRAM ARGV0 [ARGS...]\n");
        return 127;
    }
    char* pEnd = nullptr;
    const long nParent = std::strtol(argv[1], &pEnd, 10);
    if (*pEnd || nParent <= 0)
        Fail("not a process id:", argv[1], EINVAL);
    const pid_t parent = static_cast<pid_t>(nParent);
    OpenFifoAs(argv[2], O_RDONLY, STDIN_FILENO, parent);
    OpenFifoAs(argv[3], O_WRONLY, STDOUT_FILENO, parent);
    execve(argv[4], argv + 5, environ);
    Fail("cannot run", argv[4], errno);
}
