#include "linear_run.h"

#include <cstring>

#include "region.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace mervail {

void LinearRunPortable(const std::uint8_t* src, int srcStep, std::int64_t u, std::int64_t v, std::int64_t du,
                       std::int64_t dv, std::uint8_t* out, int n)
{
    constexpr int drop = kFractionBits - kWeightBits;
    constexpr std::int32_t round = 1 << (2 * kWeightBits - 1);
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        const int x = static_cast<int>(u >> kFractionBits);
        const int y = static_cast<int>(v >> kFractionBits);
        const std::int32_t fx = static_cast<std::int32_t>((u >> drop) & (kOneWeight - 1));
        const std::int32_t fy = static_cast<std::int32_t>((v >> drop) & (kOneWeight - 1));
        const std::uint8_t* p = Row(src, srcStep, y) + 3 * x;
        const std::uint8_t* q = p + srcStep;
        for (int c = 0; c < 3; ++c) {
            const std::int32_t top = p[c] * (kOneWeight - fx) + p[c + 3] * fx;
            const std::int32_t bottom = q[c] * (kOneWeight - fx) + q[c + 3] * fx;
            out[3 * i + c] =
                static_cast<std::uint8_t>((top * (kOneWeight - fy) + bottom * fy + round) >> (2 * kWeightBits));
        }
    }
}

#if defined(__x86_64__)

bool HaveSse41()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.1");
}

namespace {

// The 6 bytes of two neighbouring pixels, read without touching the byte after them (the last
// pixels of the picture may end its buffer).
__attribute__((target("sse4.1"))) inline __m128i LoadPair(const std::uint8_t* p)
{
    std::uint32_t first;
    std::uint16_t rest;
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&rest, p + 4, sizeof rest);
    return _mm_insert_epi16(_mm_cvtsi32_si128(static_cast<int>(first)), rest, 2);
}

// One blended pixel in lanes 0 to 2. The sum of the four weighted taps is formed exactly as the
// portable loop forms it, only grouped by column first: every step is exact integer arithmetic, so
// the bytes agree.
__attribute__((target("sse4.1"))) inline __m128i BlendPixel(const std::uint8_t* src, int srcStep, std::int64_t u,
                                                            std::int64_t v)
{
    constexpr int drop = kFractionBits - kWeightBits;
    const int x = static_cast<int>(u >> kFractionBits);
    const int y = static_cast<int>(v >> kFractionBits);
    const std::int32_t fx = static_cast<std::int32_t>((u >> drop) & (kOneWeight - 1));
    const std::int32_t fy = static_cast<std::int32_t>((v >> drop) & (kOneWeight - 1));
    const std::uint8_t* p = Row(src, srcStep, y) + 3 * x;
    // Bytes p0 q0 p1 q1 ... p5 q5: each tap above the one below it.
    const __m128i columns = _mm_unpacklo_epi8(LoadPair(p), LoadPair(p + srcStep));
    const __m128i rowWeights = _mm_set1_epi32((fy << 16) | (kOneWeight - fy));
    // The left pixel's three channels and the right pixel's first, blended down the column...
    const __m128i left = _mm_madd_epi16(_mm_cvtepu8_epi16(columns), rowWeights);
    // ...and the right pixel's other two.
    const __m128i rest = _mm_madd_epi16(_mm_unpackhi_epi8(columns, _mm_setzero_si128()), rowWeights);
    const __m128i right = _mm_alignr_epi8(rest, left, 12);
    // left (1 - fx) + right fx, as left 256 + (right - left) fx.
    const __m128i sum = _mm_add_epi32(_mm_slli_epi32(left, kWeightBits),
                                      _mm_mullo_epi32(_mm_sub_epi32(right, left), _mm_set1_epi32(fx)));
    return _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(1 << (2 * kWeightBits - 1))), 2 * kWeightBits);
}

} // namespace

__attribute__((target("sse4.1"))) void LinearRunSse41(const std::uint8_t* src, int srcStep, std::int64_t u,
                                                      std::int64_t v, std::int64_t du, std::int64_t dv,
                                                      std::uint8_t* out, int n)
{
    // Four pixels of four lanes packed to bytes, the fourth byte of each dropped.
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i a = BlendPixel(src, srcStep, u, v);
        const __m128i b = BlendPixel(src, srcStep, u + du, v + dv);
        const __m128i c = BlendPixel(src, srcStep, u + 2 * du, v + 2 * dv);
        const __m128i d = BlendPixel(src, srcStep, u + 3 * du, v + 3 * dv);
        u += 4 * du;
        v += 4 * dv;
        const __m128i bytes = _mm_shuffle_epi8(_mm_packus_epi16(_mm_packus_epi32(a, b), _mm_packus_epi32(c, d)), pack);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 3 * i), bytes);
        const std::uint32_t tail = static_cast<std::uint32_t>(_mm_extract_epi32(bytes, 2));
        std::memcpy(out + 3 * i + 8, &tail, sizeof tail);
    }
    for (; i < n; ++i, u += du, v += dv) {
        const __m128i bytes =
            _mm_shuffle_epi8(_mm_packus_epi16(_mm_packus_epi32(BlendPixel(src, srcStep, u, v), _mm_setzero_si128()),
                                              _mm_setzero_si128()),
                             pack);
        const std::uint32_t pixel = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
        std::memcpy(out + 3 * i, &pixel, 3);
    }
}

#endif

LinearRunFunction BestLinearRun()
{
#if defined(__x86_64__)
    if (HaveSse41()) {
        return LinearRunSse41;
    }
#endif
    return LinearRunPortable;
}

} // namespace mervail
