#include "linear_run.h"

#include "core/cpu_features.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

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

// Four blended pixels in lanes 0 to 2 of a, b, c and d, packed to 12 bytes at out.
__attribute__((target("sse4.1"))) inline void StoreFour(__m128i a, __m128i b, __m128i c, __m128i d, std::uint8_t* out)
{
    // Four pixels of four lanes packed to bytes, the fourth byte of each dropped.
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m128i bytes = _mm_shuffle_epi8(_mm_packus_epi16(_mm_packus_epi32(a, b), _mm_packus_epi32(c, d)), pack);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
    const std::uint32_t tail = static_cast<std::uint32_t>(_mm_extract_epi32(bytes, 2));
    std::memcpy(out + 8, &tail, sizeof tail);
}

constexpr int kRowChunk = 1024; // source columns of the row blend's column buffer
constexpr int kMostRowStep = 2; // source pixels a step of the row blend at most

// Zooming and panning keep a run on one source row, stepping at most kMostRowStep pixels at a time
// (a picture drawn narrower than it was loaded, as a 4:3 picture in a 16:9 frame is, steps more than
// one): the cheaper row blend draws it.
inline bool IsRowRun(std::int64_t du, std::int64_t dv)
{
    return dv == 0 && du > 0 && du <= (std::int64_t{kMostRowStep} << kFractionBits);
}

// Destination pixels of a chunk of the row blend: as many as keep the source columns it passes within
// the column buffer.
inline int RowChunkPixels(std::int64_t du)
{
    return du <= (std::int64_t{1} << kFractionBits) ? kRowChunk : kRowChunk / kMostRowStep;
}

// The pixel at the source position: the three column sums of its left column and the right one's,
// widened, blended across. columns holds the sums from column x0 on.
__attribute__((target("sse4.1"))) inline __m128i BlendColumns(const std::uint16_t* columns, int x0,
                                                              std::int64_t position)
{
    constexpr int drop = kFractionBits - kWeightBits;
    const std::int32_t fx = static_cast<std::int32_t>((position >> drop) & (kOneWeight - 1));
    const std::uint16_t* c = columns + 3 * (static_cast<int>(position >> kFractionBits) - x0);
    const __m128i sums = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
    const __m128i left = _mm_cvtepu16_epi32(sums);
    const __m128i right = _mm_cvtepu16_epi32(_mm_srli_si128(sums, 6));
    const __m128i sum = _mm_add_epi32(_mm_slli_epi32(left, kWeightBits),
                                      _mm_mullo_epi32(_mm_sub_epi32(right, left), _mm_set1_epi32(fx)));
    return _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(1 << (2 * kWeightBits - 1))), 2 * kWeightBits);
}

// The pixels of a run kept to one source row (no vertical step) that shrinks the picture no more than
// kMostRowStep times: the two rows are blended down each column once, into 16-bit sums, and each pixel
// then blends the two columns about it. The four taps are weighted and summed as the portable loop weights them,
// only grouped by row first, so the bytes agree; a column the run passes is blended once however
// many pixels fall on it.
__attribute__((target("sse4.1"))) void LinearRowSse41(const std::uint8_t* src, int srcStep, std::int64_t u,
                                                      std::int64_t v, std::int64_t du, std::uint8_t* out, int n)
{
    constexpr int drop = kFractionBits - kWeightBits;
    const int y = static_cast<int>(v >> kFractionBits);
    const std::int32_t fy = static_cast<std::int32_t>((v >> drop) & (kOneWeight - 1));
    const std::uint8_t* top = Row(src, srcStep, y);
    const std::uint8_t* bottom = top + srcStep;
    // Column sums of a chunk: the at most kRowChunk + 1 columns its pixels start in and the right
    // neighbour of the last, and the two lanes a pixel's 16-byte load reads past its six.
    std::uint16_t columns[3 * (kRowChunk + 2) + 2];
    const __m128i topWeight = _mm_set1_epi16(static_cast<short>(kOneWeight - fy));
    const __m128i bottomWeight = _mm_set1_epi16(static_cast<short>(fy));
    const int chunk = RowChunkPixels(du);
    while (n > 0) {
        const int count = std::min(n, chunk);
        const int x0 = static_cast<int>(u >> kFractionBits);
        const int x1 = static_cast<int>((u + (count - 1) * du) >> kFractionBits) + 1;
        const int bytes = 3 * (x1 - x0 + 1);
        const std::uint8_t* p = top + 3 * x0;
        const std::uint8_t* q = bottom + 3 * x0;
        int j = 0;
        // A sum is at most 255 x 256, which the 16-bit lanes hold.
        for (; j + 8 <= bytes; j += 8) {
            const __m128i a = _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + j)));
            const __m128i b = _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + j)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + j),
                             _mm_add_epi16(_mm_mullo_epi16(a, topWeight), _mm_mullo_epi16(b, bottomWeight)));
        }
        for (; j < bytes; ++j)
            columns[j] = static_cast<std::uint16_t>(p[j] * (kOneWeight - fy) + q[j] * fy);
        columns[bytes] = columns[bytes + 1] = 0;
        int i = 0;
        for (; i + 4 <= count; i += 4, u += 4 * du)
            StoreFour(BlendColumns(columns, x0, u), BlendColumns(columns, x0, u + du),
                      BlendColumns(columns, x0, u + 2 * du), BlendColumns(columns, x0, u + 3 * du), out + 3 * i);
        for (; i < count; ++i, u += du) {
            std::uint8_t pixel[12];
            StoreFour(BlendColumns(columns, x0, u), _mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(),
                      pixel);
            std::memcpy(out + 3 * i, pixel, 3);
        }
        out += 3 * count;
        n -= count;
    }
}

// The column sums of the AVX2 row blend less 32768, which fits them to signed 16-bit lanes; the
// bias comes back with the rounding.
constexpr std::int32_t kColumnBias = 1 << 15;

// The biased column sums of the first count bytes of the two rows at p and q.
__attribute__((target("avx2"))) void BiasedColumnsAvx2(const std::uint8_t* p, const std::uint8_t* q, std::int32_t fy,
                                                       int count, std::int16_t* columns)
{
    const __m256i topWeight = _mm256_set1_epi16(static_cast<short>(kOneWeight - fy));
    const __m256i bottomWeight = _mm256_set1_epi16(static_cast<short>(fy));
    // Flipping the top bit of a sum held modulo 2^16 subtracts the bias.
    const __m256i bias = _mm256_set1_epi16(static_cast<short>(kColumnBias));
    int j = 0;
    for (; j + 16 <= count; j += 16) {
        const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j)));
        const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + j)));
        const __m256i sums = _mm256_add_epi16(_mm256_mullo_epi16(a, topWeight), _mm256_mullo_epi16(b, bottomWeight));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(columns + j), _mm256_xor_si256(sums, bias));
    }
    for (; j < count; ++j)
        columns[j] = static_cast<std::int16_t>(p[j] * (kOneWeight - fy) + q[j] * fy - kColumnBias);
}

// The 16 bytes at a and at b, in the low and the high half.
__attribute__((target("avx2"))) inline __m256i LoadHalves(const std::int16_t* a, const std::int16_t* b)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), 1);
}

// Pixels i and i + 4 of eight of the row blend, a channel to each 32-bit lane of the low and the
// high half: the left and the right column's sums of the channel are paired in the lane and blended
// by one multiply-add, as left (1 - fx) + right fx, the same exact sum the portable loop forms.
// weights holds the eight pixels' weight pairs, pixels 0 to 3 in the low half and 4 to 7 in the high.
template <int i>
__attribute__((target("avx2"))) inline __m256i BlendPair(const std::int16_t* columns, const int* offsets,
                                                         __m256i weights)
{
    // Sums left 0 1 2, right 0 1 2 to left 0, right 0, left 1, right 1...; the fourth lane zero.
    const __m256i pairs = _mm256_setr_epi8(0, 1, 6, 7, 2, 3, 8, 9, 4, 5, 10, 11, -1, -1, -1, -1, 0, 1, 6, 7, 2, 3, 8, 9,
                                           4, 5, 10, 11, -1, -1, -1, -1);
    const __m256i sums = _mm256_shuffle_epi8(LoadHalves(columns + offsets[i], columns + offsets[i + 4]), pairs);
    const __m256i round = _mm256_set1_epi32(kColumnBias * kOneWeight + (1 << (2 * kWeightBits - 1)));
    const __m256i pixelWeights = _mm256_shuffle_epi32(weights, i * 0x55);
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(sums, pixelWeights), round), 2 * kWeightBits);
}

// Eight pixels of the row blend, packed to the low 24 bytes. offsets holds where each pixel's left
// column starts in columns, fractions the low 32 bits of each pixel's source position.
__attribute__((target("avx2"))) inline __m256i BlendEight(const std::int16_t* columns, const int* offsets,
                                                          __m256i fractions)
{
    constexpr int drop = kFractionBits - kWeightBits;
    const __m256i fx = _mm256_srli_epi32(fractions, drop);
    const __m256i weights =
        _mm256_or_si256(_mm256_slli_epi32(fx, 16), _mm256_sub_epi32(_mm256_set1_epi32(kOneWeight), fx));
    // Bytes of pixels 0 to 3 in the low half and 4 to 7 in the high, four bytes each; then the
    // fourth bytes dropped and the two halves closed up.
    const __m256i bytes = _mm256_packus_epi16(
        _mm256_packus_epi32(BlendPair<0>(columns, offsets, weights), BlendPair<1>(columns, offsets, weights)),
        _mm256_packus_epi32(BlendPair<2>(columns, offsets, weights), BlendPair<3>(columns, offsets, weights)));
    const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6, 8,
                                          9, 10, 12, 13, 14, -1, -1, -1, -1);
    return _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(bytes, pack), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
}

// The row blend of LinearRowSse41, eight pixels at a time.
__attribute__((target("avx2"))) void LinearRowAvx2(const std::uint8_t* src, int srcStep, std::int64_t u, std::int64_t v,
                                                   std::int64_t du, std::uint8_t* out, int n)
{
    constexpr int drop = kFractionBits - kWeightBits;
    const int y = static_cast<int>(v >> kFractionBits);
    const std::int32_t fy = static_cast<std::int32_t>((v >> drop) & (kOneWeight - 1));
    const std::uint8_t* top = Row(src, srcStep, y);
    const std::uint8_t* bottom = top + srcStep;
    // As LinearRowSse41's.
    std::int16_t columns[3 * (kRowChunk + 2) + 2];
    // The low 32 bits of a sum of positions are the sum of their low 32 bits, so the fractions of
    // eight pixels step in 32-bit lanes.
    const auto low = [](std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); };
    const __m256i fractionStep = _mm256_set1_epi32(low(8 * du));
    const int chunk = RowChunkPixels(du);
    while (n > 0) {
        const int count = std::min(n, chunk);
        const int x0 = static_cast<int>(u >> kFractionBits);
        const int x1 = static_cast<int>((u + (count - 1) * du) >> kFractionBits) + 1;
        const int bytes = 3 * (x1 - x0 + 1);
        BiasedColumnsAvx2(top + 3 * x0, bottom + 3 * x0, fy, bytes, columns);
        columns[bytes] = columns[bytes + 1] = 0;
        __m256i fractions = _mm256_setr_epi32(low(u), low(u + du), low(u + 2 * du), low(u + 3 * du), low(u + 4 * du),
                                              low(u + 5 * du), low(u + 6 * du), low(u + 7 * du));
        int offsets[8];
        int i = 0;
        for (; i + 8 <= count; i += 8) {
            for (int& offset : offsets) {
                offset = 3 * (static_cast<int>(u >> kFractionBits) - x0);
                u += du;
            }
            const __m256i blended = BlendEight(columns, offsets, fractions);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * i), _mm256_castsi256_si128(blended));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 3 * i + 16), _mm256_extracti128_si256(blended, 1));
            fractions = _mm256_add_epi32(fractions, fractionStep);
        }
        if (i < count) {
            // The lanes past the run's end read the first pixel's columns and are not stored.
            std::fill(std::begin(offsets), std::end(offsets), 0);
            for (int k = 0; k < count - i; ++k, u += du)
                offsets[k] = 3 * (static_cast<int>(u >> kFractionBits) - x0);
            std::uint8_t pixels[32];
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), BlendEight(columns, offsets, fractions));
            std::memcpy(out + 3 * i, pixels, 3 * static_cast<std::size_t>(count - i));
        }
        out += 3 * count;
        n -= count;
    }
}

} // namespace

__attribute__((target("sse4.1"))) void LinearRunSse41(const std::uint8_t* src, int srcStep, std::int64_t u,
                                                      std::int64_t v, std::int64_t du, std::int64_t dv,
                                                      std::uint8_t* out, int n)
{
    if (IsRowRun(du, dv)) {
        LinearRowSse41(src, srcStep, u, v, du, out, n);
        return;
    }
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i a = BlendPixel(src, srcStep, u, v);
        const __m128i b = BlendPixel(src, srcStep, u + du, v + dv);
        const __m128i c = BlendPixel(src, srcStep, u + 2 * du, v + 2 * dv);
        const __m128i d = BlendPixel(src, srcStep, u + 3 * du, v + 3 * dv);
        u += 4 * du;
        v += 4 * dv;
        StoreFour(a, b, c, d, out + 3 * i);
    }
    for (; i < n; ++i, u += du, v += dv) {
        std::uint8_t pixel[12];
        StoreFour(BlendPixel(src, srcStep, u, v), _mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(), pixel);
        std::memcpy(out + 3 * i, pixel, 3);
    }
}

// Runs on one source row take the AVX2 row blend; the rare others the SSE4.1 loop, which every
// processor with AVX2 runs.
__attribute__((target("avx2"))) void LinearRunAvx2(const std::uint8_t* src, int srcStep, std::int64_t u, std::int64_t v,
                                                   std::int64_t du, std::int64_t dv, std::uint8_t* out, int n)
{
    if (IsRowRun(du, dv)) {
        LinearRowAvx2(src, srcStep, u, v, du, out, n);
        return;
    }
    LinearRunSse41(src, srcStep, u, v, du, dv, out, n);
}

#endif

LinearRunFunction BestLinearRun()
{
#if defined(__x86_64__)
    if (CpuHasAvx2()) {
        return LinearRunAvx2;
    }
    if (CpuHasSse41()) {
        return LinearRunSse41;
    }
#endif
    return LinearRunPortable;
}

} // namespace mervail
