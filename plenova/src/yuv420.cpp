#include "yuv420.h"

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

#endif

// The row function the conversion runs, picked once: the processor does not change.
Yuv420RowFunction BestRow()
{
#if defined(__x86_64__)
    static const Yuv420RowFunction best = Yuv420HaveSse41() ? Yuv420RowSse41 : Yuv420RowPortable;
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

bool Yuv420HaveSse41()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.1");
}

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

#endif

void BgrBottomUpToYuv420(const uint8_t* bgr, int stride, int width, int height, uint8_t* y, uint8_t* cb, uint8_t* cr)
{
    const Yuv420RowFunction convertRow = BestRow();
    const int chromaWidth = width / 2;
    for (int row = 0; row < height; row += 2) {
        // Picture rows row and row + 1, counted from the top, are memory rows height - 1 - row and
        // height - 2 - row.
        const uint8_t* upper = bgr + static_cast<ptrdiff_t>(height - 1 - row) * stride;
        const uint8_t* lower = upper - stride;
        uint8_t* yUpper = y + static_cast<ptrdiff_t>(row) * width;
        convertRow(upper, lower, yUpper, yUpper + width, cb + static_cast<ptrdiff_t>(row / 2) * chromaWidth,
                   cr + static_cast<ptrdiff_t>(row / 2) * chromaWidth, chromaWidth);
    }
}
