// Aligned buffers and trigonometry.
#include <cmath>
#include <cstdlib>

#include "mervail/signal.h"

namespace {

// Wide enough for any vector load and a cache line.
constexpr std::size_t kAlignment = 64;

} // namespace

std::uint8_t* Zorv_ippsMalloc_8u(int len)
{
    if (len <= 0) {
        return nullptr;
    }
    // aligned_alloc wants a multiple of the alignment.
    const std::size_t bytes = (static_cast<std::size_t>(len) + kAlignment - 1) / kAlignment * kAlignment;
    return static_cast<std::uint8_t*>(std::aligned_alloc(kAlignment, bytes));
}

void Zorv_ippsFree(void* ptr)
{
    std::free(ptr);
}

ZorvStatus Zorv_ippsSinCos_64f_A50(const double* pSrc, double* pSin, double* pCos, int len)
{
    if (pSrc == nullptr || pSin == nullptr || pCos == nullptr) {
        return zorvStsNullPtrErr;
    }
    if (len <= 0) {
        return zorvStsSizeErr;
    }
    for (int i = 0; i < len; ++i) {
        pSin[i] = std::sin(pSrc[i]);
        pCos[i] = std::cos(pSrc[i]);
    }
    return zorvStsNoErr;
}
