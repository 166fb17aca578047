// What the processor offers beyond the instructions every x86-64 build may use: the fast paths that
// need more are picked at run time.
#pragma once

#if defined(__x86_64__)
bool CpuHasSse41();
bool CpuHasAvx2();
#endif
