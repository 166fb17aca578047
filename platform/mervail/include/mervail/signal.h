// Primitives on one-dimensional data: aligned byte buffers and the sine and cosine of angles.
#pragma once

#include <cstdint>

#include "mervail/types.h"

// A buffer of len bytes aligned for vector loads, or null when len is not positive or memory is
// short. Release it with Zorv_ippsFree only.
std::uint8_t* Zorv_ippsMalloc_8u(int len);
// Releases a buffer of Zorv_ippsMalloc_8u; null is ignored.
void Zorv_ippsFree(void* ptr);

// pSin[i] and pCos[i] of the angle pSrc[i] in radians, for i below len.
ZorvStatus Zorv_ippsSinCos_64f_A50(const double* pSrc, double* pSin, double* pCos, int len);
