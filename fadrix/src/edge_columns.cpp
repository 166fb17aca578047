/*
 * Turns a polygon edge into one pixel column per row. For row y it finds the edge's x at height y
 * + 0.5 and rounds x − 0.5 upward. The AVX2 version computes four rows per loop pass in the same
 * operation order. It then hands the remaining zero to three rows to the portable loop.
 * BestEdgeColumns checks the processor each time it is called and returns whichever version
 * applies.
 */
#include "edge_columns.h"

#include <cmath>

#include "core/cpu_features.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

void EdgeColumnsPortable(const EdgeLine& edge, int from, int to, int* out)
{
    for (int y = from; y < to; ++y) {
        const double yc = y + 0.5;
        // With edge (0, 0, 10, 4) and y = 1, yc = 1.5 and x = 1.5 × 10 / 4 = 3.75. The ceiling of
        // 3.25 is 4, and pixel 4's centre at 4.5 is the first at or right of the crossing.
        const double x = edge.ax + (yc - edge.ay) * edge.dx / static_cast<double>(edge.dy);
        *out++ = static_cast<int>(std::ceil(x - 0.5));
    }
}

#if defined(__x86_64__)

// Four rows at a time, each step the portable version's in the same order: every operation is
// correctly rounded alike, so the columns agree.
__attribute__((target("avx2"))) void EdgeColumnsAvx2(const EdgeLine& edge, int from, int to, int* out)
{
    const __m256d ax = _mm256_set1_pd(edge.ax);
    const __m256d ay = _mm256_set1_pd(edge.ay);
    const __m256d dx = _mm256_set1_pd(edge.dx);
    const __m256d dy = _mm256_set1_pd(edge.dy);
    const __m256d half = _mm256_set1_pd(0.5);
    int y = from;
    for (; y + 4 <= to; y += 4, out += 4) {
        const __m256d yc = _mm256_add_pd(_mm256_cvtepi32_pd(_mm_setr_epi32(y, y + 1, y + 2, y + 3)), half);
        const __m256d x = _mm256_add_pd(ax, _mm256_div_pd(_mm256_mul_pd(_mm256_sub_pd(yc, ay), dx), dy));
        // Rounding toward positive infinity is the ceiling, so the later truncating conversion
        // sees values that are already whole.
        const __m256d column = _mm256_round_pd(_mm256_sub_pd(x, half), _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_cvttpd_epi32(column));
    }
    EdgeColumnsPortable(edge, y, to, out);
}

#endif

EdgeColumnsFunction BestEdgeColumns()
{
#if defined(__x86_64__)
    if (CpuHasAvx2())
        return EdgeColumnsAvx2;
#endif
    return EdgeColumnsPortable;
}
