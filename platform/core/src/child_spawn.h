// Starting a child process: the program looked up on PATH, the environment, the "<" and ">"
// redirections and the pipe that takes its standard output and standard error, in a process group of
// its own, started with posix_spawn. A FIFO to open is left to the helper program fifoexec, which the
// child starts as: it waits for the FIFO's other end and then runs the program, so that the caller never
// waits for it.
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
