#include "yuv420.h"

#include "core/cpu_features.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int kShift = 16;

constexpr int Fixed(double coefficient)
{
    return static_cast<int>(coefficient * (1 << kShift) + (coefficient < 0 ? -0.5 : 0.5));
}

// Luma: Ey = 0.299 R + 0.587 G + 0.114 B scaled by 219 / 255.
constexpr double kLumaScale = 219.0 / 255.0;
constexpr int kYR = Fixed(0.299 * kLumaScale);
constexpr int kYG = Fixed(0.587 * kLumaScale);
constexpr int kYB = Fixed(0.114 * kLumaScale);

// Chroma: (B - Ey) / 1.772 and (R - Ey) / 1.402, scaled by 224 / 255.
constexpr double kCbScale = 0.5 / 0.886 * 224.0 / 255.0;
constexpr double kCrScale = 0.5 / 0.701 * 224.0 / 255.0;
constexpr int kCbR = Fixed(-0.299 * kCbScale);
constexpr int kCbG = Fixed(-0.587 * kCbScale);
constexpr int kCbB = Fixed(0.886 * kCbScale);
constexpr int kCrR = Fixed(0.701 * kCrScale);
constexpr int kCrG = Fixed(-0.587 * kCrScale);
constexpr int kCrB = Fixed(-0.114 * kCrScale);

inline uint8_t Luma(const uint8_t* p)
{
    return static_cast<uint8_t>((kYB * p[0] + kYG * p[1] + kYR * p[2] + (16 << kShift) + (1 << (kShift - 1))) >>
                                kShift);
}

// Sums of four samples: two more bits of shift.
inline uint8_t Chroma(int cR, int cG, int cB, int sumR, int sumG, int sumB)
{
    constexpr int shift = kShift + 2;
    const int v = (cR * sumR + cG * sumG + cB * sumB + (128 << shift) + (1 << (shift - 1))) >> shift;
    return static_cast<uint8_t>(v < 16 ? 16 : v > 240 ? 240 : v);
}

#if defined(__x86_64__)

// A 16-bit weight pair for _mm_madd_epi16: low applies to the first of each pair of lanes.
__attribute__((target("sse4.1"))) inline __m128i WeightPair(int low, int high)
{
    return _mm_set1_epi32(
        static_cast<int>(static_cast<uint16_t>(low) | static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}

// Eight pixels' blue, green and red, each in 16-bit lanes.
struct Channels {
    __m128i b, g, r;
};

// One channel of eight pixels: the bytes the two masks pick from the first 16 bytes and the last 8.
__attribute__((target("sse4.1"))) inline __m128i Pick(__m128i first, __m128i rest, __m128i fromFirst, __m128i fromRest)
{
    return _mm_or_si128(_mm_shuffle_epi8(first, fromFirst), _mm_shuffle_epi8(rest, fromRest));
}

// The 24 bytes at p, read without touching the byte after them.
__attribute__((target("sse4.1"))) inline Channels Split(const uint8_t* p)
{
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i rest = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 16));
    constexpr char z = -1;
    return {Pick(first, rest, _mm_setr_epi8(0, z, 3, z, 6, z, 9, z, 12, z, 15, z, z, z, z, z),
                 _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, z, 2, z, 5, z)),
            Pick(first, rest, _mm_setr_epi8(1, z, 4, z, 7, z, 10, z, 13, z, z, z, z, z, z, z),
                 _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, 0, z, 3, z, 6, z)),
            Pick(first, rest, _mm_setr_epi8(2, z, 5, z, 8, z, 11, z, 14, z, z, z, z, z, z, z),
                 _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, 1, z, 4, z, 7, z))};
}

// The luma of four pixels whose channels are in the 16-bit lanes of bg (blue, green pairs), r0 (red,
// zero pairs) and g0 (zero, green pairs). The green factor does not fit a signed 16-bit lane, so it
// is applied as (kYG - 65536) G + 65536 G: the same exact integer sum as Luma's.
__attribute__((target("sse4.1"))) inline __m128i Luma4(__m128i bg, __m128i r0, __m128i g0)
{
    const __m128i sum = _mm_add_epi32(
        _mm_add_epi32(_mm_madd_epi16(bg, WeightPair(kYB, kYG - 65536)), _mm_madd_epi16(r0, WeightPair(kYR, 0))),
        _mm_add_epi32(g0, _mm_set1_epi32((16 << kShift) + (1 << (kShift - 1)))));
    return _mm_srai_epi32(sum, kShift);
}

__attribute__((target("sse4.1"))) inline void StoreLuma8(const Channels& c, uint8_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i low =
        Luma4(_mm_unpacklo_epi16(c.b, c.g), _mm_unpacklo_epi16(c.r, zero), _mm_unpacklo_epi16(zero, c.g));
    const __m128i high =
        Luma4(_mm_unpackhi_epi16(c.b, c.g), _mm_unpackhi_epi16(c.r, zero), _mm_unpackhi_epi16(zero, c.g));
    const __m128i words = _mm_packs_epi32(low, high);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, words));
}

// Four chroma samples from the blocks' sums in 32-bit lanes, clamped as Chroma clamps.
__attribute__((target("sse4.1"))) inline void StoreChroma4(int cR, int cG, int cB, __m128i sumR, __m128i sumG,
                                                           __m128i sumB, uint8_t* out)
{
    constexpr int shift = kShift + 2;
    const __m128i rg = _mm_or_si128(sumR, _mm_slli_epi32(sumG, 16));
    const __m128i sum =
        _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(rg, WeightPair(cR, cG)), _mm_madd_epi16(sumB, WeightPair(cB, 0))),
                      _mm_set1_epi32((128 << shift) + (1 << (shift - 1))));
    const __m128i words = _mm_packs_epi32(_mm_srai_epi32(sum, shift), _mm_setzero_si128());
    const __m128i bytes = _mm_min_epu8(_mm_max_epu8(_mm_packus_epi16(words, words), _mm_set1_epi8(16)),
                                       _mm_set1_epi8(static_cast<char>(240)));
    const uint32_t four = static_cast<uint32_t>(_mm_cvtsi128_si32(bytes));
    std::memcpy(out, &four, sizeof four);
}

// The AVX2 forms of the above: sixteen pixels of a row, the first eight in the low half of each
// register and the next eight in the high half, so that every step stays within its half as the
// SSE4.1 step does.

__attribute__((target("avx2"))) inline __m256i WeightPair256(int low, int high)
{
    return _mm256_set1_epi32(
        static_cast<int>(static_cast<uint16_t>(low) | static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}

struct Channels16 {
    __m256i b, g, r;
};

__attribute__((target("avx2"))) inline __m256i Pick16(__m256i first, __m256i rest, __m256i fromFirst, __m256i fromRest)
{
    return _mm256_or_si256(_mm256_shuffle_epi8(first, fromFirst), _mm256_shuffle_epi8(rest, fromRest));
}

// The 48 bytes at p, read without touching the byte after them: bytes 0 to 15 and 24 to 39 in
// first, 16 to 47 in rest, whose low half holds the first eight pixels' last 8 bytes in its first 8
// bytes and the high half the next eight pixels' in its last 8.
__attribute__((target("avx2"))) inline Channels16 Split16(const uint8_t* p)
{
    const __m256i first =
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 24)), 1);
    const __m256i rest = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 16));
    constexpr char z = -1;
    return {Pick16(first, rest,
                   _mm256_setr_epi8(0, z, 3, z, 6, z, 9, z, 12, z, 15, z, z, z, z, z, 0, z, 3, z, 6, z, 9, z, 12, z, 15,
                                    z, z, z, z, z),
                   _mm256_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, z, 2, z, 5, z, z, z, z, z, z, z, z, z, z, z, z, z,
                                    10, z, 13, z)),
            Pick16(first, rest,
                   _mm256_setr_epi8(1, z, 4, z, 7, z, 10, z, 13, z, z, z, z, z, z, z, 1, z, 4, z, 7, z, 10, z, 13, z, z,
                                    z, z, z, z, z),
                   _mm256_setr_epi8(z, z, z, z, z, z, z, z, z, z, 0, z, 3, z, 6, z, z, z, z, z, z, z, z, z, z, z, 8, z,
                                    11, z, 14, z)),
            Pick16(first, rest,
                   _mm256_setr_epi8(2, z, 5, z, 8, z, 11, z, 14, z, z, z, z, z, z, z, 2, z, 5, z, 8, z, 11, z, 14, z, z,
                                    z, z, z, z, z),
                   _mm256_setr_epi8(z, z, z, z, z, z, z, z, z, z, 1, z, 4, z, 7, z, z, z, z, z, z, z, z, z, z, z, 9, z,
                                    12, z, 15, z))};
}

// As Luma4, for pixels 0 to 3 in the low half and 8 to 11 in the high (or 4 to 7 and 12 to 15).
__attribute__((target("avx2"))) inline __m256i Luma8(__m256i bg, __m256i r0, __m256i g0)
{
    const __m256i sum = _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(bg, WeightPair256(kYB, kYG - 65536)),
                                                          _mm256_madd_epi16(r0, WeightPair256(kYR, 0))),
                                         _mm256_add_epi32(g0, _mm256_set1_epi32((16 << kShift) + (1 << (kShift - 1)))));
    return _mm256_srai_epi32(sum, kShift);
}

__attribute__((target("avx2"))) inline void StoreLuma16(const Channels16& c, uint8_t* out)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low =
        Luma8(_mm256_unpacklo_epi16(c.b, c.g), _mm256_unpacklo_epi16(c.r, zero), _mm256_unpacklo_epi16(zero, c.g));
    const __m256i high =
        Luma8(_mm256_unpackhi_epi16(c.b, c.g), _mm256_unpackhi_epi16(c.r, zero), _mm256_unpackhi_epi16(zero, c.g));
    // Bytes of pixels 0 to 7 in the first quarter and 8 to 15 in the third.
    const __m256i words = _mm256_packs_epi32(low, high);
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(bytes));
}

// Eight chroma samples, unclamped, from the blocks' red and green sums paired in rg and blue sums.
__attribute__((target("avx2"))) inline __m256i Chroma8(int cR, int cG, int cB, __m256i rg, __m256i sumB)
{
    constexpr int shift = kShift + 2;
    const __m256i sum = _mm256_add_epi32(
        _mm256_add_epi32(_mm256_madd_epi16(rg, WeightPair256(cR, cG)), _mm256_madd_epi16(sumB, WeightPair256(cB, 0))),
        _mm256_set1_epi32((128 << shift) + (1 << (shift - 1))));
    return _mm256_srai_epi32(sum, shift);
}

// As StoreChroma4, for eight blocks: blocks 0 to 3 in the low half of the sums and 4 to 7 in the
// high, to Cb and Cr together.
__attribute__((target("avx2"))) inline void StoreChroma8(__m256i sumR, __m256i sumG, __m256i sumB, uint8_t* cb,
                                                         uint8_t* cr)
{
    const __m256i rg = _mm256_or_si256(sumR, _mm256_slli_epi32(sumG, 16));
    // Cb of blocks 0 to 3, Cr of 0 to 3 (low half), Cb of 4 to 7, Cr of 4 to 7 (high half).
    const __m256i words = _mm256_packs_epi32(Chroma8(kCbR, kCbG, kCbB, rg, sumB), Chroma8(kCrR, kCrG, kCrB, rg, sumB));
    const __m256i bytes = _mm256_min_epu8(_mm256_max_epu8(_mm256_packus_epi16(words, words), _mm256_set1_epi8(16)),
                                          _mm256_set1_epi8(static_cast<char>(240)));
    const __m256i ordered = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 0, 0, 0, 0));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(cb), _mm256_castsi256_si128(ordered));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(cr), _mm_srli_si128(_mm256_castsi256_si128(ordered), 8));
}

#endif

// The row function the conversion runs, picked once: the processor does not change.
Yuv420RowFunction BestRow()
{
#if defined(__x86_64__)
    static const Yuv420RowFunction best = CpuHasAvx2()    ? Yuv420RowAvx2
                                          : CpuHasSse41() ? Yuv420RowSse41
                                                          : Yuv420RowPortable;
#else
    static const Yuv420RowFunction best = Yuv420RowPortable;
#endif
    return best;
}

} // namespace

void Yuv420RowPortable(const uint8_t* upper, const uint8_t* lower, uint8_t* yUpper, uint8_t* yLower, uint8_t* cb,
                       uint8_t* cr, int blocks)
{
    for (int c = 0; c < blocks; ++c) {
        const uint8_t* a = upper + 6 * c;
        const uint8_t* b = lower + 6 * c;
        yUpper[2 * c] = Luma(a);
        yUpper[2 * c + 1] = Luma(a + 3);
        yLower[2 * c] = Luma(b);
        yLower[2 * c + 1] = Luma(b + 3);
        const int sumB = a[0] + a[3] + b[0] + b[3];
        const int sumG = a[1] + a[4] + b[1] + b[4];
        const int sumR = a[2] + a[5] + b[2] + b[5];
        cb[c] = Chroma(kCbR, kCbG, kCbB, sumR, sumG, sumB);
        cr[c] = Chroma(kCrR, kCrG, kCrB, sumR, sumG, sumB);
    }
}

#if defined(__x86_64__)

// Four blocks (eight pixels of each row) at a time; the blocks left over the portable way.
__attribute__((target("sse4.1"))) void Yuv420RowSse41(const uint8_t* upper, const uint8_t* lower, uint8_t* yUpper,
                                                      uint8_t* yLower, uint8_t* cb, uint8_t* cr, int blocks)
{
    const __m128i ones = _mm_set1_epi16(1);
    int c = 0;
    for (; c + 4 <= blocks; c += 4) {
        const Channels a = Split(upper + 6 * c);
        const Channels b = Split(lower + 6 * c);
        StoreLuma8(a, yUpper + 2 * c);
        StoreLuma8(b, yLower + 2 * c);
        // Each block's sum of its four pixels, in 32-bit lanes.
        const __m128i sumB = _mm_madd_epi16(_mm_add_epi16(a.b, b.b), ones);
        const __m128i sumG = _mm_madd_epi16(_mm_add_epi16(a.g, b.g), ones);
        const __m128i sumR = _mm_madd_epi16(_mm_add_epi16(a.r, b.r), ones);
        StoreChroma4(kCbR, kCbG, kCbB, sumR, sumG, sumB, cb + c);
        StoreChroma4(kCrR, kCrG, kCrB, sumR, sumG, sumB, cr + c);
    }
    Yuv420RowPortable(upper + 6 * c, lower + 6 * c, yUpper + 2 * c, yLower + 2 * c, cb + c, cr + c, blocks - c);
}

// Eight blocks (sixteen pixels of each row) at a time; the blocks left over by the SSE4.1 row, which
// every processor with AVX2 runs.
__attribute__((target("avx2"))) void Yuv420RowAvx2(const uint8_t* upper, const uint8_t* lower, uint8_t* yUpper,
                                                   uint8_t* yLower, uint8_t* cb, uint8_t* cr, int blocks)
{
    const __m256i ones = _mm256_set1_epi16(1);
    int c = 0;
    for (; c + 8 <= blocks; c += 8) {
        const Channels16 a = Split16(upper + 6 * c);
        const Channels16 b = Split16(lower + 6 * c);
        StoreLuma16(a, yUpper + 2 * c);
        StoreLuma16(b, yLower + 2 * c);
        const __m256i sumB = _mm256_madd_epi16(_mm256_add_epi16(a.b, b.b), ones);
        const __m256i sumG = _mm256_madd_epi16(_mm256_add_epi16(a.g, b.g), ones);
        const __m256i sumR = _mm256_madd_epi16(_mm256_add_epi16(a.r, b.r), ones);
        StoreChroma8(sumR, sumG, sumB, cb + c, cr + c);
    }
    Yuv420RowSse41(upper + 6 * c, lower + 6 * c, yUpper + 2 * c, yLower + 2 * c, cb + c, cr + c, blocks - c);
}

#endif

void BgrBottomUpToYuv420(const uint8_t* bgr, int stride, int width, int height, uint8_t* y, uint8_t* cb, uint8_t* cr,
                         int yStride)
{
    const Yuv420RowFunction convertRow = BestRow();
    const int chromaStride = yStride / 2;
    for (int row = 0; row < height; row += 2) {
        // Picture rows row and row + 1, counted from the top, are memory rows height - 1 - row and
        // height - 2 - row.
        const uint8_t* upper = bgr + static_cast<ptrdiff_t>(height - 1 - row) * stride;
        const uint8_t* lower = upper - stride;
        uint8_t* yUpper = y + static_cast<ptrdiff_t>(row) * yStride;
        convertRow(upper, lower, yUpper, yUpper + yStride, cb + static_cast<ptrdiff_t>(row / 2) * chromaStride,
                   cr + static_cast<ptrdiff_t>(row / 2) * chromaStride, width / 2);
    }
}
