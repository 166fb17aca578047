// The inner loop of the bilinear affine warp, in a portable form and, where the processor has the
// instructions, vectorised ones (SSE4.1, AVX2) that give the same bytes.
#pragma once

#include <cstdint>

namespace mervail {

constexpr int kFractionBits = 32; // of source positions
constexpr int kWeightBits = 8;    // of interpolation weights
constexpr std::int32_t kOneWeight = 1 << kWeightBits;

// Writes n pixels of 3 bytes to out, pixel i blending the 2 x 2 source pixels about the source
// position (u + i du, v + i dv), in fixed point of kFractionBits fraction bits. Every tap must lie
// inside the source.
using LinearRunFunction = void (*)(const std::uint8_t* src, int srcStep, std::int64_t u, std::int64_t v,
                                   std::int64_t du, std::int64_t dv, std::uint8_t* out, int n);

void LinearRunPortable(const std::uint8_t* src, int srcStep, std::int64_t u, std::int64_t v, std::int64_t du,
                       std::int64_t dv, std::uint8_t* out, int n);

#if defined(__x86_64__)
void LinearRunSse41(const std::uint8_t* src, int srcStep, std::int64_t u, std::int64_t v, std::int64_t du,
                    std::int64_t dv, std::uint8_t* out, int n);
void LinearRunAvx2(const std::uint8_t* src, int srcStep, std::int64_t u, std::int64_t v, std::int64_t du,
                   std::int64_t dv, std::uint8_t* out, int n);
#endif

// The fastest version this processor runs.
LinearRunFunction BestLinearRun();

} // namespace mervail
