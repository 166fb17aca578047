// Argument checks and row addressing shared by the primitives.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "mervail/types.h"

// Compiles a loop a second time for AVX2 and picks the version when the program starts, where the
// loop vectorises well and the base x86-64 instruction set would hold it back. Not under
// ThreadSanitizer: the picking runs while the program is being loaded, before the sanitizer's runtime
// is set up, and the instrumented resolver crashes there.
#if defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define MERVAIL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MERVAIL_VECTOR_CLONES
#endif

namespace mervail {

// A region of size pixels of pixelBytes bytes each, rows step bytes apart, starting at p.
inline ZorvStatus CheckRegion(const void* p, int step, ZorviSize size, int pixelBytes)
{
    if (p == nullptr) {
        return zorvStsNullPtrErr;
    }
    if (size.width <= 0 || size.height <= 0) {
        return zorvStsSizeErr;
    }
    // Divided rather than multiplied so that a huge width cannot overflow.
    if (step <= 0 || step / pixelBytes < size.width) {
        return zorvStsStepErr;
    }
    return zorvStsNoErr;
}

// Both regions of a two-operand primitive.
inline ZorvStatus CheckRegions(const void* pSrc, int srcStep, int srcPixelBytes, const void* pDst, int dstStep,
                               int dstPixelBytes, ZorviSize size)
{
    if (ZorvStatus s = CheckRegion(pSrc, srcStep, size, srcPixelBytes); s != zorvStsNoErr) {
        return s;
    }
    return CheckRegion(pDst, dstStep, size, dstPixelBytes);
}

// The end of the range [start, start + length) cut at limit, without overflowing.
inline int ClippedEnd(int start, int length, int limit)
{
    return static_cast<int>(std::min<long long>(static_cast<long long>(start) + length, limit));
}

template <class T>
inline T* Row(T* base, int step, int y)
{
    return base + static_cast<std::ptrdiff_t>(step) * y;
}

} // namespace mervail
