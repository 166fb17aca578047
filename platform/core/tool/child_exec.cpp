// childexec PARENT STDIN_FIFO STDOUT_FIFO PROGRAM ARGV0 [ARGS...]
//
// What every child process starts as (child_spawn.cpp). It first asks to be killed when its parent
// ends, and ends at once when PARENT (the starting process) is gone already: a tool must never outlive
// the job that started it, blocked for good on a FIFO whose other end died with the job. The request
// stays with the program it runs. Then it waits for the other end of a FIFO given as STDIN_FIFO or
// STDOUT_FIFO (an empty one leaves that stream as it was given) and runs PROGRAM (ARGV0 and ARGS as its
// argument vector, this environment) in its place. Waiting here rather than in the starting process
// keeps that process from being copied by fork() for the wait: a copy of a large process costs tens of
// milliseconds and slows every page it then writes until the child runs its tool. A FIFO or a program
// that fails ends it with 127, its complaint on standard error.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

// How long a writer waits before it looks again for a reader of its FIFO.
constexpr int kReaderCheckMs = 50;

[[noreturn]] void Fail(const char* pszWhat, const char* pszPath, int nErr)
{
    std::fprintf(stderr, "lumivane: %s '%s' (errno %d)\n", pszWhat, pszPath, nErr);
    std::exit(127);
}

// Opens the FIFO without blocking and waits until the other end is there: for reading, until a writer
// has written or come and gone (a FIFO reader sees no hang-up before its first writer); for writing,
// until a reader has opened it. A parent that dies meanwhile kills this process.
int OpenWhenPeerComes(const char* pszPath, int flags)
{
    int fd;
    while ((fd = open(pszPath, flags | O_NONBLOCK | O_NOFOLLOW)) < 0) {
        if (errno != ENXIO) // ENXIO: no reader yet
            Fail("cannot open", pszPath, errno);
        poll(nullptr, 0, kReaderCheckMs);
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode))
        Fail("not a pipe:", pszPath, ENOTSUP);
    if ((flags & O_ACCMODE) == O_WRONLY)
        return fd;
    pollfd reader{fd, POLLIN, 0};
    while (poll(&reader, 1, -1) <= 0 || !(reader.revents & (POLLIN | POLLHUP))) {}
    return fd;
}

void OpenFifoAs(const char* pszPath, int flags, int target)
{
    if (!*pszPath)
        return;
    const int fd = OpenWhenPeerComes(pszPath, flags);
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
        std::fprintf(stderr, "usage: childexec PARENT STDIN_FIFO STDOUT_FIFO PROGRAM ARGV0 [ARGS...]\n");
        return 127;
    }
    char* pEnd = nullptr;
    const long nParent = std::strtol(argv[1], &pEnd, 10);
    if (*pEnd || nParent <= 0)
        Fail("not a process id:", argv[1], EINVAL);
    // A parent that died before the request was made has left this process to another already.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        Fail("cannot end with its parent", argv[1], errno);
    if (getppid() != static_cast<pid_t>(nParent))
        return 127; // nobody is left to read a complaint
    OpenFifoAs(argv[2], O_RDONLY, STDIN_FILENO);
    OpenFifoAs(argv[3], O_WRONLY, STDOUT_FILENO);
    execve(argv[4], argv + 5, environ);
    Fail("cannot run", argv[4], errno);
}
