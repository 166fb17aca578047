/*
 * Asks the processor at run time whether it supports AVX2.
 */
#include "cpu_features.h"

#if defined(__x86_64__)

bool HaveAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

#endif
