#include "blend.h"

#include "core/cpu_features.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

void BlendRowPortable(const uint8_t* under, const uint8_t* over, const uint8_t* mask, uint8_t* out, int width)
{
    // Every sum fits 16 bits (255 x 255 + 128 + 255), and (sum + sum / 256) / 256 divides by 255
    // exactly for all of them.
    for (int x = 0; x < width; ++x) {
        const unsigned m = mask[x];
        for (int i = 3 * x; i < 3 * x + 3; ++i) {
            const unsigned sum = over[i] * m + under[i] * (255 - m) + 128;
            out[i] = static_cast<uint8_t>((sum + (sum >> 8)) >> 8);
        }
    }
}

#if defined(__x86_64__)

namespace {

// 16 bytes of the blend, given their 16 weights, in 16-bit lanes as the portable loop forms them.
__attribute__((target("avx2"))) inline __m128i Blend16(const uint8_t* under, const uint8_t* over, __m128i weights)
{
    const __m256i w = _mm256_cvtepu8_epi16(weights);
    const __m256i o = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(over)));
    const __m256i u = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(under)));
    const __m256i sum = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(o, w), _mm256_mullo_epi16(u, _mm256_sub_epi16(_mm256_set1_epi16(255), w))),
        _mm256_set1_epi16(128));
    const __m256i blended = _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_srli_epi16(sum, 8)), 8);
    return _mm_packus_epi16(_mm256_castsi256_si128(blended), _mm256_extracti128_si256(blended, 1));
}

} // namespace

// Sixteen pixels at a time. Where all sixteen mask values are 0 or all are 255 the blend gives under
// or over exactly, so those bytes are copied: most of a wipe's frame is one picture or the other.
__attribute__((target("avx2"))) void BlendRowAvx2(const uint8_t* under, const uint8_t* over, const uint8_t* mask,
                                                  uint8_t* out, int width)
{
    // The mask byte of each of the 48 bytes of sixteen pixels, a third of them at a time.
    const __m128i spread0 = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i spread1 = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i spread2 = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + x));
        const ptrdiff_t i = 3 * static_cast<ptrdiff_t>(x);
        const int zero = _mm_movemask_epi8(_mm_cmpeq_epi8(m, _mm_setzero_si128()));
        const int full = _mm_movemask_epi8(_mm_cmpeq_epi8(m, _mm_set1_epi8(-1)));
        if (zero == 0xFFFF || full == 0xFFFF) {
            std::memcpy(out + i, (zero == 0xFFFF ? under : over) + i, 48);
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         Blend16(under + i, over + i, _mm_shuffle_epi8(m, spread0)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 16),
                         Blend16(under + i + 16, over + i + 16, _mm_shuffle_epi8(m, spread1)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 32),
                         Blend16(under + i + 32, over + i + 32, _mm_shuffle_epi8(m, spread2)));
    }
    const ptrdiff_t i = 3 * static_cast<ptrdiff_t>(x);
    BlendRowPortable(under + i, over + i, mask + x, out + i, width - x);
}

#endif

namespace {

BlendRowFunction BestBlendRow()
{
#if defined(__x86_64__)
    if (CpuHasAvx2())
        return BlendRowAvx2;
#endif
    return BlendRowPortable;
}

} // namespace

void BlendThroughMask(const uint8_t* under, const uint8_t* over, int imageStride, const uint8_t* mask, int maskStride,
                      uint8_t* out, int width, int height)
{
    static const BlendRowFunction blendRow = BestBlendRow();
    for (int y = 0; y < height; ++y) {
        const ptrdiff_t offset = static_cast<ptrdiff_t>(y) * imageStride;
        blendRow(under + offset, over + offset, mask + static_cast<ptrdiff_t>(y) * maskStride, out + offset, width);
    }
}
