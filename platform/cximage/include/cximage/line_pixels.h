#pragma once
// The pixels a one-pixel line covers, stepped as the program's drawing code expects: from the start
// point towards the end point, the end point itself left out, so that joined lines share no pixel.
// One rule for every surface the program draws on.

#include <cstdint>
#include <vector>

struct CxPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const CxPoint&, const CxPoint&) = default;
};

// Empty when the two points are the same.
std::vector<CxPoint> LinePixels(CxPoint from, CxPoint to);
