// Looking at a process group from outside it.
#pragma once

#include <sys/types.h>

// True while any process of the group is alive (zombies waiting to be reaped do not count). True also when
// /proc cannot be read, so that a caller who then kills the group errs on the safe side.
bool ProcessGroupHasLiveMembers(pid_t pgid);
