#include <gtest/gtest.h>

#include <vector>

#include "core/cpu_features.h"
#include "../src/edge_columns.h"

namespace {

struct EdgeCase {
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    EdgeLine edge;
    int from;
};

class EdgeColumnsVersions : public testing::TestWithParam<EdgeCase> {};

// Every run length up to 13 rows, so that each length the four-row loop leaves over is drawn, into
// buffers of the run's exact size.
TEST_P(EdgeColumnsVersions, GiveTheSameColumns)
{
#if defined(__x86_64__)
    if (!CpuHasAvx2())
        GTEST_SKIP() << "this processor has no AVX2";
    const EdgeCase& c = GetParam();
    for (int rows = 1; rows <= 13; ++rows) {
        std::vector<int> portable(rows);
        std::vector<int> vector(rows);
        EdgeColumnsPortable(c.edge, c.from, c.from + rows, portable.data());
        EdgeColumnsAvx2(c.edge, c.from, c.from + rows, vector.data());
        ASSERT_EQ(portable, vector) << "run of " << rows;
    }
#else
    GTEST_SKIP() << "only the portable version is built here";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeColumnsVersions,
    testing::Values(
        // Crossings exactly on pixel centres and halfway between them, where rounding up decides.
        EdgeCase{"Diagonal", {0, 0, 13, 13}, 0}, EdgeCase{"HalfPixelSteps", {3, 1, 7, 14}, 1},
        // Upwards, leftwards, steep and flat, and crossings just left of 0 (a negative zero column).
        EdgeCase{"Upwards", {40, 20, -17, -19}, 1}, EdgeCase{"Steep", {5, -3, 1, 97}, -3},
        EdgeCase{"Flat", {-500, 2, 1999, 3}, 2}, EdgeCase{"AroundZero", {1, 0, -2, 13}, 0},
        // Shapes reaching far beyond the frame, as the sweeps' wedges do.
        EdgeCase{"FarOut", {-11520, -7680, 23040, 15361}, 600}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

} // namespace
