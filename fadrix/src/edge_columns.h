// Where a polygon edge crosses the centre lines of a run of rows, as the first pixel whose centre
// lies at or right of each crossing: a portable version and, where the processor has AVX2, a
// vectorised one that gives the same columns.
#pragma once

// The edge from (ax, ay) to (ax + dx, ay + dy); dy is not 0.
struct EdgeLine {
    int ax, ay, dx, dy;
};

// Writes the columns of rows from to to - 1 to out, one a row.
using EdgeColumnsFunction = void (*)(const EdgeLine& edge, int from, int to, int* out);

void EdgeColumnsPortable(const EdgeLine& edge, int from, int to, int* out);

#if defined(__x86_64__)
void EdgeColumnsAvx2(const EdgeLine& edge, int from, int to, int* out);
#endif

// The fastest version this processor runs.
EdgeColumnsFunction BestEdgeColumns();
