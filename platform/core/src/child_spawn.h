// Starting a child process: the program looked up on PATH, the environment, the "<" and ">"
// redirections and the pipe that takes its standard output and standard error, in a process group of
// its own, started with posix_spawn. The child starts as the helper program childexec, which makes it
// end when this process ends (it must never wait for good on a job that is gone), opens a FIFO to
// redirect onto once the FIFO's other end is there (so that the caller never waits for it), and then
// runs the program in its place.
#pragma once

#include "core/process.h"
#include "core/unique_fd.h"

#include <sys/types.h>

#include <system_error>

struct SpawnedChild {
    pid_t pid = -1;
    UniqueFd fdOutput; // read end of the output pipe: non-blocking, close-on-exec
};

std::error_code SpawnChildProcess(const CProcessOptions& options, SpawnedChild& child);
