#include "process_group.h"

#include "core/unique_fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

// Reads the state and process group from /proc/<pid>/stat: "pid (comm) state ppid pgrp ...". The
// command name may hold spaces and parentheses, so the fields are found after its last ')'.
bool ReadStateAndGroup(const char* pszPid, char& state, pid_t& pgrp)
{
    char path[64];
    std::snprintf(path, sizeof(path), "/proc/%s/stat", pszPid);
    const UniqueFd fd(open(path, O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen())
        return false; // gone meanwhile
    char text[512];
    const ssize_t n = read(fd.Get(), text, sizeof(text) - 1);
    if (n <= 0)
        return false;
    text[n] = '\0';
    const char* p = std::strrchr(text, ')');
    if (!p)
        return false;
    int nPpid = 0, nPgrp = 0;
    if (std::sscanf(p + 1, " %c %d %d", &state, &nPpid, &nPgrp) != 3)
        return false;
    pgrp = nPgrp;
    return true;
}

} // namespace

bool ProcessGroupHasLiveMembers(pid_t pgid)
{
    DIR* proc = opendir("/proc");
    if (!proc)
        return true; // cannot tell: let the caller take the sure way

    bool bFound = false;
    while (const dirent* entry = readdir(proc)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        char state = 0;
        pid_t pgrp = 0;
        if (ReadStateAndGroup(entry->d_name, state, pgrp) && pgrp == pgid && state != 'Z' && state != 'X') {
            bFound = true;
            break;
        }
    }
    closedir(proc);
    return bFound;
}
