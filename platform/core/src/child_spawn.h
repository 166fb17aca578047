// Starting a child process: the program looked up on PATH, the environment, the "<" and ">"
// redirections and the pipe that takes its standard output and standard error, in a process group of
// its own. Without a FIFO to open this is posix_spawn; with one, a plain fork whose child opens the FIFO
// itself, so that the caller never waits for the FIFO's other end.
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
