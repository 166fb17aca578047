/*
 * Reports at run time whether this x86-64 processor has SSE4.1 or AVX2.
 */
#include "core/cpu_features.h"

#if defined(__x86_64__)

bool CpuHasSse41()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.1");
}

bool CpuHasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

#endif
